#include "demo/demo_fixer.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/file_io.h"
#include "core/text.h"

namespace {

constexpr size_t kBlockSize = 1 << 20;

// Replaces in `data` and appends to `out` everything that can no longer
// start a match; returns how many bytes at the end must wait for more data.
size_t ReplaceComplete(std::string_view data, std::string_view pattern,
                       std::string_view replacement, bool last, std::string& out) {
  size_t pos = 0;
  for (;;) {
    const size_t hit = data.find(pattern, pos);
    if (hit == std::string_view::npos) break;
    out.append(data.substr(pos, hit - pos));
    out.append(replacement);
    pos = hit + pattern.size();
  }
  // Up to pattern.size() - 1 trailing bytes may begin a match that the next
  // block completes.
  const size_t keep = last ? 0 : std::min(data.size() - pos, pattern.size() - 1);
  out.append(data.substr(pos, data.size() - pos - keep));
  return keep;
}

}  // namespace

std::string ReplaceAll(std::string_view bytes, std::string_view pattern,
                       std::string_view replacement) {
  std::string out;
  if (pattern.empty()) return std::string(bytes);
  ReplaceComplete(bytes, pattern, replacement, true, out);
  return out;
}

FixResult ReplaceInFile(const std::string& input, const std::string& output,
                        std::string_view pattern, std::string_view replacement,
                        const FixProgress& progress) {
  const uint64_t total = FileSize(input).value_or(0);
  const UniqueFile in = OpenFile(input, "rb");
  if (!in) return FixResult::InputNotOpened;
  const UniqueFile out = OpenFile(output, "w+b");
  if (!out) return FixResult::OutputNotOpened;

  std::vector<char> block(kBlockSize);
  std::string pending;  // the carried-over tail followed by the new block
  std::string written;
  uint64_t done = 0;
  int shown = -1;
  bool ok = true;
  for (;;) {
    const size_t got = std::fread(block.data(), 1, block.size(), in.get());
    const bool last = got < block.size();
    pending.append(block.data(), got);
    done += got;
    written.clear();
    const size_t keep = pattern.empty()
                            ? 0
                            : ReplaceComplete(pending, pattern, replacement, last, written);
    if (pattern.empty()) written.swap(pending);
    ok = ok && std::fwrite(written.data(), 1, written.size(), out.get()) == written.size();
    pending.erase(0, pending.size() - keep);

    const int percent = total == 0 ? 0 : static_cast<int>(std::min<uint64_t>(done, total) * 100 / total);
    if (percent != shown) {
      shown = percent;
      if (progress) progress(percent);
    }
    if (last) break;
  }
  ok = ok && std::fflush(out.get()) == 0;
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
