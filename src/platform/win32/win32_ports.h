// The ports' Win32 implementations.
#pragma once

#include <windows.h>

#include "core/settings_file.h"
#include "platform/win32/unique_handles.h"
#include "platform/app_environment.h"
#include "platform/clock.h"
#include "platform/file_attributes.h"
#include "platform/keyboard_hook.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "platform/window_system.h"

namespace platform::win32 {

// Hive picks the root: CurrentUser is HKEY_CURRENT_USER, every other hive HKEY_LOCAL_MACHINE, and
// LocalMachine32 also asks for the 32-bit view.
class Win32Registry : public Registry {
 public:
  // Empty when the key or value is missing or the value is not REG_SZ or REG_EXPAND_SZ.
  std::optional<std::string> ReadString(Hive hive, const std::string& key,
                                        const std::string& name) override;
  std::optional<uint32_t> ReadDword(Hive hive, const std::string& key,
                                    const std::string& name) override;
  // Creates the key when missing and always stores REG_SZ.
  bool WriteString(Hive hive, const std::string& key, const std::string& name,
                   const std::string& value) override;
  bool WriteDword(Hive hive, const std::string& key, const std::string& name,
                  uint32_t value) override;
  bool CreateKey(Hive hive, const std::string& key) override;
  bool KeyExists(Hive hive, const std::string& key) override;
  // Also true when the value or the whole key is already absent.
  bool DeleteValue(Hive hive, const std::string& key, const std::string& name) override;
  bool DeleteKeyTree(Hive hive, const std::string& key) override;
  // Deletes only a key with no subkeys and no values; false when the key is missing or not empty.
  bool DeleteKeyIfEmpty(Hive hive, const std::string& key) override;
};

class Win32Shell : public Shell {
 public:
  // Returns ShellExecuteW's status as an int.
  int Execute(const ShellRequest& request) override;
  void AddRecentDocument(const std::string& path) override;
  // Sends Win+M as four synthesized key events.
  void MinimizeAllWindows() override;
};

// WindowHandle carries the HWND cast to an integer.
class Win32WindowSystem : public WindowSystem {
 public:
  std::optional<WindowHandle> FindByClass(const std::string& windowClass) override;
  std::optional<WindowHandle> FindByClassOfProgram(const std::string& windowClass,
                                                   const std::string& programName) override;
  std::optional<WindowHandle> FindByTitle(const std::string& title) override;
  bool Post(WindowHandle window, unsigned message, std::uintptr_t wParam,
            std::intptr_t lParam) override;
  // Sends WM_CLOSE and waits for the window to handle it.
  void Close(WindowHandle window) override;
};

// One low-level hook per process; removed when the object goes.
// One hook at a time: its procedure has no context argument and finds the
// installed hook's owner in `installed_`.
class Win32KeyboardHook : public KeyboardHook {
 public:
  Win32KeyboardHook() = default;
  ~Win32KeyboardHook() override { Remove(); }
  Win32KeyboardHook(const Win32KeyboardHook&) = delete;
  Win32KeyboardHook& operator=(const Win32KeyboardHook&) = delete;
  // Removes any hook this object holds, then installs a new one; installed_ points here only if
  // SetWindowsHookExA succeeded.
  void Install(const std::string& windowTitle) override;
  void Remove() override;
  bool Installed() const override;

 private:
  // On the release of F9, F10 or F11 it posts kMsgOrganizeRecordings to the window whose title is
  // windowTitle_, and it always passes the event on down the hook chain.
  static LRESULT CALLBACK Procedure(int code, WPARAM wParam, LPARAM lParam);
  // Null while no hook is installed; Remove clears it only when it points at this object.
  static Win32KeyboardHook* installed_;
  // Installed() reports whether this holds a handle.
  UniqueHook hook_;
  std::string windowTitle_;
};

class Win32Clock : public Clock {
 public:
  LocalTime Now() override;
  void Sleep(int milliseconds) override;
};

class Win32FileAttributes : public FileAttributes {
 public:
  std::optional<Attributes> Get(const std::string& path) override;
  bool Set(const std::string& path, const Attributes& attributes) override;
};

class Win32AppEnvironment : public AppEnvironment {
 public:
  std::string ModulePath() override;
  std::string WorkingDirectory() override;
  bool SetWorkingDirectory(const std::string& folder) override;
  bool CreateInstanceMutex(const std::string& name) override;
  std::string ProductVersion(const std::string& file) override;

 private:
  // Owned by the object, so a handle kept here lives as long as the environment object.
  UniqueKernelHandle mutex_;
};

// The settings file through GetPrivateProfileStringA and WritePrivateProfileStringA.
class ProfileSettingsFile : public SettingsFile {
 public:
  // path_ names the file that every Read and Write uses.
  explicit ProfileSettingsFile(std::string path) : path_(std::move(path)) {}
  std::string Read(const std::string& section, const std::string& key,
                   const std::string& defaultValue) override;
  void Write(const std::string& section, const std::string& key,
             const std::string& value) override;

 private:
  void MakeUnicode();

  std::string path_;
  bool unicode_ = false;
};

}  // namespace platform::win32
