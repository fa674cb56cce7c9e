// Where the real demos lie: $REELTENDER_CORPUS (scripts/test sets it), else
// the corpus beside the project. Only a suite whose name holds "RealData"
// may read it, so that every other test passes on a clone alone: one that
// reaches for it fails in every run, whether the corpus is there or not.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace corpus {

inline std::string HostFolder() {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  if (test == nullptr || std::string(test->test_suite_name()).find("RealData") == std::string::npos) {
    ADD_FAILURE() << "only a RealData suite reads the corpus; make this test's demos in the test";
    return "/nonexistent-corpus";
  }
  if (const char* env = std::getenv("REELTENDER_CORPUS"); env != nullptr && *env != '\0') return env;
  return REELTENDER_CORPUS_DIR;
}

}  // namespace corpus

// Skips the test, with the reason, when the corpus is not there.
#define SKIP_WITHOUT_CORPUS_AT(folder)                                                          \
  if (!std::filesystem::exists(std::filesystem::path(folder) / "MANIFEST.md")) {                \
    GTEST_SKIP() << "corpus not found at " << (folder)                                          \
                 << " (set REELTENDER_CORPUS to a copy of it); real-data test skipped";         \
  }
