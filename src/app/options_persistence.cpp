// PlaybackOptions between the settings file and the window, and the
// remembered demo in the program's registry key.
#include <array>
#include <string>
#include <utility>

#include "app/reeltender_controller.h"
#include "core/plain_name.h"
#include "core/text.h"

namespace {

using Flag = bool PlaybackOptions::*;

// The Remove keys in the order the exit writes them.
constexpr std::array<std::pair<const SettingKey*, Flag>, 6> kRemoveFlags = {{
    {&settings::kRemoveHuds, &PlaybackOptions::RemoveHuds},
    {&settings::kRemoveRadar, &PlaybackOptions::RemoveRadar},
    {&settings::kRemoveChatMessages, &PlaybackOptions::RemoveChatMessages},
    {&settings::kRemoveNetgraph, &PlaybackOptions::RemoveNetgraph},
    {&settings::kRemoveFps, &PlaybackOptions::RemoveFps},
    {&settings::kRemoveVoice, &PlaybackOptions::RemoveVoice},
}};

// The flags in the order start-up loads them.
constexpr std::array<std::pair<const SettingKey*, Flag>, 9> kLoadedFlags = {{
    {&settings::kWindowed, &PlaybackOptions::Windowed},
    {&settings::kRemoveChatMessages, &PlaybackOptions::RemoveChatMessages},
    {&settings::kRemoveNetgraph, &PlaybackOptions::RemoveNetgraph},
    {&settings::kRemoveRadar, &PlaybackOptions::RemoveRadar},
    {&settings::kRemoveHuds, &PlaybackOptions::RemoveHuds},
    {&settings::kRemoveFps, &PlaybackOptions::RemoveFps},
    {&settings::kRemoveVoice, &PlaybackOptions::RemoveVoice},
    {&settings::kLaunchFraps, &PlaybackOptions::LaunchFraps},
    {&settings::kShowStartmovieDialog, &PlaybackOptions::ShowStartmovieDialog},
}};

std::string Bit(bool on) { return on ? "1" : "0"; }

}  // namespace

// A text that is no number selects "1x" like any other value outside the
// list, rather than the slowest speed.
void ReeltenderController::LoadSpeed() {
  const int speed = text::LeadingInt(ProgramSettings().Read(settings::kSpeed)).value_or(-1);
  view_.SelectSpeed(speed >= 0 && speed < kSpeedCount ? speed : kDefaultSpeed);
}

void ReeltenderController::LoadOptionFlags() {
  Settings file = ProgramSettings();
  for (const auto& [key, flag] : kLoadedFlags) {
    if (file.IsOn(*key)) state_.options.*flag = true;
  }
  state_.options.LaunchOptions = file.Read(settings::kLaunchOptions);
  view_.ShowFields(state_);
}

void ReeltenderController::SavePlaybackOptions() {
  view_.TakeFields(state_);
  Settings file = ProgramSettings();
  const PlaybackOptions& o = state_.options;

  file.WriteFlag(settings::kWindowed, o.Windowed);
  log_.Detail(o.Windowed ? "Windowed-Mode" : "Fullscreen-Mode");
  file.Write(settings::kLaunchOptions, o.LaunchOptions);
  log_.Detail("LaunchOptions = " + o.LaunchOptions);
  file.WriteFlag(settings::kLaunchFraps, o.LaunchFraps);
  log_.Detail("LaunchFraps = " + Bit(o.LaunchFraps));
  file.WriteFlag(settings::kShowStartmovieDialog, o.ShowStartmovieDialog);
  log_.Detail("ShowStartmovieDialog = " + Bit(o.ShowStartmovieDialog));

  const std::string speed = std::to_string(view_.SelectedSpeed());
  file.Write(settings::kSpeed, speed);
  log_.Detail("Speed = " + speed);
  const std::string resolution = std::to_string(view_.SelectedResolution());
  file.Write(settings::kResolution, resolution);
  log_.Detail("Resolution = " + resolution);

  for (const auto& [key, flag] : kRemoveFlags) {
    file.WriteFlag(*key, o.*flag);
    log_.Detail("Remove " + std::string(key->key) + " = " + Bit(o.*flag));
  }
}

void ReeltenderController::LoadLastDemo() {
  constexpr size_t kBufferSize = 256;
  auto read = [&](const char* name) {
    auto value = ports_.registry.ReadString(platform::Hive::CurrentUser, kOwnRegistryKey, name);
    // A value that does not fit the 256-byte buffer leaves the text empty.
    return value && value->size() < kBufferSize ? *value : std::string();
  };
  const std::string fileName = read("DEMOFILE");
  // The name becomes part of folder names (the recordings' folder): one
  // that could climb out of a folder is not taken.
  if (!fileName.empty() && !IsPlainFileName(fileName)) {
    log_.Detail("Gespeicherter Demo-Name ist kein einfacher Dateiname = " + fileName);
    return;
  }
  state_.demo.FileName = fileName;
  state_.demo.Path = read("DEMODIR");
}

void ReeltenderController::StoreLastDemo() {
  auto& registry = ports_.registry;
  registry.CreateKey(platform::Hive::CurrentUser, kOwnRegistryKey);
  registry.WriteString(platform::Hive::CurrentUser, kOwnRegistryKey, "DEMODIR", state_.demo.Path);
  registry.WriteString(platform::Hive::CurrentUser, kOwnRegistryKey, "DEMOFILE",
                       state_.demo.FileName);
}
