#include "core/text.h"

#include <gtest/gtest.h>

#include "core/cp1252.h"

TEST(Text, TrimDropsBlanksTabsAndLineEndsAtBothEnds) {
  EXPECT_EQ(text::Trim(" \t a b \r\n"), "a b");
  EXPECT_EQ(text::Trim("   "), "");
}

// Paths are UTF-8: lower-casing keeps them well formed and as long.
TEST(Text, LowerCaseKeepsUtf8Whole) {
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\Demos\\Match1.DEM", "c:\\demos\\match1.dem"},
      {"ÄÖÜŠ", "äöüš"},
      {"×ß", "×ß"},  // multiplication sign and sharp s stay
      {"МАТЧ НА DUST2 ЁЖ.DEM", "матч на dust2 ёж.dem"},
      {"录像 🎮.DEM", "录像 🎮.dem"},
      {"\xC4\xD6 \xD0", "\xC4\xD6 \xD0"},  // bytes that are no UTF-8 stay as they are
  };
  for (const auto& [input, expected] : cases) EXPECT_EQ(text::ToLower(input), expected) << input;
}

TEST(Text, StrToIntTakesLeadingDigitsWithSign) {
  const std::pair<const char*, int> cases[] = {
      {"4", 4}, {"-1", -1}, {"+3", 3}, {"7abc", 7}, {"abc", 0}, {"", 0}, {" 5", 0}, {"-", 0},
  };
  for (const auto& [input, expected] : cases) EXPECT_EQ(text::StrToInt(input), expected) << input;
}

TEST(Cp1252, Utf8BecomesSingleBytes) {
  const std::pair<const char*, const char*> cases[] = {
      {"Fenstergröße ändern", "Fenstergr\xF6\xDF" "e \xE4ndern"},
      {"€…", "\x80\x85"},
      {"日 🎮", "? ?"},
      {"J\xF6rg \xE4", "J\xF6rg \xE4"},  // CP1252 bytes already: kept
      {"\xC3", "\xC3"},                   // a character cut off
      {"\xED\xA0\x80", "\xED\xA0\x80"},  // a surrogate is no character
  };
  for (const auto& [input, expected] : cases) EXPECT_EQ(cp1252::FromUtf8(input), expected) << input;
}
