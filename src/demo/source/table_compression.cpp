/*
 * Unpacks a string table's compressed data. DecompressTableData reads the two stated sizes, picks
 * a decoder by the block's four-letter mark, and keeps the result only when it has the stated
 * size. Each decoder caps its output at the size it reads first and refuses input that runs out in
 * the middle of a tag. Both decoders pass back-references to CopyBack.
 */
#include "demo/source/table_compression.h"

#include <cstdint>

#include "core/byte_order.h"

namespace {

// A copy may overlap what it writes: byte by byte, from `distance` back.
bool CopyBack(std::string& out, size_t distance, size_t length, size_t limit) {
  // No byte lies at distance 0 or before the output's start; limit - out.size() cannot wrap
  // because every append keeps out within limit.
  if (distance == 0 || distance > out.size() || length > limit - out.size()) return false;
  const size_t from = out.size() - distance;
  // Byte by byte, so a copy may read what it just wrote: "ab" with distance 2 and length 5 becomes
  // "abababa".
  for (size_t i = 0; i < length; ++i) out.push_back(out[from + i]);
  return true;
}

}  // namespace

std::optional<std::string> DecompressSnappy(std::string_view block) {
  size_t at = 0;
  uint64_t expected = 0;
  // The size is a base-128 varint, low bits first; shift 28 is the fifth byte, the last one
  // allowed.
  for (int shift = 0;; shift += 7) {
    if (at >= block.size() || shift > 28) return std::nullopt;
    const auto byte = static_cast<unsigned char>(block[at++]);
    expected |= uint64_t{byte & 0x7fu} << shift;
    if ((byte & 0x80) == 0) break;
  }
  // The best Snappy does is a 2-byte copy tag for 64 bytes.
  if (expected > block.size() * 32 + 64) return std::nullopt;
  std::string out;
  out.reserve(expected);
  while (at < block.size()) {
    const auto tag = static_cast<unsigned char>(block[at++]);
    size_t length = 0;
    size_t distance = 0;
    switch (tag & 3) {
      case 0: {
        length = tag >> 2;
        // Tag bits 2-7 hold the length less one; values 60 to 63 instead say that 1 to 4
        // little-endian bytes follow with it, so tag 0xF0 reads one byte.
        if (length >= 60) {
          const size_t bytes = length - 59;
          if (block.size() - at < bytes) return std::nullopt;
          length = static_cast<uint32_t>(LittleEndian(block, at, bytes));
          at += bytes;
        }
        ++length;
        if (block.size() - at < length || length > expected - out.size()) return std::nullopt;
        out.append(block.substr(at, length));
        at += length;
        continue;
      }
      case 1:
        if (at >= block.size()) return std::nullopt;
        length = 4 + ((tag >> 2) & 7);
        // Length 4 to 11 comes from tag bits 2-4; the 11-bit distance puts tag bits 5-7 above the
        // next byte.
        distance = ((tag >> 5) << 8) | static_cast<unsigned char>(block[at++]);
        break;
      case 2:
      case 3: {
        const size_t bytes = (tag & 3) == 2 ? 2 : 4;
        if (block.size() - at < bytes) return std::nullopt;
        length = (tag >> 2) + 1;
        distance = static_cast<uint32_t>(LittleEndian(block, at, bytes));
        at += bytes;
        break;
      }
    }
    if (!CopyBack(out, distance, length, expected)) return std::nullopt;
  }
  if (out.size() != expected) return std::nullopt;
  return out;
}

std::optional<std::string> DecompressLzss(std::string_view block) {
  if (block.size() < 8 || block.substr(0, 4) != "LZSS") return std::nullopt;
  const uint32_t expected = static_cast<uint32_t>(LittleEndian(block, 4, 4));
  // A 2-byte reference copies at most 16 bytes.
  if (expected > block.size() * 8) return std::nullopt;
  std::string out;
  out.reserve(expected);
  size_t at = 8;
  while (at < block.size()) {
    unsigned flags = static_cast<unsigned char>(block[at++]);
    // Each flag bit, lowest first, marks one of the next eight items: 0 for a literal byte, 1 for
    // a 2-byte reference.
    for (int i = 0; i < 8; ++i, flags >>= 1) {
      if ((flags & 1) == 0) {
        if (at >= block.size() || out.size() >= expected) return std::nullopt;
        out.push_back(block[at++]);
        continue;
      }
      if (block.size() - at < 2) return std::nullopt;
      const auto high = static_cast<unsigned char>(block[at]);
      const auto low = static_cast<unsigned char>(block[at + 1]);
      at += 2;
      // A 12-bit distance and a 4-bit length, each plus one: the bytes 0x12 0x34 give distance
      // 0x124 and length 5.
      const size_t distance = ((size_t{high} << 4) | (low >> 4)) + 1;
      const size_t length = (low & 15u) + 1;
      // A length field of 0 is the end mark, and the output must be complete by then.
      if (length == 1) return out.size() == expected ? std::optional(out) : std::nullopt;
      if (!CopyBack(out, distance, length, expected)) return std::nullopt;
    }
  }
  return std::nullopt;  // the end mark is missing
}

std::optional<std::string> DecompressTableData(std::string_view data) {
  if (data.size() < 12) return std::nullopt;
  const uint32_t decompressed = static_cast<uint32_t>(LittleEndian(data, 0, 4));
  const uint32_t compressed = static_cast<uint32_t>(LittleEndian(data, 4, 4));
  if (compressed < 4 || compressed > data.size() - 8) return std::nullopt;
  const std::string_view block = data.substr(8, compressed);
  std::optional<std::string> out;
  // Any other mark leaves out empty, so the call fails.
  if (block.substr(0, 4) == "SNAP") out = DecompressSnappy(block.substr(4));
  else if (block.substr(0, 4) == "LZSS") out = DecompressLzss(block);
  if (!out || out->size() != decompressed) return std::nullopt;
  return out;
}
