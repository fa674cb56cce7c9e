#include "demo/demo_fixer.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/file_io.h"
#include "core/text.h"

namespace {

constexpr size_t kBlockSize = 1 << 20;

}  // namespace

size_t StreamingReplacer::ReplaceWithin(std::string_view data, const Sink& sink) const {
  size_t pos = 0;
  for (size_t hit; (hit = data.find(pattern_, pos)) != std::string_view::npos;) {
    if (hit > pos) sink(data.substr(pos, hit - pos));
    if (!replacement_.empty()) sink(replacement_);
    pos = hit + pattern_.size();
  }
  // Up to pattern size - 1 trailing bytes may begin an occurrence that the
  // next piece completes.
  const size_t keep = std::min(data.size() - pos, pattern_.size() - 1);
  if (data.size() - keep > pos) sink(data.substr(pos, data.size() - keep - pos));
  return data.size() - keep;
}

void StreamingReplacer::Feed(std::string_view piece, const Sink& sink) {
  if (pattern_.empty()) {
    if (!piece.empty()) sink(piece);
    return;
  }
  if (piece.size() < pattern_.size()) {
    // A small piece: gather it with the carry and go on from there.
    std::string joined = carry_ + std::string(piece);
    carry_ = joined.substr(ReplaceWithin(joined, sink));
    return;
  }
  size_t start = 0;
  if (!carry_.empty()) {
    // Only an occurrence that begins in the carry needs the two joined.
    const std::string joint = carry_ + std::string(piece.substr(0, pattern_.size() - 1));
    const size_t hit = joint.find(pattern_);
    if (hit != std::string::npos && hit < carry_.size()) {
      if (hit > 0) sink(std::string_view(carry_).substr(0, hit));
      if (!replacement_.empty()) sink(replacement_);
      start = hit + pattern_.size() - carry_.size();
    } else {
      sink(carry_);
    }
  }
  const std::string_view rest = piece.substr(start);
  carry_.assign(rest.substr(ReplaceWithin(rest, sink)));
}

void StreamingReplacer::Finish(const Sink& sink) {
  if (!carry_.empty()) sink(carry_);
  carry_.clear();
}

std::string ReplaceAll(std::string_view bytes, std::string_view pattern,
                       std::string_view replacement) {
  StreamingReplacer replacer(pattern, replacement);
  std::string out;
  const StreamingReplacer::Sink append = [&](std::string_view part) { out.append(part); };
  replacer.Feed(bytes, append);
  replacer.Finish(append);
  return out;
}

namespace {

// Collects small pieces into one write; passes large ones straight on.
class BlockWriter {
 public:
  explicit BlockWriter(std::FILE* file) : file_(file) { buffer_.reserve(kBlockSize); }
  void Write(std::string_view part) {
    if (buffer_.size() + part.size() > kBlockSize) Flush();
    if (part.size() >= kBlockSize / 4) {
      ok_ = ok_ && std::fwrite(part.data(), 1, part.size(), file_) == part.size();
    } else {
      buffer_.append(part);
    }
  }
  bool Flush() {
    ok_ = ok_ && std::fwrite(buffer_.data(), 1, buffer_.size(), file_) == buffer_.size();
    buffer_.clear();
    return ok_;
  }

 private:
  std::FILE* file_;
  std::string buffer_;
  bool ok_ = true;
};

}  // namespace

FixResult ReplaceInFile(const std::string& input, const std::string& output,
                        std::string_view pattern, std::string_view replacement,
                        const FixProgress& progress) {
  const uint64_t total = FileSize(input).value_or(0);
  const UniqueFile in = OpenFile(input, "rb");
  if (!in) return FixResult::InputNotOpened;
  const UniqueFile out = OpenFile(output, "w+b");
  if (!out) return FixResult::OutputNotOpened;
  // Whole blocks go through; the stream's own buffers would only copy them.
  std::setvbuf(in.get(), nullptr, _IONBF, 0);
  std::setvbuf(out.get(), nullptr, _IONBF, 0);

  StreamingReplacer replacer(pattern, replacement);
  BlockWriter writer(out.get());
  const StreamingReplacer::Sink sink = [&](std::string_view part) { writer.Write(part); };
  std::vector<char> block(kBlockSize);
  uint64_t done = 0;
  int shown = -1;
  for (bool last = false; !last;) {
    const size_t got = std::fread(block.data(), 1, block.size(), in.get());
    last = got < block.size();
    done += got;
    replacer.Feed({block.data(), got}, sink);
    if (last) replacer.Finish(sink);

    const int percent =
        total == 0 ? 100 : static_cast<int>(std::min<uint64_t>(done, total) * 100 / total);
    if (percent != shown) {
      shown = percent;
      if (progress) progress(percent);
    }
  }
  const bool ok = writer.Flush() && std::ferror(in.get()) == 0 && std::fflush(out.get()) == 0;
  return ok ? FixResult::Done : FixResult::WriteFailed;
}

FixTarget FixTargetFor(const std::string& path, const std::string& fileName) {
  if (text::EndsWith(text::ToLower(path), "_tav_demo_fix.dem")) return {path + "2", true};
  const std::string folder = path.substr(0, path.size() - std::min(path.size(), fileName.size()));
  const std::string stem = fileName.substr(0, fileName.size() - std::min<size_t>(4, fileName.size()));
  return {folder + stem + "_TAV_Demo_Fix.dem", false};
}

FixOutcome ApplyFixToDemo(const std::string& path, const std::string& fileName,
                          std::string_view pattern, std::string_view replacement,
                          const FixProgress& progress) {
  const FixTarget target = FixTargetFor(path, fileName);
  FixOutcome outcome;
  outcome.result = ReplaceInFile(path, target.output, pattern, replacement, progress);
  outcome.finalPath = path;
  if (outcome.result == FixResult::WriteFailed) {
    // A copy that could not be written completely must not become the demo.
    std::error_code ignored;
    std::filesystem::remove(target.output, ignored);
  }
  if (outcome.result != FixResult::Done) return outcome;

  outcome.finalPath = target.output;
  if (target.replacesInput) {
    std::error_code error;
    outcome.deleteFailed = !std::filesystem::remove(path, error);
    std::filesystem::rename(target.output, path, error);
    outcome.moveFailed = static_cast<bool>(error);
    if (!outcome.moveFailed) outcome.finalPath = path;
  }
  return outcome;
}
