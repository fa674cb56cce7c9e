/*
 * Decodes a Source demo's game events in two steps: Read fills a table of descriptions indexed by
 * each event's 9-bit number from the body of the event list, and Decode reads an event's number
 * and then one value per described key, in the description's order, into a GameEvent. Decode
 * depends on an earlier Read, because with an empty table every event comes back as none. The
 * lookups on GameEvent search its fields by key.
 */
#include "demo/source/game_events.h"

#include <bit>
#include <cmath>

namespace {

// Nine bits allow 512 numbers, so a table of 1 << 9 entries takes any number that is read without
// a range check.
constexpr int kEventIdBits = 9;
// No game describes more keys for one event; a list that does is no demo's.
constexpr size_t kMostKeys = 64;

}  // namespace

// Searches linearly; if a key appears twice, the first field wins.
const GameEvent::Field* GameEvent::Find(const std::string& key) const {
  for (const Field& field : fields) {
    if (field.key == key) return &field;
  }
  return nullptr;
}

std::string GameEvent::Text(const std::string& key) const {
  const Field* field = Find(key);
  // A missing key and an empty value both give an empty string; only Number tells a missing key
  // apart.
  return field ? field->text : std::string();
}

std::optional<int64_t> GameEvent::Number(const std::string& key) const {
  const Field* field = Find(key);
  return field ? std::optional<int64_t>(field->number) : std::nullopt;
}

bool GameEventDescriptions::Read(BitReader list, uint32_t count) {
  // Clears any earlier list; a number that is listed twice keeps its last description.
  byId_.assign(size_t{1} << kEventIdBits, std::nullopt);
  for (uint32_t i = 0; i < count && !list.Failed(); ++i) {
    const uint32_t id = list.Read(kEventIdBits);
    Description description;
    description.name = list.ReadString(256);
    // A key's type, then its name; type 0 ends the keys.
    for (uint32_t type = list.Read(3); type != 0 && !list.Failed(); type = list.Read(3)) {
      if (description.keys.size() == kMostKeys) return false;
      description.keys.push_back({static_cast<Type>(type), list.ReadString(256)});
    }
    byId_[id] = std::move(description);
  }
  return !list.Failed();
}

std::optional<GameEvent> GameEventDescriptions::Decode(BitReader event) const {
  const uint32_t id = event.Read(kEventIdBits);
  if (event.Failed() || id >= byId_.size() || !byId_[id]) return std::nullopt;
  const Description& description = *byId_[id];
  GameEvent decoded;
  decoded.name = description.name;
  for (const Key& key : description.keys) {
    GameEvent::Field field{key.name, {}, 0};
    switch (key.type) {
      case Type::String: field.text = event.ReadString(1024); break;
      case Type::Float: {
        const float value = std::bit_cast<float>(event.Read(32));
        // Truncates toward zero (3.7 gives 3, -2.5 gives -2); NaN, infinity and magnitudes of 1e18
        // or more give 0 because the cast would be undefined.
        field.number = std::isfinite(value) && std::fabs(value) < 1e18f ? static_cast<int64_t>(value) : 0;
        break;
      }
      // Long and Short are sign-extended (16 bits of 0xFFFF give -1); Byte and Bool stay unsigned.
      case Type::Long: field.number = static_cast<int32_t>(event.Read(32)); break;
      case Type::Short: field.number = static_cast<int16_t>(event.Read(16)); break;
      case Type::Byte: field.number = event.Read(8); break;
      case Type::Bool: field.number = event.Read(1); break;
      case Type::Uint64: {
        const uint64_t low = event.Read(32);
        field.number = static_cast<int64_t>(low | (uint64_t{event.Read(32)} << 32));
        break;
      }
      default: return std::nullopt;  // a type no game sends
    }
    decoded.fields.push_back(std::move(field));
  }
  // A read that runs past the body drops the whole event, not just its last fields.
  if (event.Failed()) return std::nullopt;
  return decoded;
}
