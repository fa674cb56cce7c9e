/*
 * Keeps the delta descriptions a Half-Life 1 demo sends and uses them to read past delta-coded
 * structures. Read decodes each field of a new description with the fixed bootstrap description
 * and stores the result by name. Skip finds a description through a small cache of earlier lookups
 * and decodes one structure with it, keeping no values. Read empties that cache, so a name looked
 * up before its description arrived is looked up again.
 */
#include "demo/halflife/delta.h"

#include <bit>

namespace {

// The engine's field types; a signed field's top bit is set.
enum : uint32_t {
  kByte = 1,
  kShort = 2,
  kFloat = 4,
  kInteger = 8,
  kAngle = 16,
  kTimeWindow8 = 32,
  kTimeWindowBig = 64,
  kString = 128,
  kSigned = 0x80000000u,
};

// The mask's length takes three bits, so at most 56 fields are ever sent;
// real descriptions have fewer still.
constexpr size_t kMostFields = 256;
// Real demos describe about ten structures; a name more is not kept.
constexpr size_t kMostDescriptions = 64;
constexpr size_t kMostFound = 16;
constexpr size_t kLongestText = 256;

}  // namespace

// Read keeps three of these seven fields from each entry: the type (index 0), the name (1) and
// significant_bits (4).
DeltaDescriptions::DeltaDescriptions()
    : bootstrap_{{kInteger, 32, "fieldType"},  {kString, 0, "fieldName"},        {kInteger, 16, "fieldOffset"},
                 {kInteger, 8, "fieldSize"},   {kInteger, 8, "significant_bits"}, {kFloat, 32, "premultiply"},
                 {kFloat, 32, "postmultiply"}} {}

bool DeltaDescriptions::Decode(const Description& description, BitReader& in, Values* values) {
  // A 3-bit count of mask bytes comes first, and the bytes follow low byte first; count 2 with
  // bytes 0x05 and 0x01 gives mask 0x105, which means fields 0, 2 and 8.
  const uint32_t maskBytes = in.Read(3);
  uint64_t mask = 0;
  for (uint32_t i = 0; i < maskBytes; ++i) mask |= uint64_t{in.Read(8)} << (8 * i);
  // A bit for a field the description does not have: not this structure.
  if (description.size() < 64 && (mask >> description.size()) != 0) return false;
  if (values) {
    values->numbers.assign(description.size(), 0);
    values->texts.assign(description.size(), {});
  }
  // Visits the set bits from the lowest: countr_zero gives the next field, and mask &= mask - 1
  // clears it.
  for (size_t i = std::countr_zero(mask); i < description.size() && mask != 0;
       mask &= mask - 1, i = static_cast<size_t>(std::countr_zero(mask))) {
    const DeltaField& field = description[i];
    switch (field.type & ~kSigned) {
      case kByte:
      case kShort:
      case kInteger:
      case kFloat:
      case kAngle:
      case kTimeWindowBig: {
        if (field.bits > 32) return false;
        const uint32_t number = in.Read(static_cast<int>(field.bits));
        if (values) values->numbers[i] = number;
        break;
      }
      case kTimeWindow8: in.Skip(8); break;
      case kString: {
        std::string text = in.ReadString(kLongestText);
        if (values) values->texts[i] = std::move(text);
        break;
      }
      default: return false;
    }
  }
  return !in.Failed();
}

bool DeltaDescriptions::Read(BitReader& in) {
  const std::string name = in.ReadString(kLongestText);
  const uint32_t count = in.Read(16);
  Description description;
  Values values;
  for (uint32_t i = 0; i < count && !in.Failed(); ++i) {
    if (!Decode(bootstrap_, in, &values) || description.size() == kMostFields) return false;
    description.push_back({values.numbers[0], values.numbers[4], std::move(values.texts[1])});
  }
  in.AlignToByte();
  if (in.Failed()) return false;
  // Past 64 names a new one is dropped, but a known name is still replaced, and the message still
  // counts as read.
  if (byName_.size() < kMostDescriptions || byName_.count(name) != 0) byName_[name] = std::move(description);
  found_.clear();
  return true;
}

const DeltaDescriptions::Description* DeltaDescriptions::Find(std::string_view name) const {
  for (const auto& [known, description] : found_) {
    if (known == name) return description;
  }
  const auto it = byName_.find(std::string(name));
  const Description* description = it == byName_.end() ? nullptr : &it->second;
  // A miss is cached too, as null, until the next Read.
  if (found_.size() < kMostFound) found_.emplace_back(name, description);
  return description;
}

bool DeltaDescriptions::Skip(std::string_view name, BitReader& in) const {
  const Description* description = Find(name);
  return description != nullptr && Decode(*description, in, nullptr);
}
