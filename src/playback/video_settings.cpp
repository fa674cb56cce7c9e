// The game's resolution and window mode, and its Steam launch options.
#include <string_view>

#include "core/playback_options.h"
#include "core/text.h"
#include "playback/playback_session.h"

namespace {

constexpr size_t kLaunchOptionsMax = 255;

std::string AppKey(const std::string& appId) { return "Software\\Valve\\Steam\\Apps\\" + appId; }

uint32_t Dword(std::string_view decimal) { return static_cast<uint32_t>(text::StrToInt(std::string(decimal))); }

// A listed resolution by its index in the list; none for any other index.
const ListedResolution* Listed(int index) {
  if (index < 0 || index >= static_cast<int>(kListedResolutions.size())) return nullptr;
  return &kListedResolutions[static_cast<size_t>(index)];
}

}  // namespace

bool PlaybackSession::IsListedResolution(const std::string& width, const std::string& height) {
  for (const ListedResolution& r : kListedResolutions) {
    if (width == r.width && height == r.height) return true;
  }
  return false;
}

std::string PlaybackSession::VideoArguments(bool windowed, int resolutionIndex) {
  std::string arguments;
  if (const ListedResolution* r = Listed(resolutionIndex)) {
    arguments = " -w " + std::string(r->width) + " -h " + std::string(r->height);
  }
  return arguments + (windowed ? " -windowed" : " -fullscreen");
}

void PlaybackSession::ReadVideoSettings(const std::string& settingsKey) {
  const std::string key = kValveKeyPrefix + settingsKey;
  auto& r = ports_.registry;
  if (!r.KeyExists(platform::Hive::CurrentUser, key)) {
    launch_.RegistryScreenWidth = "800";
    launch_.RegistryScreenHeight = "600";
    launch_.RegistryScreenWindowed = "0";
    log_.Detail("Auflösung konnte nicht ausgelesen werden! Auflösung wird auf Standard gestellt.");
    return;
  }
  // A value that is missing, no DWORD or no size or mode at all takes the
  // default of a missing key.
  auto value = [&](const char* name, uint32_t fallback, uint32_t largest) {
    const uint32_t read = r.ReadDword(platform::Hive::CurrentUser, key, name).value_or(fallback);
    return std::to_string(read <= largest ? read : fallback);
  };
  launch_.RegistryScreenWidth = value("ScreenWidth", 800, kLargestScreenSide);
  launch_.RegistryScreenHeight = value("ScreenHeight", 600, kLargestScreenSide);
  launch_.RegistryScreenWindowed = value("ScreenWindowed", 0, 1);
  log_.Detail("Auflösung ausgelesen");
}

void PlaybackSession::ApplyVideoSettings(const DemoInfo& demo, bool windowed, int resolutionIndex) {
  // What the run's first write found is what the exit puts back.
  const bool first = launch_.VideoSettingsKey.empty();
  if (first) {
    launch_.SavedScreenWidth = launch_.RegistryScreenWidth;
    launch_.SavedScreenHeight = launch_.RegistryScreenHeight;
    log_.Detail("Globale Auflösung gesetzt");
  }
  const std::string key = kValveKeyPrefix + DemoSettingsKey(demo.engine, demo.Mod);
  if (first) launch_.VideoSettingsKey = key;
  Journal();
  auto& r = ports_.registry;
  // A key that does not exist is not made: the writes then have no effect.
  if (!r.KeyExists(platform::Hive::CurrentUser, key)) return;
  r.WriteDword(platform::Hive::CurrentUser, key, "ScreenWindowed", windowed ? 1 : 0);
  if (const ListedResolution* listed = Listed(resolutionIndex)) {
    r.WriteDword(platform::Hive::CurrentUser, key, "ScreenWidth", Dword(listed->width));
    r.WriteDword(platform::Hive::CurrentUser, key, "ScreenHeight", Dword(listed->height));
  } else if (resolutionIndex == kGamesOwnResolution) {
    r.WriteDword(platform::Hive::CurrentUser, key, "ScreenWidth", Dword(launch_.RegistryScreenWidth));
    r.WriteDword(platform::Hive::CurrentUser, key, "ScreenHeight", Dword(launch_.RegistryScreenHeight));
  }
}

void PlaybackSession::RestoreVideoSettings() {
  // Only a key a playback wrote to: before that step there is nothing to put back.
  const std::string& key = launch_.VideoSettingsKey;
  auto& r = ports_.registry;
  if (key.empty() || !r.KeyExists(platform::Hive::CurrentUser, key)) return;
  r.WriteDword(platform::Hive::CurrentUser, key, "ScreenWidth", Dword(launch_.SavedScreenWidth));
  r.WriteDword(platform::Hive::CurrentUser, key, "ScreenHeight", Dword(launch_.SavedScreenHeight));
  r.WriteDword(platform::Hive::CurrentUser, key, "ScreenWindowed", Dword(launch_.RegistryScreenWindowed));
}

void PlaybackSession::StripLaunchOption(const std::string& option, const std::string& appId) {
  auto stored = ports_.registry.ReadString(platform::Hive::CurrentUser, AppKey(appId), "LaunchOptions");
  const std::string value = stored && stored->size() <= kLaunchOptionsMax ? *stored : std::string();
  if (!launch_.LaunchOptionsChanged) launch_.SavedLaunchOptions = value;
  const size_t at = value.find(option);
  if (at == std::string::npos) return;
  std::string stripped = value;
  stripped.erase(at, option.size());
  launch_.LaunchOptionsChanged = true;
  launch_.LaunchOptionsAppId = appId;
  Journal();
  ports_.registry.WriteString(platform::Hive::CurrentUser, AppKey(appId), "LaunchOptions", stripped);
}

// Today's Steam keeps launch options in a file it rewrites while it runs and
// when it quits: an edit would be lost, a broken one would lose the user's
// Steam settings. They are read and logged, never written.
void PlaybackSession::LogTodaysLaunchOptions(const SteamInstall& steam, int appId) {
  const std::string options = steam.TodaysLaunchOptions(appId);
  log_.Detail("LaunchOptions = " + options);
  if (options.find("-condebug") != std::string::npos) log_.Detail("-condebug bleibt (heutiges Steam)");
}

// Only into the game's key as it is: a key that is gone (or was never the
// game's) is not made.
void PlaybackSession::RestoreLaunchOptions() {
  if (!launch_.LaunchOptionsChanged ||
      !ports_.registry.KeyExists(platform::Hive::CurrentUser, AppKey(launch_.LaunchOptionsAppId))) {
    return;
  }
  ports_.registry.WriteString(platform::Hive::CurrentUser, AppKey(launch_.LaunchOptionsAppId),
                              "LaunchOptions", launch_.SavedLaunchOptions);
}
