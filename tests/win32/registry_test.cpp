#include <gtest/gtest.h>

#include "platform/win32/win32_ports.h"

namespace {

using platform::Hive;

constexpr const char* kKey = "Software\\Reeltender Tests\\Registry";

struct RegistryTest : ::testing::Test {
  platform::win32::Win32Registry registry;
  void SetUp() override { RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Reeltender Tests"); }
  void TearDown() override { RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Reeltender Tests"); }
};

TEST_F(RegistryTest, StringAndDwordRoundTrip) {
  EXPECT_FALSE(registry.KeyExists(Hive::CurrentUser, kKey));
  ASSERT_TRUE(registry.WriteString(Hive::CurrentUser, kKey, "DEMODIR", "C:\\Demos\\m\xE4tch.dem"));
  ASSERT_TRUE(registry.WriteDword(Hive::CurrentUser, kKey, "ScreenWidth", 1024));
  EXPECT_TRUE(registry.KeyExists(Hive::CurrentUser, kKey));
  EXPECT_EQ(registry.ReadString(Hive::CurrentUser, kKey, "DEMODIR"), "C:\\Demos\\m\xE4tch.dem");
  EXPECT_EQ(registry.ReadDword(Hive::CurrentUser, kKey, "ScreenWidth"), 1024u);
}

TEST_F(RegistryTest, ThirtyTwoBitProgramsKeysAreReadInTheirView) {
  // Written as a 32-bit installer writes it: below WOW6432Node.
  HKEY key;
  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Reeltender Tests", 0, nullptr, 0,
                            KEY_ALL_ACCESS | KEY_WOW64_32KEY, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  RegSetValueExA(key, "Install_Dir", 0, REG_SZ, reinterpret_cast<const BYTE*>("C:\\Fraps"), 9);
  RegCloseKey(key);
  EXPECT_EQ(registry.ReadString(Hive::LocalMachine32, "SOFTWARE\\Reeltender Tests", "Install_Dir"), "C:\\Fraps");
  EXPECT_EQ(registry.ReadString(Hive::LocalMachine, "SOFTWARE\\Reeltender Tests", "Install_Dir"), std::nullopt);
  RegDeleteKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Reeltender Tests", KEY_WOW64_32KEY, 0);
}

TEST_F(RegistryTest, StringIsStoredWithItsTerminatingNul) {
  ASSERT_TRUE(registry.WriteString(Hive::CurrentUser, kKey, "DEMOFILE", "a.dem"));
  HKEY key;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &key), ERROR_SUCCESS);
  DWORD type = 0;
  DWORD size = 0;
  RegQueryValueExA(key, "DEMOFILE", nullptr, &type, nullptr, &size);
  RegCloseKey(key);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(size, 6u);
}

TEST_F(RegistryTest, MissingOrMistypedValuesReadAsEmpty) {
  EXPECT_EQ(registry.ReadString(Hive::CurrentUser, kKey, "x"), std::nullopt);
  ASSERT_TRUE(registry.WriteDword(Hive::CurrentUser, kKey, "Number", 7));
  ASSERT_TRUE(registry.WriteString(Hive::CurrentUser, kKey, "Text", "7"));
  EXPECT_EQ(registry.ReadString(Hive::CurrentUser, kKey, "Number"), std::nullopt);
  EXPECT_EQ(registry.ReadDword(Hive::CurrentUser, kKey, "Text"), std::nullopt);
  EXPECT_EQ(registry.ReadDword(Hive::CurrentUser, kKey, "Missing"), std::nullopt);
}

TEST_F(RegistryTest, CreateKeyMakesAnEmptyKey) {
  ASSERT_TRUE(registry.CreateKey(Hive::CurrentUser, kKey));
  EXPECT_TRUE(registry.KeyExists(Hive::CurrentUser, kKey));
  EXPECT_EQ(registry.ReadString(Hive::CurrentUser, kKey, "DEMOFILE"), std::nullopt);
}

}  // namespace
