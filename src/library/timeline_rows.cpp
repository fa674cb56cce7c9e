/*
 * Turns a demo's story into timeline rows using two passes over its events. The first pass builds
 * a summary for each round number: the first round-end text, the running scores as they stood at
 * the round's last event, and each killer's kill count. One score list carries across rounds. The
 * second pass makes a row for each shown event. A round-start row gets its round's summary, and
 * any other event gets its own text. Rows whose case-folded text lacks the case-folded player
 * filter are then dropped.
 */
#include "library/timeline_rows.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "core/case_folding.h"
#include "demo/demo_timing.h"

namespace {

using Event = DemoStory::Event;

// What a round came to: how it ended, the scores after it, each killer's kills.
struct RoundSummary {
  // Holds the first round-end text seen for the round; a later RoundEnd of the same round leaves
  // it unchanged.
  std::string end;
  // A copy of the running score list, not a reference, so scores set in later rounds do not reach
  // an earlier round's row.
  std::vector<std::pair<std::string, int>> scores;
  std::vector<std::pair<std::string, int>> kills;
};

// Looks the name up by linear search and appends it at the end when absent, so each name appears
// once, in first-seen order. With replace, the new value overwrites the old one (a score); without
// it, the value is summed (a kill).
void Count(std::vector<std::pair<std::string, int>>& counts, const std::string& name, int add, bool replace) {
  const auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == name; });
  if (it == counts.end()) {
    counts.emplace_back(name, add);
  } else {
    it->second = replace ? add : it->second + add;
  }
}

// For example, {("CT",3),("T",2)} gives "CT 3, T 2"; an empty list gives an empty string.
std::string Joined(const std::vector<std::pair<std::string, int>>& counts) {
  std::string out;
  for (const auto& [name, count] : counts) out += (out.empty() ? "" : ", ") + name + " " + std::to_string(count);
  return out;
}

// An empty winner gives "ends". For example, winner "CT" and reason "Bomb defused" give "CT win —
// Bomb defused".
std::string RoundEndText(const DemoStory& story, const Event& e) {
  const std::string& winner = story.Text(e.first);
  const std::string& reason = story.Text(e.second);
  std::string text = winner.empty() ? "ends" : winner + " win";
  if (!reason.empty()) text += " \u2014 " + reason;
  return text;
}

std::string EventText(const DemoStory& story, const Event& e) {
  const std::string& first = story.Text(e.first);
  const std::string& second = story.Text(e.second);
  const std::string& third = story.Text(e.third);
  switch (e.kind) {
    case DemoEventKind::Kill: {
      // A kill with no killer text reads as a death, e.g. "Bob died".
      std::string text = first.empty() ? second + " died" : first + " killed " + second;
      if (!third.empty()) text += "  " + third;
      if (e.flags & DemoStory::kHeadshot) text += "  headshot";
      if (e.flags & DemoStory::kTeamKill) text += "  team kill";
      return text;
    }
    case DemoEventKind::RoundEnd: return "Round " + std::to_string(e.round) + ": " + RoundEndText(story, e);
    case DemoEventKind::Score: return "Score: " + first + " " + std::to_string(e.score);
    case DemoEventKind::Chat: return first + ((e.flags & DemoStory::kTeamOnly) ? " (team): " : ": ") + second;
    case DemoEventKind::Bookmark: return second + " " + first;
    case DemoEventKind::Join: return first + " joined";
    case DemoEventKind::Leave: return first + " left";
    case DemoEventKind::Rename: return second + " is now " + first;
    // Round starts get no text here, because TimelineRowsOf builds their row from the round
    // summary.
    case DemoEventKind::RoundStart: break;
  }
  // Reached for RoundStart, or for a kind value outside the listed ones.
  return "";
}

bool Shown(DemoEventKind kind, bool roundRow, TimelineShow show) {
  switch (show) {
    case TimelineShow::All: return true;
    case TimelineShow::Kills: return kind == DemoEventKind::Kill;
    // The Rounds view keeps both the round-start rows and the round-end events.
    case TimelineShow::Rounds: return roundRow || kind == DemoEventKind::RoundEnd;
    case TimelineShow::Chat: return kind == DemoEventKind::Chat;
    case TimelineShow::Bookmarks: return kind == DemoEventKind::Bookmark;
  }
  return false;
}

// The tick is set only when the event carries kTick; otherwise it keeps DemoMoment's default.
DemoMoment MomentOf(const Event& e) {
  DemoMoment moment;
  moment.seconds = e.seconds;
  if (e.flags & DemoStory::kTick) moment.tick = e.at;
  moment.roundStart = e.kind == DemoEventKind::RoundStart;
  return moment;
}

}  // namespace

std::vector<TimelineRow> TimelineRowsOf(const DemoStory& story, const TimelineFilter& filter,
                                        const std::vector<bool>& marked) {
  // The rounds first: a round's row stands at its start but tells its end.
  std::map<int, RoundSummary> rounds;
  std::vector<std::pair<std::string, int>> scores;
  for (const Event& e : story.events) {
    // Scores are taken before the round test, so a score seen before round 1 still shows in round
    // 1's list. Only events flagged kHasScore count.
    if (e.kind == DemoEventKind::Score && (e.flags & DemoStory::kHasScore)) Count(scores, story.Text(e.first), e.score, true);
    if (e.round <= 0) continue;
    // operator[] creates the summary on the round's first event.
    RoundSummary& round = rounds[e.round];
    if (e.kind == DemoEventKind::RoundEnd && round.end.empty()) round.end = RoundEndText(story, e);
    // Kills with no killer text, or where the killer's text equals the victim's, are not counted.
    if (e.kind == DemoEventKind::Kill && !story.Text(e.first).empty() && story.Text(e.first) != story.Text(e.second)) {
      Count(round.kills, story.Text(e.first), 1, false);
    }
    // Each event of the round overwrites this, so the snapshot at the round's last event is the
    // one that stays.
    round.scores = scores;
  }
  const std::string player = FoldCase(filter.player);
  std::vector<TimelineRow> rows;
  for (size_t i = 0; i < story.events.size(); ++i) {
    const Event& e = story.events[i];
    const bool roundRow = e.kind == DemoEventKind::RoundStart;
    if (!Shown(e.kind, roundRow, filter.show)) continue;
    TimelineRow row;
    // Negative times clamp to 0 and fractions are dropped: 75.9 s becomes 75 whole seconds.
    row.time = Duration(std::floor(std::max(0.0f, e.seconds)));
    row.round = e.round > 0 ? std::to_string(e.round) : "";
    row.roundRow = roundRow;
    // A marked list shorter than the events, or empty, leaves the remaining rows unmarked.
    row.marked = i < marked.size() && marked[i];
    row.moment = MomentOf(e);
    if (roundRow) {
      // A round with no summary, such as round 0, gets an empty one here, so its row reads just
      // "Round n".
      const RoundSummary& round = rounds[e.round];
      row.text = "Round " + std::to_string(e.round);
      if (!round.end.empty()) row.text += "  \u00B7  " + round.end;
      if (!round.scores.empty()) row.text += "  \u00B7  " + Joined(round.scores);
      if (!round.kills.empty()) row.text += "  \u00B7  kills: " + Joined(round.kills);
    } else {
      row.text = EventText(story, e);
    }
    // The filter runs after the text is built, so a round row also matches on names in its score
    // and kill lists.
    if (!player.empty() && FoldCase(row.text).find(player) == std::string::npos) continue;
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string TimelineNotice(const DemoStory* story) {
  if (story == nullptr) return "What happened in this demo could not be read.";
  if (!story->complete) return "Read in part: " + story->readInPart;
  return "";
}

std::string TimelineLines(const std::vector<TimelineRow>& rows, const std::vector<size_t>& which) {
  std::string out;
  for (const size_t i : which) {
    if (i < rows.size()) out += rows[i].time + "\t" + rows[i].round + "\t" + rows[i].text + "\r\n";
  }
  return out;
}
