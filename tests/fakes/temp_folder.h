// A fresh folder below the system's temporary folder, removed afterwards.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "core/path.h"

// Owns one folder for a single test: the constructor creates it and the destructor removes it with
// everything inside, so every file the helpers below write goes away with the object.
class TempFolder {
 public:
  TempFolder() {
    std::random_device random;
    // The name joins two draws of the random device after a fixed prefix; create_directories
    // throws if the folder cannot be made, which fails the test at once.
    path_ = std::filesystem::temp_directory_path() /
            ("reeltender-test-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    // The error_code overload keeps the destructor from throwing when removal fails, for instance
    // while a file inside is still open.
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }
  // Copies are deleted because two objects would both remove the same folder.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The folder as the program writes it: ending in the separator.
  std::string Folder() const { return path_.string() + path::kSeparator; }
  std::string File(const std::string& name) const { return Folder() + name; }

  void Write(const std::string& name, const std::string& content) const {
    WriteFile(File(name), content);
  }
  static void WriteFile(const std::string& path, const std::string& content) {
    // A temporary stream truncates or creates the file; nothing is reported if it cannot be
    // opened.
    std::ofstream(path, std::ios::binary) << content;
  }
  std::string Read(const std::string& name) const { return ReadFile(File(name)); }
  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // A settings file as UTF-8 text: the system keeps it in UTF-16 behind its
  // byte order mark, read here plainly; any other file as it is.
  std::string ReadText(const std::string& name) const {
    const std::string bytes = Read(name);
    // Only text behind the bytes FF FE is treated as little-endian UTF-16; anything shorter than
    // two bytes or without them is returned unchanged.
    if (bytes.size() < 2 || bytes[0] != '\xFF' || bytes[1] != '\xFE') return bytes;
    std::string text;
    // Reads two-byte units; a trailing odd byte is dropped.
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
      uint32_t unit = static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8;
      // A unit from D800 to DBFF with two more bytes after it joins the next unit: D83D then DE00
      // gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, which takes the four-byte branch.
      if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < bytes.size()) {
        const uint32_t low = static_cast<unsigned char>(bytes[i + 2]) | static_cast<unsigned char>(bytes[i + 3]) << 8;
        unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      }
      // The value picks one to four UTF-8 bytes: 0xE9 becomes C3 A9.
      if (unit < 0x80) {
        text += static_cast<char>(unit);
      } else if (unit < 0x800) {
        text += static_cast<char>(0xC0 | unit >> 6);
        text += static_cast<char>(0x80 | (unit & 0x3F));
      } else if (unit < 0x10000) {
        text += static_cast<char>(0xE0 | unit >> 12);
        text += static_cast<char>(0x80 | (unit >> 6 & 0x3F));
        text += static_cast<char>(0x80 | (unit & 0x3F));
      } else {
        text += static_cast<char>(0xF0 | unit >> 18);
        text += static_cast<char>(0x80 | (unit >> 12 & 0x3F));
        text += static_cast<char>(0x80 | (unit >> 6 & 0x3F));
        text += static_cast<char>(0x80 | (unit & 0x3F));
      }
    }
    return text;
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(File(name)); }

 private:
  std::filesystem::path path_;
};
