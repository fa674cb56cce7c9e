#include "demo/bit_reader.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "core/byte_order.h"

BitReader::BitReader(std::string_view bytes, size_t beginBit, size_t endBit)
    : bytes_(bytes), position_(beginBit), end_(std::min(endBit, bytes.size() * 8)) {
  if (position_ > end_) failed_ = true;
}

uint32_t BitReader::Read(int bits) {
  if (failed_ || bits < 0 || bits > 32 || static_cast<size_t>(bits) > end_ - position_) {
    failed_ = true;
    return 0;
  }
  if (bits == 0) return 0;
  // At most 32 bits after a shift of up to 7: five bytes hold them; eight
  // are read at once where the stream has them.
  const size_t byte = position_ >> 3;
  uint64_t word = 0;
  if (std::endian::native == std::endian::little && byte + 8 <= bytes_.size()) {
    std::memcpy(&word, bytes_.data() + byte, 8);
  } else {
    word = LittleEndian(bytes_, byte, std::min(bytes_.size(), byte + 5) - byte);
  }
  const uint64_t value = (word >> (position_ & 7)) & ((uint64_t{1} << bits) - 1);
  position_ += bits;
  return static_cast<uint32_t>(value);
}

void BitReader::Skip(size_t bits) {
  if (failed_ || bits > end_ - position_) {
    failed_ = true;
    return;
  }
  position_ += bits;
}

std::string BitReader::ReadString(size_t limit) {
  std::string text;
  if (!failed_ && (position_ & 7) == 0) {
    // On a byte boundary the string is the bytes up to the next NUL.
    const std::string_view rest = bytes_.substr(position_ >> 3, (end_ - position_) >> 3);
    const size_t nul = rest.find('\0');
    if (nul == std::string_view::npos) {
      failed_ = true;
      return std::string(rest.substr(0, limit));
    }
    position_ += (nul + 1) * 8;
    return std::string(rest.substr(0, std::min(nul, limit)));
  }
  while (!failed_) {
    const char c = static_cast<char>(Read(8));
    if (c == '\0') break;
    if (text.size() < limit) text.push_back(c);
  }
  return text;
}

std::string BitReader::ReadBytes(size_t count) {
  if (failed_ || count > (end_ - position_) / 8) {
    failed_ = true;
    return {};
  }
  std::string out(count, '\0');
  if ((position_ & 7) == 0) {
    out.assign(bytes_.substr(position_ >> 3, count));
    position_ += count * 8;
  } else {
    for (char& c : out) c = static_cast<char>(Read(8));
  }
  return out;
}

uint32_t BitReader::ReadVarInt32() {
  uint32_t value = 0;
  for (int i = 0; i < 5; ++i) {
    const uint32_t byte = Read(8);
    value |= (byte & 0x7f) << (7 * i);
    if ((byte & 0x80) == 0) break;
  }
  return value;
}

BitReader BitReader::Sub(size_t bits) {
  const size_t begin = position_;
  Skip(bits);
  return failed_ ? BitReader(bytes_, 1, 0) : BitReader(bytes_, begin, begin + bits);
}

void SkipBitCoordinates(BitReader& in, int wholeBits, int fractionBits) {
  bool axes[3];
  for (bool& axis : axes) axis = in.ReadBit();
  for (const bool axis : axes) {
    if (!axis) continue;
    const bool whole = in.ReadBit();
    const bool fraction = in.ReadBit();
    if (whole || fraction) in.Skip(1 + (whole ? wholeBits : 0) + (fraction ? fractionBits : 0));
  }
}
