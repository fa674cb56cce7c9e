/*
 * Runs each shared awkward case through the portable reader, each in its own temporary folder. It
 * then checks that writing creates the file and its sections, and that it replaces a key in place
 * while comments, other keys, blank lines and the file's own section spelling stay.
 */
#include "core/ini_file.h"

#include <gtest/gtest.h>

#include "fakes/temp_folder.h"
#include "ini_cases.h"

namespace {

TEST(IniFile, AwkwardFilesReadLikeTheProfileFunctions) {
  for (const IniCase& c : IniCases()) {
    TempFolder folder;
    if (c.content) folder.Write("Reeltender.ini", *c.content);
    IniFile file(folder.File("Reeltender.ini"));
    EXPECT_EQ(file.Read(c.section, c.key, c.defaultValue), c.expected) << c.name;
  }
}

TEST(IniFile, WritingCreatesFileAndSection) {
  TempFolder folder;
  IniFile file(folder.File("Reeltender.ini"));
  file.Write("Options", "Speed", "4");
  file.Write("Remove", "Huds", "1");
  EXPECT_EQ(folder.ReadText("Reeltender.ini"), "[Options]\r\nSpeed=4\r\n\r\n[Remove]\r\nHuds=1\r\n");
}

TEST(IniFile, WritingReplacesAKeyInPlaceAndKeepsOtherLines) {
  TempFolder folder;
  folder.Write("Reeltender.ini", "; mine\r\n[options]\r\nSPEED = 1\r\nOther=x\r\n\r\n[Debug]\r\n");
  IniFile file(folder.File("Reeltender.ini"));
  // The found key is rewritten in the caller's spelling with no blanks; the new key goes after the
  // section's last key and ahead of its blank line.
  file.Write("Options", "Speed", "3");
  file.Write("Options", "Windowed", "1");
  EXPECT_EQ(folder.ReadText("Reeltender.ini"),
            "; mine\r\n[options]\r\nSpeed=3\r\nOther=x\r\nWindowed=1\r\n\r\n[Debug]\r\n");
  EXPECT_EQ(file.Read("OPTIONS", "speed", ""), "3");
}

}  // namespace
