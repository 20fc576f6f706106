// SPDX-FileCopyrightText: 2026 Seed 165ac04d
// SPDX-License-Identifier: MIT
#include "programs_under_test.h"

#include "facts.h"

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace test {

namespace {

// The words of the command the programs are started behind, if any.
std::vector<std::string> launcher() {
  std::vector<std::string> words;
  std::string_view rest = LAUNCHER;
  while (!rest.empty()) {
    // With no ';' left, find gives npos and min turns that into the rest's whole length, so the
    // last word needs no separator: "a;b" gives "a", then "b".
    std::size_t end = std::min(rest.find(';'), rest.size());
    words.emplace_back(rest.substr(0, end));
    // The step over the ';' is clamped, as remove_prefix past the end is undefined. A trailing ';'
    // therefore adds no empty word, though "a;;b" has one in the middle.
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  return words;
}

} // namespace

// The program goes last, so that the arguments run() appends from `how.args` reach it and not the
// launcher.
std::vector<std::string> command_for(const std::string &program) {
  std::vector<std::string> command = launcher();
  command.push_back(program);
  return command;
}

bool launched() { return !launcher().empty(); }

std::vector<std::string> under_limit(const std::string &limit,
                                     const std::vector<std::string> &command) {
  std::vector<std::string> limited = {PRLIMIT, limit};
  limited.insert(limited.end(), command.begin(), command.end());
  return limited;
}

bool windows_programs() { return WINDOWS_PROGRAMS; }

// CI is set to a value CMake takes for true, as the presets do when they make warnings
// errors: CI=true, CI=1 or CI=ON alike.
bool on_ci() {
  const char *ci = std::getenv("CI");
  std::string value = ci ? ci : "";
  std::transform(value.begin(), value.end(), value.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return value == "1" || value == "ON" || value == "YES" || value == "TRUE" || value == "Y";
}

bool hardened() { return OPTIMISED; }

bool linked_static() { return hardened() && !windows_programs() && STATIC_PIE && !SANITIZED; }

bool may_lack(const std::string &tool, const std::string &what) {
  return std::any_of(std::begin(toolchain_gaps), std::end(toolchain_gaps), [&](const auto &gap) {
    return gap.architecture == std::string(BUILT_DEBIAN_ARCHITECTURE) && gap.tool == tool &&
           gap.lacks == what;
  });
}

// A dynamic program is position-independent as Debian's compilers make it; a static one is
// static PIE unless its C library, as dpkg here lists its files, has no rcrt1.o.
bool linked_pie() {
  return !linked_static() || !may_lack("glibc", "static PIE") || C_LIBRARY_HAS_STATIC_PIE;
}

std::string as_written(std::string_view text) {
  std::string written;
  for (char c : text) {
    // On Windows "a\n" becomes "a\r\n"; a '\r' already in `text` is kept, so callers pass bare
    // "\n".
    if (c == '\n' && windows_programs())
      written += '\r';
    written += c;
  }
  return written;
}

// ByName turns each name into a test name, so they must stay unique and hold only letters, digits
// or underscores.
std::vector<Locale> locales() {
  return {
      {"LangPolish", {"LANG=pl_PL.UTF-8"}},
      {"LcAllPolish", {"LC_ALL=pl_PL.UTF-8"}},
      {"LcNumericGerman", {"LANG=C.UTF-8", "LC_NUMERIC=de_DE.UTF-8"}},
      {"InstalledNowhere", {"LC_ALL=xx_XX.UTF-8"}},
      {"CUtf8", {"LC_ALL=C.UTF-8"}},
      {"BuiltPolish", {"LC_ALL=pl_PL.UTF-8"}, true},
  };
}

void PrintTo(const Locale &locale, std::ostream *os) { *os << locale.name; }

namespace {

// A Polish locale built with localedef into a folder of this process's own, since each test
// runs in a process of its own, side by side, and removed as the process ends: the folder,
// or why there is none.
struct BuiltPolishLocale {
  std::string dir = testing::TempDir() + "locales-XXXXXX";
  bool made = false;
  // Must stay the last member: build() fills in `dir` and sets `made`, and members are initialised
  // in the order they are declared.
  std::string missing = build();

  // Goes by `made`, not `missing`: the folder exists, and must go, even when localedef failed in
  // it.
  ~BuiltPolishLocale() {
    if (made)
      std::filesystem::remove_all(dir);
  }

  std::string build() {
    if (*SKIP_NO_POLISH_DEFINITION)
      return SKIP_NO_POLISH_DEFINITION;
    // mkdtemp replaces the X's in place, so from here on `dir` is the real folder's path.
    made = mkdtemp(dir.data()) != nullptr;
    if (!made)
      return "no folder for the locale";
    Result defined = run({LOCALEDEF, "-i", "pl_PL", "-f", "UTF-8", dir + "/pl_PL.UTF-8"}, tool_run);
    if (defined.exit_code != 0)
      return "localedef cannot build pl_PL.UTF-8: " + defined.err;
    // The cases mean something only where the locale has a decimal comma.
    Result point =
        run({LOCALE, "-k", "decimal_point"}, {.env = {"LOCPATH=" + dir, "LC_ALL=pl_PL.UTF-8"}});
    // Compared whole, since a locale that does not load leaves the C locale's "." here, which
    // would let the tests pass without trying a comma.
    if (point.out != "decimal_point=\",\"\n")
      return "the built pl_PL.UTF-8 has no decimal comma: " + point.out + point.err;
    return "";
  }
};

} // namespace

std::vector<std::string> environment_for(const Locale &locale, std::string &missing) {
  // LC_ALL outranks the rest, and LANG is only the default of each part: every case clears
  // what it does not set.
  std::vector<std::string> env = {"LC_ALL", "LC_NUMERIC", "LC_CTYPE", "LANG", "LOCPATH"};
  if (locale.built_for_the_tests) {
    // Built on the first call that needs it and shared by later ones in this process; its
    // destructor runs at exit.
    static const BuiltPolishLocale built;
    missing = built.missing;
    env.push_back("LOCPATH=" + built.dir);
  }
  // These come after the bare names without harm: child_environment drops inherited entries by
  // name and copies only changes with a '=', so "LANG" followed by "LANG=pl_PL.UTF-8" sets it.
  env.insert(env.end(), locale.env.begin(), locale.env.end());
  return env;
}

void expect_run(const std::vector<std::string> &command, const Run &how, const Expected &expected) {
  Result result = run(command, how);
  EXPECT_FALSE(result.hung) << "killed, as it had not finished in time";
  EXPECT_EQ(result.out, expected.out) << "stdout";
  EXPECT_EQ(result.err, expected.err) << "stderr";
  EXPECT_EQ(result.exit_code, expected.exit_code) << "exit status";
  EXPECT_EQ(result.signal, expected.signal) << "the signal that ended it";
}

// A failure does not stop the caller, which still gets whatever stdout there was. The first word
// must be a path, as posix_spawn does not search PATH.
std::string tool(const std::vector<std::string> &command) {
  Result result = run(command, tool_run);
  EXPECT_EQ(result.exit_code, 0) << command[0] << (result.hung ? " hung: " : ": ") << result.err;
  return result.out;
}

std::string write_error() { return as_written(texts::write_error + "\n"); }

std::string prompt() { return as_written(texts::prompt + "\n"); }

std::string sentence(const std::string &number, Stop stop) {
  return texts::sentence_before + number + texts::sentence_after + (stop == full_stop ? "." : "");
}

void expect_write_errors_reported(const std::vector<std::string> &command,
                                  const std::string &input) {
  struct Failure {
    const char *name;
    std::vector<std::string> command;
    Run how;
  };
  // Has to exist before the run and outlive the loop: run() opens stdout's file without creating
  // it, and the destructor unlinks it.
  TemporaryFile out;
  std::vector<Failure> failures = {
      {"disk full", command, {.input = input, .out = {Stream::file, "/dev/full"}}},
      {"stdout closed", command, {.input = input, .out = {Stream::closed}}},
      {"broken pipe", command, {.input = input, .out = {Stream::broken_pipe}}},
  };
  // A limit of 0 makes the first byte written to a regular file fail. The child starts with
  // SIGXFSZ at its default, which kills, so exit status 1 also shows that the program deals with
  // that signal.
  if (!*SKIP_WINDOWS_FILE_SIZE)
    failures.push_back({"file size limit",
                        under_limit("--fsize=0", command),
                        {.input = input, .out = {Stream::file, out.path()}}});
  for (const Failure &failure : failures) {
    SCOPED_TRACE(failure.name);
    // SIGPIPE ends the program inside its write, before it can report anything, so both streams
    // are expected empty here.
    if (failure.how.out.kind == Stream::broken_pipe && !windows_programs())
      expect_run(failure.command, failure.how, {.exit_code = -1, .signal = SIGPIPE});
    else
      expect_run(failure.command, failure.how, {.err = write_error(), .exit_code = 1});
  }
}

} // namespace test
