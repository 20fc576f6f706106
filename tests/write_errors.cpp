/*
 * Checks that a program unable to write its stdout says so on stderr and exits with 1, or is ended
 * by SIGPIPE when the pipe has no reader.
 */
#include "run_program.h"

#include <csignal>
#include <gtest/gtest.h>

namespace test {

void expect_write_errors_reported(const std::vector<std::string> &command,
                                  const std::string &input) {
  const struct {
    const char *name;
    Run how;
  } failures[] = {
      {"disk full", {.input = input, .stdout_mode = Stdout::file, .stdout_file = "/dev/full"}},
      {"stdout closed", {.input = input, .stdout_mode = Stdout::closed}},
  };
  for (const auto &failure : failures) {
    SCOPED_TRACE(failure.name);
    Result result = run(command, failure.how);
    EXPECT_EQ(result.err, "Blad: nie udalo sie zapisac wyniku.\n");
    EXPECT_EQ(result.exit_code, 1);
  }

  // Separate from the table because the signal stops the program before it can print the message.
  Result result = run(command, {.input = input, .stdout_mode = Stdout::broken_pipe});
  EXPECT_EQ(result.signal, SIGPIPE);
  EXPECT_EQ(result.err, "");
}

} // namespace test
