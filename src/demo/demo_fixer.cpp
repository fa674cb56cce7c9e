#include "demo/demo_fixer.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/file_io.h"
#include "core/file_system.h"
#include "core/text.h"
#include "demo/pattern_search.h"

namespace {

// Small pieces (replacements, the ends of blocks) gather in the stream's
// buffer; large ones go straight through once it is flushed, in order.
constexpr size_t kWriteBuffer = 64 * 1024;

class ProgressSteps {
 public:
  ProgressSteps(const FixProgress& progress, uint64_t total) : progress_(progress), total_(total) {}
  void At(uint64_t done) {
    const int percent = total_ == 0 ? 100 : static_cast<int>(std::min(done, total_) * 100 / total_);
    if (percent == shown_) return;
    shown_ = percent;
    if (progress_) progress_(percent);
  }

 private:
  const FixProgress& progress_;
  uint64_t total_;
  int shown_ = -1;
};

}  // namespace

FixResult ReplaceInFile(const std::string& input, const std::string& output,
                        std::string_view pattern, std::string_view replacement,
                        const FixProgress& progress, size_t blockSize) {
  const UniqueFile in = OpenForReadingExclusively(input);
  if (!in) return FixResult::InputNotOpened;
  const UniqueFile out = CreateNewFile(output);
  if (!out) return FixResult::OutputNotOpened;
  std::setvbuf(in.get(), nullptr, _IONBF, 0);  // whole blocks are read at once
  std::setvbuf(out.get(), nullptr, _IOFBF, kWriteBuffer);

  bool written = true;
  auto write = [&](std::string_view part) {
    written = written && std::fwrite(part.data(), 1, part.size(), out.get()) == part.size();
  };
  // An occurrence may begin in the last pattern size - 1 bytes of a block:
  // they are carried to the front of the next one.
  const size_t carryMax = pattern.empty() ? 0 : pattern.size() - 1;
  std::vector<char> buffer(carryMax + blockSize);
  size_t carried = 0;
  uint64_t done = 0;
  ProgressSteps steps(progress, FileSize(input).value_or(0));
  for (bool last = false; !last && written;) {
    const size_t got = std::fread(buffer.data() + carried, 1, blockSize, in.get());
    last = got < blockSize;
    done += got;
    const std::string_view data(buffer.data(), carried + got);
    size_t pos = 0;
    for (size_t hit; (hit = FindPattern(data, pattern, pos)) != std::string_view::npos;
         pos = hit + pattern.size()) {
      write(data.substr(pos, hit - pos));
      write(replacement);
    }
    carried = last ? 0 : std::min(data.size() - pos, carryMax);
    write(data.substr(pos, data.size() - carried - pos));
    std::memmove(buffer.data(), data.data() + data.size() - carried, carried);
    steps.At(done);
  }
  const bool ok = written && std::ferror(in.get()) == 0 && std::fflush(out.get()) == 0;
  return ok ? FixResult::Done : FixResult::WriteFailed;
}

FixTarget FixTargetFor(const std::string& path, const std::string& fileName) {
  if (text::EndsWith(text::ToLower(path), "_tav_demo_fix.dem")) return {path, path + "2", true};
  const std::string folder = path.substr(0, path.size() - std::min(path.size(), fileName.size()));
  const std::string stem = fileName.substr(0, fileName.size() - std::min<size_t>(4, fileName.size()));
  const std::string output = folder + stem + "_TAV_Demo_Fix.dem";
  return {output, output + ".tmp", false};
}

FixOutcome ApplyFixToDemo(const std::string& path, const std::string& fileName,
                          std::string_view pattern, std::string_view replacement,
                          const FixProgress& progress, size_t blockSize) {
  const FixTarget target = FixTargetFor(path, fileName);
  FixOutcome outcome;
  outcome.finalPath = path;
  // What a fix cut short left behind. Removing a name never changes a file
  // that another name points to.
  if (IsRegularFile(target.temporary)) RemoveFile(target.temporary);
  outcome.result = ReplaceInFile(path, target.temporary, pattern, replacement, progress, blockSize);
  if (outcome.result == FixResult::WriteFailed) RemoveFile(target.temporary);
  if (outcome.result != FixResult::Done) return outcome;

  if (ReplaceFileWith(target.temporary, target.output)) {
    outcome.finalPath = target.output;
  } else if (target.replacesInput) {
    outcome.moveFailed = true;
    outcome.finalPath = target.temporary;
  } else {
    RemoveFile(target.temporary);
    outcome.result = FixResult::OutputNotOpened;
  }
  return outcome;
}
