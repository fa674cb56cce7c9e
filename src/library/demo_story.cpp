/*
 * Packs the events read from a demo into a compact story and back. Each text is stored once in the
 * story's table, and events refer to it by number in up to three slots. Optional booleans, the
 * score's presence and whether the position is a tick share one flags byte. EventsOf reverses
 * StoryOf slot by slot for each event kind, and CountsOf and ScoreText summarize a story.
 */
#include "library/demo_story.h"

#include <algorithm>
#include <unordered_map>

namespace {

class Texts {
 public:
  explicit Texts(std::vector<std::string>& texts) : texts_(texts) {}
  uint32_t Number(std::string text) {
    // Cut on a character's first byte, so that the text stays UTF-8.
    if (text.size() > kLongestStoryText) {
      size_t end = kLongestStoryText;
      while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
      text.resize(end);
    }
    // The number is the text's index in texts_: an equal text gets the number given first, and a
    // new one is appended. Because truncation comes before the lookup, long texts that agree up to
    // the cut share one number.
    const auto [it, added] = numbers_.emplace(text, static_cast<uint32_t>(texts_.size()));
    if (added) texts_.push_back(text);
    return it->second;
  }

 private:
  std::vector<std::string>& texts_;
  std::unordered_map<std::string, uint32_t> numbers_;
};

// Keeps three states in two bits: true sets `yes`, false sets `no`, and unset sets neither.
uint8_t Flag(const std::optional<bool>& value, uint8_t yes, uint8_t no) {
  return value ? (*value ? yes : no) : 0;
}

std::optional<bool> FromFlags(uint8_t flags, uint8_t yes, uint8_t no) {
  if (flags & yes) return true;
  if (flags & no) return false;
  return std::nullopt;
}

}  // namespace

const std::string& DemoStory::Text(uint32_t index) const {
  static const std::string kEmpty;
  // An index past the table yields a shared empty string rather than failing.
  return index < texts.size() ? texts[index] : kEmpty;
}

DemoStory StoryOf(const DemoEvents& read) {
  DemoStory story;
  story.complete = read.complete;
  story.readInPart = read.readInPart;
  Texts texts(story.texts);
  for (const DemoEvent& e : read.events) {
    DemoStory::Event event;
    event.kind = e.kind;
    // Rounds are clamped into 16 bits, so -1 becomes 0 and 70000 becomes 65535.
    event.round = static_cast<uint16_t>(std::min(std::max(e.round, 0), 0xFFFF));
    event.seconds = static_cast<float>(e.seconds);
    // The tick is preferred over the frame, and kTick records which was kept so EventsOf puts it
    // back in the same field. An event with neither is stored as frame 0.
    event.at = e.tick.value_or(e.frame.value_or(0));
    event.flags = Flag(e.headshot, DemoStory::kHeadshot, DemoStory::kNoHeadshot) |
                  Flag(e.teamKill, DemoStory::kTeamKill, DemoStory::kNoTeamKill) |
                  (e.teamOnly ? DemoStory::kTeamOnly : 0) | (e.score ? DemoStory::kHasScore : 0) |
                  (e.tick ? DemoStory::kTick : 0);
    // A missing score is stored as 0, and kHasScore tells it apart from a real 0.
    event.score = e.score.value_or(0);
    std::vector<const std::string*> fields;
    switch (e.kind) {
      case DemoEventKind::Kill: fields = {&e.killer, &e.victim, &e.weapon}; break;
      case DemoEventKind::RoundStart: break;
      case DemoEventKind::RoundEnd: fields = {&e.winner, &e.reason}; break;
      case DemoEventKind::Score: fields = {&e.team}; break;
      case DemoEventKind::Chat: fields = {&e.sender, &e.text}; break;
      case DemoEventKind::Bookmark: fields = {&e.name, &e.text}; break;
      case DemoEventKind::Join:
      case DemoEventKind::Leave: fields = {&e.name}; break;
      case DemoEventKind::Rename: fields = {&e.name, &e.text}; break;
    }
    uint32_t* slots[] = {&event.first, &event.second, &event.third};
    // Fields fill first, second and third in order, and slots the kind does not use keep the
    // Event's default.
    for (size_t i = 0; i < fields.size(); ++i) *slots[i] = texts.Number(*fields[i]);
    story.events.push_back(event);
  }
  return story;
}

DemoEvents EventsOf(const DemoStory& story) {
  DemoEvents read;
  read.complete = story.complete;
  read.readInPart = story.readInPart;
  for (const DemoStory::Event& event : story.events) {
    DemoEvent& e = read.events.emplace_back();
    e.kind = event.kind;
    e.round = event.round;
    e.seconds = event.seconds;
    (event.flags & DemoStory::kTick ? e.tick : e.frame) = event.at;
    e.headshot = FromFlags(event.flags, DemoStory::kHeadshot, DemoStory::kNoHeadshot);
    e.teamKill = FromFlags(event.flags, DemoStory::kTeamKill, DemoStory::kNoTeamKill);
    e.teamOnly = (event.flags & DemoStory::kTeamOnly) != 0;
    if (event.flags & DemoStory::kHasScore) e.score = event.score;
    const std::string& first = story.Text(event.first);
    const std::string& second = story.Text(event.second);
    switch (event.kind) {
      case DemoEventKind::Kill:
        e.killer = first;
        e.victim = second;
        e.weapon = story.Text(event.third);
        break;
      case DemoEventKind::RoundStart: break;
      case DemoEventKind::RoundEnd:
        e.winner = first;
        e.reason = second;
        break;
      case DemoEventKind::Score: e.team = first; break;
      case DemoEventKind::Chat:
        e.sender = first;
        e.text = second;
        break;
      case DemoEventKind::Bookmark:
      case DemoEventKind::Rename:
        e.name = first;
        e.text = second;
        break;
      case DemoEventKind::Join:
      case DemoEventKind::Leave: e.name = first; break;
    }
  }
  return read;
}

StoryCounts CountsOf(const DemoStory& story) {
  StoryCounts counts;
  for (const DemoStory::Event& e : story.events) {
    counts.kills += e.kind == DemoEventKind::Kill;
    counts.chat += e.kind == DemoEventKind::Chat;
    // rounds ends as the highest round number seen, not a count of round starts.
    counts.rounds = std::max<size_t>(counts.rounds, e.round);
    // Only score events carrying a score count. Each team keeps its last score, and teams stay in
    // the order they first appeared, with new ones appended.
    if (e.kind != DemoEventKind::Score || (e.flags & DemoStory::kHasScore) == 0) continue;
    const std::string& team = story.Text(e.first);
    auto side = std::find_if(counts.score.begin(), counts.score.end(), [&team](const auto& s) { return s.first == team; });
    if (side == counts.score.end()) side = counts.score.insert(side, {team, 0});
    side->second = e.score;
  }
  return counts;
}

std::string ScoreText(const StoryCounts& counts) {
  std::vector<int> points;
  for (const auto& [team, score] : counts.score) points.push_back(score);
  // Sorting through reverse iterators orders the highest score first: scores 7 and 16 give "16–7",
  // and no scores give an empty text.
  std::sort(points.rbegin(), points.rend());
  std::string text;
  for (const int score : points) text += (text.empty() ? "" : "\u2013") + std::to_string(score);
  return text;
}
