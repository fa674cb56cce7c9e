// Awkward settings files and what the Windows profile functions read from
// them; run through both the portable reader and the platform's own.
#pragma once

#include <optional>
#include <string_view>
#include <string>
#include <vector>

struct IniCase {
  std::string name;
  std::optional<std::string> content;  // empty: no file at all
  std::string section;
  std::string key;
  std::string defaultValue;
  std::string expected;
};

// Bytes of UTF-16 in little-endian order behind the byte order mark, as
// Windows keeps a Unicode settings file.
inline std::string Utf16File(std::u16string_view text) {
  std::string bytes = "\xFF\xFE";
  for (const char16_t unit : text) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

inline std::vector<IniCase> IniCases() {
  return {
      {"missing file", std::nullopt, "Options", "Speed", "2", "2"},
      {"missing section", "[Remove]\r\nHuds=1\r\n", "Options", "Speed", "2", "2"},
      {"missing key", "[Options]\r\nResolution=0\r\n", "Options", "Speed", "2", "2"},
      {"plain", "[Options]\r\nSpeed=4\r\n", "Options", "Speed", "2", "4"},
      {"names ignore case", "[OPTIONS]\r\nspeed=3\r\n", "Options", "Speed", "2", "3"},
      {"blanks around key and value", "[Options]\r\n  Speed  =  0  \r\n", "Options", "Speed",
       "2", "0"},
      {"double quotes removed", "[Options]\r\nLaunchOptions=\"-novid -console\"\r\n", "Options",
       "LaunchOptions", "", "-novid -console"},
      {"single quotes removed", "[Options]\r\nLaunchOptions='x'\r\n", "Options",
       "LaunchOptions", "", "x"},
      {"unbalanced quote kept", "[Options]\r\nLaunchOptions=\"x\r\n", "Options",
       "LaunchOptions", "", "\"x"},
      {"first key wins", "[Options]\r\nSpeed=1\r\nSpeed=3\r\n", "Options", "Speed", "2", "1"},
      {"unix line ends", "[Remove]\nChat Messages=1\n", "Remove", "Chat Messages", "0", "1"},
      {"long value cut to 499", "[Options]\r\nLaunchOptions=" + std::string(600, 'x') + "\r\n",
       "Options", "LaunchOptions", "", std::string(499, 'x')},
      {"empty value", "[Options]\r\nLaunchOptions=\r\n", "Options", "LaunchOptions", "d", ""},
      {"UTF-16 behind its mark", Utf16File(u"[Library]\r\nFolder0=C:\\Демки Олега\\录像 🎮\\\r\n"), "Library",
       "Folder0", "", "C:\\Демки Олега\\录像 🎮\\"},
      {"an earlier release's CP1252", "[Options]\r\nCustomConfig=C:\\J\xFCrgen \x80\\a.cfg\r\n", "Options",
       "CustomConfig", "", "C:\\Jürgen €\\a.cfg"},
  };
}
