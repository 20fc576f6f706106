// SPDX-FileCopyrightText: 2026 Seed 165ac04d
// SPDX-License-Identifier: MIT
#include "run_program.h"
#include "files.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <poll.h>
#include <sched.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

extern char **environ;

namespace test {
namespace {

[[noreturn]] void fail(const char *what) {
  throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

void check(int rc, const char *what) {
  if (rc != 0) {
    errno = rc;
    fail(what);
  }
}

// With the test's own stdin closed, a new pipe could land on 0, 1 or 2 and be
// clobbered by the child's redirections.
int above_stdio(int fd) {
  if (fd > 2)
    return fd;
  int moved = fcntl(fd, F_DUPFD_CLOEXEC, 3);
  if (moved < 0)
    fail("fcntl");
  ::close(fd);
  return moved;
}

struct Pipe {
  int read = -1;
  int write = -1;

  Pipe() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
      fail("pipe2");
    read = above_stdio(fds[0]);
    write = above_stdio(fds[1]);
  }
  Pipe(const Pipe &) = delete;
  Pipe &operator=(const Pipe &) = delete;
  ~Pipe() {
    close_read();
    close_write();
  }
  void close_read() {
    if (read >= 0)
      ::close(read);
    read = -1;
  }
  void close_write() {
    if (write >= 0)
      ::close(write);
    write = -1;
  }
};

// Makes `in` a terminal: the test types at its master side, the program reads the other. It
// echoes nothing, its control characters send no signals, and a typed CR stays a CR: they
// reach the program as typed.
void make_terminal(Pipe &in) {
  in.close_read();
  in.close_write();
  in.write = above_stdio(posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC));
  if (grantpt(in.write) != 0 || unlockpt(in.write) != 0)
    fail("grantpt");
  in.read = above_stdio(::open(ptsname(in.write), O_RDWR | O_NOCTTY | O_CLOEXEC));
  termios settings;
  if (tcgetattr(in.read, &settings) != 0)
    fail("tcgetattr");
  settings.c_lflag &= ~static_cast<tcflag_t>(ECHO | ISIG);
  settings.c_iflag &= ~static_cast<tcflag_t>(ICRNL);
  if (tcsetattr(in.read, TCSANOW, &settings) != 0)
    fail("tcsetattr");
}

// Appends what is there to `into`; false once the writer has closed its end.
bool drain(int fd, std::string &into) {
  char buffer[65536];
  ssize_t n = ::read(fd, buffer, sizeof buffer);
  if (n < 0 && errno == EINTR)
    return true;
  if (n <= 0)
    return false;
  into.append(buffer, static_cast<size_t>(n));
  return true;
}

// Connects the child's standard streams as `how` asks: stdin and stdout to the pipes, a
// file or nothing, stderr always to its pipe.
void connect_streams(posix_spawn_file_actions_t &actions, const Run &how, Pipe &in, Pipe &out,
                     Pipe &err) {
  switch (how.in.kind) {
  case Stream::nonblocking:
    // Written now, so the program finds the input there and then nothing: a read that would wait.
    if (fcntl(in.read, F_SETFL, O_NONBLOCK) != 0)
      fail("fcntl");
    if (::write(in.write, how.input.data(), how.input.size()) !=
        static_cast<ssize_t>(how.input.size()))
      fail("write");
    [[fallthrough]];
  case Stream::pipe:
    check(posix_spawn_file_actions_adddup2(&actions, in.read, 0), "adddup2");
    break;
  case Stream::terminal:
    make_terminal(in);
    check(posix_spawn_file_actions_adddup2(&actions, in.read, 0), "adddup2");
    break;
  case Stream::closed:
    check(posix_spawn_file_actions_addclose(&actions, 0), "addclose");
    break;
  case Stream::file:
    check(posix_spawn_file_actions_addopen(&actions, 0, how.in.path.c_str(), O_RDONLY, 0),
          "addopen");
    break;
  case Stream::broken_pipe:
    throw std::logic_error("stdin cannot be a broken pipe");
  }
  switch (how.out.kind) {
  case Stream::pipe:
  case Stream::broken_pipe:
    check(posix_spawn_file_actions_adddup2(&actions, out.write, 1), "adddup2");
    break;
  case Stream::closed:
    check(posix_spawn_file_actions_addclose(&actions, 1), "addclose");
    break;
  case Stream::file:
    check(posix_spawn_file_actions_addopen(&actions, 1, how.out.path.c_str(), O_WRONLY, 0),
          "addopen");
    break;
  case Stream::nonblocking:
  case Stream::terminal:
    throw std::logic_error("stdout is no terminal or non-blocking pipe here");
  }
  check(posix_spawn_file_actions_adddup2(&actions, err.write, 2), "adddup2");
  if (how.out.kind == Stream::broken_pipe)
    out.close_read();
}

// The child gets the signal dispositions of an ordinary shell, whatever this process set:
// SIGPIPE kills it, and so does SIGXFSZ unless it sees to that itself.
void shell_signals(posix_spawnattr_t &attributes) {
  sigset_t defaults, none;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGXFSZ);
  sigemptyset(&none);
  check(posix_spawnattr_setsigdefault(&attributes, &defaults), "setsigdefault");
  check(posix_spawnattr_setsigmask(&attributes, &none), "setsigmask");
  check(posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK),
        "setflags");
}

// This process's environment with `how.env`'s changes: NAME=value sets, NAME unsets.
std::vector<std::string> child_environment(const Run &how) {
  auto name_of = [](std::string_view entry) { return entry.substr(0, entry.find('=')); };
  std::vector<std::string> environment;
  for (char **entry = environ; *entry; ++entry)
    if (std::none_of(how.env.begin(), how.env.end(),
                     [&](const std::string &change) { return name_of(change) == name_of(*entry); }))
      environment.emplace_back(*entry);
  std::copy_if(how.env.begin(), how.env.end(), std::back_inserter(environment),
               [](const std::string &change) { return change.find('=') != std::string::npos; });
  return environment;
}

// Feeds the child its input, as soon as its output holds `how.input_after_output`, and reads
// its stdout and stderr until it closes both, or kills it once `how.hang_limit` has passed.
void exchange(pid_t pid, const Run &how, Pipe &in, Pipe &out, Pipe &err, Result &result) {
  std::string_view pending;
  if (how.in.kind == Stream::pipe || how.in.kind == Stream::terminal)
    pending = how.input;
  // A terminal closed is one hung up, which is no end of input.
  const bool keep_stdin_open =
      !how.close_stdin || how.in.kind == Stream::nonblocking || how.in.kind == Stream::terminal;
  if (pending.empty() && !keep_stdin_open)
    in.close_write();

  const auto deadline = std::chrono::steady_clock::now() + how.hang_limit;
  while (out.read >= 0 || err.read >= 0) {
    bool may_write = in.write >= 0 && !pending.empty() &&
                     result.out.find(how.input_after_output) != std::string::npos;
    pollfd fds[] = {
        {out.read, POLLIN, 0}, {err.read, POLLIN, 0}, {may_write ? in.write : -1, POLLOUT, 0}};
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    int ready = poll(fds, 3, static_cast<int>(std::max<long long>(left.count(), 0)));
    if (ready < 0 && errno != EINTR)
      fail("poll");
    if (ready == 0) {
      kill(pid, SIGKILL);
      result.hung = true;
      return;
    }
    if (fds[0].revents && !drain(out.read, result.out))
      out.close_read();
    if (fds[1].revents && !drain(err.read, result.err))
      err.close_read();
    if (fds[2].revents) {
      ssize_t n = ::write(in.write, pending.data(), pending.size());
      if (n > 0)
        pending.remove_prefix(static_cast<size_t>(n));
      else if (errno != EAGAIN && errno != EINTR)
        pending = {}; // the program closed its stdin: it reads no more
      if (pending.empty() && !keep_stdin_open)
        in.close_write();
    }
  }
}

} // namespace

TemporaryFile::TemporaryFile(std::string_view contents)
    : path_(testing::TempDir() + "program-run-XXXXXX") {
  int fd = mkstemp(path_.data());
  if (fd < 0)
    fail("mkstemp");
  ssize_t written = ::write(fd, contents.data(), contents.size());
  ::close(fd);
  if (written != static_cast<ssize_t>(contents.size()))
    fail("write");
}

TemporaryFile::~TemporaryFile() { ::unlink(path_.c_str()); }

std::string TemporaryFile::contents() const { return test::bytes_of(path_); }

void PrintTo(const Result &result, std::ostream *os) {
  if (result.hung)
    *os << "hung";
  else if (result.signal)
    *os << "killed by signal " << result.signal;
  else
    *os << "exit status " << result.exit_code;
  *os << ", stdout " << testing::PrintToString(result.out) << ", stderr "
      << testing::PrintToString(result.err);
}

Result run(const std::vector<std::string> &command, const Run &how) {
  // A program that stops reading must not kill the test with SIGPIPE.
  std::signal(SIGPIPE, SIG_IGN);

  Pipe in, out, err;
  posix_spawn_file_actions_t actions;
  check(posix_spawn_file_actions_init(&actions), "posix_spawn_file_actions_init");
  connect_streams(actions, how, in, out, err);
  posix_spawnattr_t attributes;
  check(posix_spawnattr_init(&attributes), "posix_spawnattr_init");
  shell_signals(attributes);

  std::vector<std::string> words = command;
  words.insert(words.end(), how.args.begin(), how.args.end());
  std::vector<char *> argv;
  for (auto &word : words)
    argv.push_back(word.data());
  argv.push_back(nullptr);
  std::vector<std::string> environment = child_environment(how);
  std::vector<char *> envp;
  for (auto &entry : environment)
    envp.push_back(entry.data());
  envp.push_back(nullptr);

  pid_t pid;
  int spawned = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  check(spawned, argv[0]);

  in.close_read();
  out.close_write();
  err.close_write();
  if (fcntl(in.write, F_SETFL, O_NONBLOCK) != 0)
    fail("fcntl");
  Result result;
  exchange(pid, how, in, out, err, result);

  int status;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR)
      fail("waitpid");
  if (WIFEXITED(status))
    result.exit_code = WEXITSTATUS(status);
  else if (WIFSIGNALED(status) && !result.hung)
    result.signal = WTERMSIG(status);
  return result;
}

std::vector<Result> run_each(const std::vector<std::string> &command,
                             const std::vector<std::string> &inputs) {
  // The cores ctest gave this process, or fewer than the machine has under taskset.
  cpu_set_t cores;
  const unsigned usable = sched_getaffinity(0, sizeof cores, &cores) == 0
                              ? static_cast<unsigned>(CPU_COUNT(&cores))
                              : std::max(1u, std::thread::hardware_concurrency());
  std::vector<Result> results(inputs.size());
  std::atomic<std::size_t> next = 0;
  std::vector<std::jthread> workers(usable);
  for (auto &worker : workers)
    worker = std::jthread([&] {
      for (std::size_t i; (i = next++) < inputs.size();)
        results[i] = run(command, {.input = inputs[i]});
    });
  workers.clear(); // each joins as it goes
  return results;
}

} // namespace test
