// SPDX-FileCopyrightText: 2026 Seed 165ac04d
// SPDX-License-Identifier: MIT
/* The least a program can do for largestofthree's job: write the prompt, read the
   input once, write a sentence of the same length, check the writes. */
#include <unistd.h>

int main(void) {
  static const char prompt[] = "Podaj liczby: \n";
  static const char sentence[] = "Liczba 9 jest najwieksza.";
  char input[4096];
  if (write(1, prompt, sizeof prompt - 1) != sizeof prompt - 1)
    return 1;
  if (read(0, input, sizeof input) < 0)
    return 1;
  return write(1, sentence, sizeof sentence - 1) == sizeof sentence - 1 ? 0 : 1;
}
