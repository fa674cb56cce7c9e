// One module's version resource.
#pragma once

#include <string>
#include <vector>

class CFileVersionInfo {
 public:
  // False when the file has no readable version resource.
  bool Create(const std::string& fileName);
  std::string GetValue(const std::string& name) const;
  std::string GetProductVersion() const { return GetValue("ProductVersion"); }

 private:
  std::string fileName_;
  std::string prefix_;  // "\StringFileInfo\llllcccc\"
  std::vector<char> block_;
};
