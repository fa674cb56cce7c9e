// Reads a network stream of either engine: bits from the lowest of each byte upwards.
// Every read is bounded by the stream's end; a read past it sets Failed()
// for good and yields zeros, so a cut or lying message never reads outside
// its buffer.
#pragma once

#include <bit>
#include <cstddef>
#include <cstring>
#include <cstdint>
#include <string>
#include <string_view>

class BitReader {
 public:
  BitReader(std::string_view bytes, size_t beginBit = 0, size_t endBit = SIZE_MAX);

  // Up to 32 bits. In the header: the readers call it for nearly every field.
  uint32_t Read(int bits) {
    if (failed_ || bits < 0 || bits > 32 || static_cast<size_t>(bits) > end_ - position_) {
      failed_ = true;
      return 0;
    }
    // At most 32 bits after a shift of up to 7: five bytes hold them; eight
    // are read at once where the stream has them.
    const size_t byte = position_ >> 3;
    uint64_t word = 0;
    if (std::endian::native == std::endian::little && byte + 8 <= bytes_.size()) {
      std::memcpy(&word, bytes_.data() + byte, 8);
    } else {
      word = Tail(byte);
    }
    const uint64_t value = (word >> (position_ & 7)) & ((uint64_t{1} << bits) - 1);
    position_ += bits;
    return static_cast<uint32_t>(value);
  }
  bool ReadBit() { return Read(1) != 0; }
  void Skip(size_t bits);
  // To the next whole byte, where a bit-packed message ends.
  void AlignToByte() { Skip((8 - (position_ & 7)) & 7); }
  // A NUL-terminated string; longer ones are cut at `limit` bytes but read whole.
  std::string ReadString(size_t limit = 4096);
  // Past such a string, keeping nothing.
  void SkipString();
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
  // Hands the string's bytes to `take` piece by piece, up to its NUL.
  template <class Take>
  void ScanString(Take take);
  // The up to five bytes from `byte` on, near the stream's end.
  uint64_t Tail(size_t byte) const;

  std::string_view bytes_;
  size_t position_;
  size_t end_;
  bool failed_ = false;
};

// Reads past a world position as both engines send it: per axis a flag;
// then, for each axis sent, a flag for its whole part and one for its
// fraction, and if either is there a sign and the parts in their widths.
void SkipBitCoordinates(BitReader& in, int wholeBits, int fractionBits);
