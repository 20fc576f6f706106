// SPDX-FileCopyrightText: 2026 Seed 165ac04d
// SPDX-License-Identifier: MIT
// A file's bytes, and a text's lines, as the tests read the tree, the build and what the
// programs wrote; and a folder to write in.
#pragma once

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <stdlib.h>
#include <string>
#include <vector>

namespace test {

// Empty for a file that cannot be read.
inline std::string bytes_of(const std::filesystem::path &file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Without their line ends.
inline std::vector<std::string> lines_of(const std::string &text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

// A folder of the test's own in the system's temporary folder, removed with it; empty where
// none could be made.
struct TemporaryFolder {
  std::string path;
  explicit TemporaryFolder(const std::string &name) : path(testing::TempDir() + name + "-XXXXXX") {
    if (!mkdtemp(path.data()))
      path.clear();
  }
  TemporaryFolder(const TemporaryFolder &) = delete;
  TemporaryFolder &operator=(const TemporaryFolder &) = delete;
  ~TemporaryFolder() {
    if (!path.empty())
      std::filesystem::remove_all(path);
  }
};

} // namespace test
