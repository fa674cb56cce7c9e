// Numbers as files store them, read and written byte by byte whatever the
// host's own order: demos and the library's index are little-endian; one
// record of a Source demo is big-endian.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// `size` bytes (at most eight) from `at`; the caller has checked the length.
inline uint64_t LittleEndian(std::string_view bytes, size_t at, size_t size) {
  uint64_t value = 0;
  for (size_t i = 0; i < size; ++i) value |= uint64_t{static_cast<unsigned char>(bytes[at + i])} << (8 * i);
  return value;
}

inline uint64_t BigEndian(std::string_view bytes, size_t at, size_t size) {
  uint64_t value = 0;
  for (size_t i = 0; i < size; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

inline int32_t LittleEndianInt32(std::string_view bytes, size_t at) {
  return static_cast<int32_t>(static_cast<uint32_t>(LittleEndian(bytes, at, 4)));
}

inline float LittleEndianFloat(std::string_view bytes, size_t at) {
  return std::bit_cast<float>(static_cast<uint32_t>(LittleEndian(bytes, at, 4)));
}

inline void AppendLittleEndian(std::string& out, uint64_t value, size_t size) {
  for (size_t i = 0; i < size; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}
