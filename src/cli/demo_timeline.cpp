/*
 * Prints one demo's events in order. Timeline takes one file and an optional --json, reads the
 * events with ReadDemoEvents, and prints each one either as text (time, round, the sentence from
 * Words) or as a JSON object from JsonLine. A demo read only in part still prints what was found.
 * The text form then ends with a note, while the JSON form always ends with an object that carries
 * complete and readInPart.
 */
#include "cli/demo_timeline.h"

#include <cstdio>

#include "cli/json_text.h"
#include "cli/terminal_text.h"
#include "demo/demo_events.h"
#include "demo/demo_timing.h"

namespace {

// "Alice killed Bob with ak47 (headshot)", "Round 3 won by Terrorists (bomb exploded)", …
std::string Words(const DemoEvent& e) {
  // Each kind builds its own sentence from the fields that kind uses.
  switch (e.kind) {
    case DemoEventKind::Kill: {
      const std::string with = e.weapon.empty() ? "" : " with " + e.weapon;
      // A missing headshot or teamKill counts as false, so no tag is added.
      std::string headshot = e.headshot.value_or(false) ? " (headshot)" : "";
      if (e.teamKill.value_or(false)) headshot += " (team kill)";
      // With no killer, a weapon named "world" drops the with-clause: "Bob died" rather than "Bob
      // died with world"; headshot tags are not shown here.
      if (e.killer.empty()) return e.victim + " died" + (e.weapon == "world" ? "" : with);
      // A kill of oneself gets no headshot or team-kill tag.
      if (e.killer == e.victim) return e.victim + " killed themselves" + with;
      return e.killer + " killed " + e.victim + with + headshot;
    }
    case DemoEventKind::RoundStart: return "Round " + std::to_string(e.round) + " starts";
    case DemoEventKind::RoundEnd: {
      std::string words = "Round " + std::to_string(e.round) + (e.winner.empty() ? " ends" : " won by " + e.winner);
      return e.reason.empty() ? words : words + " (" + e.reason + ")";
    }
    // A missing score prints as 0 here, while the JSON line gives null.
    case DemoEventKind::Score: return e.team + ": " + std::to_string(e.score.value_or(0));
    case DemoEventKind::Chat: return e.sender + (e.teamOnly ? " (team)" : "") + ": " + e.text;
    // Bookmark and Rename put text first; for a rename, text is the old name and name is the new
    // one.
    case DemoEventKind::Bookmark: return e.text + " " + e.name;
    case DemoEventKind::Join: return e.name + " joined";
    case DemoEventKind::Leave: return e.name + " left";
    case DemoEventKind::Rename: return e.text + " is now " + e.name;
  }
  // Reached only when kind holds a value that none of the cases names.
  return "";
}

std::string JsonLine(const DemoEvent& e) {
  char seconds[32];
  // Always two decimals, e.g. 83.456 becomes 83.46; tick and frame appear only when the demo gives
  // them.
  std::snprintf(seconds, sizeof seconds, "%.2f", e.seconds);
  std::string out = std::string("{\"seconds\":") + seconds;
  if (e.tick) out += ",\"tick\":" + std::to_string(*e.tick);
  if (e.frame) out += ",\"frame\":" + std::to_string(*e.frame);
  // Every object has seconds, kind and round; the switch then adds only the fields of that kind.
  out += ",\"kind\":\"" + std::string(KindName(e.kind)) + "\",\"round\":" + std::to_string(e.round);
  switch (e.kind) {
    case DemoEventKind::Kill:
      // headshot and team_kill are null, not false, when the demo does not say.
      out += ",\"killer\":" + Json(e.killer) + ",\"victim\":" + Json(e.victim) + ",\"weapon\":" + Json(e.weapon) +
             ",\"headshot\":" + JsonOrNull(e.headshot) + ",\"team_kill\":" + JsonOrNull(e.teamKill);
      break;
    case DemoEventKind::RoundStart: break;
    case DemoEventKind::RoundEnd: out += ",\"winner\":" + Json(e.winner) + ",\"reason\":" + Json(e.reason); break;
    case DemoEventKind::Score: out += ",\"team\":" + Json(e.team) + ",\"score\":" + JsonOrNull(e.score); break;
    case DemoEventKind::Chat:
      out += ",\"sender\":" + Json(e.sender) + ",\"text\":" + Json(e.text) +
             ",\"team_only\":" + (e.teamOnly ? "true" : "false");
      break;
    case DemoEventKind::Bookmark: out += ",\"name\":" + Json(e.name) + ",\"text\":" + Json(e.text); break;
    case DemoEventKind::Join:
    case DemoEventKind::Leave: out += ",\"name\":" + Json(e.name); break;
    case DemoEventKind::Rename: out += ",\"name\":" + Json(e.name) + ",\"text\":" + Json(e.text); break;
  }
  return out + "}";
}

}  // namespace

int Timeline(const std::vector<std::string>& arguments) {
  bool json = false;
  std::string file;
  // A second file is refused rather than ignored.
  for (const std::string& a : arguments) {
    if (a == "--json") {
      json = true;
    } else if (a.rfind("--", 0) == 0) {
      std::fprintf(stderr, "reeltender-demo: unknown option %s\n", a.c_str());
      return 1;
    } else if (!file.empty()) {
      std::fprintf(stderr, "reeltender-demo: timeline takes one demo\n");
      return 1;
    } else {
      file = a;
    }
  }
  if (file.empty()) {
    std::fprintf(stderr, "reeltender-demo: timeline needs a demo file\n");
    return 1;
  }
  // nullopt means the file could not be read as a demo at all; a partial read still returns its
  // events, with complete set to false.
  const std::optional<DemoEvents> read = ReadDemoEvents(file);
  if (!read) {
    std::fprintf(stderr, "reeltender-demo: %s: cannot be read as a Half-Life or Source demo\n", file.c_str());
    return 1;
  }
  for (const DemoEvent& e : read->events) {
    if (json) {
      std::printf("%s\n", JsonLine(e).c_str());
    } else {
      // The round column shows "R" and the number from round 1 on; round 0 leaves it blank.
      const std::string round = e.round > 0 ? "R" + std::to_string(e.round) : "";
      // The time is right-aligned in six characters and the round left-aligned in four, so the
      // sentences line up.
      std::printf("%6s  %-4s %s\n", Duration(e.seconds).c_str(), round.c_str(), Printable(Words(e)).c_str());
    }
  }
  if (json) {
    // The closing object lets a JSON reader tell a whole read from a partial one; readInPart is
    // null when the read is complete.
    std::printf("{\"complete\":%s,\"readInPart\":%s}\n", read->complete ? "true" : "false",
                read->complete ? "null" : Json(read->readInPart).c_str());
  } else if (!read->complete) {
    std::printf("(read in part: %s)\n", read->readInPart.c_str());
  }
  // A partial read still exits 0; only bad arguments and unreadable demos fail.
  return 0;
}
