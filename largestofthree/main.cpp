// SPDX-License-Identifier: MIT
#include <cctype>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <limits>

double x, y, z;

int main() {
  std::cout << "Podaj liczby: " << std::endl;
  // Nobody will see the prompt or the answer, so don't wait for input.
  if (!std::cout) {
    std::cerr << "Blad: nie udalo sie zapisac wyniku.\n";
    return 1;
  }

  for (double *number : {&x, &y, &z}) {
    // Skipping the white space first tells input that ran out from a number that is malformed.
    const bool ran_out = (std::cin >> std::ws).eof();
    const bool read = !ran_out && std::cin >> *number;
    // A number ends at white space or at the end of the input: "3,5" is not 3. The character
    // after it is only looked at, so whatever follows the third number stays unread.
    const int next = read ? std::cin.peek() : EOF;
    const bool whole = read && (next == EOF || std::isspace(next));

    // The stream takes a failed read for the end of the input; the C stream under it knows.
    if (std::ferror(stdin)) {
      std::cerr << "Blad: nie udalo sie odczytac danych wejsciowych.\n";
      return 1;
    }
    if (ran_out) {
      std::cerr << "Blad: podano mniej niz trzy liczby.\n";
      return 1;
    }
    // The digits are collected before they are converted; only running out of memory for
    // them leaves the stream bad without a read error.
    if (std::cin.bad()) {
      std::cerr << "Blad: zabraklo pamieci.\n";
      return 1;
    }
    // A number out of range is stored as the largest finite double with its sign.
    if (!read && std::fabs(*number) == std::numeric_limits<double>::max()) {
      std::cerr << "Blad: liczba ma za duza wartosc bezwzgledna.\n";
      return 1;
    }
    if (!whole) {
      std::cerr << "Blad: oczekiwano liczby (ulamki zapisuj z kropka, np. 1.5).\n";
      return 1;
    }
  }

  // A tie goes to the later number, and with signed zeros that shows: "-1 0 -0" answers -0.
  // Keep the comparisons strict.
  if (x > y) {
    if (x > z)
      std::cout << "Liczba " << x << " jest najwieksza.";
    else
      // No full stop here, and no line end after any sentence: scripts match these bytes.
      std::cout << "Liczba " << z << " jest najwieksza";
  } else {
    if (y > z)
      std::cout << "Liczba " << y << " jest najwieksza.";
    else
      std::cout << "Liczba " << z << " jest najwieksza.";
  }

  if (!std::cout.flush()) {
    std::cerr << "Blad: nie udalo sie zapisac wyniku.\n";
    return 1;
  }
  return 0;
}
