// The fixer's file path, in blocks as small as the fuzzer chooses, must
// write exactly a plain leftmost, non-overlapping replacement of the input.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "demo/demo_fixer.h"
#include "support/reference_replace.h"

namespace {

const std::string& Folder() {
  static const std::string folder = [] {
    char name[] = "/tmp/reeltender-fixer-fuzz.XXXXXX";
    if (!mkdtemp(name)) std::abort();
    return std::string(name) + "/";
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // First byte: which fix; second: the block size; the rest: the demo.
  const DemoFix& fix = kDemoFixes[data[0] % 3];
  const size_t block = 1 + data[1] % 64;
  const std::string input(reinterpret_cast<const char*>(data + 2), size - 2);
  const std::string in = Folder() + "in.dem";
  const std::string out = Folder() + "out.dem";
  std::ofstream(in, std::ios::binary) << input;
  std::remove(out.c_str());

  if (ReplaceInFile(in, out, fix.pattern, fix.replacement, nullptr, block) != FixResult::Done) std::abort();
  std::ifstream written(out, std::ios::binary);
  const std::string fixed{std::istreambuf_iterator<char>(written), std::istreambuf_iterator<char>()};
  if (fixed != ReferenceReplace(input, fix.pattern, fix.replacement)) std::abort();
  return 0;
}
