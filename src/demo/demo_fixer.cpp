#include "demo/demo_fixer.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/file_io.h"
#include "core/file_system.h"
#include "core/text.h"
#include "demo/pattern_search.h"

namespace {

// The new file is written in whole multiples of this many bytes (but at its
// end) when the block size is a multiple of it.
constexpr size_t kWriteGrain = 64 << 10;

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
  // Each write goes to the system in one piece, as a copy writes: a
  // stream's buffer would only copy it once more.
  std::setvbuf(out.get(), nullptr, _IONBF, 0);

  // A plain loop of reads and writes, as a copy makes: the search costs
  // little beside them. Two things keep it close to a copy. Writes end on
  // multiples of `grain` bytes of the new file: the system fills its page
  // cache fastest in whole aligned pieces, and a write that ends in the
  // middle of one costs it more than the search. And nothing is moved in
  // memory where no occurrence is: each read is sized so that the output,
  // if the block holds no occurrence, ends on such a multiple.
  const size_t grain = blockSize % kWriteGrain == 0 ? kWriteGrain : blockSize;
  // The last pattern size - 1 bytes of a block are kept for the next one,
  // where an occurrence that begins there ends.
  const size_t reach = pattern.empty() ? 0 : pattern.size() - 1;
  // Reads land on a page boundary, where the system copies fastest. In front
  // of it stand the output not written yet (less than a grain) and the
  // input bytes kept.
  constexpr size_t kPage = 4096;
  const size_t front = (grain + reach + kPage - 1) / kPage * kPage;
  std::vector<char> buffer(kPage + front + blockSize);
  char* const landing = buffer.data() + (kPage - reinterpret_cast<uintptr_t>(buffer.data()) % kPage) + front;
  // The output is put together in the buffer itself when no replacement is
  // longer than its pattern (the output never overtakes the input);
  // otherwise in a buffer large enough for a block of occurrences.
  const bool inPlace = pattern.empty() || replacement.size() <= pattern.size();
  const size_t most = reach + blockSize;
  std::vector<char> spill(inPlace ? 0 : grain + most / pattern.size() * replacement.size() + most);
  size_t pending = 0;  // output bytes not written yet
  size_t held = 0;     // input bytes kept
  uint64_t read = 0;
  ProgressSteps steps(progress, in->Size());
  for (bool end = false; !end;) {
    const size_t misfit = (pending + held + grain - reach % grain) % grain;
    const std::optional<size_t> got = in->Read(landing, blockSize - misfit);
    if (!got) return FixResult::ReadFailed;
    end = *got == 0;
    const std::string_view block(landing - held, held + *got);
    char* const assembled = inPlace ? landing - held - pending : spill.data();
    size_t length = pending;
    auto put = [&](const char* piece, size_t size) {
      if (assembled + length != piece) std::memmove(assembled + length, piece, size);
      length += size;
    };
    // Where an occurrence may begin and still lie whole in the block.
    const size_t limit = end ? block.size() : block.size() - std::min(block.size(), reach);
    size_t pos = 0;
    for (size_t hit; (hit = FindPattern(block, pattern, pos)) < limit; pos = hit + pattern.size()) {
      put(block.data() + pos, hit - pos);
      put(replacement.data(), replacement.size());
    }
    const size_t kept = std::max(pos, limit);
    put(block.data() + pos, kept - pos);

    const size_t whole = end ? length : length / grain * grain;
    if (std::fwrite(assembled, 1, whole, out.get()) != whole) return FixResult::WriteFailed;
    // What is left of both goes in front of the next read: the output
    // first, which ends before the kept input begins.
    pending = length - whole;
    held = block.size() - kept;
    char* const next = inPlace ? landing - held - pending : spill.data();
    std::memmove(next, assembled + whole, pending);
    std::memmove(landing - held, block.data() + kept, held);
    read += *got;
    steps.At(read);
  }
  steps.At(in->Size());
  return std::fflush(out.get()) == 0 ? FixResult::Done : FixResult::WriteFailed;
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
  if (outcome.result != FixResult::Done) {
    outcome.reason = LastErrorText();
    const bool reading = outcome.result == FixResult::InputNotOpened || outcome.result == FixResult::ReadFailed;
    outcome.failedPath = reading ? path : target.temporary;
    if (outcome.result == FixResult::WriteFailed || outcome.result == FixResult::ReadFailed) {
      RemoveFile(target.temporary);
    }
    return outcome;
  }

  if (ReplaceFileWith(target.temporary, target.output)) {
    outcome.finalPath = target.output;
  } else if (target.replacesInput) {
    outcome.moveFailed = true;
    outcome.finalPath = target.temporary;
  } else {
    outcome.reason = LastErrorText();
    outcome.failedPath = target.output;
    RemoveFile(target.temporary);
    outcome.result = FixResult::RenameFailed;
  }
  return outcome;
}

std::string FixFailureText(const FixOutcome& outcome) {
  const char* what = "";
  switch (outcome.result) {
    case FixResult::InputNotOpened: what = "cannot open "; break;
    case FixResult::ReadFailed: what = "cannot read "; break;
    case FixResult::OutputNotOpened: what = "cannot create the repaired copy "; break;
    case FixResult::WriteFailed: what = "cannot write the repaired copy "; break;
    case FixResult::RenameFailed: what = "cannot give the repaired copy its name "; break;
    case FixResult::Done: return "";
  }
  return what + outcome.failedPath + (outcome.reason.empty() ? "" : ": " + outcome.reason);
}
