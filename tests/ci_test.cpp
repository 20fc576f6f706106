// SPDX-FileCopyrightText: 2026 Seed 165ac04d
// SPDX-License-Identifier: MIT
// CI's own scripts, tried on what they must refuse: a check weakened into passing everything
// fails here rather than passing unseen in CI.
#include "facts.h"
#include "files.h"
#include "programs_under_test.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path ci = fs::path(SOURCE_DIR) / ".ci";

// Writes `text` to `file`, making its folder; a program, where `program` says so.
void write(const fs::path &file, const std::string &text, bool program = false) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
  if (program)
    fs::permissions(file, fs::perms::owner_all);
}

// `command` run in `folder`.
std::vector<std::string> in_folder(const fs::path &folder, std::vector<std::string> command) {
  command.insert(command.begin(), {"/bin/sh", "-c", "cd \"$0\" && exec \"$@\"", folder});
  return command;
}

// A git work tree of a test's own, holding `files`, each added; committed when `commit` says so.
void git_tree(const fs::path &tree, const std::map<std::string, std::string> &files,
              bool commit = false) {
  for (const auto &[name, text] : files)
    write(tree / name, text, text.starts_with("#!"));
  const std::vector<std::vector<std::string>> steps = {{"git", "init", "-q"},
                                                       {"git", "add", "."},
                                                       {"git", "-c", "user.name=Test", "-c",
                                                        "user.email=test@example.org", "commit",
                                                        "-q", "-m", "A tree"}};
  for (std::size_t i = 0; i < (commit ? 3U : 2U); ++i) {
    const test::Result result = test::run(in_folder(tree, steps[i]));
    ASSERT_EQ(result.exit_code, 0) << result.err;
  }
}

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

// same-answers passes two programs that answer alike, and fails two that do not, a folder of
// no program, or one program given twice, which answers as itself whatever it does.
TEST(SameAnswers, FailsProgramsThatAnswerOtherwiseOrOneTwice) {
  const test::TemporaryFolder scratch("same-answers");
  ASSERT_FALSE(scratch.path.empty());
  const FakeBuild echoing(scratch.path, "echoing", "exec cat");
  const FakeBuild echoing_too(scratch.path, "echoing too", "# another program\nexec cat");
  const FakeBuild otherwise(scratch.path, "otherwise", "cat\necho more");
  const FakeBuild erring(scratch.path, "erring", "cat\necho more >&2");
  const FakeBuild failing(scratch.path, "failing", "cat\nexit 3");
  const FakeBuild copy(scratch.path, "copy", "exec cat");
  FakeBuild unbuilt(scratch.path, "unbuilt", "exec cat");
  FakeBuild unbuilt_too(scratch.path, "unbuilt too", "exec cat");
  fs::remove(unbuilt.dir / "largestofthree");
  fs::remove(unbuilt_too.dir / "largestofthree");
  const struct {
    const char *name;
    const FakeBuild &first, &second;
    bool passes;
  } cases[] = {
      {"alike", echoing, echoing_too, true},
      {"otherwise", echoing, otherwise, false},
      {"stderr otherwise", echoing, erring, false},
      {"exit status otherwise", echoing, failing, false},
      {"one twice", echoing, echoing, false},
      {"one and its copy", echoing, copy, false},
      {"one and none", echoing, unbuilt, false},
      {"none and one", unbuilt, echoing, false},
      {"none twice", unbuilt, unbuilt_too, false},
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

// A file's REUSE header, in the comments of its language.
std::string licensed(const std::string &comment) {
  return comment + " SPDX-FileCopyrightText: 2026 Test\n" + comment +
         " SPDX-License-Identifier: MIT\n";
}

// The checks of the tree pass a clean tree, naming every shell script in it by its first line
// and no other program; and each fails a tree with what it must refuse, naming the file: an
// unformatted C++ source, header and C source, a file of no licence, a shell script that
// shellcheck warns of.
TEST(CheckTree, RefusesWhatCiMustNotLand) {
  SKIP_FOR(SKIP_NO_TREE_CHECKS);
  const test::TemporaryFolder scratch("check-tree");
  ASSERT_FALSE(scratch.path.empty());
  std::map<std::string, std::string> clean = {
      {".clang-format", test::bytes_of(fs::path(SOURCE_DIR) / ".clang-format")},
      {"LICENSES/MIT.txt", test::bytes_of(fs::path(SOURCE_DIR) / "LICENSES" / "MIT.txt")},
      {"main.cpp", licensed("//") + "int main() { return 0; }\n"}};
  const std::vector<std::string> shells = {"/bin/sh",           "/bin/bash",       "/bin/dash",
                                           "/usr/bin/env bash", "/usr/bin/env sh", "/bin/bash -e"};
  const std::vector<std::string> others = {"/usr/bin/make -f", "/usr/bin/env python3",
                                           "/usr/bin/perl -w", "/bin/zsh"};
  std::set<std::string> scripts;
  for (std::size_t i = 0; i < shells.size(); ++i) {
    scripts.insert("shell " + std::to_string(i));
    clean["shell " + std::to_string(i)] = "#!" + shells[i] + "\n" + licensed("#") + "echo hi\n";
  }
  // What shellcheck would refuse, were it taken for a shell script.
  for (std::size_t i = 0; i < others.size(); ++i)
    clean["other " + std::to_string(i)] = "#!" + others[i] + "\n" + licensed("#") + "x = $(1\n";

  const fs::path tree = fs::path(scratch.path) / "clean";
  git_tree(tree, clean);
  const test::Result passed = test::run({(ci / "check-tree").string(), tree.string()});
  EXPECT_EQ(passed.exit_code, 0) << passed.out << passed.err;
  std::set<std::string> named;
  for (const std::string &line : test::lines_of(passed.out))
    if (line.starts_with("shell script: "))
      named.insert(line.substr(14));
  EXPECT_EQ(named, scripts);

  // The faults, each in a file of its own, and the check that must name it.
  const std::map<std::string, std::pair<std::string, std::string>> faults = {
      {"program.cpp", {"formatting", licensed("//") + "int  main( ) {return 0;}\n"}},
      {"header.h", {"formatting", licensed("//") + "int  f( ) ;\n"}},
      {"source.c", {"formatting", licensed("//") + "int  f( ) ;\n"}},
      {"notes.txt", {"licences", "no licence\n"}},
      {"bad.sh", {"shell scripts", "#!/bin/sh\n" + licensed("#") + "unused=1\n"}},
  };
  const fs::path faulty = fs::path(scratch.path) / "faulty";
  std::map<std::string, std::string> files = clean;
  for (const auto &[file, fault] : faults)
    files[file] = fault.second;
  git_tree(faulty, files);
  const test::Result failed = test::run({(ci / "check-tree").string(), faulty.string()});
  EXPECT_EQ(failed.exit_code, 1) << failed.out << failed.err;
  const std::string said = failed.out + failed.err;
  for (const auto &[file, fault] : faults) {
    EXPECT_NE(said.find("check-tree: " + fault.first + " failed"), std::string::npos)
        << fault.first << ":\n"
        << said;
    EXPECT_NE(said.find(file), std::string::npos) << file << " not named:\n" << said;
  }
}

// The quick start CI runs is the README's two commands, and a README of more or fewer
// commands fails.
TEST(QuickStart, IsTwoCommandsOrNone) {
  const test::TemporaryFolder scratch("quick-start");
  ASSERT_FALSE(scratch.path.empty());
  const test::Result readme =
      test::run({(ci / "quick-start").string(), (fs::path(SOURCE_DIR) / "README.md").string()});
  EXPECT_EQ(readme.exit_code, 0) << readme.err;
  EXPECT_EQ(test::lines_of(readme.out).size(), 2U) << readme.out;
  for (int commands : {0, 1, 2, 3}) {
    SCOPED_TRACE(commands);
    std::string text = "# A project\n\n## Quick start\n\n```sh\n# build\n";
    for (int i = 0; i < commands; ++i)
      text += "echo " + std::to_string(i) + "\n";
    text += "```\n\n## Next\n\n```sh\necho later\n```\n";
    const fs::path file = fs::path(scratch.path) / "README.md";
    write(file, text);
    const test::Result result = test::run({(ci / "quick-start").string(), file.string()});
    EXPECT_EQ(result.exit_code == 0, commands == 2) << result.out << result.err;
    if (commands == 2) {
      EXPECT_EQ(result.out, "echo 0\necho 1\n");
    }
  }
}

// CI's run of a preset's tests fails when they fail, or leave anything in their temporary
// folder.
TEST(Tests, FailWhatFailsOrLeavesAnything) {
  const test::TemporaryFolder scratch("tests");
  ASSERT_FALSE(scratch.path.empty());
  const struct {
    const char *name, *test;
    bool passes;
  } cases[] = {
      {"clean", R"(add_test(clean /bin/sh -c "echo > /dev/null"))", true},
      {"leaves", R"(add_test(leaves /bin/sh -c "touch \"$TMPDIR/left\""))", false},
      {"fails", "add_test(fails /bin/false)", false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = fs::path(scratch.path) / c.name;
    write(dir / "CTestTestfile.cmake", std::string(c.test) + "\n");
    const test::Result result = test::run({(ci / "tests").string(), "--test-dir", dir.string()});
    EXPECT_EQ(result.exit_code == 0, c.passes) << result.out << result.err;
  }
}

// Unless told otherwise, as CI runs it, same-answers tries 3000 inputs, as its usage says.
TEST(SameAnswers, TriesThreeThousandInputs) {
  const test::Result result = test::run({(ci / "same-answers").string()});
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_TRUE(result.err.ends_with(", of 3000 inputs unless told\n")) << result.err;
}

// The reproducibility check, run in a tree of its own whose cmake and cpack are stand-ins: the
// stand-in cpack packs into one artifact of one preset whether it was run as LEAK says, with
// the narrowest umask, in another time zone than UTC, with LC_ALL set, with a group-writable
// umask as in the trees given, or in another folder than the tree's. The check passes
// artifacts that are alike, and fails, naming it, one that shows any of those: the packages
// of every kind and the source archive, packed in the tree, in a copy of it packed otherwise,
// and in each tree it is given.
TEST(Reproducible, FailsAnArtifactThatShowsHowItWasPacked) {
  SKIP_FOR(SKIP_NO_GIT_TREES);
  const test::TemporaryFolder scratch("reproducible");
  ASSERT_FALSE(scratch.path.empty());
  const fs::path stand_ins = fs::path(scratch.path) / "stand-ins";
  write(stand_ins / "cmake", R"(#!/bin/sh
case $1 in
--list-presets=configure) printf 'Available configure presets:\n\n  "release" - Release\n' ;;
--list-presets=package) printf 'Available package presets:\n\n  "release"\n  "source" - Source\n' ;;
esac
)",
        true);
  write(stand_ins / "cpack", R"(#!/bin/bash
preset=$2
mkdir -p "build/$preset"
shown=no
case $LEAK in
umask-0077) [[ $(umask) == 0077 ]] && shown=yes ;;
umask-0002) [[ $(umask) == 0002 ]] && shown=yes ;;
time-zone) [[ ${TZ:-UTC0} != UTC0 ]] && shown=yes ;;
locale) [[ -n ${LC_ALL:-} ]] && shown=yes ;;
folder) [[ $PWD != "$TREE" ]] && shown=yes ;;
esac
for kind in deb rpm tar.gz zip cdx.json; do
  if [[ $preset == source && $kind != tar.gz && $kind != cdx.json ]]; then
    continue
  fi
  if [[ $preset.$kind == "$INTO" ]]; then
    echo "$shown" >"build/$preset/artifact.$kind"
  else
    echo same >"build/$preset/artifact.$kind"
  fi
done
)",
        true);
  const fs::path tree = fs::path(scratch.path) / "tree";
  git_tree(tree,
           {{".ci/reproducible", test::bytes_of(ci / "reproducible")},
            {".ci/presets", test::bytes_of(ci / "presets")},
            {".gitignore", "build/\n"}},
           true);
  const fs::path other = fs::path(scratch.path) / "other tree";
  const test::Result cloned = test::run({GIT, "clone", "-q", tree.string(), other.string()});
  ASSERT_EQ(cloned.exit_code, 0) << cloned.err;

  const struct {
    const char *leak, *into;
  } cases[] = {
      {"folder", ""},
      {"umask-0077", "release.rpm"},
      {"time-zone", "release.zip"},
      {"locale", "release.deb"},
      {"umask-0002", "release.rpm"},
      {"umask-0002", "release.cdx.json"},
      {"umask-0002", "source.tar.gz"},
      {"folder", "source.cdx.json"},
  };
  const char *path = std::getenv("PATH");
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.leak) + " into " + (*c.into ? c.into : "nothing"));
    const test::Result result =
        test::run({(tree / ".ci" / "reproducible").string(), other.string()},
                  {.env = {"PATH=" + stand_ins.string() + ":" + (path ? path : ""), "TZ", "LC_ALL",
                           "TREE=" + tree.string(), std::string("LEAK=") + c.leak,
                           std::string("INTO=") + c.into}});
    if (!*c.into) {
      EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
      continue;
    }
    EXPECT_NE(result.exit_code, 0) << result.out << result.err;
    const std::string artifact(c.into);
    const std::string named = "build/" + artifact.substr(0, artifact.find('.')) + "/artifact" +
                              artifact.substr(artifact.find('.'));
    EXPECT_TRUE(std::regex_search(result.out, std::regex("not reproducible: [^\n]*" + named)))
        << result.out;
  }
}

// The reproducibility check compares the packages of the trees it is given too: with none,
// it refuses to run, before packing anything.
TEST(Reproducible, RefusesToRunWithoutATree) {
  const test::Result result = test::run({(ci / "reproducible").string()}, {});
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_EQ(result.err, "usage: " + (ci / "reproducible").string() + " TREE...\n");
}

// The judges of Debian's build: lintian's output passes with no error, no warning but the
// first upload's and no override unneeded; and blhc fails a log whose compiles lack the flags.
TEST(DebianPackage, JudgesRefuseWhatTheyMust) {
  const test::TemporaryFolder scratch("debian-judges");
  ASSERT_FALSE(scratch.path.empty());
  const std::string name = "raisecompare-largestofthree";
  const struct {
    const char *judge;
    std::string given;
    bool passes;
  } cases[] = {
      {"lintian", "W: " + name + ": initial-upload-closes-no-bugs\nI: " + name + ": a-hint\n",
       true},
      {"lintian", "", true},
      {"lintian", "E: " + name + ": an-error\n", false},
      {"lintian", "W: " + name + ": a-warning\n", false},
      {"lintian", "W: " + name + ": initial-upload-closes-no-bugs\nE: " + name + ": another\n",
       false},
      {"lintian", "I: " + name + ": unused-override a-tag\n", false},
      {"lintian", "I: " + name + ": mismatched-override a-tag [usr/bin/x]\n", false},
      {"blhc", "dpkg-buildpackage: info: source package " + name + "\ng++ -c -o a.o a.cpp\n",
       false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.judge) + ": " + c.given);
    if (std::string(c.judge) == "blhc")
      SKIP_FOR(SKIP_NO_BLHC);
    const fs::path given = fs::path(scratch.path) / "given";
    write(given, c.given);
    const test::Result result =
        test::run({(ci / "debian-package").string(), "judge", c.judge, given.string()});
    EXPECT_EQ(result.exit_code == 0, c.passes) << result.out << result.err;
  }
}

} // namespace
