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
#include <regex>
#include <set>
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

// In CI a test may skip only for what the build is; a skip for anything else fails it, however
// it is written, with CI set to any value CMake takes for true, as the presets read it.
TEST(Skips, FailInCiButForTheBuild) {
  const struct {
    const char *test;
    bool skips_in_ci;
  } tests[] = {{"SkipsForAMissingTool", false},
               {"SkipsWithoutATool", false},
               {"SkipsPlainly", false},
               {"SkipsForTheBuild", true}};
  const struct {
    const char *ci; // nullptr for none
    bool in_ci;
  } settings[] = {{nullptr, false}, {"", false}, {"false", false}, {"0", false},
                  {"true", true},   {"1", true}, {"ON", true},     {"yes", true}};
  for (const auto &t : tests)
    for (const auto &setting : settings) {
      SCOPED_TRACE(std::string(t.test) + " with CI=" + (setting.ci ? setting.ci : "(unset)"));
      test::Run how;
      how.env = {setting.ci ? std::string("CI=") + setting.ci : std::string("CI")};
      const test::Result result =
          test::run({SKIP_PROBE, std::string("--gtest_filter=Probe.") + t.test}, how);
      const bool skipped = result.out.find("[  SKIPPED ] Probe.") != std::string::npos;
      if (setting.in_ci && !t.skips_in_ci) {
        EXPECT_EQ(result.exit_code, 1) << result.out;
        EXPECT_FALSE(skipped) << result.out;
      } else {
        EXPECT_EQ(result.exit_code, 0) << result.out;
        EXPECT_TRUE(skipped) << result.out;
      }
    }
}

// A skip for what this machine lacks must be one that fails in CI: skip_if, whose skips CI
// allows, may not test a program or file found here, which is skip_without's to test.
TEST(Skips, ForWhatTheMachineHasAreSkipWithouts) {
  const fs::path tests = fs::path(SOURCE_DIR) / "tests";
  std::string code;
  for (const auto &entry : fs::recursive_directory_iterator(tests))
    if (entry.path().extension() == ".cmake" || entry.path().filename() == "CMakeLists.txt")
      code += test::bytes_of(entry.path()) + "\n";
  std::set<std::string> found_here = {"EXISTS"};
  const std::regex finds(R"(\b(?:find_(?:program|file|path|library)|file)\((?:GLOB )?(\w+))");
  for (std::sregex_iterator at(code.begin(), code.end(), finds), end; at != end; ++at)
    found_here.insert((*at)[1]);
  EXPECT_TRUE(found_here.contains("LINTIAN")) << "no find_program read";

  int skip_ifs = 0;
  for (std::size_t at = code.find("skip_if("); at != std::string::npos;
       at = code.find("skip_if(", at + 1)) {
    // The call, to its closing parenthesis, with its quoted texts left out.
    std::string call;
    int depth = 0;
    bool quoted = false;
    for (std::size_t i = at + 7; i < code.size(); ++i) {
      const char c = code[i];
      if (c == '"' && code[i - 1] != '\\')
        quoted = !quoted;
      else if (!quoted && c == '(')
        ++depth;
      else if (!quoted && c == ')' && --depth == 0)
        break;
      else if (!quoted)
        call += c;
    }
    ++skip_ifs;
    const std::regex word(R"(\b[A-Za-z_]\w*\b)");
    std::sregex_iterator it(call.begin(), call.end(), word), end;
    const std::string fact = it == end ? "" : (*it++).str();
    for (; it != end; ++it)
      EXPECT_FALSE(found_here.contains(it->str()))
          << "skip_if(" << fact << ") tests " << it->str() << ", found on this machine";
  }
  EXPECT_GT(skip_ifs, 0);
}

// The reproducibility check compares the packages of the trees it is given too: with none,
// it refuses to run, before packing anything.
TEST(Reproducible, RefusesToRunWithoutATree) {
  const test::Result result = test::run({(ci / "reproducible").string()}, {});
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_EQ(result.err, "usage: " + (ci / "reproducible").string() + " TREE...\n");
}

} // namespace
