// SPDX-FileCopyrightText: 2026 Seed 165ac04d
// SPDX-License-Identifier: MIT
// The programs under test, by name and by the path the program of tests' facts give them.
#pragma once

#include "facts.h"

#include <ostream>

namespace test {

struct Program {
  const char *name;
  const char *path;
};

inline void PrintTo(const Program &program, std::ostream *os) { *os << program.name; }

inline const Program programs[] = {{"raisecompare", RAISECOMPARE},
                                   {"largestofthree", LARGESTOFTHREE}};

} // namespace test
