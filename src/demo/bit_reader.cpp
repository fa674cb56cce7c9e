/*
 * Implements the bounded bit reader. Each method checks the bits it needs against the end before
 * moving the position, and a failure keeps the reader failed. Strings are scanned byte by byte
 * when aligned and seven bytes per word when not. Sub hands out a reader limited to the span this
 * one skips.
 */
#include "demo/bit_reader.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "core/byte_order.h"

BitReader::BitReader(std::string_view bytes, size_t beginBit, size_t endBit)
    : bytes_(bytes), position_(beginBit), end_(std::min(endBit, bytes.size() * 8)) {
  if (position_ > end_) failed_ = true;
}

// Builds the word from at most five bytes starting at byte, which is enough for 32 bits after a
// shift of up to seven; a byte past the buffer gives 0.
uint64_t BitReader::Tail(size_t byte) const {
  return byte < bytes_.size() ? LittleEndian(bytes_, byte, std::min(bytes_.size(), byte + 5) - byte) : 0;
}

void BitReader::Skip(size_t bits) {
  if (failed_ || bits > end_ - position_) {
    failed_ = true;
    return;
  }
  position_ += bits;
}

namespace {

// Where the first NUL lies among a word's seven low bytes: 7 when none does.
size_t NulAmongSeven(uint64_t word) {
  // Setting the top byte means only the seven low bytes can count as NUL. The subtract-and-mask
  // test sets the high bit of the lowest zero byte, so a NUL in byte 2 gives bit 23, and 23 / 8 =
  // 2.
  word |= 0xFF00000000000000u;
  const uint64_t zero = (word - 0x0101010101010101u) & ~word & 0x8080808080808080u;
  return zero == 0 ? 7 : static_cast<size_t>(std::countr_zero(zero)) / 8;
}

}  // namespace

template <class Take>
void BitReader::ScanString(Take take) {
  // When the rest holds no NUL before the end, it is still handed over, and the reader fails.
  if (!failed_ && (position_ & 7) == 0) {
    // On a byte boundary the string is the bytes up to the next NUL.
    const std::string_view rest = bytes_.substr(position_ >> 3, (end_ - position_) >> 3);
    const size_t nul = rest.find('\0');
    if (nul == std::string_view::npos) {
      failed_ = true;
      take(rest.data(), rest.size());
      return;
    }
    position_ += (nul + 1) * 8;
    take(rest.data(), nul);
    return;
  }
  while (!failed_) {
    // Seven bytes at a time where eight lie in the buffer and seven before the end.
    const size_t byte = position_ >> 3;
    if (std::endian::native == std::endian::little && byte + 8 <= bytes_.size() && end_ - position_ >= 56) {
      uint64_t word = 0;
      std::memcpy(&word, bytes_.data() + byte, 8);
      // Shifting by the bit offset lines the next seven bytes up as whole characters; the eighth
      // byte is incomplete and is never taken.
      word >>= position_ & 7;
      char chunk[8];
      std::memcpy(chunk, &word, 8);
      const size_t n = NulAmongSeven(word);
      take(chunk, n);
      position_ += n * 8;
      if (n == 7) continue;
      position_ += 8;
      return;
    }
    const char c = static_cast<char>(Read(8));
    if (c == '\0') return;
    take(&c, 1);
  }
}

std::string BitReader::ReadString(size_t limit) {
  std::string text;
  ScanString([&](const char* bytes, size_t n) {
    if (text.size() < limit) text.append(bytes, std::min(n, limit - text.size()));
  });
  return text;
}

void BitReader::SkipString() {
  ScanString([](const char*, size_t) {});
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
  // A failed skip yields a reader whose start lies past its end, and the constructor marks that
  // reader failed.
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
