// The game's events of a Source demo: the demo brings their descriptions
// itself (svc_GameEventList: a number, a name and typed keys each), and each
// event gives its values in its description's order (svc_GameEvent).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "demo/bit_reader.h"

struct GameEvent {
  struct Field {
    std::string key;
    std::string text;     // a string key's value
    int64_t number = 0;   // any other key's (a float's whole part, a bool as 0 or 1)
  };
  std::string name;
  std::vector<Field> fields;

  const Field* Find(const std::string& key) const;
  std::string Text(const std::string& key) const;
  std::optional<int64_t> Number(const std::string& key) const;
};

class GameEventDescriptions {
 public:
  // The body of svc_GameEventList with its `count` descriptions; false when
  // it cannot be read whole.
  bool Read(BitReader list, uint32_t count);
  // The body of one svc_GameEvent; none for an event the list did not
  // describe or one that does not fit.
  std::optional<GameEvent> Decode(BitReader event) const;

 private:
  enum class Type : uint8_t { String = 1, Float, Long, Short, Byte, Bool, Uint64 };
  struct Key {
    Type type;
    std::string name;
  };
  struct Description {
    std::string name;
    std::vector<Key> keys;
  };
  std::vector<std::optional<Description>> byId_;  // by the event's 9-bit number
};
