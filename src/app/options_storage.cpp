#include "app/options_storage.h"

#include <algorithm>
#include <span>

#include "core/plain_name.h"
#include "core/program_identity.h"
#include "core/text.h"

namespace {

std::string Bit(bool on) { return on ? "1" : "0"; }

}  // namespace

int StoredSpeed(Settings settings) {
  // A text that is no number selects "1x" like any other value outside the
  // list, rather than the slowest speed.
  const int speed = text::LeadingInt(settings.Read(settings::kSpeed)).value_or(-1);
  return speed >= 0 && speed < static_cast<int>(kDemoSpeeds.size()) ? speed : kDefaultSpeed;
}

PlaybackOptions StoredOptions(Settings settings) {
  PlaybackOptions options;
  for (const OptionFlag& option : kOptionFlags) options.*option.flag = settings.IsOn(*option.key);
  options.LaunchOptions = settings.Read(settings::kLaunchOptions);
  return options;
}

void StoreOptions(Settings file, const MainWindowModel& model, DebugLog& log) {
  const PlaybackOptions& o = model.options;
  file.WriteFlag(settings::kWindowed, o.Windowed);
  log.Detail(o.Windowed ? "Windowed-Mode" : "Fullscreen-Mode");
  file.Write(settings::kLaunchOptions, o.LaunchOptions);
  log.Detail("LaunchOptions = " + o.LaunchOptions);
  file.WriteFlag(settings::kLaunchFraps, o.LaunchFraps);
  log.Detail("LaunchFraps = " + Bit(o.LaunchFraps));
  file.WriteFlag(settings::kShowStartmovieDialog, o.ShowStartmovieDialog);
  log.Detail("ShowStartmovieDialog = " + Bit(o.ShowStartmovieDialog));

  const std::string speed = std::to_string(model.speed);
  file.Write(settings::kSpeed, speed);
  log.Detail("Speed = " + speed);
  const std::string resolution = std::to_string(model.resolution);
  file.Write(settings::kResolution, resolution);
  log.Detail("Resolution = " + resolution);

  for (const OptionFlag& remove : std::span(kOptionFlags).subspan(kFirstRemoveFlag)) {
    file.WriteFlag(*remove.key, o.*remove.flag);
    log.Detail("Remove " + std::string(remove.key->key) + " = " + Bit(o.*remove.flag));
  }
}

RememberedDemo LastDemo(platform::Registry& registry, DebugLog& log) {
  constexpr size_t kBufferSize = 256;
  auto read = [&](const char* name) {
    auto value = registry.ReadString(platform::Hive::CurrentUser, kOwnRegistryKey, name);
    // A value that does not fit the 256-character buffer leaves the text
    // empty; characters, not bytes: a Cyrillic path takes two bytes a letter.
    const auto characters = [](const std::string& s) {
      return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
    };
    return value && characters(*value) < kBufferSize ? *value : std::string();
  };
  const std::string fileName = read("DEMOFILE");
  // The name becomes part of folder names (the recordings' folder): one
  // that could climb out of a folder is not taken.
  if (!fileName.empty() && !IsPlainFileName(fileName)) {
    log.Detail("Gespeicherter Demo-Name ist kein einfacher Dateiname = " + fileName);
    return {};
  }
  return {fileName, read("DEMODIR")};
}

void RememberDemo(platform::Registry& registry, const DemoInfo& demo) {
  registry.CreateKey(platform::Hive::CurrentUser, kOwnRegistryKey);
  registry.WriteString(platform::Hive::CurrentUser, kOwnRegistryKey, "DEMODIR", demo.Path);
  registry.WriteString(platform::Hive::CurrentUser, kOwnRegistryKey, "DEMOFILE", demo.FileName);
}
