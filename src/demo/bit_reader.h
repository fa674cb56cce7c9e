// Reads a network stream of either engine: bits from the lowest of each byte upwards.
// Every read is bounded by the stream's end; a read past it sets Failed()
// for good and yields zeros, so a cut or lying message never reads outside
// its buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class BitReader {
 public:
  BitReader(std::string_view bytes, size_t beginBit = 0, size_t endBit = SIZE_MAX);

  // Up to 32 bits.
  uint32_t Read(int bits);
  bool ReadBit() { return Read(1) != 0; }
  void Skip(size_t bits);
  // To the next whole byte, where a bit-packed message ends.
  void AlignToByte() { Skip((8 - (position_ & 7)) & 7); }
  // A NUL-terminated string; longer ones are cut at `limit` bytes but read whole.
  std::string ReadString(size_t limit = 4096);
  // Whole bytes, which may begin at any bit.
  std::string ReadBytes(size_t count);
  // Protocol-buffer style: 7 bits a byte, at most 5 bytes.
  uint32_t ReadVarInt32();

  size_t Position() const { return position_; }
  size_t BitsLeft() const { return failed_ ? 0 : end_ - position_; }
  bool Failed() const { return failed_; }
  // A reader over the next `bits` bits; this one moves past them.
  BitReader Sub(size_t bits);

 private:
  std::string_view bytes_;
  size_t position_;
  size_t end_;
  bool failed_ = false;
};

// Reads past a world position as both engines send it: per axis a flag;
// then, for each axis sent, a flag for its whole part and one for its
// fraction, and if either is there a sign and the parts in their widths.
void SkipBitCoordinates(BitReader& in, int wholeBits, int fractionBits);
