// SPDX-FileCopyrightText: 2026 Seed 165ac04d
// SPDX-License-Identifier: MIT
// The programs under test: what starts them, and how their platform writes text.
// By default they are the ones built here; a build of the tests alone runs another
// build folder's, such as a Windows build's under wine.
#pragma once

#include "run_program.h"

#include <cctype>
#include <gtest/gtest.h>
#include <string_view>

namespace test {

// The command that runs `program`, behind the configured launcher if there is one.
std::vector<std::string> command_for(const std::string &program);
// Whether the programs start behind a launcher, an emulator or wine, being for another
// processor or system than this one.
bool launched();

// `command` started under prlimit's `limit`, such as "--fsize=0".
std::vector<std::string> under_limit(const std::string &limit,
                                     const std::vector<std::string> &command);

bool windows_programs();

// What the tested build promises, stated here whatever the build code decides: the
// optimised build types, which tests/tested_build.cmake names, harden the programs, and on Linux
// link them statically unless asked not to, as static PIE unless toolchain_gaps lets that go.
bool hardened();
bool linked_static();
bool linked_pie();

// What Debian 12's toolchains lack for an architecture (Debian's name for it), which the
// programs built for it go without, and nothing else: a compiler's flag, or "static PIE" where
// the C library has no start-up for it (rcrt1.o). Each is checked to be missing where it is
// let go, and BUILDING.md names the same.
struct ToolchainGap {
  const char *architecture, *tool, *lacks;
};
inline constexpr ToolchainGap toolchain_gaps[] = {
    {"arm64", "clang", "-fstack-clash-protection"},
    {"armhf", "clang", "-fstack-clash-protection"},
    {"armhf", "glibc", "static PIE"},
    {"ppc64el", "glibc", "static PIE"},
};
// The oldest processor each Linux architecture's Debian supports, as qemu's -cpu names its
// model, which a cross build's programs must run on; BUILDING.md names the same.
inline constexpr struct {
  const char *architecture, *qemu_model;
} oldest_processors[] = {
    {"arm64", "cortex-a53"},         // ARMv8.0
    {"armhf", "cortex-a8,neon=off"}, // ARMv7-A, VFPv3, no NEON or integer division
    {"i386", "pentium2"},            // i686, no SSE
    {"ppc64el", "power8"},
};

// Whether the build under test's architecture may go without `what`, built by `tool`.
bool may_lack(const std::string &tool, const std::string &what);

// `text` as the programs under test write it: with their line end for each "\n".
std::string as_written(std::string_view text);

// Whether the tests run in the project's CI (CI=true, or another true value), whose machine
// has every tool they use.
bool on_ci();

// Skips the test for `missing`, a tool or data it needs that this machine lacks; in CI that
// is a fault of the CI, so the test fails instead of passing unseen.
#define SKIP_WITHOUT(missing)                                                                      \
  do {                                                                                             \
    if (test::on_ci())                                                                             \
      GTEST_FAIL() << "CI's machine must have this: " << (missing);                                \
    GTEST_SKIP() << (missing);                                                                     \
  } while (false)

// Skips the test for the reason its fact SKIP_... holds, unless that is empty; where the
// reason is a missing tool (the fact SKIP_..._TOOL), as SKIP_WITHOUT does.
#define SKIP_FOR(fact)                                                                             \
  do {                                                                                             \
    if (*(fact)) {                                                                                 \
      if (fact##_TOOL)                                                                             \
        SKIP_WITHOUT(fact);                                                                        \
      GTEST_SKIP() << (fact);                                                                      \
    }                                                                                              \
  } while (false)

// An environment that names a locale for the programs, which must answer in every one as
// they do in the C locale: Polish and German ones, which write numbers with a decimal
// comma, whether installed or not, one installed nowhere, and one Polish locale built for
// the tests, so that there is one that certainly loads.
struct Locale {
  const char *name;
  std::vector<std::string> env;
  bool built_for_the_tests = false;
};
std::vector<Locale> locales();
void PrintTo(const Locale &locale, std::ostream *os);
// The changes to the environment that give `locale`, building it first if it is the one
// built for the tests; when that cannot be, `missing` says why.
std::vector<std::string> environment_for(const Locale &locale, std::string &missing);
// A test run once in each of locales(), with `env` giving it; skipped where it cannot be had.
class InEachLocale : public testing::TestWithParam<Locale> {
protected:
  void SetUp() override {
    std::string missing;
    env = environment_for(GetParam(), missing);
    if (!missing.empty())
      SKIP_WITHOUT(missing);
  }
  std::vector<std::string> env;
};

// Tools the tests run, lintian above all, are slow where many tests share a few cores.
inline const Run tool_run = {.hang_limit = std::chrono::minutes(10)};

// What a run of a program under test must give, compared whole: both streams and how it ended.
struct Expected {
  std::string out{};
  std::string err{};
  int exit_code = 0;
  int signal = 0; // the signal that must end it, with exit_code -1
};

// Runs `command` as `how` says and expects exactly `expected` of it, in time.
void expect_run(const std::vector<std::string> &command, const Run &how, const Expected &expected);

// Runs a tool a test needs, fails the test when the tool fails, and returns its stdout.
std::string tool(const std::vector<std::string> &command);

// The programs' texts, each stated here once for every test: the messages, each a line of
// its own on stderr; largestofthree's prompt and the two halves of its sentence around the
// number it names; raisecompare's line.
namespace texts {
inline const std::string too_few = "Blad: podano mniej niz trzy liczby.";
inline const std::string not_a_number =
    "Blad: oczekiwano liczby (ulamki zapisuj z kropka, np. 1.5).";
inline const std::string too_large = "Blad: liczba ma za duza wartosc bezwzgledna.";
inline const std::string unreadable = "Blad: nie udalo sie odczytac danych wejsciowych.";
inline const std::string wide_text =
    "Blad: dane wejsciowe sa w UTF-16 lub UTF-32; zapisz je jako zwykly tekst (ASCII lub UTF-8).";
inline const std::string write_error = "Blad: nie udalo sie zapisac wyniku.";
inline const std::string prompt = "Podaj liczby: ";
inline const std::string sentence_before = "Liczba ";
inline const std::string sentence_after = " jest najwieksza";
inline const std::string raisecompare_line = "620 | 690 | Oruna";
} // namespace texts

// The line both programs write to stderr when their output cannot be written, as written.
std::string write_error();

// largestofthree's prompt, as written, which comes first in everything it writes.
std::string prompt();

// largestofthree's sentence naming `number`, with its full stop or without.
enum Stop { full_stop, no_full_stop };
std::string sentence(const std::string &number, Stop stop = full_stop);

// Both programs promise the same when their output cannot be written: one line on
// stderr and exit status 1. A broken pipe ends them as it ends any Unix tool, with
// SIGPIPE; Windows has no such signal, so there it is one more write error.
void expect_write_errors_reported(const std::vector<std::string> &command,
                                  const std::string &input = "");

// rpm's name for the processor Debian calls `architecture`, by which an RPM is named.
inline std::string rpm_architecture(const std::string &architecture) {
  if (architecture == "amd64")
    return "x86_64";
  if (architecture == "arm64")
    return "aarch64";
  if (architecture == "i386")
    return "i686";
  if (architecture == "armhf")
    return "armv7hl";
  if (architecture == "ppc64el")
    return "ppc64le";
  ADD_FAILURE() << "no rpm name known for " << architecture;
  return architecture;
}

// Names each case of a parameterised test after its `name`, with a capital first letter as
// the suites have, so that `ctest -R Largestofthree` finds every test of that program.
struct ByName {
  template <class Case> std::string operator()(const testing::TestParamInfo<Case> &info) const {
    std::string name = info.param.name;
    if (!name.empty())
      name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
  }
};

} // namespace test
