// Port: string and DWORD values below HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// LocalMachine32 is HKEY_LOCAL_MACHINE as 32-bit programs see it: where the
// installers of 32-bit programs (Fraps, Steam) write their keys.
enum class Hive { CurrentUser, LocalMachine, LocalMachine32 };

class Registry {
 public:
  virtual ~Registry() = default;
  // Empty when the key or value is missing or is not of the asked type.
  virtual std::optional<std::string> ReadString(Hive hive, const std::string& key,
                                                const std::string& name) = 0;
  virtual std::optional<uint32_t> ReadDword(Hive hive, const std::string& key,
                                            const std::string& name) = 0;
  // Both create the key when it is missing.
  virtual bool WriteString(Hive hive, const std::string& key, const std::string& name,
                           const std::string& value) = 0;
  virtual bool WriteDword(Hive hive, const std::string& key, const std::string& name,
                          uint32_t value) = 0;
  virtual bool CreateKey(Hive hive, const std::string& key) = 0;
  virtual bool KeyExists(Hive hive, const std::string& key) = 0;
  // True when the value is gone afterwards (also when it was never there).
  virtual bool DeleteValue(Hive hive, const std::string& key, const std::string& name) = 0;
  // Removes the key with every key and value below it.
  virtual bool DeleteKeyTree(Hive hive, const std::string& key) = 0;
  // Removes the key only when it holds no value and no key.
  virtual bool DeleteKeyIfEmpty(Hive hive, const std::string& key) = 0;
};

}  // namespace platform
