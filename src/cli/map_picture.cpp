/*
 * Finds the map picture for a demo the way the window does. Steam is located from the registry and
 * from the choice stored in Reeltender.ini in the program's folder, MapPictureFiles lists the
 * candidate files in order, and the first one that exists is returned. On other systems NoRegistry
 * answers every read with nothing and every change with failure, so Steam is looked for without a
 * registry.
 */
#include "cli/map_picture.h"

#include "core/file_system.h"
#include "core/ini_file.h"
#include "games/map_pictures.h"
#include "games/steam_discovery.h"

#ifdef _WIN32
#include "platform/win32/win32_ports.h"
#endif

namespace {

#ifndef _WIN32
// Elsewhere there is no Steam of Windows to find.
class NoRegistry : public platform::Registry {
 public:
  std::optional<std::string> ReadString(platform::Hive, const std::string&, const std::string&) override {
    return std::nullopt;
  }
  std::optional<uint32_t> ReadDword(platform::Hive, const std::string&, const std::string&) override {
    return std::nullopt;
  }
  bool WriteString(platform::Hive, const std::string&, const std::string&, const std::string&) override {
    return false;
  }
  bool WriteDword(platform::Hive, const std::string&, const std::string&, uint32_t) override { return false; }
  bool CreateKey(platform::Hive, const std::string&) override { return false; }
  bool KeyExists(platform::Hive, const std::string&) override { return false; }
  bool DeleteValue(platform::Hive, const std::string&, const std::string&) override { return false; }
  bool DeleteKeyTree(platform::Hive, const std::string&) override { return false; }
  bool DeleteKeyIfEmpty(platform::Hive, const std::string&) override { return false; }
};
#endif

}  // namespace

std::string MapPictureOf(const DemoHeader& header, const std::string& programFolder) {
#ifdef _WIN32
  platform::win32::Win32Registry registry;
#else
  NoRegistry registry;
#endif
  IniFile ini(programFolder + "Reeltender.ini");
  const SteamInstall steam = FindSteamInstall(registry, ChosenSteamOf(Settings(ini)));
  for (const std::string& file :
       MapPictureFiles(programFolder, steam, header.engine, header.Mod.value_or(""), header.Map.value_or(""))) {
    if (IsRegularFile(file)) return file;
  }
  // Returned when no candidate file exists, including when the list is empty.
  return "built-in";
}
