/*
 * Gathers a demo's events for the timeline. The header picks the engine and that engine's reader
 * gives the events. WithBookmarks then merges in the marks stored beside the demo, puts everything
 * in tick order and converts every text to UTF-8.
 */
#include "demo/demo_events.h"

#include <algorithm>

#include "core/utf8.h"
#include "demo/bookmarks.h"
#include "demo/demo_header.h"
#include "demo/halflife/halflife_events.h"
#include "demo/source/source_events.h"

namespace {

// Names and texts from the demo are UTF-8 or, from older games, CP1252.
void TakeAsUtf8(DemoEvent& event) {
  // A text field not in this list keeps the demo's own bytes.
  for (std::string* text : {&event.killer, &event.victim, &event.weapon, &event.winner, &event.reason, &event.team,
                            &event.sender, &event.text, &event.name}) {
    *text = utf8::FromDemo(*text);
  }
}

}  // namespace

const char* KindName(DemoEventKind kind) {
  switch (kind) {
    case DemoEventKind::Kill: return "kill";
    case DemoEventKind::RoundStart: return "round_start";
    case DemoEventKind::RoundEnd: return "round_end";
    case DemoEventKind::Score: return "score";
    case DemoEventKind::Chat: return "chat";
    case DemoEventKind::Bookmark: return "bookmark";
    case DemoEventKind::Join: return "join";
    case DemoEventKind::Leave: return "leave";
    case DemoEventKind::Rename: return "rename";
  }
  return "";
}

namespace {

// The bookmarks beside the demo (at `tickInterval` seconds a tick) among its
// events, in order, each in the round it falls in; every text UTF-8.
DemoEvents WithBookmarks(DemoEvents result, const std::string& path, double tickInterval) {
  // Marks are appended after the reader's events, so the stable sort keeps them after any event of
  // the same tick; events without a tick sort as tick 0.
  for (const Bookmark& mark : ReadBookmarks(path)) {
    DemoEvent event;
    event.kind = DemoEventKind::Bookmark;
    event.tick = mark.tick;
    // Half-Life demos pass 0 here, so all their marks get 0 seconds.
    event.seconds = mark.tick * tickInterval;
    event.text = mark.kind;
    event.name = mark.value;
    result.events.push_back(std::move(event));
  }
  // In the order of their ticks; a bookmark belongs to the round it falls in.
  std::stable_sort(result.events.begin(), result.events.end(),
                   [](const DemoEvent& a, const DemoEvent& b) { return a.tick.value_or(0) < b.tick.value_or(0); });
  // A mark takes the round of the event just before it, 0 when it comes first: with events of
  // round 2 at ticks 100 and 300, a mark at tick 200 gets round 2.
  int round = 0;
  for (DemoEvent& event : result.events) {
    if (event.kind == DemoEventKind::Bookmark) event.round = round;
    round = event.round;
    TakeAsUtf8(event);
  }
  return result;
}

}  // namespace

DemoEvents SourceDemoEvents(const SourcePlayers& read, const std::string& mod, const std::string& path) {
  DemoEvents result;
  // Unknown protocols give no events and leave the result not complete, but the bookmarks are
  // still added.
  if (!read.Known) {
    result.readInPart = "the demo's protocols are not known";
  } else {
    result.events = SourceTimeline(read, mod);
    result.complete = read.Complete;
    // For example "up to tick 5400".
    if (!read.Complete) result.readInPart = "up to tick " + std::to_string(read.LastTick);
  }
  return WithBookmarks(std::move(result), path, read.TickInterval);
}

std::optional<DemoEvents> ReadDemoEvents(const std::string& path) {
  const std::optional<DemoHeader> header = ReadDemoHeader(path);
  // Any engine other than None and Source is read as Half-Life below.
  if (!header || header->engine == Engine::None) return std::nullopt;
  const std::string mod = header->Mod.value_or("");
  if (header->engine == Engine::Source) {
    const std::optional<SourcePlayers> read = ReadSourcePlayerFile(path, TimelineRequest(mod));
    if (!read) return std::nullopt;
    return SourceDemoEvents(*read, mod, path);
  }
  std::optional<DemoEvents> read = ReadHalfLifeEventFile(path);
  if (!read) return std::nullopt;
  return WithBookmarks(std::move(*read), path, 0);
}
