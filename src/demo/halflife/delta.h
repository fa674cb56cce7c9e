// The delta compression of Half-Life 1's network messages: a structure is
// sent as a mask of the fields that changed and, in the description's
// order, the bits of each. The descriptions arrive in the demo itself
// (svc_deltadescription), written with the engine's own description of a
// description.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "demo/bit_reader.h"

struct DeltaField {
  uint32_t type = 0;  // the engine's DT_* bits
  uint32_t bits = 0;
  std::string name;
};

class DeltaDescriptions {
 public:
  DeltaDescriptions();

  // The body of svc_deltadescription from its name on; false when it cannot
  // be read whole. The bit-packed part ends on a byte.
  bool Read(BitReader& in);
  // Reads past one structure sent with the description of that name; false
  // for a description the demo did not bring or bits that do not fit it.
  bool Skip(std::string_view name, BitReader& in) const;

 private:
  using Description = std::vector<DeltaField>;
  // A structure's fields that were sent, as numbers or texts by field.
  struct Values {
    std::vector<uint32_t> numbers;
    std::vector<std::string> texts;
  };
  static bool Decode(const Description& description, BitReader& in, Values* values);

  const Description* Find(std::string_view name) const;

  Description bootstrap_;
  std::unordered_map<std::string, Description> byName_;
  // The few names the messages ask for again and again, found once; emptied
  // when a description arrives.
  mutable std::vector<std::pair<std::string, const Description*>> found_;
};
