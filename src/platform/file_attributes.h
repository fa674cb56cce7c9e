// Port: the file attributes the games care about.
#pragma once

#include <optional>
#include <string>

namespace platform {

struct Attributes {
  bool readOnly = false;
  bool archive = false;
  bool operator==(const Attributes&) const = default;
};

class FileAttributes {
 public:
  virtual ~FileAttributes() = default;
  // Empty when the file does not exist.
  virtual std::optional<Attributes> Get(const std::string& path) = 0;
  virtual bool Set(const std::string& path, const Attributes& attributes) = 0;
};

}  // namespace platform
