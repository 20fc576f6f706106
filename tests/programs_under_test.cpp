// SPDX-License-Identifier: MIT
#include "programs_under_test.h"

#include <csignal>
#include <gtest/gtest.h>

namespace test {

std::vector<std::string> command_for(const std::string &program) {
  if (!behind_launcher())
    return {program};
  return {LAUNCHER, program};
}

bool behind_launcher() { return !std::string_view(LAUNCHER).empty(); }

bool windows_programs() { return WINDOWS_PROGRAMS; }

bool hardened() {
  const std::string_view type = BUILD_TYPE;
  return type == "Release" || type == "RelWithDebInfo" || type == "MinSizeRel";
}

bool linked_static() { return hardened() && !windows_programs() && STATIC_PIE && !SANITIZED; }

std::string as_written(std::string_view text) {
  std::string written;
  for (char c : text) {
    if (c == '\n' && windows_programs())
      written += '\r';
    written += c;
  }
  return written;
}

std::string tool(const std::vector<std::string> &command) {
  Result result = run(command, tool_run);
  EXPECT_EQ(result.exit_code, 0) << command[0] << (result.hung ? " hung: " : ": ") << result.err;
  return result.out;
}

std::string write_error() { return as_written("Blad: nie udalo sie zapisac wyniku.\n"); }

void expect_write_errors_reported(const std::vector<std::string> &command,
                                  const std::string &input) {
  const struct {
    const char *name;
    Run how;
  } failures[] = {
      {"disk full", {.input = input, .out = {Stream::file, "/dev/full"}}},
      {"stdout closed", {.input = input, .out = {Stream::closed}}},
      {"broken pipe", {.input = input, .out = {Stream::broken_pipe}}},
  };
  for (const auto &failure : failures) {
    SCOPED_TRACE(failure.name);
    Result result = run(command, failure.how);
    if (failure.how.out.kind == Stream::broken_pipe && !windows_programs()) {
      EXPECT_EQ(result.signal, SIGPIPE);
      EXPECT_EQ(result.err, "");
    } else {
      EXPECT_EQ(result.err, write_error());
      EXPECT_EQ(result.exit_code, 1);
    }
  }
}

} // namespace test
