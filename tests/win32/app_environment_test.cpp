/*
 * Exercises the Win32 app environment against the running system: the path of this test
 * executable, a named instance mutex, and the product version read from the built Reeltender
 * executable.
 */
#include <gtest/gtest.h>

#include "core/text.h"
#include "platform/win32/win32_ports.h"
#include "support/wine_paths.h"

namespace {

TEST(AppEnvironmentTest, ModulePathIsThisExecutable) {
  platform::win32::Win32AppEnvironment environment;
  EXPECT_TRUE(text::EndsWith(text::ToLower(environment.ModulePath()), "\\win32_tests.exe"));
}

TEST(AppEnvironmentTest, SecondMutexOfTheSameNameReportsTheFirst) {
  platform::win32::Win32AppEnvironment first;
  platform::win32::Win32AppEnvironment second;
  // CreateInstanceMutex returns true when the name was already taken; first stays alive, so its
  // mutex is still held at the second call.
  EXPECT_FALSE(first.CreateInstanceMutex("Reeltender test mutex"));
  EXPECT_TRUE(second.CreateInstanceMutex("Reeltender test mutex"));
}

TEST(AppEnvironmentTest, ReadsTheProgramsProductVersion) {
  platform::win32::Win32AppEnvironment environment;
  EXPECT_EQ(environment.ProductVersion(WinePath(REELTENDER_EXE)), "1.0.0");
  EXPECT_EQ(environment.ProductVersion("C:\\no\\such.exe"), "");
}

}  // namespace
