// SPDX-License-Identifier: MIT
// The programs under test: what starts them, and how their platform writes text.
// By default they are the ones built here; a build can point the tests at others,
// such as Windows builds run under wine.
#pragma once

#include "run_program.h"

#include <string_view>

namespace test {

// The command that runs `program`, behind the configured launcher if there is one.
std::vector<std::string> command_for(const std::string &program);

// True when the programs under test are started by a launcher, such as wine.
bool behind_launcher();

// True when the programs under test are Windows programs.
bool windows_programs();

// `text` as the programs under test write it: with their line end for each "\n".
std::string as_written(std::string_view text);

// Both programs promise the same when their output cannot be written: one line on
// stderr and exit status 1. A broken pipe ends them as it ends any Unix tool, with
// SIGPIPE; Windows has no such signal, so there it is one more write error.
void expect_write_errors_reported(const std::vector<std::string> &command,
                                  const std::string &input = "");

} // namespace test
