#include "demo/demo_fixer.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/file_io.h"
#include "core/file_system.h"
#include "core/text.h"
#include "demo/pattern_search.h"

namespace {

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
  const std::unique_ptr<SequentialFile> in = OpenForSequentialReading(input);
  if (!in) return FixResult::InputNotOpened;
  const UniqueFile out = CreateNewFile(output);
  if (!out) return FixResult::OutputNotOpened;
  // Pieces go to the system as they are: most are whole stretches of the
  // block just read, which a stream's buffer would only copy once more.
  std::setvbuf(out.get(), nullptr, _IONBF, 0);
  bool ok = true;
  auto write = [&](std::string_view piece) {
    ok = ok && std::fwrite(piece.data(), 1, piece.size(), out.get()) == piece.size();
  };

  // A plain loop of reads and writes, as a copy makes: the search costs
  // little beside them. The last pattern size - 1 bytes of a block are kept
  // for the next one, where an occurrence that begins there ends.
  const size_t reach = pattern.empty() ? 0 : pattern.size() - 1;
  std::vector<char> buffer(blockSize + reach);
  size_t held = 0;
  uint64_t read = 0;
  ProgressSteps steps(progress, in->Size());
  for (bool end = false; !end && ok;) {
    const std::optional<size_t> got = in->Read(buffer.data() + held, blockSize);
    if (!got) return FixResult::WriteFailed;
    end = *got == 0;
    const std::string_view block(buffer.data(), held + *got);
    // Where an occurrence may begin and still lie whole in the block.
    const size_t limit = end ? block.size() : block.size() - std::min(block.size(), reach);
    size_t pos = 0;
    for (size_t hit; (hit = FindPattern(block, pattern, pos)) < limit; pos = hit + pattern.size()) {
      write(block.substr(pos, hit - pos));
      write(replacement);
    }
    const size_t kept = std::max(pos, limit);
    write(block.substr(pos, kept - pos));
    held = block.size() - kept;
    std::memmove(buffer.data(), buffer.data() + kept, held);
    read += *got;
    steps.At(read);
  }
  steps.At(in->Size());
  return ok && std::fflush(out.get()) == 0 ? FixResult::Done : FixResult::WriteFailed;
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
