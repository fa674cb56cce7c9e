/*
 * Exercises the Win32 registry adapter against the real HKEY_CURRENT_USER and the 32-bit view of
 * HKEY_LOCAL_MACHINE, then checks that offering and removing the .dem association leaves the keys
 * exactly as found. The fixture deletes the whole test tree before and after each test, so each
 * test starts with no key at all. Snapshot renders a key tree depth-first as text, values before
 * subkeys, so two snapshots are equal only when names, types and data all match. The association
 * test runs twice: once on an empty tree and once with another program's ProgId already in place.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/dem_association.h"
#include "platform/win32/win32_ports.h"

namespace {

using platform::Hive;

// The key lies under the tree the fixture deletes, so nothing written here outlives a test.
constexpr const char* kKey = "Software\\Reeltender Tests\\Registry";

struct RegistryTest : ::testing::Test {
  platform::win32::Win32Registry registry;
  // Deleting in SetUp as well as TearDown also clears a tree left behind by a run that stopped
  // before its TearDown.
  void SetUp() override { RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Reeltender Tests"); }
  void TearDown() override { RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Reeltender Tests"); }
};

// The program's texts are UTF-8; the registry holds them in UTF-16, whatever
// their script, and a value an earlier release wrote through the ANSI code
// page reads with the same characters.
TEST_F(RegistryTest, StringAndDwordRoundTrip) {
  EXPECT_FALSE(registry.KeyExists(Hive::CurrentUser, kKey));
  // The path mixes Cyrillic, a Latin-1 letter, CJK and an emoji outside the Basic Multilingual
  // Plane, so a surrogate pair must survive the UTF-8 to UTF-16 conversion and back.
  ASSERT_TRUE(registry.WriteString(Hive::CurrentUser, kKey, "DEMODIR", "C:\\Дмитрий\\m\u00e4tch 决赛 🔥.dem"));
  ASSERT_TRUE(registry.WriteDword(Hive::CurrentUser, kKey, "ScreenWidth", 1024));
  EXPECT_TRUE(registry.KeyExists(Hive::CurrentUser, kKey));
  EXPECT_EQ(registry.ReadString(Hive::CurrentUser, kKey, "DEMODIR"), "C:\\Дмитрий\\m\u00e4tch 决赛 🔥.dem");
  EXPECT_EQ(registry.ReadDword(Hive::CurrentUser, kKey, "ScreenWidth"), 1024u);
  wchar_t wide[256] = {};
  DWORD size = sizeof wide;
  // Reading with the wide API, not the adapter, shows the value really was stored as UTF-16 and
  // not as code-page bytes.
  ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, L"Software\\Reeltender Tests\\Registry", L"DEMODIR", RRF_RT_REG_SZ,
                         nullptr, wide, &size),
            ERROR_SUCCESS);
  EXPECT_EQ(std::wstring(wide),
            L"C:\\\u0414\u043c\u0438\u0442\u0440\u0438\u0439\\m\u00e4tch \u51b3\u8d5b \U0001F525.dem");

  // The 10 is nine bytes plus the nul; 0xE4 is a single code-page byte, which the adapter must
  // hand back as the UTF-8 for ä.
  ASSERT_EQ(RegSetKeyValueA(HKEY_CURRENT_USER, kKey, "DEMOFILE", REG_SZ, "m\xE4tch.dem", 10), ERROR_SUCCESS);
  EXPECT_EQ(registry.ReadString(Hive::CurrentUser, kKey, "DEMOFILE"), "m\u00e4tch.dem");
}

TEST_F(RegistryTest, ThirtyTwoBitProgramsKeysAreReadInTheirView) {
  // Written as a 32-bit installer writes it: below WOW6432Node.
  HKEY key;
  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Reeltender Tests", 0, nullptr, 0,
                            KEY_ALL_ACCESS | KEY_WOW64_32KEY, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  // The 9 is the eight characters of C:\Fraps plus the terminating nul.
  RegSetValueExA(key, "Install_Dir", 0, REG_SZ, reinterpret_cast<const BYTE*>("C:\\Fraps"), 9);
  RegCloseKey(key);
  EXPECT_EQ(registry.ReadString(Hive::LocalMachine32, "SOFTWARE\\Reeltender Tests", "Install_Dir"), "C:\\Fraps");
  // The 64-bit view of the same path must not see the value, which is what shows the two views
  // apart.
  EXPECT_EQ(registry.ReadString(Hive::LocalMachine, "SOFTWARE\\Reeltender Tests", "Install_Dir"), std::nullopt);
  // Deleted in the same 32-bit view it was created in, since the fixture only cleans
  // HKEY_CURRENT_USER.
  RegDeleteKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Reeltender Tests", KEY_WOW64_32KEY, 0);
}

TEST_F(RegistryTest, StringIsStoredWithItsTerminatingNul) {
  ASSERT_TRUE(registry.WriteString(Hive::CurrentUser, kKey, "DEMOFILE", "a.dem"));
  HKEY key;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &key), ERROR_SUCCESS);
  DWORD type = 0;
  DWORD size = 0;
  // With null data the query fills in only type and size; through the ANSI API the size is in
  // bytes, so "a.dem" gives five bytes plus its nul, 6.
  RegQueryValueExA(key, "DEMOFILE", nullptr, &type, nullptr, &size);
  RegCloseKey(key);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(size, 6u);
}

// A value of the wrong type reads as nullopt rather than being converted: a DWORD 7 is not the
// string "7" and back.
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

namespace {

// Every key and value below `key` as text: a snapshot to compare.
std::string Snapshot(const std::string& key) {
  std::string out;
  // Held in a std::function so the lambda can call itself for each subkey.
  std::function<void(const std::string&)> walk = [&](const std::string& name) {
    HKEY handle;
    // A key that cannot be opened adds no text, so an absent key snapshots as empty and equals
    // another absent one.
    if (RegOpenKeyExA(HKEY_CURRENT_USER, name.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS) return;
    out += "[" + name + "]\n";
    char valueName[256];
    BYTE data[1024];
    for (DWORD i = 0;; ++i) {
      DWORD nameSize = sizeof valueName, dataSize = sizeof data, type = 0;
      if (RegEnumValueA(handle, i, valueName, &nameSize, nullptr, &type, data, &dataSize) != ERROR_SUCCESS) break;
      // The data goes in at its full reported size, so the nul and any binary bytes are compared;
      // the type number tells apart values whose bytes agree.
      out += std::string(valueName) + "=" + std::to_string(type) + ":" +
             std::string(reinterpret_cast<char*>(data), dataSize) + "\n";
    }
    // Subkey names are gathered first and walked only after the handle is closed, so only one key
    // handle is open at a time.
    std::vector<std::string> children;
    char child[256];
    for (DWORD i = 0;; ++i) {
      DWORD size = sizeof child;
      // Enumeration stops at the first error, which includes ERROR_NO_MORE_ITEMS after the last
      // subkey.
      if (RegEnumKeyExA(handle, i, child, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
      children.push_back(child);
    }
    RegCloseKey(handle);
    for (const std::string& c : children) walk(name + "\\" + c);
  };
  walk(key);
  return out;
}

TEST(DemAssociation, UntickingLeavesTheRegistryAsItWas) {
  const std::string classes = "Software\\Classes\\";
  const std::string exe = "C:\\Program Folder\\Reeltender.exe";
  platform::win32::Win32Registry registry;
  // First pass: no .dem keys at all. Second pass: another program already owns .dem's default
  // value and is listed under OpenWithProgids, and both must be left intact.
  for (const bool anotherProgram : {false, true}) {
    RegDeleteTreeA(HKEY_CURRENT_USER, (classes + ".dem").c_str());
    RegDeleteTreeA(HKEY_CURRENT_USER, (classes + kDemProgId).c_str());
    if (anotherProgram) {
      registry.WriteString(Hive::CurrentUser, classes + ".dem", "", "Valve.Demo");
      registry.WriteString(Hive::CurrentUser, classes + ".dem\\OpenWithProgids", "Valve.Demo", "");
    }
    // Taken before offering; after RemoveDemOffer both trees must read the same, including staying
    // absent on the first pass.
    const std::string before = Snapshot(classes + ".dem") + Snapshot(classes + kDemProgId);
    // The returned string is what RemoveDemOffer is later handed to undo this offer.
    const std::string created = OfferForDemFiles(registry, exe);
    EXPECT_TRUE(DemFilesOfferProgram(registry, exe));
    // Both the executable, whose path holds a space, and %1 are quoted, so each reaches the
    // program as one argument.
    EXPECT_EQ(registry.ReadString(Hive::CurrentUser, classes + kDemProgId + "\\shell\\open\\command", ""),
              "\"C:\\Program Folder\\Reeltender.exe\" \"%1\"");
    if (anotherProgram) {
      EXPECT_EQ(registry.ReadString(Hive::CurrentUser, classes + ".dem", ""), "Valve.Demo");
    }
    RemoveDemOffer(registry, created);
    EXPECT_FALSE(DemFilesOfferProgram(registry, exe));
    EXPECT_EQ(Snapshot(classes + ".dem") + Snapshot(classes + kDemProgId), before) << anotherProgram;
  }
  RegDeleteTreeA(HKEY_CURRENT_USER, (classes + ".dem").c_str());
}

}  // namespace
