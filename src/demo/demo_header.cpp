#include "demo/demo_header.h"

#include <algorithm>
#include <cstdio>

#include "core/file_io.h"
#include "core/file_system.h"
#include "core/text.h"

namespace {

// The header reads end here: the HLTV probe of a Half-Life 1 demo.
constexpr size_t kBytesNeeded = 1022 + 50;

// A fixed-length field: its text ends at the first NUL or the field's end;
// bytes past the end of the file are absent.
std::string Field(const std::string& bytes, size_t offset, size_t length) {
  if (offset >= bytes.size()) return {};
  const std::string_view field = std::string_view(bytes).substr(offset, length);
  return std::string(field.substr(0, field.find('\0')));
}

}  // namespace

std::string SizeText(uint64_t bytes) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f Mb", static_cast<double>(bytes) / 1024.0 / 1024.0);
  return buffer;
}

DemoHeader ParseDemoHeader(const std::string& bytes, uint64_t size) {
  DemoHeader header;
  header.Size = size;
  header.SizeText = SizeText(size);

  const std::string tag = Field(bytes, 0, 7).substr(0, 3);  // "HLDEMO" or "HL2DEMO"
  header.engine = tag == "HLD" ? Engine::HalfLife : tag == "HL2" ? Engine::Source : Engine::None;

  if (header.engine == Engine::HalfLife) {
    header.Map = text::Trim(Field(bytes, 16, 40));
    header.Mod = text::Trim(Field(bytes, 276, 40));
    const std::string probe = text::Trim(Field(bytes, 1022, 50));
    header.Hltv = text::EndsWith(probe, "(HLTV)");
  } else if (header.engine == Engine::Source) {
    header.Map = text::Trim(Field(bytes, 536, 40));
    header.Mod = text::Trim(Field(bytes, 796, 40));
    header.ClientName = text::Trim(Field(bytes, 276, 40));
  }
  return header;
}

std::optional<DemoHeader> ReadDemoHeader(const std::string& path) {
  const UniqueFile file = OpenForReadingExclusively(path);
  if (!file) return std::nullopt;
  std::string bytes(kBytesNeeded, '\0');
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file.get()));
  DemoHeader header = ParseDemoHeader(bytes, FileSize(path).value_or(bytes.size()));
  header.DateText = FileDateText(path);
  return header;
}
