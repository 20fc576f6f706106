/*
 * Adapts commands and expected texts to the platform the tested programs are built for, so that a
 * test can state its expectation once. Build-time macros supply the launcher, the exponent width
 * and the Windows switch. The write-error check relies on them too: its expected message passes
 * through on_target, and the switch decides how a broken pipe must end.
 */
#include "target.h"

#include <csignal>
#include <gtest/gtest.h>
#include <regex>

namespace test {
namespace {

constexpr bool windows = TEST_WINDOWS_PROGRAMS;
constexpr std::size_t exponent_digits = TEST_EXPONENT_DIGITS;

} // namespace

std::vector<std::string> command_for(const std::string &program) {
  std::string launcher = TEST_LAUNCHER;
  if (launcher.empty())
    return {program};
  return {launcher, program};
}

bool behind_launcher() { return !std::string_view(TEST_LAUNCHER).empty(); }

bool windows_programs() { return windows; }

std::string on_target(std::string_view text) {
  std::string padded;
  const std::regex exponent("e([+-])([0-9]+)");
  // `rest` is where the uncopied text starts; each match first copies the gap before it, so text
  // outside exponents keeps its form.
  auto rest = text.begin();
  for (std::regex_iterator<std::string_view::iterator> it(text.begin(), text.end(), exponent), end;
       it != end; ++it) {
    const auto &match = *it;
    padded.append(rest, match[0].first);
    std::string digits = match[2];
    // Only widens: with exponent_digits at 3, e+05 becomes e+005 and e-1234 stays as it is.
    if (digits.size() < exponent_digits)
      digits.insert(0, exponent_digits - digits.size(), '0');
    padded.append("e").append(match[1].first, match[1].second).append(digits);
    rest = match[0].second;
  }
  padded.append(rest, text.end());

  std::string written;
  for (char c : padded) {
    // Expects bare \n in `text`, since a \r already there would be doubled.
    if (c == '\n' && windows)
      written += '\r';
    written += c;
  }
  return written;
}

void expect_write_errors_reported(const std::vector<std::string> &command,
                                  const std::string &input) {
  const std::string reported = on_target("Blad: nie udalo sie zapisac wyniku.\n");
  const struct {
    const char *name;
    Run how;
  } failures[] = {
      {"disk full", {.input = input, .stdout_mode = Stdout::file, .stdout_file = "/dev/full"}},
      {"stdout closed", {.input = input, .stdout_mode = Stdout::closed}},
      {"broken pipe", {.input = input, .stdout_mode = Stdout::broken_pipe}},
  };
  for (const auto &failure : failures) {
    SCOPED_TRACE(failure.name);
    Result result = run(command, failure.how);
    // Here SIGPIPE must end the program during its write, before it can report anything; on
    // Windows the failed write must lead to the message and exit code 1.
    if (failure.how.stdout_mode == Stdout::broken_pipe && !windows) {
      EXPECT_EQ(result.signal, SIGPIPE);
      EXPECT_EQ(result.err, "");
    } else {
      EXPECT_EQ(result.err, reported);
      EXPECT_EQ(result.exit_code, 1);
    }
  }
}

} // namespace test
