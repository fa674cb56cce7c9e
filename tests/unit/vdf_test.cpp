// Valve's key-value text as Steam writes it, and as it may arrive damaged.
#include "core/vdf.h"

#include <gtest/gtest.h>

namespace {

// The current library file: one numbered block per library, under a root key in lower case that
// the test looks up as LibraryFolders.
const char* kLibraries = R"("libraryfolders"
{
	"0"
	{
		"path"		"C:\\Program Files (x86)\\Steam"
		"label"		""
		"contentid"		"-8617483217395826713"
		"apps"
		{
			"10"		"101112131"
		}
	}
	"1"
	{
		"path"		"D:\\SteamLibrary"
	}
}
)";

// The older one-line form, where libraries are plain numbered values beside stats keys.
const char* kOldLibraries =
    R"("LibraryFolders" { "TimeNextStatsReport" "1558451506" "ContentStatsID" "-7825075166457755736" "1" "D:\\Steam" })";

const char* kManifest = R"("AppState"
{
	"appid"		"10"
	"Universe"		"1"
	"name"		"Counter-Strike"
	"StateFlags"		"4"
	"installdir"		"Half-Life"
	"UserConfig"
	{
		"language"		"english"
	}
}
)";

// The persona name holds escaped quotes that must come back as plain quote characters.
const char* kLoginUsers = R"("users"
{
	"76561197960287930"
	{
		"AccountName"		"gaben"
		"PersonaName"		"Gabe \"G\" N"
		"RememberPassword"		"1"
		"mostrecent"		"1"
		"Timestamp"		"1700000000"
	}
}
)";

// Deep nesting, with a // comment line the parser has to skip.
const char* kLocalConfig = R"("UserLocalConfigStore"
{
	"Software"
	{
		"Valve"
		{
			"Steam"
			{
				// a comment Steam never writes, but a user might
				"apps"
				{
					"10"
					{
						"LaunchOptions"		"-condebug -novid"
					}
				}
			}
		}
	}
}
)";

// Path descends block by block by key, ignoring case. Text gives a pointer to a value, or nullptr
// when the key names a block. Children keep file order, so children[0] is library 0.
TEST(Vdf, ReadsTheFilesSteamWrites) {
  const auto libraries = ParseVdf(kLibraries);
  ASSERT_TRUE(libraries);
  const VdfNode* folders = libraries->Path({"LibraryFolders"});
  ASSERT_NE(folders, nullptr) << "keys are compared without regard to case";
  ASSERT_EQ(folders->children.size(), 2u);
  EXPECT_EQ(*folders->children[0].Text("path"), "C:\\Program Files (x86)\\Steam");
  EXPECT_EQ(*folders->Path({"0", "apps"})->Text("10"), "101112131");
  EXPECT_EQ(folders->Text("0"), nullptr) << "a block is no text";

  const auto old = ParseVdf(kOldLibraries);
  ASSERT_TRUE(old);
  EXPECT_EQ(*old->Path({"libraryfolders"})->Text("1"), "D:\\Steam");

  const auto manifest = ParseVdf(kManifest);
  ASSERT_TRUE(manifest);
  EXPECT_EQ(*manifest->Path({"AppState"})->Text("installdir"), "Half-Life");
  EXPECT_EQ(*manifest->Path({"appstate", "userconfig"})->Text("LANGUAGE"), "english");

  const auto users = ParseVdf(kLoginUsers);
  ASSERT_TRUE(users);
  EXPECT_EQ(*users->Path({"users", "76561197960287930"})->Text("PersonaName"), "Gabe \"G\" N");
  EXPECT_EQ(*users->Path({"users", "76561197960287930"})->Text("MostRecent"), "1");

  const auto local = ParseVdf(kLocalConfig);
  ASSERT_TRUE(local);
  EXPECT_EQ(*local->Path({"UserLocalConfigStore", "Software", "Valve", "Steam", "Apps", "10"})->Text("LaunchOptions"),
            "-condebug -novid");
}

TEST(Vdf, BrokenOrCutTextsAreNothing) {
  const std::string whole = kLocalConfig;
  // Each cut before the last closing brace leaves a block open or a string unterminated, so every
  // prefix, taken three characters apart, must fail.
  for (size_t cut = 1; cut < whole.rfind('}'); cut += 3) {
    EXPECT_FALSE(ParseVdf(whole.substr(0, cut))) << cut;
  }
  for (const char* broken : {"\"a\" { \"b\" \"c\"", "\"a\" }", "{ }", "\"a\" \"b", "\"a\"", "\"a\" { \"b\" { }"}) {
    EXPECT_FALSE(ParseVdf(broken)) << broken;
  }
  // Empty text is a valid, empty document, unlike a missing file.
  EXPECT_TRUE(ParseVdf(""));
  EXPECT_FALSE(ParseVdf(std::string(200, '{')));
  std::string deep;
  for (int i = 0; i < 10000; ++i) deep += "\"k\" { ";
  EXPECT_FALSE(ParseVdf(deep)) << "nesting beyond any real file";
}

TEST(Vdf, LongValuesAndBareWords) {
  const std::string path(600, 'x');
  const auto node = ParseVdf("\"path\" \"" + path + "\"\nbare word\n");
  ASSERT_TRUE(node);
  EXPECT_EQ(*node->Text("path"), path);
  // An unquoted line is split at the space into the key bare and the value word.
  EXPECT_EQ(*node->Text("bare"), "word");
  EXPECT_FALSE(ReadVdfFile("/no/such/file.vdf"));
}

}  // namespace
