// SPDX-FileCopyrightText: 2026 Seed 165ac04d
// SPDX-License-Identifier: MIT
/* The least a program can do for raisecompare's job: write its line, check the write. */
#include <unistd.h>

int main(void) {
  static const char line[] = "620 | 690 | Oruna\n";
  return write(1, line, sizeof line - 1) == sizeof line - 1 ? 0 : 1;
}
