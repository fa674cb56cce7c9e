/*
 * Implements the registry port with the wide-character Win32 registry API, turning each UTF-8 key,
 * value name and string into UTF-16 first. Every operation maps the hive to a root key, and for
 * LocalMachine32 to the 32-bit view, then opens or creates the key through the helpers below;
 * UniqueHkey holds each handle for the rest of the call. Reads report a missing key, a missing
 * value or a wrong type as an empty optional. Writes create missing keys, and deleting a value or
 * tree that is already gone counts as success.
 */
#include <vector>

#include "platform/win32/platform_path.h"
#include "platform/win32/unique_handles.h"
#include "platform/win32/win32_ports.h"

namespace platform::win32 {

namespace {

// Every hive but CurrentUser maps to HKEY_LOCAL_MACHINE; LocalMachine32 differs only by the view
// below.
HKEY Root(Hive hive) { return hive == Hive::CurrentUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE; }

// KEY_WOW64_32KEY makes a 64-bit process see the 32-bit registry view; the other hives get the
// default view.
REGSAM View(Hive hive) { return hive == Hive::LocalMachine32 ? KEY_WOW64_32KEY : 0; }

// On any failure this returns an empty handle, so callers test the result as a bool.
UniqueHkey Open(Hive hive, const std::string& key, REGSAM access) {
  UniqueHkey handle;
  if (RegOpenKeyExW(Root(hive), WideFromUtf8(key).c_str(), 0, access | View(hive), handle.Put()) != ERROR_SUCCESS) {
    return UniqueHkey();
  }
  return handle;
}

// Opens the key if it exists, otherwise makes it and any missing parents, always with full access.
UniqueHkey Create(Hive hive, const std::string& key) {
  UniqueHkey handle;
  if (RegCreateKeyExW(Root(hive), WideFromUtf8(key).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_ALL_ACCESS | View(hive), nullptr, handle.Put(), nullptr) != ERROR_SUCCESS) {
    return UniqueHkey();
  }
  return handle;
}

}  // namespace

std::optional<std::string> Win32Registry::ReadString(Hive hive, const std::string& key,
                                                     const std::string& name) {
  const UniqueHkey handle = Open(hive, key, KEY_READ);
  if (!handle) return std::nullopt;
  const std::wstring value = WideFromUtf8(name);
  DWORD type = 0;
  DWORD size = 0;
  // With a null buffer the call reports only the type and the data size in bytes.
  if (RegQueryValueExW(handle.Get(), value.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
      (type != REG_SZ && type != REG_EXPAND_SZ)) {
    return std::nullopt;
  }
  // The stored bytes need not end in a NUL, nor be whole characters.
  std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 2, L'\0');
  // Worked case: 11 stored bytes give 11 / 2 + 2 = 7 zeroed characters, 14 bytes, while size still
  // limits the call to 11, so at least one zero character follows the data; a value grown since
  // the first query fails here and gives nullopt.
  if (RegQueryValueExW(handle.Get(), value.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()),
                       &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  return Utf8FromWide(buffer.data());  // stops at the terminating NUL
}

std::optional<uint32_t> Win32Registry::ReadDword(Hive hive, const std::string& key,
                                                 const std::string& name) {
  const UniqueHkey handle = Open(hive, key, KEY_READ);
  if (!handle) return std::nullopt;
  DWORD type = 0;
  DWORD value = 0;
  // size tells the call the buffer holds exactly four bytes, so larger data fails the call and
  // gives nullopt.
  DWORD size = sizeof value;
  if (RegQueryValueExW(handle.Get(), WideFromUtf8(name).c_str(), nullptr, &type,
                       reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS ||
      type != REG_DWORD) {
    return std::nullopt;
  }
  return value;
}

bool Win32Registry::WriteString(Hive hive, const std::string& key, const std::string& name,
                                const std::string& value) {
  const UniqueHkey handle = Create(hive, key);
  const std::wstring wide = WideFromUtf8(value);
  // The size counts the terminating NUL: "abc" is written as 4 wide characters, 8 bytes.
  return handle && RegSetValueExW(handle.Get(), WideFromUtf8(name).c_str(), 0, REG_SZ,
                                  reinterpret_cast<const BYTE*>(wide.c_str()),
                                  static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

bool Win32Registry::WriteDword(Hive hive, const std::string& key, const std::string& name,
                               uint32_t value) {
  const UniqueHkey handle = Create(hive, key);
  const DWORD dword = value;
  return handle && RegSetValueExW(handle.Get(), WideFromUtf8(name).c_str(), 0, REG_DWORD,
                                  reinterpret_cast<const BYTE*>(&dword),
                                  sizeof dword) == ERROR_SUCCESS;
}

bool Win32Registry::CreateKey(Hive hive, const std::string& key) {
  return static_cast<bool>(Create(hive, key));
}

bool Win32Registry::KeyExists(Hive hive, const std::string& key) {
  return static_cast<bool>(Open(hive, key, KEY_READ));
}

bool Win32Registry::DeleteValue(Hive hive, const std::string& key, const std::string& name) {
  const UniqueHkey handle = Open(hive, key, KEY_SET_VALUE);
  // A key that cannot be opened is success only if it is absent; an existing key refused for write
  // access gives false.
  if (!handle) return !KeyExists(hive, key);
  const LSTATUS status = RegDeleteValueW(handle.Get(), WideFromUtf8(name).c_str());
  return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

bool Win32Registry::DeleteKeyTree(Hive hive, const std::string& key) {
  // Removes the key with all its subkeys and values in one call.
  const LSTATUS status = RegDeleteTreeW(Root(hive), WideFromUtf8(key).c_str());
  return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

bool Win32Registry::DeleteKeyIfEmpty(Hive hive, const std::string& key) {
  const UniqueHkey handle = Open(hive, key, KEY_READ);
  // Unlike the other deletes, a key that is already gone reports false here.
  if (!handle) return false;
  DWORD keys = 0, values = 0;
  if (RegQueryInfoKeyW(handle.Get(), nullptr, nullptr, nullptr, &keys, nullptr, nullptr, &values, nullptr, nullptr,
                       nullptr, nullptr) != ERROR_SUCCESS ||
      keys != 0 || values != 0) {
    return false;
  }
  // Reached only when the open key showed no subkeys and no values.
  return RegDeleteKeyW(Root(hive), WideFromUtf8(key).c_str()) == ERROR_SUCCESS;
}

}  // namespace platform::win32
