// Any bytes as a Source demo's frames, under each protocol the reader knows
// (the first byte chooses), with the timeline's game events decoded, and as
// compressed table data: no read outside the input, names as the record's
// field allows, ids of individual accounts, events only of the kinds asked
// for and no more than the cap.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "demo/source/source_events.h"
#include "demo/source/source_players.h"
#include "demo/source/table_compression.h"

namespace {

constexpr int32_t kProtocols[][2] = {{3, 7}, {3, 14}, {3, 15}, {3, 21}, {3, 24}, {4, 37},
                                     {4, 1040}, {4, 2001}, {4, 2012}, {4, 2100}};

void PutInt(std::string& out, size_t at, int32_t value) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xff);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const auto* protocol = kProtocols[data[0] % (sizeof kProtocols / sizeof kProtocols[0])];
  std::string demo(1072, '\0');
  demo.replace(0, 8, std::string("HL2DEMO\0", 8));
  PutInt(demo, 8, protocol[0]);
  PutInt(demo, 12, protocol[1]);
  demo.append(reinterpret_cast<const char*>(data) + 1, size - 1);
  const SourceEventRequest request = TimelineRequest("tf");
  const SourcePlayers read = ReadSourcePlayers(demo, request);
  if (!read.Known || read.Events.size() > kMostGameEvents) std::abort();
  for (const TimedGameEvent& timed : read.Events) {
    const auto& wanted = request.gameEvents;
    if (timed.event.name != "SayText2" && std::find(wanted.begin(), wanted.end(), timed.event.name) == wanted.end()) {
      std::abort();
    }
  }
  SourceTimeline(read, "cstrike");
  for (const DemoPlayer& player : read.Players) {
    if (player.Name.size() > 32 || player.Name.find('\0') != std::string::npos) std::abort();
    if (player.SteamId64 && (*player.SteamId64 >> 32) != 0x01100001u) std::abort();
  }
  const std::string_view raw(reinterpret_cast<const char*>(data), size);
  if (const auto out = DecompressTableData(raw); out && out->size() > size * 32 + 64) std::abort();
  if (const auto out = DecompressLzss(raw); out && out->size() > size * 8) std::abort();
  return 0;
}
