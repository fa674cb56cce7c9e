#include "demo/demo_fixer.h"

#include <algorithm>
#include <future>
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

namespace {

// Below this, scanning ahead on another core costs more than it saves.
constexpr size_t kScanAheadFrom = 256 * 1024;

// A block of the demo, mapped with the pattern size - 1 bytes after it
// (where an occurrence that begins in the block may end), and where the
// occurrences begin, searched from its first byte.
struct Block {
  MappedView view;
  std::string_view data;
  size_t own = 0;
  std::vector<size_t> hits;
};

std::vector<size_t> Occurrences(const Block& block, std::string_view pattern, size_t from) {
  std::vector<size_t> hits;
  for (size_t hit; (hit = FindPattern(block.data, pattern, from)) < block.own; from = hit + pattern.size()) {
    hits.push_back(hit);
  }
  return hits;
}

Block ReadBlock(const MappedFile& file, uint64_t base, size_t blockSize, std::string_view pattern) {
  const size_t reach = pattern.empty() ? 0 : pattern.size() - 1;
  Block block;
  block.own = static_cast<size_t>(std::min<uint64_t>(blockSize, file.Size() - base));
  const size_t length = static_cast<size_t>(std::min<uint64_t>(blockSize + reach, file.Size() - base));
  block.view = file.Map(base, length);
  if (!block.view.data) return block;
  block.data = std::string_view(block.view.data, length);
  block.hits = Occurrences(block, pattern, 0);
  return block;
}

}  // namespace

FixResult ReplaceInFile(const std::string& input, const std::string& output,
                        std::string_view pattern, std::string_view replacement,
                        const FixProgress& progress, size_t blockSize) {
  const std::unique_ptr<MappedFile> in = MapForReadingExclusively(input);
  if (!in) return FixResult::InputNotOpened;
  const UniqueFile out = CreateNewFile(output);
  if (!out) return FixResult::OutputNotOpened;
  // Pieces go to the system as they are: most are whole stretches of the
  // mapped demo, which a stream's buffer would only copy once more.
  std::setvbuf(out.get(), nullptr, _IONBF, 0);
  bool ok = true;
  auto write = [&](std::string_view piece) {
    ok = ok && std::fwrite(piece.data(), 1, piece.size(), out.get()) == piece.size();
  };

  // While one block is written, the next one is searched on another core.
  const uint64_t size = in->Size();
  const auto policy = blockSize >= kScanAheadFrom ? std::launch::async : std::launch::deferred;
  auto read = [&](uint64_t base) {
    return std::async(policy, ReadBlock, std::cref(*in), base, blockSize, pattern);
  };
  std::future<Block> next;
  if (size > 0) next = read(0);
  // How far an occurrence of the previous block reached into this one.
  size_t skip = 0;
  ProgressSteps steps(progress, size);
  for (uint64_t base = 0; base < size && ok; base += blockSize) {
    Block block = next.get();
    if (base + blockSize < size) next = read(base + blockSize);
    if (!block.view.data) return FixResult::WriteFailed;
    if (skip > 0) block.hits = Occurrences(block, pattern, skip);
    size_t pos = skip;
    for (const size_t hit : block.hits) {
      write(block.data.substr(pos, hit - pos));
      write(replacement);
      pos = hit + pattern.size();
    }
    skip = pos < block.own ? 0 : pos - block.own;
    if (pos < block.own) write(block.data.substr(pos, block.own - pos));
    steps.At(base + block.own);
  }
  steps.At(size);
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
