/*
 * Round-trips the read-only and archive attributes of a real file through Win32FileAttributes,
 * also checking the read-only bit with GetFileAttributesA. It then checks that a missing file
 * reports no attributes.
 */
#include <gtest/gtest.h>

#include "fakes/temp_folder.h"
#include "platform/win32/win32_ports.h"

namespace {

TEST(FileAttributesTest, ReadOnlyAndArchiveRoundTrip) {
  TempFolder folder;
  folder.Write("config.cfg", "bind x y\n");
  const std::string file = folder.File("config.cfg");
  platform::win32::Win32FileAttributes attributes;

  // Wine reports the archive bit on every file, so only setting it is checked.
  ASSERT_TRUE(attributes.Set(file, {true, true}));
  EXPECT_EQ(attributes.Get(file), (platform::Attributes{true, true}));
  EXPECT_EQ(GetFileAttributesA(file.c_str()) & FILE_ATTRIBUTE_READONLY,
            static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));

  // The first field is read-only: clearing it here clears FILE_ATTRIBUTE_READONLY.
  ASSERT_TRUE(attributes.Set(file, {false, true}));
  EXPECT_EQ(attributes.Get(file), (platform::Attributes{false, true}));
  EXPECT_EQ(GetFileAttributesA(file.c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
}

TEST(FileAttributesTest, MissingFileHasNoAttributes) {
  TempFolder folder;
  platform::win32::Win32FileAttributes attributes;
  // A missing file gives nullopt, not all-false attributes, and Set on it fails.
  EXPECT_EQ(attributes.Get(folder.File("gone.cfg")), std::nullopt);
  EXPECT_FALSE(attributes.Set(folder.File("gone.cfg"), {true, true}));
}

}  // namespace
