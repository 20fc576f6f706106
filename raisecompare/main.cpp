// SPDX-FileCopyrightText: 2026 Seed 165ac04d
// SPDX-License-Identifier: MIT
#include <csignal>
#include <iostream>

float lidm = 500, oru = 600;

int main() {
#ifdef SIGXFSZ
  // Past a file-size limit a write fails like any other, and is reported like any other.
  std::signal(SIGXFSZ, SIG_IGN);
#endif

  // The raise is worked out in double and rounded to float once, on the store.
  lidm = static_cast<float>(lidm + lidm * 0.24);
  oru = static_cast<float>(oru + oru * 0.15);

  if (oru > lidm)
    std::cout << lidm << " | " << oru << " | Oruna\n";
  else
    std::cout << lidm << " | " << oru << " | Lidmer\n";

  // Printing the line is the whole job: a line that never arrived is a failure.
  if (!std::cout.flush()) {
    std::cerr << "Blad: nie udalo sie zapisac wyniku.\n";
    return 1;
  }
  return 0;
}
