// The file layer on the real system: names of the ANSI code page that are
// not Latin-1 (’ – € … ™) and paths beyond 260 characters, checked against
// what the wide Win32 functions see under the names' Unicode spelling.
#include "core/file_system.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>

#include "core/cp1252.h"
#include "core/file_io.h"
#include "fakes/temp_folder.h"
#include "games/steam_accounts.h"
#include "games/steam_libraries.h"
#include "support/wide_files.h"

namespace {

// The folder of a TempFolder in both spellings.
struct Place {
  std::string ansi;
  std::wstring wide;
};

std::wstring Wide(const std::string& ansi) {
  std::wstring wide(ansi.size(), L'\0');
  wide.resize(MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), wide.data(),
                                  static_cast<int>(wide.size())));
  return wide;
}

// A deep folder whose files have paths well beyond MAX_PATH.
Place LongFolder(const TempFolder& base) {
  Place place{base.Folder(), Wide(base.Folder())};
  while (place.ansi.size() < 300) {
    place.ansi += std::string(40, 'd') + "\\";
    place.wide += std::wstring(40, L'd') + L"\\";
    CreateDirectoryW((L"\\\\?\\" + place.wide).c_str(), nullptr);
  }
  return place;
}

bool WideExists(const std::wstring& path) {
  return GetFileAttributesW((L"\\\\?\\" + path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

class FileSystem : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    ASSERT_EQ(GetACP(), 1252u) << "the names below are CP1252 bytes";
    place_ = GetParam() ? LongFolder(base_) : Place{base_.Folder(), Wide(base_.Folder())};
  }
  // A name of the code page and its Unicode spelling.
  std::string Ansi(const std::string& name) const { return place_.ansi + name; }
  std::wstring Unicode(const std::wstring& name) const { return place_.wide + name; }

  TempFolder base_;
  Place place_;
};

const std::string kName = "Tom’s match – €1 … ™.dem"_ansi;
const std::wstring kWideName = L"Tom\u2019s match \u2013 \u20ac1 \u2026 \u2122.dem";

TEST_P(FileSystem, QuestionsAboutAFileReachItByItsUnicodeName) {
  ASSERT_TRUE(WriteWideFile(Unicode(kWideName), "HLDEMO bytes"));
  EXPECT_TRUE(FileExists(Ansi(kName)));
  EXPECT_TRUE(IsRegularFile(Ansi(kName)));
  EXPECT_FALSE(PathIsFolder(Ansi(kName)));
  EXPECT_EQ(FileSize(Ansi(kName)), 12u);
  EXPECT_EQ(FileDateText(Ansi(kName)).size(), std::string("15.12.2026, 09:17:54").size());
  UniqueFile file = OpenForReadingExclusively(Ansi(kName));
  ASSERT_TRUE(file);
  char bytes[6] = {};
  EXPECT_EQ(std::fread(bytes, 1, 6, file.get()), 6u);
  EXPECT_EQ(std::string(bytes, 6), "HLDEMO");
  // Held without sharing: another program cannot open it meanwhile.
  const HANDLE other = CreateFileW((L"\\\\?\\" + Unicode(kWideName)).c_str(), GENERIC_READ,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_EQ(other, INVALID_HANDLE_VALUE);
  if (other != INVALID_HANDLE_VALUE) CloseHandle(other);
  EXPECT_FALSE(FileExists(Ansi("Tom’s match.dem"_ansi)));
}

TEST_P(FileSystem, ChangesLandUnderTheUnicodeNames) {
  ASSERT_TRUE(WriteWideFile(Unicode(kWideName), "demo"));
  ASSERT_TRUE(CopyFileTo(Ansi(kName), Ansi("copy €.dem"_ansi)));
  EXPECT_TRUE(WideExists(Unicode(L"copy \u20ac.dem")));
  EXPECT_FALSE(MoveFileTo(Ansi("copy €.dem"_ansi), Ansi(kName))) << "a move never replaces";
  ASSERT_TRUE(MoveFileTo(Ansi("copy €.dem"_ansi), Ansi("moved ™.dem"_ansi)));
  EXPECT_TRUE(WideExists(Unicode(L"moved \u2122.dem")));
  ASSERT_TRUE(ReplaceFileWith(Ansi("moved ™.dem"_ansi), Ansi(kName)));
  EXPECT_FALSE(WideExists(Unicode(L"moved \u2122.dem")));
  ASSERT_TRUE(EnsureFolder(Ansi("Part – 1"_ansi)));
  EXPECT_TRUE(EnsureFolder(Ansi("Part – 1"_ansi)));
  EXPECT_TRUE(WideExists(Unicode(L"Part \u2013 1")));
  {
    UniqueFile created = CreateNewFile(Ansi("Part – 1\\new’.cfg"_ansi));
    ASSERT_TRUE(created);
    std::fputs("exec", created.get());
  }
  EXPECT_FALSE(CreateNewFile(Ansi("Part – 1\\new’.cfg"_ansi))) << "an existing name is never written";
  EXPECT_TRUE(WideExists(Unicode(L"Part \u2013 1\\new\u2019.cfg")));
  ASSERT_TRUE(RemoveFile(Ansi(kName)));
  EXPECT_FALSE(WideExists(Unicode(kWideName)));
}

TEST_P(FileSystem, ListingGivesNamesInTheCodePage) {
  ASSERT_TRUE(WriteWideFile(Unicode(L"x\u20acy.dem"), ""));
  CreateDirectoryW((L"\\\\?\\" + Unicode(L"acc\u2122")).c_str(), nullptr);
  auto entries = ListFolder(place_.ansi);
  std::sort(entries.begin(), entries.end(), [](auto& a, auto& b) { return a.name < b.name; });
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "acc™"_ansi);
  EXPECT_TRUE(entries[0].isFolder);
  EXPECT_EQ(entries[1].name, "x€y.dem"_ansi);
  EXPECT_FALSE(entries[1].isFolder);
}

TEST_P(FileSystem, ACopyOfAReadOnlyFileIsWritable) {
  ASSERT_TRUE(WriteWideFile(Unicode(L"custom\u2019.cfg"), "bind"));
  SetFileAttributesW((L"\\\\?\\" + Unicode(L"custom\u2019.cfg")).c_str(), FILE_ATTRIBUTE_READONLY);
  ASSERT_TRUE(CopyFileTo(Ansi("custom’.cfg"_ansi), Ansi("TAV_CustomConfig.cfg")));
  EXPECT_EQ(GetFileAttributesW((L"\\\\?\\" + Unicode(L"TAV_CustomConfig.cfg")).c_str()) & FILE_ATTRIBUTE_READONLY,
            0u);
  EXPECT_TRUE(RemoveFile(Ansi("TAV_CustomConfig.cfg")));
  SetFileAttributesW((L"\\\\?\\" + Unicode(L"custom\u2019.cfg")).c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_P(FileSystem, ADemoReadFromStartToEndGivesItsBytesAndIsHeld) {
  std::string bytes(300000, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  ASSERT_TRUE(WriteWideFile(Unicode(kWideName), bytes));
  const auto file = OpenForSequentialReading(Ansi(kName));
  ASSERT_TRUE(file);
  ASSERT_EQ(file->Size(), bytes.size());
  // No other program may open it meanwhile.
  EXPECT_FALSE(OpenFile(Ansi(kName), "rb"));
  std::string read;
  std::string block(65537, '\0');
  for (std::optional<size_t> got; (got = file->Read(block.data(), block.size())) && *got > 0;) {
    read.append(block.data(), *got);
  }
  EXPECT_EQ(read, bytes);
}

INSTANTIATE_TEST_SUITE_P(ShortAndLongPaths, FileSystem, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Long" : "Short"; });

TEST(SteamAccountFolders, ListedInTheCodePage) {
  TempFolder steam;
  const std::wstring apps = Wide(steam.Folder()) + L"steamapps\\";
  CreateDirectoryW(apps.c_str(), nullptr);
  CreateDirectoryW((apps + L"x\u20acy").c_str(), nullptr);
  CreateDirectoryW((apps + L"sourcemods").c_str(), nullptr);
  EXPECT_EQ(FindSteamAccounts(steam.Folder()), std::vector<std::string>{"x€y"_ansi});
}

// Steam lists its libraries in UTF-8: one the code page spells (CP1252's
// "é"), and one it cannot (Cyrillic), reached by its short name.
TEST(SteamLibraryFolders, Utf8PathsReachTheSameFolders) {
  TempFolder steam;
  const std::wstring base = Wide(steam.Folder());
  const std::wstring french = base + L"Jeux vid\u00e9o\\", russian = base + L"\u0418\u0433\u0440\u044b\\";
  for (const std::wstring& library : {french, russian}) {
    CreateDirectoryW(library.c_str(), nullptr);
    CreateDirectoryW((library + L"steamapps").c_str(), nullptr);
  }
  CreateDirectoryW((base + L"steamapps").c_str(), nullptr);
  CreateDirectoryW((base + L"config").c_str(), nullptr);
  auto utf8 = [](const std::wstring& wide) {
    std::string out(wide.size() * 4, '\0');
    out.resize(WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(),
                                   static_cast<int>(out.size()), nullptr, nullptr));
    std::string escaped;
    for (const char c : out) escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
    return escaped;
  };
  steam.Write("config/libraryfolders.vdf", "\"libraryfolders\" { \"0\" { \"path\" \"" + utf8(base) +
                                               "\" } \"1\" { \"path\" \"" + utf8(french) + "\" } \"2\" { \"path\" \"" +
                                               utf8(russian) + "\" } }");
  const std::vector<std::string> libraries = SteamLibraries(steam.Folder());
  ASSERT_EQ(libraries.size(), 3u);
  EXPECT_EQ(libraries[1], steam.Folder() + "Jeux vid\xe9o\\") << "the same characters in the code page";
  // The short name is ASCII and names the Cyrillic folder.
  EXPECT_TRUE(std::all_of(libraries[2].begin(), libraries[2].end(), [](char c) { return (c & 0x80) == 0; }))
      << libraries[2];
  wchar_t longName[MAX_PATH];
  ASSERT_NE(GetLongPathNameW(Wide(libraries[2]).c_str(), longName, MAX_PATH), 0u);
  EXPECT_EQ(std::wstring(longName), russian);
}

}  // namespace
