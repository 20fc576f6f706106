// SPDX-FileCopyrightText: 2026 Seed 165ac04d
// SPDX-License-Identifier: MIT
#include <algorithm>
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <string_view>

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

  // Editors on Windows may start a file with a byte order mark. UTF-8's is no part of the
  // text, and is skipped. After UTF-16's or UTF-32's, every character comes with zero bytes
  // that no number holds: say what the input is, rather than that it holds no number. No
  // number starts with a mark's first byte, so a mark cut short is pushed back as that byte
  // alone, on which the first number then fails.
  struct Mark {
    std::string_view bytes;
    bool skipped;
  };
  constexpr Mark marks[] = {{"\xEF\xBB\xBF", true},
                            {"\xFF\xFE", false},
                            {"\xFE\xFF", false},
                            {{"\0\0\xFE\xFF", 4}, false}};
  const int first = std::getchar();
  bool marked = false; // a whole mark was read
  for (const Mark &mark : marks) {
    if (first != static_cast<unsigned char>(mark.bytes[0]))
      continue;
    std::size_t matched = 1;
    while (matched < mark.bytes.size() &&
           std::getchar() == static_cast<unsigned char>(mark.bytes[matched]))
      ++matched;
    marked = matched == mark.bytes.size();
    if (marked && !mark.skipped) {
      std::cerr << "Blad: dane wejsciowe sa w UTF-16 lub UTF-32; zapisz je jako zwykly tekst "
                   "(ASCII lub UTF-8).\n";
      return 1;
    }
    break;
  }
  if (!marked && first != EOF)
    std::ungetc(first, stdin);

  for (double *number : {&x, &y, &z}) {
    // The C locale's white space, whatever the library's tables say.
    auto is_space = [](int c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    int c = std::getchar();
    while (is_space(c))
      c = std::getchar();
    // A failed read looks like the end of the input; the stream's error flag tells them apart.
    const bool ran_out = c == EOF && !std::ferror(stdin);

    // The number is matched here, a byte at a time, and never held whole: an optional sign,
    // digits with an optional decimal point, and an optional exponent. C++ libraries read hex,
    // inf, nan, overflow and underflow each their own way, and C libraries round long digit
    // strings and large exponents each their own way, so only a short canonical text is
    // converted: the sign, "0.", the significant digits, "e" and the exponent. A double's
    // correctly rounded value depends on no more than its first 768 significant digits and on
    // whether any digit after them is not zero; a 1 stands for those.
    constexpr std::size_t significant = 768;
    char text[3 + significant + 1 + 5 + 1] = {c == '-' ? '-' : '+', '0', '.'};
    char *const digits = text + 3;
    std::size_t kept = 0;
    bool dropped = false;   // a digit that is not zero after the kept ones
    long long exponent = 0; // the value is 0.DIGITS times ten to this
    if (c == '+' || c == '-')
      c = std::getchar();
    bool point = false, mantissa = false;
    for (;; c = std::getchar()) {
      if (c == '.' && !point) {
        point = true;
        continue;
      }
      if (c < '0' || c > '9')
        break;
      mantissa = true;
      if (kept == 0 && c == '0') {
        // A leading zero is no significant digit; after the point, it lowers the exponent.
        if (point)
          --exponent;
        continue;
      }
      if (kept < significant)
        digits[kept++] = static_cast<char>(c);
      else
        dropped = dropped || c != '0';
      if (!point)
        ++exponent;
    }
    bool well_formed = mantissa;
    if (well_formed && (c == 'e' || c == 'E')) {
      c = std::getchar();
      const bool negative = c == '-';
      if (c == '+' || c == '-')
        c = std::getchar();
      well_formed = c >= '0' && c <= '9';
      // Held saturated: no input holds enough digits before it to make up for more.
      long long written = 0;
      for (; c >= '0' && c <= '9'; c = std::getchar())
        if (written < 100'000'000'000'000'000)
          written = written * 10 + (c - '0');
      exponent += negative ? -written : written;
    }
    // A number ends at white space or at the end of the input: "3,5" is not 3. Reading stops at
    // the first byte that rules the number out; the white space after a number stays unread,
    // and with it whatever follows the third.
    const bool whole = well_formed && (c == EOF || is_space(c));
    if (c != EOF)
      std::ungetc(c, stdin);

    if (std::ferror(stdin)) {
      std::cerr << "Blad: nie udalo sie odczytac danych wejsciowych.\n";
      return 1;
    }
    if (ran_out) {
      std::cerr << "Blad: podano mniej niz trzy liczby.\n";
      return 1;
    }

    if (dropped)
      digits[kept++] = '1';
    if (kept == 0)
      digits[kept++] = '0';
    char *end = digits + kept;
    *end++ = 'e';
    // Past these bounds every value is infinite or rounds to zero, whatever its digits: 0.1e310
    // is above the largest double, and 0.99e-330 far below half the least subnormal.
    end = std::to_chars(end, std::end(text) - 1, std::clamp(exponent, -330LL, 310LL)).ptr;
    *end = '\0';
    // strtod rounds correctly, giving zero or a subnormal for a number too small, and
    // infinity for one too large.
    *number = well_formed ? std::strtod(text, nullptr) : 0;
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
