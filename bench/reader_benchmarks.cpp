// Throughput of the header reader, the player scan and the fixer's search.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <vector>
#include <string>

#include "demo/demo_events.h"
#include "demo/demo_fixer.h"
#include "demo/demo_header.h"
#include "demo/pattern_search.h"
#include "demo/player_scan.h"
#include "demo/source/source_players.h"
#include "library/demo_search.h"
#include "library/timeline_rows.h"

namespace {

std::string DemoBytes(size_t size) {
  std::mt19937 random(1);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  bytes.replace(0, 6, "HLDEMO");
  for (size_t at = 26000; at + 20 < size && at < 290000; at += 997) bytes.replace(at, 12, "\\name\\Alpha\\");
  for (size_t at = 1000; at + 20 < size; at += 4099) bytes.replace(at, 11, "+showscores");
  return bytes;
}

std::string DemoFile() {
  static const std::string path = [] {
    const auto file = std::filesystem::temp_directory_path() / "reeltender-bench.dem";
    std::ofstream(file, std::ios::binary) << DemoBytes(4 << 20);
    return file.string();
  }();
  return path;
}

void BM_ReadDemoHeader(benchmark::State& state) {
  const std::string file = DemoFile();
  for (auto _ : state) benchmark::DoNotOptimize(ReadDemoHeader(file));
}
BENCHMARK(BM_ReadDemoHeader);

void BM_ScanPlayerFile(benchmark::State& state) {
  const std::string file = DemoFile();
  // The whole file, warm: the scan itself must outrun the disk.
  for (auto _ : state) benchmark::DoNotOptimize(ScanPlayerFile(file));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(file)));
}
BENCHMARK(BM_ScanPlayerFile);

// The players of the corpus's 3.3 MB Team Fortress 2 SourceTV demo, file
// read included (warm: the system holds the file).
void BM_ReadSourcePlayerFile(benchmark::State& state) {
  const std::string file = REELTENDER_CORPUS_DIR "/source/demointerp-test.dem";
  if (!std::filesystem::exists(file)) {
    state.SkipWithError("corpus not found beside the project");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(ReadSourcePlayerFile(file));
  state.SetBytesProcessed(state.iterations() * std::filesystem::file_size(file));
}
BENCHMARK(BM_ReadSourcePlayerFile)->Unit(benchmark::kMillisecond);

// The timelines of every demo of the corpus of one engine (Source: game
// events decoded; Half-Life 1: every message walked, entities' deltas
// decoded), against reading the same bytes plainly in 1 MiB reads: both
// warm. The argument chooses the corpus's folder.
constexpr const char* kCorpusFolders[] = {"source", "hl1"};

std::vector<std::string> CorpusDemos(benchmark::State& state) {
  const char* folderName = kCorpusFolders[state.range(0)];
  state.SetLabel(folderName);
  std::vector<std::string> files;
  const std::filesystem::path folder = std::filesystem::path(REELTENDER_CORPUS_DIR) / folderName;
  if (!std::filesystem::exists(folder)) return files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() == ".dem") files.push_back(entry.path().string());
  }
  return files;
}

int64_t BytesOf(const std::vector<std::string>& files) {
  int64_t bytes = 0;
  for (const std::string& file : files) bytes += static_cast<int64_t>(std::filesystem::file_size(file));
  return bytes;
}

void BM_Timelines(benchmark::State& state) {
  const std::vector<std::string> files = CorpusDemos(state);
  if (files.empty()) {
    state.SkipWithError("corpus not found beside the project");
    return;
  }
  for (auto _ : state) {
    for (const std::string& file : files) benchmark::DoNotOptimize(ReadDemoEvents(file));
  }
  state.SetBytesProcessed(state.iterations() * BytesOf(files));
}
BENCHMARK(BM_Timelines)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_DemosReadPlainly(benchmark::State& state) {
  const std::vector<std::string> files = CorpusDemos(state);
  if (files.empty()) {
    state.SkipWithError("corpus not found beside the project");
    return;
  }
  std::vector<char> buffer(1 << 20);
  for (auto _ : state) {
    for (const std::string& file : files) {
      std::FILE* in = std::fopen(file.c_str(), "rb");
      while (in != nullptr && std::fread(buffer.data(), 1, buffer.size(), in) > 0) {
      }
      if (in != nullptr) std::fclose(in);
    }
  }
  state.SetBytesProcessed(state.iterations() * BytesOf(files));
}
BENCHMARK(BM_DemosReadPlainly)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Every occurrence of each fix's pattern in 16 MiB of demo bytes.
void BM_FindPattern(benchmark::State& state) {
  const std::string bytes = DemoBytes(16 << 20);
  const std::string_view pattern = kDemoFixes[state.range(0)].pattern;
  for (auto _ : state) {
    size_t found = 0;
    for (size_t at = 0; (at = FindPattern(bytes, pattern, at)) != std::string_view::npos; at += pattern.size()) {
      ++found;
    }
    benchmark::DoNotOptimize(found);
  }
  state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_FindPattern)->Arg(0)->Arg(1)->Arg(2);

}  // namespace

// The timeline pane of a demo as long as a reader keeps (100,000 events):
// its rows made anew with the search's marks, as selecting the demo does.
static void BM_TimelinePane(benchmark::State& state) {
  DemoEvents read;
  read.complete = true;
  const char* const names[] = {"Alice", "Bob", "Carol", "Dave", "Eve", "Frank", "Grace", "Heidi"};
  for (size_t i = 0; read.events.size() < kMostDemoEvents; ++i) {
    DemoEvent& e = read.events.emplace_back();
    e.seconds = static_cast<double>(i);
    e.round = static_cast<int>(i / 100) + 1;
    if (i % 100 == 0) {
      e.kind = DemoEventKind::RoundStart;
    } else if (i % 3 == 0) {
      e.kind = DemoEventKind::Chat;
      e.sender = names[i % 8];
      e.text = "gg wp " + std::to_string(i);
    } else {
      e.kind = DemoEventKind::Kill;
      e.killer = names[i % 8];
      e.victim = names[(i + 3) % 8];
      e.weapon = "ak47";
      e.headshot = i % 5 == 0;
    }
  }
  const DemoStory story = StoryOf(read);
  const DemoQuery query(state.range(0) == 0 ? "" : "player:alice multikill:3 chat:gg");
  for (auto _ : state) {
    const std::vector<TimelineRow> rows = TimelineRowsOf(story, {}, query.MarkedEvents(story));
    benchmark::DoNotOptimize(rows.data());
  }
  state.SetLabel(state.range(0) == 0 ? "100,000 events" : "100,000 events, marked by a search");
}
BENCHMARK(BM_TimelinePane)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
