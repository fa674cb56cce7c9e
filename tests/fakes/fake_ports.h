// In-memory stand-ins for the platform ports.
#pragma once

#include <algorithm>
#include <map>
#include <stdexcept>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <filesystem>

#include "platform/app_environment.h"
#include "platform/file_attributes.h"
#include "platform/keyboard_hook.h"
#include "platform/shell.h"
#include "platform/clock.h"
#include "platform/registry.h"
#include "platform/window_system.h"

// A run that dies part-way: once armed, the n-th call into a fake port or
// the fake view throws, as if the program were killed there.
struct Killed : std::runtime_error {
  // Tests catch this type to tell an armed death from other errors; the throwOn flags below throw
  // a plain runtime_error with the same text, which a handler for Killed does not catch.
  Killed() : std::runtime_error("killed") {}
};
// One counter shared by every fake in the process, through a function-local static; a test that
// arms it must set it back to zero, or later tests inherit the countdown.
inline int& KillCountdown() {
  static int countdown = 0;
  return countdown;
}
inline void KillPoint() {
  int& countdown = KillCountdown();
  // Zero or below means disarmed. Armed with 3, the first two calls bring it to 2 and 1, and the
  // third reaches 0 and throws; the counter then stays at 0, so one arming kills one call.
  if (countdown > 0 && --countdown == 0) throw Killed();
}

class FakeClock : public platform::Clock {
 public:
  // A fixed local time, so anything stamped from Now is the same on every run; tests may change
  // it.
  platform::LocalTime now{2006, 3, 7, 21, 5, 9};
  int sleptMilliseconds = 0;
  platform::LocalTime Now() override { KillPoint(); return now; }
  // Sleep never waits; it only adds up the milliseconds asked for, so tests can check delays
  // without taking them.
  void Sleep(int milliseconds) override { KillPoint(); sleptMilliseconds += milliseconds; }
};

class FakeRegistry : public platform::Registry {
 public:
  using Key = std::pair<platform::Hive, std::string>;
  // Values are kept per hive and exact key path; std::map compares the strings case by case, so
  // paths differing only in letter case are different keys.
  std::map<Key, std::map<std::string, std::string>> strings;
  std::map<Key, std::map<std::string, uint32_t>> dwords;
  // Reads never consult this set, so a value put straight into strings or dwords can be read from
  // a key that KeyExists reports missing.
  std::set<Key> keys;

  std::optional<std::string> ReadString(platform::Hive hive, const std::string& key,
                                        const std::string& name) override {
    return Find(strings, {hive, key}, name);
  }
  std::optional<uint32_t> ReadDword(platform::Hive hive, const std::string& key,
                                    const std::string& name) override {
    return Find(dwords, {hive, key}, name);
  }
  bool WriteString(platform::Hive hive, const std::string& key, const std::string& name,
                   const std::string& value) override {
    keys.insert({hive, key});
    strings[{hive, key}][name] = value;
    return true;
  }
  bool throwOnWriteDword = false;  // the program dies here
  // Neither write calls KillPoint, so writes do not count toward the countdown; the flag throws
  // before anything is stored.
  bool WriteDword(platform::Hive hive, const std::string& key, const std::string& name,
                  uint32_t value) override {
    if (throwOnWriteDword) throw std::runtime_error("killed");
    keys.insert({hive, key});
    dwords[{hive, key}][name] = value;
    return true;
  }
  bool CreateKey(platform::Hive hive, const std::string& key) override {
    KillPoint();
    keys.insert({hive, key});
    return true;
  }
  bool KeyExists(platform::Hive hive, const std::string& key) override {
    KillPoint();
    return keys.count({hive, key}) > 0;
  }
  // Returns true even when nothing was there, and leaves the key itself in keys.
  bool DeleteValue(platform::Hive hive, const std::string& key, const std::string& name) override {
    if (auto k = strings.find({hive, key}); k != strings.end()) k->second.erase(name);
    if (auto k = dwords.find({hive, key}); k != dwords.end()) k->second.erase(name);
    return true;
  }
  bool DeleteKeyTree(platform::Hive hive, const std::string& key) override {
    // Matches the key and every subkey below it: for "A\\B", "A\\B\\C" matches but "A\\BC" does
    // not, because the separator is part of the prefix.
    auto below = [&](const Key& k) { return k.first == hive && (k.second == key || k.second.rfind(key + "\\", 0) == 0); };
    std::erase_if(keys, below);
    std::erase_if(strings, [&](const auto& entry) { return below(entry.first); });
    std::erase_if(dwords, [&](const auto& entry) { return below(entry.first); });
    return true;
  }
  bool DeleteKeyIfEmpty(platform::Hive hive, const std::string& key) override {
    auto holds = [&](const auto& values) {
      const auto found = values.find(Key{hive, key});
      return found != values.end() && !found->second.empty();
    };
    const bool hasValues = holds(strings) || holds(dwords);
    const bool hasKeys = std::any_of(keys.begin(), keys.end(), [&](const Key& k) {
      return k.first == hive && k.second.rfind(key + "\\", 0) == 0;
    });
    // A key is deleted only when it was created, holds no value and has no subkey; an inner map
    // emptied by DeleteValue counts as holding nothing.
    if (hasValues || hasKeys || keys.count({hive, key}) == 0) return false;
    keys.erase({hive, key});
    strings.erase({hive, key});
    dwords.erase({hive, key});
    return true;
  }

 private:
  template <typename T>
  static std::optional<T> Find(const std::map<Key, std::map<std::string, T>>& values,
                               const Key& key, const std::string& name) {
    const auto k = values.find(key);
    // Yields nullopt both for an unknown key and for an unknown name within a known key.
    if (k == values.end()) return std::nullopt;
    const auto v = k->second.find(name);
    if (v == k->second.end()) return std::nullopt;
    return v->second;
  }
};

class FakeWindowSystem : public platform::WindowSystem {
 public:
  std::map<std::string, platform::WindowHandle> byClass;
  std::map<std::string, platform::WindowHandle> byTitle;
  // Only the window and message are recorded; both parameters of Post are dropped.
  std::vector<std::tuple<platform::WindowHandle, unsigned>> posted;
  std::vector<platform::WindowHandle> closed;

  std::optional<platform::WindowHandle> FindByClass(const std::string& windowClass) override {
    KillPoint();
    const auto it = byClass.find(windowClass);
    return it == byClass.end() ? std::nullopt : std::optional(it->second);
  }
  // By class and program file name, "SDL_app|hl.exe".
  std::map<std::string, platform::WindowHandle> byClassOfProgram;
  std::optional<platform::WindowHandle> FindByClassOfProgram(const std::string& windowClass,
                                                             const std::string& programName) override {
    KillPoint();
    const auto it = byClassOfProgram.find(windowClass + "|" + programName);
    return it == byClassOfProgram.end() ? std::nullopt : std::optional(it->second);
  }
  std::optional<platform::WindowHandle> FindByTitle(const std::string& title) override {
    KillPoint();
    const auto it = byTitle.find(title);
    return it == byTitle.end() ? std::nullopt : std::optional(it->second);
  }
  bool Post(platform::WindowHandle window, unsigned message, std::uintptr_t,
            std::intptr_t) override {
    posted.emplace_back(window, message);
    return true;
  }
  void Close(platform::WindowHandle window) override {
    KillPoint();
    closed.push_back(window);
    // Only byClass and byClassOfProgram lose the closed window; byTitle keeps it, so FindByTitle
    // still finds it afterwards.
    for (auto* windows : {&byClass, &byClassOfProgram}) {
      for (auto it = windows->begin(); it != windows->end();) {
        it = it->second == window ? windows->erase(it) : std::next(it);
      }
    }
  }
};

class FakeShell : public platform::Shell {
 public:
  std::vector<platform::ShellRequest> started;
  std::vector<std::string> recent;
  int minimizedAll = 0;
  int result = 42;  // above 32: started
  bool throwOnExecute = false;  // the program dies here
  int Execute(const platform::ShellRequest& request) override {
    // The kill point comes before the flag check, and a request is recorded only when neither
    // throws.
    KillPoint();
    if (throwOnExecute) throw std::runtime_error("killed");
    started.push_back(request);
    return result;
  }
  void AddRecentDocument(const std::string& path) override { KillPoint(); recent.push_back(path); }
  void MinimizeAllWindows() override { KillPoint(); ++minimizedAll; }
};

// Read-only in memory, on top of the real files the tests make.
class FakeAttributes : public platform::FileAttributes {
 public:
  std::map<std::string, platform::Attributes> attributes;
  bool failSet = false;
  bool throwOnGet = false;  // the program dies here
  // Existence comes from the real file system; an existing file with no entry here gets default
  // attributes. Entries are looked up by the exact path string.
  std::optional<platform::Attributes> Get(const std::string& path) override {
    KillPoint();
    if (throwOnGet) throw std::runtime_error("killed");
    if (!std::filesystem::exists(path)) return std::nullopt;
    const auto it = attributes.find(path);
    return it == attributes.end() ? platform::Attributes{} : it->second;
  }
  // Only the in-memory map changes; the real file keeps its attributes. Setting fails for a
  // missing file or when failSet is on.
  bool Set(const std::string& path, const platform::Attributes& value) override {
    KillPoint();
    if (failSet || !std::filesystem::exists(path)) return false;
    attributes[path] = value;
    return true;
  }
  // Goes through Get, so it also counts as a kill point and throws when throwOnGet is set.
  bool ReadOnly(const std::string& path) { return Get(path).value_or(platform::Attributes{}).readOnly; }
};

class FakeHook : public platform::KeyboardHook {
 public:
  std::string title;
  bool installed = false;
  int installs = 0;
  void Install(const std::string& windowTitle) override {
    KillPoint();
    title = windowTitle;
    installed = true;
    ++installs;
  }
  void Remove() override { KillPoint(); installed = false; }
  // Even this const query counts toward the kill countdown.
  bool Installed() const override { KillPoint(); return installed; }
};

class FakeEnvironment : public platform::AppEnvironment {
 public:
  std::string modulePath;
  std::string version = "1.2.3";
  bool otherCopyRunning = false;
  std::vector<std::string> workingDirectories;
  std::string startFolder;  // where the program was started
  std::vector<std::string> mutexes;

  std::string ModulePath() override { KillPoint(); return modulePath; }
  std::string WorkingDirectory() override {
    KillPoint();
    // Each SetWorkingDirectory is kept in order and the last one is current; with none set,
    // startFolder is returned.
    return workingDirectories.empty() ? startFolder : workingDirectories.back();
  }
  bool SetWorkingDirectory(const std::string& folder) override {
    KillPoint();
    workingDirectories.push_back(folder);
    return true;
  }
  // The name is recorded and the result is otherCopyRunning, whatever name is asked for.
  bool CreateInstanceMutex(const std::string& name) override {
    KillPoint();
    mutexes.push_back(name);
    return otherCopyRunning;
  }
  // The same version is reported for any file path.
  std::string ProductVersion(const std::string&) override { KillPoint(); return version; }
};
