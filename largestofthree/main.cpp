// SPDX-License-Identifier: MIT
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

double x, y, z;

int main() {
#ifdef SIGXFSZ
  // Past a file-size limit a write fails like any other, and is reported like any other.
  std::signal(SIGXFSZ, SIG_IGN);
#endif

  std::cout << "Podaj liczby: " << std::endl;
  // Nobody will see the prompt or the answer, so don't wait for input.
  if (!std::cout) {
    std::cerr << "Blad: nie udalo sie zapisac wyniku.\n";
    return 1;
  }

  for (double *number : {&x, &y, &z}) {
    // Skipping the white space first tells input that ran out from a number that is malformed.
    const bool ran_out = (std::cin >> std::ws).eof();
    // A number ends at white space or at the end of the input: "3,5" is not 3. The white space
    // after it stays unread, and with it whatever follows the third number.
    std::string text;
    if (!ran_out)
      std::cin >> text;

    // The stream takes a failed read for the end of the input; the C stream under it knows.
    if (std::ferror(stdin)) {
      std::cerr << "Blad: nie udalo sie odczytac danych wejsciowych.\n";
      return 1;
    }
    if (ran_out) {
      std::cerr << "Blad: podano mniej niz trzy liczby.\n";
      return 1;
    }
    // Only running out of memory for the text leaves the stream bad without a read error.
    if (std::cin.bad()) {
      std::cerr << "Blad: zabraklo pamieci.\n";
      return 1;
    }

    // C++ libraries read hex, inf, nan, overflow and underflow each their own way, so the
    // number is matched here: an optional sign, digits with an optional decimal point, and an
    // optional exponent. Only what matches is converted.
    const char *const digits = "0123456789";
    const char *end = text.c_str();
    end += *end == '+' || *end == '-';
    std::size_t mantissa_digits = std::strspn(end, digits);
    end += mantissa_digits;
    if (*end == '.') {
      const std::size_t fraction_digits = std::strspn(end + 1, digits);
      mantissa_digits += fraction_digits;
      end += 1 + fraction_digits;
    }
    bool well_formed = mantissa_digits > 0;
    if (well_formed && (*end == 'e' || *end == 'E')) {
      ++end;
      end += *end == '+' || *end == '-';
      const std::size_t exponent_digits = std::strspn(end, digits);
      well_formed = exponent_digits > 0;
      end += exponent_digits;
    }
    const auto length = static_cast<std::size_t>(end - text.c_str());
    const bool whole = well_formed && length == text.size();
    text.resize(length);

    // strtod rounds correctly, giving zero or a subnormal for a number too small, and
    // infinity for one too large.
    *number = well_formed ? std::strtod(text.c_str(), nullptr) : 0;
    if (std::isinf(*number)) {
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
