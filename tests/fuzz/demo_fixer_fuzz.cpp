// The streaming replacement, fed in pieces the fuzzer chooses, must equal a
// plain leftmost, non-overlapping replacement of the whole input.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "demo/demo_fixer.h"

namespace {

std::string Reference(const std::string& in, const std::string& pattern, const std::string& with) {
  std::string out;
  for (size_t i = 0; i < in.size();) {
    if (in.compare(i, pattern.size(), pattern) == 0) {
      out += with;
      i += pattern.size();
    } else {
      out += in[i++];
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // First byte: which fix; second: the piece length; the rest: the demo.
  const DemoFix& fix = kDemoFixes[data[0] % 3];
  const size_t piece = 1 + data[1] % 23;
  const std::string input(reinterpret_cast<const char*>(data + 2), size - 2);
  const std::string pattern(fix.pattern);
  const std::string replacement(fix.replacement);

  StreamingReplacer replacer(pattern, replacement);
  std::string streamed;
  const StreamingReplacer::Sink sink = [&](std::string_view part) { streamed.append(part); };
  for (size_t at = 0; at < input.size(); at += piece) {
    replacer.Feed(std::string_view(input).substr(at, piece), sink);
  }
  replacer.Finish(sink);
  if (streamed != Reference(input, pattern, replacement)) std::abort();
  return 0;
}
