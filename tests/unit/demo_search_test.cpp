#include "library/demo_search.h"

#include <gtest/gtest.h>

#include "core/case_folding.h"

namespace {

DemoSummary Demo(std::string game, std::string mod, std::string map, std::vector<DemoPlayer> players) {
  DemoSummary demo;
  demo.game = std::move(game);
  demo.mod = std::move(mod);
  demo.map = std::move(map);
  demo.players = std::move(players);
  return demo;
}

TEST(DemoSearch, EveryWordMustMatchAField) {
  struct Named {
    const char* file;
    DemoSummary demo;
  };
  const Named demos[] = {
      {"match1.dem", Demo("HL", "cstrike", "de_nuke", {{"Alpha", 76561198093760026ull, false}, {"Ünal", {}, false}})},
      {"Привет.dem", Demo("HL2", "tf", "pl_upward", {{"Дмитрий", {}, false}, {"山田", {}, false}})},
      // A CP1252 name as an old client wrote it: "Jürgen".
      {"old.dem", Demo("HL", "svencoop", "svencoop1", {{"J\xfcrgen", {}, false}})},
      {"nuke_fun.dem", Demo("HL", "dod", "dod_anzio", {})},
  };
  struct Case {
    const char* query;
    std::vector<const char*> expected;
  };
  const Case cases[] = {
      {"", {"match1.dem", "Привет.dem", "old.dem", "nuke_fun.dem"}},
      {"NUKE", {"match1.dem", "nuke_fun.dem"}},
      {"map:nuke", {"match1.dem"}},
      {"map:", {"match1.dem", "Привет.dem", "old.dem", "nuke_fun.dem"}},
      {"alpha nuke", {"match1.dem"}},
      {"alpha anzio", {}},
      {"player:alpha", {"match1.dem"}},
      {"player:match", {}},
      {"76561198093760026", {"match1.dem"}},
      {"player:7656119809", {"match1.dem"}},
      {"game:counter-strike", {"match1.dem"}},
      {"game:fortress", {"Привет.dem"}},
      {"game:TF", {"Привет.dem"}},
      {"game:svencoop", {"old.dem"}},
      {"дмитрий", {"Привет.dem"}},
      {"ДМИТРИЙ", {"Привет.dem"}},
      {"привет", {"Привет.dem"}},
      {"山田", {"Привет.dem"}},
      {"ünal", {"match1.dem"}},
      {"ÜNAL", {"match1.dem"}},
      {"JÜRGEN", {"old.dem"}},
      {"  \tdod_  ", {"nuke_fun.dem"}},
      {"Map:ANZIO", {"nuke_fun.dem"}},
  };
  for (const Case& c : cases) {
    const DemoQuery query(c.query);
    std::vector<const char*> found;
    for (const Named& d : demos) {
      if (query.Matches(MakeSearchable(d.file, d.demo))) found.push_back(d.file);
    }
    EXPECT_EQ(std::vector<std::string>(found.begin(), found.end()),
              std::vector<std::string>(c.expected.begin(), c.expected.end()))
        << "query: " << c.query;
  }
}

TEST(DemoSearch, CaseFoldsLettersOfEveryCasedScript) {
  struct Case {
    const char* text;
    const char* folded;
  };
  const Case cases[] = {
      {"ABC xyz 09", "abc xyz 09"},
      {"ÀÉÎÕÜÝ Þ ×", "àéîõüý þ ×"},
      {"ŁĄŻŹŚĆŃ ŐŰ Ÿ", "łążźśćń őű ÿ"},
      {"ΑΒΓ ΣΟΦΙΑ Ά Ώ", "αβγ σοφια ά ώ"},
      {"ς", "σ"},
      {"ЁЖИК ЇЄ Ѣ Ӂ", "ёжик їє ѣ ӂ"},
      {"ԱԲԳ", "աբգ"},
      {"ẠẶỄ", "ạặễ"},
      {"ＡＢＣ", "ａｂｃ"},
      {"山田 한국 😀", "山田 한국 😀"},
      {"İ", "İ"},
      {"\xff\xc3", "\xff\xc3"},
  };
  for (const Case& c : cases) EXPECT_EQ(FoldCase(c.text), c.folded) << c.text;
}

}  // namespace
