#include "core/text.h"

#include <gtest/gtest.h>

#include "core/cp1252.h"

TEST(Text, TrimDropsBlanksTabsAndLineEndsAtBothEnds) {
  EXPECT_EQ(text::Trim(" \t a b \r\n"), "a b");
  EXPECT_EQ(text::Trim("   "), "");
}

TEST(Text, LowerCaseCoversCp1252Letters) {
  EXPECT_EQ(text::ToLower("C:\\Demos\\Match1.DEM"), "c:\\demos\\match1.dem");
  EXPECT_EQ(text::ToLower("\xC4\xD6\xDC\x8A"), "\xE4\xF6\xFC\x9A");
  EXPECT_EQ(text::ToLower("\xD7\xDF"), "\xD7\xDF");  // multiplication sign and sharp s stay
}

TEST(Text, StrToIntTakesLeadingDigitsWithSign) {
  const std::pair<const char*, int> cases[] = {
      {"4", 4}, {"-1", -1}, {"+3", 3}, {"7abc", 7}, {"abc", 0}, {"", 0}, {" 5", 0}, {"-", 0},
  };
  for (const auto& [input, expected] : cases) EXPECT_EQ(text::StrToInt(input), expected) << input;
}

TEST(Cp1252, LiteralsBecomeSingleBytes) {
  EXPECT_EQ("Fenstergröße ändern"_ansi, "Fenstergr\xF6\xDF" "e \xE4ndern");
  EXPECT_EQ("€…"_ansi, "\x80\x85");
  EXPECT_EQ(cp1252::FromUtf8("zerstört"), "zerst\xF6rt");
  EXPECT_EQ(cp1252::FromUtf8("日"), "?");
}
