// PlaybackOptions between the settings file and the window, and the
// remembered demo in the program's registry key.
#include <span>
#include <string>

#include "app/reeltender_controller.h"
#include "core/plain_name.h"
#include "core/text.h"

namespace {

std::string Bit(bool on) { return on ? "1" : "0"; }

}  // namespace

// A text that is no number selects "1x" like any other value outside the
// list, rather than the slowest speed.
void ReeltenderController::LoadSpeed() {
  const int speed = text::LeadingInt(ProgramSettings().Read(settings::kSpeed)).value_or(-1);
  model_.speed = speed >= 0 && speed < static_cast<int>(kDemoSpeeds.size()) ? speed : kDefaultSpeed;
}

void ReeltenderController::LoadOptionFlags() {
  Settings file = ProgramSettings();
  for (const OptionFlag& option : kOptionFlags) {
    if (file.IsOn(*option.key)) model_.options.*option.flag = true;
  }
  model_.options.LaunchOptions = file.Read(settings::kLaunchOptions);
  Render();
}

void ReeltenderController::SavePlaybackOptions() {
  TakeEdits();
  Settings file = ProgramSettings();
  const PlaybackOptions& o = model_.options;

  file.WriteFlag(settings::kWindowed, o.Windowed);
  log_.Detail(o.Windowed ? "Windowed-Mode" : "Fullscreen-Mode");
  file.Write(settings::kLaunchOptions, o.LaunchOptions);
  log_.Detail("LaunchOptions = " + o.LaunchOptions);
  file.WriteFlag(settings::kLaunchFraps, o.LaunchFraps);
  log_.Detail("LaunchFraps = " + Bit(o.LaunchFraps));
  file.WriteFlag(settings::kShowStartmovieDialog, o.ShowStartmovieDialog);
  log_.Detail("ShowStartmovieDialog = " + Bit(o.ShowStartmovieDialog));

  const std::string speed = std::to_string(model_.speed);
  file.Write(settings::kSpeed, speed);
  log_.Detail("Speed = " + speed);
  const std::string resolution = std::to_string(model_.resolution);
  file.Write(settings::kResolution, resolution);
  log_.Detail("Resolution = " + resolution);

  for (const OptionFlag& remove : std::span(kOptionFlags).subspan(kFirstRemoveFlag)) {
    file.WriteFlag(*remove.key, o.*remove.flag);
    log_.Detail("Remove " + std::string(remove.key->key) + " = " + Bit(o.*remove.flag));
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
  model_.demo.FileName = fileName;
  model_.demo.Path = read("DEMODIR");
}

void ReeltenderController::StoreLastDemo() {
  auto& registry = ports_.registry;
  registry.CreateKey(platform::Hive::CurrentUser, kOwnRegistryKey);
  registry.WriteString(platform::Hive::CurrentUser, kOwnRegistryKey, "DEMODIR", model_.demo.Path);
  registry.WriteString(platform::Hive::CurrentUser, kOwnRegistryKey, "DEMOFILE",
                       model_.demo.FileName);
}
