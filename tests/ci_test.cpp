// SPDX-FileCopyrightText: 2026 Seed 165ac04d
// SPDX-License-Identifier: MIT
// CI's own scripts, tried on what they must refuse: a check weakened into passing everything
// fails here rather than passing unseen in CI.
#include "facts.h"
#include "files.h"
#include "programs_under_test.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path ci = fs::path(SOURCE_DIR) / ".ci";

// Every script of CI's runs in it: one that nothing calls checks nothing.
TEST(Ci, RunCallsEveryScript) {
  std::vector<std::string> calls;
  for (const std::string &line : test::lines_of(test::bytes_of(ci / "run")))
    if (line.find_first_not_of(' ') != line.find('#') && line.find(".ci/") != std::string::npos)
      calls.push_back(line);
  std::size_t scripts = 0;
  for (const auto &entry : fs::directory_iterator(ci)) {
    const std::string name = entry.path().filename();
    if (!entry.is_regular_file() || name == "run" || name.ends_with(".license"))
      continue;
    ++scripts;
    EXPECT_TRUE(std::any_of(
        calls.begin(), calls.end(),
        [&name](const std::string &line) { return line.find(".ci/" + name) != std::string::npos; }))
        << ".ci/run does not call .ci/" << name;
  }
  EXPECT_GT(scripts, 0U);
}

// A build folder of its own, holding a largestofthree that is a shell script.
struct FakeBuild {
  fs::path dir;
  FakeBuild(const fs::path &parent, const std::string &name, const std::string &script)
      : dir(parent / name) {
    fs::create_directories(dir);
    std::ofstream(dir / "largestofthree") << "#!/bin/sh\n" << script << "\n";
    fs::permissions(dir / "largestofthree", fs::perms::owner_all);
  }
};

// same-answers passes two programs that answer alike, and fails two that do not, or one
// program given twice, which answers as itself whatever it does.
TEST(SameAnswers, FailsProgramsThatAnswerOtherwiseOrOneTwice) {
  const test::TemporaryFolder scratch("same-answers");
  ASSERT_FALSE(scratch.path.empty());
  const FakeBuild echoing(scratch.path, "echoing", "exec cat");
  const FakeBuild echoing_too(scratch.path, "echoing too", "# another program\nexec cat");
  const FakeBuild otherwise(scratch.path, "otherwise", "cat\necho more");
  const FakeBuild copy(scratch.path, "copy", "exec cat");
  const struct {
    const char *name;
    const FakeBuild &first, &second;
    bool passes;
  } cases[] = {
      {"alike", echoing, echoing_too, true},
      {"otherwise", echoing, otherwise, false},
      {"one twice", echoing, echoing, false},
      {"one and its copy", echoing, copy, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const test::Result result = test::run(
        {(ci / "same-answers").string(), c.first.dir.string(), c.second.dir.string(), "20"}, {});
    EXPECT_EQ(result.exit_code == 0, c.passes) << result.out << result.err;
  }
}

// The reproducibility check compares the packages of the trees it is given too: with none,
// it refuses to run, before packing anything.
TEST(Reproducible, RefusesToRunWithoutATree) {
  const test::Result result = test::run({(ci / "reproducible").string()}, {});
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_EQ(result.err, "usage: " + (ci / "reproducible").string() + " TREE...\n");
}

} // namespace
