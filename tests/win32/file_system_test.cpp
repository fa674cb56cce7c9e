// The file layer on the real system: names in several scripts (the code
// page's own ’ – € … ™, Cyrillic, Chinese, an emoji beyond the BMP) and
// paths beyond 260 characters, checked against what the wide Win32
// functions see under the names' Unicode spelling. The program's paths are
// UTF-8; the tests spell them with the system's own conversion.
#include "core/file_system.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>

#include "core/file_io.h"
#include "fakes/temp_folder.h"
#include "games/steam_accounts.h"
#include "games/steam_libraries.h"
#include "support/wide_files.h"

namespace {

// The folder of a TempFolder in both spellings.
struct Place {
  // Both spellings are extended in step, so utf8 and wide name the same folder.
  std::string utf8;
  std::wstring wide;
};

// UTF-8 never takes fewer bytes than UTF-16 units, so a buffer of utf8.size() units suffices. The
// result is cut to the count written, which is zero on failure.
std::wstring Wide(const std::string& utf8) {
  std::wstring wide(utf8.size(), L'\0');
  wide.resize(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                                  static_cast<int>(wide.size())));
  return wide;
}

// A UTF-16 unit takes at most three UTF-8 bytes, so four per unit leaves room; the result is cut
// to the bytes written.
std::string Utf8(const std::wstring& wide) {
  std::string out(wide.size() * 4, '\0');
  out.resize(WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(),
                                 static_cast<int>(out.size()), nullptr, nullptr));
  return out;
}

// A deep folder whose files have paths well beyond MAX_PATH.
Place LongFolder(const TempFolder& base) {
  Place place{base.Folder(), Wide(base.Folder())};
  while (place.utf8.size() < 300) {
    place.utf8 += std::string(40, 'd') + "\\";
    place.wide += std::wstring(40, L'd') + L"\\";
    CreateDirectoryW((L"\\\\?\\" + place.wide).c_str(), nullptr);
  }
  return place;
}

bool WideExists(const std::wstring& path) {
  return GetFileAttributesW((L"\\\\?\\" + path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Names the code page spells, and names it cannot.
const std::wstring kWideNames[] = {
    L"Tom\u2019s match \u2013 \u20ac1 \u2026 \u2122.dem",
    L"\u041c\u0430\u0442\u0447 \u043d\u0430 dust2 \u0451\u0436.dem",
    L"\u5f55\u50cf \u56de\u653e \u6bd4\u8d5b.dem",
    L"frag \U0001F525 clip.dem",
};

// The parameters are whether to use the long folder and an index into kWideNames, giving eight
// cases.
class FileSystem : public ::testing::TestWithParam<std::tuple<bool, size_t>> {
 protected:
  void SetUp() override {
    place_ = std::get<0>(GetParam()) ? LongFolder(base_) : Place{base_.Folder(), Wide(base_.Folder())};
    wideName_ = kWideNames[std::get<1>(GetParam())];
    // name_ is the UTF-8 spelling the program's functions take; wideName_ is the spelling used to
    // create and check files.
    name_ = Utf8(wideName_);
  }
  // A program path and its Unicode spelling.
  std::string Path(const std::string& name) const { return place_.utf8 + name; }
  std::wstring Unicode(const std::wstring& name) const { return place_.wide + name; }

  TempFolder base_;
  Place place_;
  std::wstring wideName_;
  std::string name_;
};

TEST_P(FileSystem, QuestionsAboutAFileReachItByItsUnicodeName) {
  // The file is made through the wide API and then examined only through the program's UTF-8
  // functions; HLDEMO bytes is 12 bytes long.
  ASSERT_TRUE(WriteWideFile(Unicode(wideName_), "HLDEMO bytes"));
  EXPECT_TRUE(FileExists(Path(name_)));
  EXPECT_TRUE(IsRegularFile(Path(name_)));
  EXPECT_FALSE(PathIsFolder(Path(name_)));
  EXPECT_EQ(FileSize(Path(name_)), 12u);
  // The time of writing varies, so only the length of the date text, 20 characters, is compared.
  EXPECT_EQ(FileDateText(Path(name_)).size(), std::string("15.12.2026, 09:17:54").size());
  UniqueFile file = OpenForReadingExclusively(Path(name_));
  ASSERT_TRUE(file);
  char bytes[6] = {};
  EXPECT_EQ(std::fread(bytes, 1, 6, file.get()), 6u);
  EXPECT_EQ(std::string(bytes, 6), "HLDEMO");
  // Held without sharing: another program cannot open it meanwhile.
  const HANDLE other = CreateFileW((L"\\\\?\\" + Unicode(wideName_)).c_str(), GENERIC_READ,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_EQ(other, INVALID_HANDLE_VALUE);
  if (other != INVALID_HANDLE_VALUE) CloseHandle(other);
  EXPECT_FALSE(FileExists(Path("Tom’s match.dem")));
}

TEST_P(FileSystem, ChangesLandUnderTheUnicodeNames) {
  ASSERT_TRUE(WriteWideFile(Unicode(wideName_), "demo"));
  // A copy to a UTF-8 name holding the euro sign must appear under U+20AC.
  ASSERT_TRUE(CopyFileTo(Path(name_), Path("copy €.dem")));
  EXPECT_TRUE(WideExists(Unicode(L"copy \u20ac.dem")));
  EXPECT_FALSE(MoveFileTo(Path("copy €.dem"), Path(name_))) << "a move never replaces";
  ASSERT_TRUE(MoveFileTo(Path("copy €.dem"), Path("moved ™.dem")));
  EXPECT_TRUE(WideExists(Unicode(L"moved \u2122.dem")));
  // ReplaceFileWith puts moved ™.dem in place of name_: the source is gone, while name_ still
  // exists for the RemoveFile below.
  ASSERT_TRUE(ReplaceFileWith(Path("moved ™.dem"), Path(name_)));
  EXPECT_FALSE(WideExists(Unicode(L"moved \u2122.dem")));
  ASSERT_TRUE(EnsureFolder(Path("Part – 1")));
  // EnsureFolder also succeeds when the folder is already there.
  EXPECT_TRUE(EnsureFolder(Path("Part – 1")));
  EXPECT_TRUE(WideExists(Unicode(L"Part \u2013 1")));
  {
    // The scope closes the new file before the second CreateNewFile tries the same name.
    UniqueFile created = CreateNewFile(Path("Part – 1\\new’.cfg"));
    ASSERT_TRUE(created);
    std::fputs("exec", created.get());
  }
  EXPECT_FALSE(CreateNewFile(Path("Part – 1\\new’.cfg"))) << "an existing name is never written";
  EXPECT_TRUE(WideExists(Unicode(L"Part \u2013 1\\new\u2019.cfg")));
  ASSERT_TRUE(RemoveFile(Path(name_)));
  EXPECT_FALSE(WideExists(Unicode(wideName_)));
}

TEST_P(FileSystem, ListingGivesTheNamesAsTheyAre) {
  ASSERT_TRUE(WriteWideFile(Unicode(wideName_), ""));
  CreateDirectoryW((L"\\\\?\\" + Unicode(L"acc\u2122 \u0418\u0433\u0440\u044b")).c_str(), nullptr);
  // The listing holds exactly the file and the folder; sorting by isFolder in descending order
  // puts the folder first.
  auto entries = ListFolder(place_.utf8);
  std::sort(entries.begin(), entries.end(), [](auto& a, auto& b) { return a.isFolder > b.isFolder; });
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "acc™ Игры") << "no short name stands for a name beyond the code page";
  EXPECT_TRUE(entries[0].isFolder);
  EXPECT_EQ(entries[1].name, name_);
  EXPECT_FALSE(entries[1].isFolder);
}

TEST_P(FileSystem, ACopyOfAReadOnlyFileIsWritable) {
  ASSERT_TRUE(WriteWideFile(Unicode(L"custom\u2019.cfg"), "bind"));
  // The source is made read-only so the copy's attribute can be compared against it; it is set
  // back to normal at the end.
  SetFileAttributesW((L"\\\\?\\" + Unicode(L"custom\u2019.cfg")).c_str(), FILE_ATTRIBUTE_READONLY);
  ASSERT_TRUE(CopyFileTo(Path("custom’.cfg"), Path("TAV_CustomConfig.cfg")));
  EXPECT_EQ(GetFileAttributesW((L"\\\\?\\" + Unicode(L"TAV_CustomConfig.cfg")).c_str()) & FILE_ATTRIBUTE_READONLY,
            0u);
  EXPECT_TRUE(RemoveFile(Path("TAV_CustomConfig.cfg")));
  SetFileAttributesW((L"\\\\?\\" + Unicode(L"custom\u2019.cfg")).c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_P(FileSystem, ADemoReadFromStartToEndGivesItsBytesAndIsHeld) {
  std::string bytes(300000, '\0');
  // Bytes follow i*7 truncated to char, so a wrong order or a skipped block changes the content.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  ASSERT_TRUE(WriteWideFile(Unicode(wideName_), bytes));
  const auto file = OpenForSequentialReading(Path(name_));
  ASSERT_TRUE(file);
  ASSERT_EQ(file->Size(), bytes.size());
  // No other program may open it meanwhile.
  EXPECT_FALSE(OpenFile(Path(name_), "rb"));
  std::string read;
  std::string block(65537, '\0');
  // Reads in blocks of 65537 bytes until Read gives nullopt or 0; 300000 bytes take four full
  // blocks and one of 37852.
  for (std::optional<size_t> got; (got = file->Read(block.data(), block.size())) && *got > 0;) {
    read.append(block.data(), *got);
  }
  EXPECT_EQ(read, bytes);
}

// Names a case by its parameters; for example, (true, 2) gives LongChinese, since kScripts follows
// the order of kWideNames.
std::string CaseName(const ::testing::TestParamInfo<std::tuple<bool, size_t>>& info) {
  static const char* const kScripts[] = {"CodePage", "Cyrillic", "Chinese", "Emoji"};
  return std::string(std::get<0>(info.param) ? "Long" : "Short") + kScripts[std::get<1>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(ShortAndLongPaths, FileSystem,
                         ::testing::Combine(::testing::Values(false, true), ::testing::Range<size_t>(0, 4)), CaseName);

// Folders under steamapps count as accounts, except sourcemods; the name comes back in UTF-8 with
// the euro sign intact.
TEST(SteamAccountFolders, ListedAsTheyAreNamed) {
  TempFolder steam;
  const std::wstring apps = Wide(steam.Folder()) + L"steamapps\\";
  CreateDirectoryW(apps.c_str(), nullptr);
  CreateDirectoryW((apps + L"x\u20acy").c_str(), nullptr);
  CreateDirectoryW((apps + L"sourcemods").c_str(), nullptr);
  EXPECT_EQ(FindSteamAccounts(steam.Folder()), std::vector<std::string>{"x€y"});
}

// Steam lists its libraries in UTF-8: one the code page spells (CP1252's
// "é"), and one it cannot (Cyrillic): both are the folders by their names.
TEST(SteamLibraryFolders, Utf8PathsReachTheSameFolders) {
  TempFolder steam;
  const std::wstring base = Wide(steam.Folder());
  const std::wstring french = base + L"Jeux vid\u00e9o\\", russian = base + L"\u0418\u0433\u0440\u044b\\";
  // Each library folder gets a steamapps folder inside, as a Steam library has.
  for (const std::wstring& library : {french, russian}) {
    CreateDirectoryW(library.c_str(), nullptr);
    CreateDirectoryW((library + L"steamapps").c_str(), nullptr);
  }
  CreateDirectoryW((base + L"steamapps").c_str(), nullptr);
  CreateDirectoryW((base + L"config").c_str(), nullptr);
  // Converts the path to UTF-8, then doubles each backslash, as VDF text escapes it.
  auto escaped = [](const std::wstring& wide) {
    std::string out;
    for (const char c : Utf8(wide)) out += c == '\\' ? std::string("\\\\") : std::string(1, c);
    return out;
  };
  steam.Write("config/libraryfolders.vdf", "\"libraryfolders\" { \"0\" { \"path\" \"" + escaped(base) +
                                               "\" } \"1\" { \"path\" \"" + escaped(french) + "\" } \"2\" { \"path\" \"" +
                                               escaped(russian) + "\" } }");
  const std::vector<std::string> libraries = SteamLibraries(steam.Folder());
  ASSERT_EQ(libraries.size(), 3u);
  // Libraries come back in file order as UTF-8 paths, each ending in a backslash.
  EXPECT_EQ(libraries[1], steam.Folder() + "Jeux vidéo\\");
  EXPECT_EQ(libraries[2], steam.Folder() + "Игры\\") << "the folder by its name, not by a short one";
}

}  // namespace
