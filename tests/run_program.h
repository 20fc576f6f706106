// Runs a built program as a child process and collects what it did.
#pragma once

#include <string>
#include <vector>

namespace test {

enum class Stdin {
  piped,       // a pipe that Run::input is written to
  nonblocking, // a non-blocking pipe that holds Run::input as the program starts, and stays open
  closed,      // descriptor 0 closed
  file         // Run::stdin_file opened for reading, e.g. a directory
};

enum class Stdout {
  captured,   // a pipe read into Result::out
  file,       // Run::stdout_file opened for writing, e.g. /dev/full
  closed,     // descriptor 1 closed
  broken_pipe // a pipe whose reading end is already closed
};

struct Run {
  std::vector<std::string> args{};
  std::string input{};
  // When set, stdin is written only after stdout has received this text.
  std::string input_after_output{};
  // When false, stdin stays open after the input, so the program never sees its end.
  bool close_stdin = true;
  Stdin stdin_mode = Stdin::piped;
  std::string stdin_file{};
  Stdout stdout_mode = Stdout::captured;
  std::string stdout_file{};
};

struct Result {
  std::string out{};
  std::string err{};
  int exit_code = -1; // -1 unless the program exited by itself
  int signal = 0;     // the signal that ended it, if one did
  bool hung = false;  // killed because it did not finish in time
};

// `command` is the program, optionally behind a launcher: {"wine", "prog.exe"}.
Result run(const std::vector<std::string> &command, const Run &how = {});

} // namespace test
