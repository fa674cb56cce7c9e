/*
 * Builds one demo's summary by reading the file several times: its header, then its timing, then
 * its players and, when asked, its events. The first failure stops with a short error text, and
 * header fields copied before it stay filled. For a Source demo with events requested, one frame
 * reading gives both the players and the events.
 */
#include "demo/demo_summary.h"

#include "core/file_system.h"
#include "demo/demo_header.h"
#include "demo/demo_players.h"
#include "demo/demo_timing.h"
#include "demo/source/source_events.h"

DemoSummary SummarizeDemo(const std::string& path, std::optional<DemoEvents>* events) {
  DemoSummary summary;
  const std::optional<DemoHeader> header = ReadDemoHeader(path);
  if (!header) {
    // A header that cannot be read is told apart from a path that does not exist; size and date
    // stay unset either way.
    summary.error = FileExists(path) ? kCannotBeOpened : "no such file";
    return summary;
  }
  summary.size = header->Size;
  summary.date = header->DateText;
  if (header->engine == Engine::None) {
    summary.error = "not a Half-Life or Source demo";
    return summary;
  }
  summary.game = EngineName(header->engine);
  summary.mod = header->Mod.value_or("");
  summary.map = header->Map.value_or("");
  summary.client = header->ClientName;
  if (header->Hltv) summary.tv = "HLTV";
  if (header->ClientName == kSourceTvClient) summary.tv = "SourceTV";
  // A timing that cannot be read leaves seconds unset and sets no error.
  if (const auto timing = ReadDemoTiming(path)) summary.seconds = timing->Seconds;
  std::optional<PlayerList> list;
  if (events != nullptr && header->engine == Engine::Source) {
    // One reading of the frames gives the players and the events.
    if (std::optional<SourcePlayers> read = ReadSourcePlayerFile(path, TimelineRequest(summary.mod))) {
      *events = SourceDemoEvents(*read, summary.mod, path);
      list = SourcePlayerList(std::move(*read));
    }
  } else {
    list = ReadPlayerList(path, header->engine);
    if (events != nullptr && list) *events = ReadDemoEvents(path);
  }
  if (!list) {
    // Taken by another program after its header was read.
    summary.error = kCannotBeOpened;
  } else if (list->outcome != PlayerList::Outcome::NotSupported) {
    // A NotSupported outcome leaves players unset, so a caller sees the players as not read rather
    // than as an empty list.
    summary.players = list->players;
  }
  return summary;
}
