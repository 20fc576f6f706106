// SPDX-FileCopyrightText: 2027 Seed 165ac04d
// SPDX-License-Identifier: MIT
/* largestofthree's job done with the C library's strtod, the yardstick of its reading: write
   the prompt, read the three numbers, write the sentence naming the largest. It reads its
   input whole first, as strtod needs each number's text whole, and checks nothing. */
#include <stdio.h>
#include <stdlib.h>

int main(void) {
  static char input[1 << 16];
  char *at = input;
  double x, y, z;
  fputs("Podaj liczby: \n", stdout);
  fflush(stdout);
  input[fread(input, 1, sizeof input - 1, stdin)] = '\0';
  x = strtod(at, &at);
  y = strtod(at, &at);
  z = strtod(at, &at);
  if (x > y) {
    if (x > z)
      printf("Liczba %g jest najwieksza.", x);
    else
      printf("Liczba %g jest najwieksza", z);
  } else if (y > z) {
    printf("Liczba %g jest najwieksza.", y);
  } else {
    printf("Liczba %g jest najwieksza.", z);
  }
  return fflush(stdout) == 0 ? 0 : 1;
}
