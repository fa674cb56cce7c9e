// Texts from demos in either encoding.
#include "core/utf8.h"

#include <gtest/gtest.h>

namespace {

// IsValid rejects text that merely looks like UTF-8: overlong forms, surrogate code points, values
// above U+10FFFF, sequences cut short and a stray continuation byte.
TEST(Utf8, ValidOnlyWhereEveryCharacterIsWellFormed) {
  const std::pair<std::string, bool> cases[] = {
      {"Player", true},
      {"\xD0\x9B\xD0\x95\xD0\xA5\xD0\x90", true},          // ЛЕХА
      {"\xE4\xB8\xAD\xE6\x96\x87", true},                  // 中文
      {"\xF0\x9F\x98\x80", true},                          // an emoji
      {"caf\xE9", false},                                  // CP1252 é
      {"\xC0\xAF", false},                                 // an overlong "/"
      {"\xED\xA0\x80", false},                             // a surrogate
      {"\xF4\x90\x80\x80", false},                         // past U+10FFFF
      {"\xE4\xB8", false},                                 // cut short
      {"\x80", false},
  };
  for (const auto& [bytes, valid] : cases) EXPECT_EQ(utf8::IsValid(bytes), valid) << bytes;
  // By these three cases, IsUnicodeText needs valid UTF-8 that also holds a byte above ASCII.
  EXPECT_TRUE(utf8::IsUnicodeText("\xD0\x9B"));
  EXPECT_FALSE(utf8::IsUnicodeText("Player")) << "ASCII stays as it was";
  EXPECT_FALSE(utf8::IsUnicodeText("caf\xE9"));
}

// FromDemo keeps valid UTF-8 as it is and maps each other byte through CP1252, so E9 becomes é (C3
// A9) and 80 becomes the euro sign (E2 82 AC).
TEST(Utf8, OtherBytesAreReadAsCp1252) {
  EXPECT_EQ(utf8::FromDemo("caf\xE9"), "caf\xC3\xA9");
  EXPECT_EQ(utf8::FromDemo("\x80\x92\x96\x99"), "\xE2\x82\xAC\xE2\x80\x99\xE2\x80\x93\xE2\x84\xA2");
  EXPECT_EQ(utf8::FromDemo("\x81"), "\xEF\xBF\xBD") << "a byte CP1252 leaves unused";
  EXPECT_EQ(utf8::FromDemo("\xD0\x9B"), "\xD0\x9B") << "UTF-8 stays";
}

}  // namespace
