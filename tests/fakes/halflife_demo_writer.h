// Half-Life 1 demos written byte by byte for tests: the header, a loading
// and a playback segment of frames, the directory after them, and the
// server's messages of a network frame as the engine writes them.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "fakes/source_demo_writer.h"

namespace halflife_demo {

using source_demo::BitWriter;

inline void PutInt(std::string& out, int32_t value) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xff);
}
inline void PutFloat(std::string& out, float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  PutInt(out, static_cast<int32_t>(bits));
}
inline std::string Byte(int value) { return std::string(1, static_cast<char>(value)); }
inline std::string Short(int value) { return Byte(value & 0xff) + Byte((value >> 8) & 0xff); }
inline std::string Long(int32_t value) {
  std::string out;
  PutInt(out, value);
  return out;
}
inline std::string Text(const std::string& text) { return text + std::string(1, '\0'); }

// The engine's messages, each with its number first.
inline std::string ServerInfo(int maxClients) {
  return Byte(11) + Long(48) + Long(1) + Long(0) + std::string(16, '\0') + Byte(maxClients) + Byte(0) + Byte(1) +
         Text("cstrike") + Text("Server") + Text("maps/de_dust2.bsp") + Text("") + Byte(0);
}
inline std::string NewUserMessage(int number, int size, const std::string& name) {
  std::string padded = name;
  padded.resize(16, '\0');
  return Byte(39) + Byte(number) + Byte(size) + padded;
}
inline std::string UserInfo(int slot, int32_t userId, const std::string& name) {
  const std::string info = name.empty() ? "" : "\\name\\" + name + "\\model\\gign";
  return Byte(13) + Byte(slot) + Long(userId) + Text(info) + std::string(16, '\0');
}
// A user message of its registered number: a variable one has its length first.
inline std::string UserMessage(int number, const std::string& body, bool variable = true) {
  return Byte(number) + (variable ? Byte(static_cast<int>(body.size())) : "") + body;
}
// A bit-packed message: its number, then its bits up to the next byte.
inline std::string BitMessage(int number, const BitWriter& bits) { return Byte(number) + bits.Data(); }

// A field of a delta description: type, name and bits, as the engine's own
// description of a description sends them (fields 0, 1 and 4 of seven).
struct Field {
  uint32_t type;
  std::string name;
  uint32_t bits;
};
inline std::string DeltaDescription(const std::string& name, const std::vector<Field>& fields) {
  BitWriter bits;
  bits.Bits(fields.size(), 16);
  for (const Field& field : fields) {
    bits.Bits(1, 3).Bits(0x13, 8);  // one mask byte: fields 0, 1 and 4
    bits.Bits(field.type, 32).Text(field.name).Bits(field.bits, 8);
  }
  return Byte(14) + Text(name) + bits.Data();
}
// A structure sent with a description: the mask of the fields given, then
// each one's value in its width, in order.
struct Value {
  int field;
  uint32_t value;
  int bits;
};
inline BitWriter& Delta(BitWriter& bits, const std::vector<Value>& values) {
  uint64_t mask = 0;
  for (const Value& v : values) mask |= uint64_t{1} << v.field;
  int bytes = 0;
  while (bytes < 7 && (mask >> (8 * bytes)) != 0) ++bytes;
  bits.Bits(bytes, 3);
  for (int i = 0; i < bytes; ++i) bits.Bits((mask >> (8 * i)) & 0xff, 8);
  for (const Value& v : values) bits.Bits(v.value, v.bits);
  return bits;
}

struct Frame {
  int type = 1;
  float time = 0;
  int32_t number = 0;
  std::string body;  // a network frame's messages; another frame's bytes
};
inline Frame Network(float time, int32_t number, std::string messages) { return {1, time, number, std::move(messages)}; }
inline Frame SegmentEnd(float time, int32_t number) { return {5, time, number, {}}; }

// A whole demo: the loading segment's frames, then the playback's; the
// directory follows unless `finished` is false (a game that crashed).
inline std::string Demo(const std::string& mod, const std::vector<Frame>& loading, const std::vector<Frame>& playback,
                        bool finished = true) {
  std::string out("HLDEMO\0\0", 8);
  PutInt(out, 5);
  PutInt(out, 48);
  std::string name(260, '\0');
  name.replace(0, 8, "de_dust2");
  out += name;
  std::string folder(260, '\0');
  folder.replace(0, mod.size(), mod);
  out += folder;
  PutInt(out, 0);  // map checksum
  const size_t directoryAt = out.size();
  PutInt(out, 0);
  std::vector<std::pair<int32_t, int32_t>> segments;
  for (const auto* frames : {&loading, &playback}) {
    const auto begin = static_cast<int32_t>(out.size());
    for (const Frame& frame : *frames) {
      out += static_cast<char>(frame.type);
      PutFloat(out, frame.time);
      PutInt(out, frame.number);
      if (frame.type == 0 || frame.type == 1) {
        out += std::string(436 + 28, '\0');
        PutInt(out, static_cast<int32_t>(frame.body.size()));
      }
      out += frame.body;
    }
    segments.emplace_back(begin, static_cast<int32_t>(out.size()) - begin);
  }
  if (!finished) return out;
  const auto directory = static_cast<int32_t>(out.size());
  std::memcpy(&out[directoryAt], &directory, 4);
  PutInt(out, 2);
  for (int i = 0; i < 2; ++i) {
    PutInt(out, i);
    std::string description(64, '\0');
    description.replace(0, i == 0 ? 7 : 8, i == 0 ? "LOADING" : "Playback");
    out += description;
    PutInt(out, 0);
    PutInt(out, -1);
    PutFloat(out, i == 0 ? 0.0f : playback.empty() ? 0.0f : playback.back().time);
    PutInt(out, i == 0 ? 0 : static_cast<int32_t>(playback.size()));
    PutInt(out, segments[i].first);
    PutInt(out, segments[i].second);
  }
  return out;
}

// A Counter-Strike duel: Alice kills Bob at 0:10, Bob kills Alice at 0:40.5.
inline std::string Duel() {
  constexpr int kDeathMsg = 70;
  const std::string loading = ServerInfo(2) + NewUserMessage(kDeathMsg, 255, "DeathMsg") + UserInfo(0, 11, "Alice") +
                              UserInfo(1, 12, "Bob");
  auto death = [](int killer, int victim) { return UserMessage(kDeathMsg, Byte(killer) + Byte(victim) + Byte(0) + Text("ak47")); };
  return Demo("cstrike", {Network(0, 1, loading), SegmentEnd(0, 2)},
              {Network(10.0f, 3, death(1, 2)), Network(40.5f, 4, death(2, 1)), SegmentEnd(60.0f, 5)});
}

}  // namespace halflife_demo
