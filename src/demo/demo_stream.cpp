/*
 * Reads length-prefixed blocks from a demo, refilling one buffer from the file as they are needed.
 */
#include "demo/demo_stream.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "core/byte_order.h"

std::optional<std::string_view> DemoStream::Block(size_t largest) {
  const auto length = Int();
  // The length must not be negative, above `largest`, or more than the bytes held plus those still
  // unread in the file.
  if (!length || *length < 0 || static_cast<size_t>(*length) > largest ||
      static_cast<uint64_t>(*length) > data_.size() - at_ + unread_) {
    return std::nullopt;
  }
  return Bytes(static_cast<size_t>(*length));
}

bool DemoStream::Ensure(size_t bytes) {
  const size_t held = data_.size() - at_;
  if (held >= bytes) return true;
  if (file_ == nullptr || bytes - held > unread_) return false;
  // At least kPiece bytes are read at once when the file has them, so that small reads do not each
  // go to the file.
  const size_t want = static_cast<size_t>(std::min<uint64_t>(unread_, std::max(bytes - held, kPiece)));
  // The buffer is not cleared first: the file's bytes overwrite it.
  if (held + want > capacity_) {
    auto bigger = std::make_unique_for_overwrite<char[]>(held + want);
    std::memcpy(bigger.get(), data_.data() + at_, held);
    buffer_ = std::move(bigger);
    capacity_ = held + want;
  } else {
    // The bytes not yet consumed move to the buffer's start; memmove, because the two ranges may
    // overlap.
    std::memmove(buffer_.get(), data_.data() + at_, held);
  }
  at_ = 0;
  size_t got = 0;
  while (got < want) {
    const std::optional<size_t> n = file_->Read(buffer_.get() + held + got, want - got);
    if (!n || *n == 0) break;
    got += *n;
  }
  unread_ = got < want ? 0 : unread_ - got;  // a file that ends early has nothing more
  data_ = std::string_view(buffer_.get(), held + got);
  // False when the file ended before enough bytes came.
  return data_.size() >= bytes;
}
