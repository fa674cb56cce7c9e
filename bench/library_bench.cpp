// The library at ten thousand demos: hard links to the corpus's demos under
// many names, read the first time (against reading the same bytes plainly),
// opened again from the index, searched keystroke by keystroke, and the
// memory it takes. Reports figures; never fails on them.
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "demo/player_scan.h"
#include "library/library_index.h"
#include "library/library_list.h"
#include "demo/demo_summary.h"
#include "library/library_scan.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

long RssKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return 0;
}

double HeapMegabytes() { return static_cast<double>(mallinfo2().uordblks) / 1e6; }

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Little-endian 32-bit numbers and fixed-length texts of the demo headers.
void PutInt(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void PutText(std::string& out, const std::string& text, size_t length) {
  out += text;
  out.append(length - text.size(), '\0');
}

// The two files made to stall a reader, written plainly: a Source demo
// (protocol 3/24) whose first packet claims 0x7ffff000 bytes, the file 2 GB
// long of holes; and a Half-Life 1 demo of 200,000 distinct players.
void WriteHostileDemos(const fs::path& folder) {
  std::string source = std::string("HL2DEMO\0", 8);
  PutInt(source, 3);
  PutInt(source, 24);
  for (const char* text : {"server", "client", "ctf_2fort", "tf"}) PutText(source, text, 260);
  source.append(16, '\0');  // time, ticks, frames, sign-on length
  source += std::string("\x02\0\0\0\0", 5) + std::string(84, '\0') + std::string("\x00\xf0\xff\x7f", 4);
  std::ofstream(folder / "claims-2gb.dem", std::ios::binary) << source;
  fs::resize_file(folder / "claims-2gb.dem", 2ull << 30);

  std::string halfLife = std::string("HLDEMO\0\0", 8);
  PutInt(halfLife, 5);
  PutInt(halfLife, 48);
  PutText(halfLife, "de_dust2", 260);
  PutText(halfLife, "cstrike", 260);
  PutInt(halfLife, 0);
  PutInt(halfLife, 0);
  for (int i = 0; i < 200000; ++i) {
    halfLife += "\\name\\p" + std::to_string(i) + "\\*sid\\" + std::to_string(76561197960265729ull + i) + '\0';
  }
  std::ofstream(folder / "names-200k.dem", std::ios::binary) << halfLife;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: library_bench CORPUS_DIR WORK_DIR [DEMOS]\n");
    return 1;
  }
  const fs::path corpus = argv[1], work = argv[2];
  const size_t wanted = argc > 3 ? std::stoul(argv[3]) : 10000;
  std::vector<fs::path> originals;
  for (const char* engine : {"hl1", "source"}) {
    for (const auto& entry : fs::directory_iterator(corpus / engine)) {
      if (entry.path().extension() == ".dem") originals.push_back(entry.path());
    }
  }
  std::sort(originals.begin(), originals.end());
  if (originals.empty()) {
    std::printf("corpus not found at %s; library benchmark skipped\n", corpus.c_str());
    return 0;
  }
  // One copy of each demo, then hard links to it: the bytes of ten thousand
  // demos without ten thousand copies' room on the disk.
  fs::create_directories(work / "corpus");
  std::vector<fs::path> copies;
  for (const fs::path& original : originals) {
    copies.push_back(work / "corpus" / original.filename());
    fs::copy_file(original, copies.back(), fs::copy_options::skip_existing);
  }
  const fs::path library = work / "library";
  std::vector<std::string> files;
  uint64_t bytes = 0;
  for (size_t i = 0; i < wanted; ++i) {
    const fs::path& source = copies[i % copies.size()];
    const fs::path folder = library / ("folder" + std::to_string(i / 100));
    fs::create_directories(folder);
    const fs::path link = folder / ("d" + std::to_string(i) + "-" + source.filename().string());
    if (!fs::exists(link)) fs::create_hard_link(source, link);
    files.push_back(link.string());
    bytes += fs::file_size(link);
  }
  const double megabytes = static_cast<double>(bytes) / 1e6;
  std::printf("%zu demos (hard links to %zu corpus demos), %.0f MB\n", files.size(), copies.size(), megabytes);

  // The anchor: every byte read once, plainly, in 1 MiB reads (warm).
  std::vector<char> buffer(1 << 20);
  auto readPlainly = [&](const std::vector<std::string>& which) {
    const auto start = Clock::now();
    for (const std::string& file : which) {
      std::FILE* in = std::fopen(file.c_str(), "rb");
      while (std::fread(buffer.data(), 1, buffer.size(), in) > 0) {
      }
      std::fclose(in);
    }
    return Seconds(start);
  };
  readPlainly(files);  // warms the page cache

  const std::vector<LibraryFolder> folders = {{library.string() + "/", true}};
  std::atomic<bool> stop = false;
  const long rssBefore = RssKiB();
  std::vector<double> plain, first, withoutEvents;
  std::vector<LibraryDemo> demos;
  // What the library read of each demo before it kept the events: header,
  // playing time and players.
  auto summarizeOnly = [&] {
    const auto start = Clock::now();
    for (const std::string& file : files) SummarizeDemo(file);
    return Seconds(start);
  };
  for (int round = 0; round < 3; ++round) {
    plain.push_back(readPlainly(files));
    withoutEvents.push_back(summarizeOnly());
    demos.clear();
    const auto start = Clock::now();
    ScanLibrary(folders, {}, stop, [&](ScanReport r) {
      for (LibraryDemo& d : r.demos) demos.push_back(std::move(d));
    });
    first.push_back(Seconds(start));
  }
  std::printf("first reading (warm, median of 3 alternating): library %.2f s = %.0f demos/s, %.0f MB/s; "
              "plain read of the same bytes %.2f s (%.0f MB/s); ratio %.2f\n",
              Median(first), files.size() / Median(first), megabytes / Median(first), Median(plain),
              megabytes / Median(plain), Median(first) / Median(plain));
  std::printf("  the same demos' header, time and players alone (the reading before events): %.2f s; "
              "with events %.2fx that\n",
              Median(withoutEvents), Median(first) / Median(withoutEvents));

  // The player scan alone over the Half-Life 1 demos, each file once a
  // round as the library reads them, against reading the same files plainly.
  std::vector<std::string> halfLife;
  for (const fs::path& copy : copies) {
    std::ifstream in(copy, std::ios::binary);
    char magic[8] = {};
    in.read(magic, 6);
    if (std::string(magic) == "HLDEMO") halfLife.push_back(copy.string());
  }
  uint64_t hlBytes = 0;
  for (const std::string& file : halfLife) hlBytes += fs::file_size(file);
  std::vector<double> scans, reads;
  for (int round = 0; round < 5; ++round) {
    auto start = Clock::now();
    for (const std::string& file : halfLife) ScanPlayerFile(file);
    scans.push_back(Seconds(start));
    reads.push_back(readPlainly(halfLife));
  }
  std::printf("whole-file player scan of the %zu Half-Life 1 demos (warm, median of 5): %.2f GB/s; "
              "reading them plainly %.2f GB/s\n",
              halfLife.size(), static_cast<double>(hlBytes) / 1e9 / Median(scans),
              static_cast<double>(hlBytes) / 1e9 / Median(reads));

  // The two hostile files beside a thousand ordinary demos: what they add
  // to the library's first reading.
  const fs::path plainFolder = work / "thousand", hostileFolder = work / "thousand-and-two";
  for (const fs::path& folder : {plainFolder, hostileFolder}) {
    fs::create_directories(folder);
    for (size_t i = 0; i < std::min<size_t>(1000, files.size()); ++i) {
      const fs::path link = folder / fs::path(files[i]).filename();
      if (!fs::exists(link)) fs::create_hard_link(files[i], link);
    }
  }
  WriteHostileDemos(hostileFolder);
  std::vector<double> thousand, withHostile;
  for (int round = 0; round < 3; ++round) {
    for (const fs::path& folder : {plainFolder, hostileFolder}) {
      const auto began = Clock::now();
      size_t read = 0;
      ScanLibrary({{folder.string() + "/", true}}, {}, stop, [&](ScanReport r) { read += r.demos.size(); });
      (folder == plainFolder ? thousand : withHostile).push_back(Seconds(began));
    }
  }
  std::printf("1,000 demos: %.2f s; the same with a Source demo claiming 2 GB and a Half-Life 1 demo of 200,000 "
              "players beside them: %.2f s (median of 3 alternating)\n",
              Median(thousand), Median(withHostile));

  const std::string index = (work / "Reeltender.library").string();
  auto start = Clock::now();
  SaveLibraryIndex(index, demos);
  std::printf("index written: %.3f s, %.1f MB\n", Seconds(start), static_cast<double>(fs::file_size(index)) / 1e6);

  // Opening again: the index read and the full list shown. What the window
  // holds is the list alone.
  const size_t readDemos = demos.size();
  demos.clear();
  demos.shrink_to_fit();
  const double heapBefore = HeapMegabytes();
  std::vector<double> reopen;
  LibraryList list;
  for (int round = 0; round < 5; ++round) {
    LibraryList fresh;
    start = Clock::now();
    fresh.Update(LoadLibraryIndex(index).demos);
    reopen.push_back(Seconds(start));
    if (round == 4) list = std::move(fresh);
  }
  const double listMegabytes = HeapMegabytes() - heapBefore;
  std::printf("opening again with the index: full list of %zu demos in %.3f s (median of 5)\n", list.Total(),
              Median(reopen));
  start = Clock::now();
  size_t reused = 0;
  ScanLibrary(folders, list.Demos(), stop, [&](ScanReport r) { reused += r.demos.size(); });
  std::printf("then checking every folder against it: %.3f s for %zu demos\n", Seconds(start), reused);

  // Keystrokes: a player's name typed letter by letter, then taken back.
  std::string name;
  for (const LibraryDemo& d : list.Demos()) {
    if (d.summary.players && !d.summary.players->empty() && d.summary.players->front().Name.size() >= 6) {
      name = d.summary.players->front().Name.substr(0, 6);
      break;
    }
  }
  // And the words of what happened, typed the same way.
  for (const std::string& typed : {name, std::string("chat:spam"), std::string("multikill:3")}) {
    std::vector<double> keys;
    for (size_t n = 1; n <= typed.size(); ++n) {
      start = Clock::now();
      list.Search(typed.substr(0, n));
      keys.push_back(Seconds(start));
    }
    const size_t found = list.Shown();
    for (size_t n = typed.size(); n-- > 0;) {
      start = Clock::now();
      list.Search(typed.substr(0, n));
      keys.push_back(Seconds(start));
    }
    std::printf("a keystroke in the search box (\"%s\", %zu of %zu demos): median %.1f ms, slowest %.1f ms\n",
                typed.c_str(), found, list.Total(), Median(keys) * 1e3,
                *std::max_element(keys.begin(), keys.end()) * 1e3);
  }
  std::printf("memory: the list of %zu demos as the window holds it takes %.1f MB of heap; the process grew by "
              "%.1f MB in all (three first readings, the index, the list)\n",
              readDemos, listMegabytes, static_cast<double>(RssKiB() - rssBefore) / 1024.0);
  return 0;
}
