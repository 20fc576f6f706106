// SPDX-FileCopyrightText: 2026 Seed 165ac04d
// SPDX-License-Identifier: MIT
// Runs a built program as a child process and collects what it did.
#pragma once

#include <chrono>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace test {

// What one of the program's standard streams is connected to.
struct Stream {
  enum Kind {
    pipe,        // the test: stdin carries Run::input, stdout fills Result::out
    closed,      // no descriptor at all
    file,        // `path`, opened for reading as stdin and for writing as stdout
    broken_pipe, // stdout only: a pipe whose reading end is already closed
    nonblocking, // stdin only: a non-blocking pipe that holds Run::input as the program
                 // starts and stays open, so a read past it fails instead of waiting
    terminal,    // stdin only: a terminal, at which Run::input is typed; it stays open
  };
  Kind kind = pipe;
  std::string path{};
};

struct Run {
  std::vector<std::string> args{};
  // Changes to the test's environment: NAME=value sets a variable, NAME alone unsets it.
  std::vector<std::string> env{};
  std::string input{};
  // When set, stdin is written only after stdout has received this text.
  std::string input_after_output{};
  // When false, stdin stays open after the input, so the program never sees its end.
  bool close_stdin = true;
  Stream in{};
  Stream out{};
  // Killed, and taken to hang, when not finished by then. The programs answer in
  // milliseconds; a tool such as lintian may take a minute on a busy machine.
  std::chrono::seconds hang_limit{30};
};

struct Result {
  std::string out{};
  std::string err{};
  int exit_code = -1; // -1 unless the program exited by itself
  int signal = 0;     // the signal that ended it, if one did
  bool hung = false;  // killed because it did not finish in time
};

// How the run ended and what it wrote, for the message of a failed test.
void PrintTo(const Result &result, std::ostream *os);

// A file of the test's own for a program to read or write, removed with the object.
class TemporaryFile {
public:
  explicit TemporaryFile(std::string_view contents = "");
  TemporaryFile(const TemporaryFile &) = delete;
  TemporaryFile &operator=(const TemporaryFile &) = delete;
  ~TemporaryFile();
  const std::string &path() const { return path_; }
  std::string contents() const;

private:
  std::string path_;
};

// `command` is the program, optionally behind a launcher: {"wine", "prog.exe"}.
Result run(const std::vector<std::string> &command, const Run &how = {});

// `command` run once with each of `inputs` on stdin, the runs spread over the cores this
// process may use, as a test of many independent runs does; their results in order.
std::vector<Result> run_each(const std::vector<std::string> &command,
                             const std::vector<std::string> &inputs);

} // namespace test
