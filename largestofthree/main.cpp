// SPDX-FileCopyrightText: 2026 Seed 165ac04d
// SPDX-License-Identifier: MIT
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string_view>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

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

  // On Windows a file or a pipe is read as bytes: text mode drops the CR of each line end and
  // then can't tell where reading stopped, so the rest of a file would be lost to its next
  // reader. A Ctrl+Z ends the input there all the same, as it does in text mode, in which a
  // console is still read: it is what ends typed input at a Ctrl+Z.
#ifdef _WIN32
  const bool as_bytes = !_isatty(_fileno(stdin)) && _setmode(_fileno(stdin), _O_BINARY) != -1;
#else
  const bool as_bytes = false;
#endif
  // Once the input has ended it stays ended, whatever a terminal gives after its end of file
  // or a C library makes of it.
  bool ended = false;
  auto next = [&] {
    const int c = ended ? EOF : std::getchar();
    ended = c == EOF || (as_bytes && c == '\x1a');
    return ended ? EOF : c;
  };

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
  const int first = next();
  bool marked = false; // a whole mark was read
  for (const Mark &mark : marks) {
    if (first != static_cast<unsigned char>(mark.bytes[0]))
      continue;
    std::size_t matched = 1;
    while (matched < mark.bytes.size() && next() == static_cast<unsigned char>(mark.bytes[matched]))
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
    int c = next();
    while (is_space(c))
      c = next();
    // A failed read looks like the end of the input; the stream's error flag tells them apart.
    const bool ran_out = c == EOF && !std::ferror(stdin);

    // The number is matched here, a byte at a time, and never held whole: an optional sign,
    // digits with an optional decimal point, and an optional exponent. C++ libraries read hex,
    // inf, nan, overflow and underflow each their own way, and C libraries round some numbers
    // each their own way (MinGW-w64's strtod rounds some ties between subnormals up), so the
    // value is worked out here. A double's correctly rounded value depends on no more than a
    // number's first 768 significant digits and on whether any digit after them is not zero;
    // a 1 stands for those. The kept digits go, as they are read, into the whole number they
    // make, held in 32-bit limbs, the least first: the largest number worked with, ten to the
    // 1099th times two to the 54th, fits in 4096 bits.
    constexpr std::size_t significant = 768;
    using Whole = std::array<std::uint32_t, 128>;
    auto times_plus = [](Whole &n, std::uint32_t factor, std::uint32_t addend) {
      std::uint64_t carry = addend;
      for (std::uint32_t &limb : n) {
        carry += std::uint64_t{limb} * factor;
        limb = static_cast<std::uint32_t>(carry);
        carry >>= 32;
      }
    };
    Whole num{};
    std::uint32_t chunk = 0, scale = 1; // the digits not yet in num, and ten to their count
    std::size_t kept = 0;
    bool dropped = false;   // a digit that is not zero after the kept ones
    long long exponent = 0; // the value is 0.DIGITS times ten to this
    const bool negative = c == '-';
    if (c == '+' || c == '-')
      c = next();
    bool point = false, mantissa = false;
    for (;; c = next()) {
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
      if (kept < significant) {
        ++kept;
        chunk = chunk * 10 + static_cast<std::uint32_t>(c - '0');
        scale *= 10;
        if (scale == 1'000'000'000) {
          times_plus(num, scale, chunk);
          chunk = 0;
          scale = 1;
        }
      } else {
        dropped = dropped || c != '0';
      }
      if (!point)
        ++exponent;
    }
    bool well_formed = mantissa;
    if (well_formed && (c == 'e' || c == 'E')) {
      c = next();
      const bool below_one = c == '-';
      if (c == '+' || c == '-')
        c = next();
      well_formed = c >= '0' && c <= '9';
      // Held saturated: no input holds enough digits before it to make up for more.
      long long written = 0;
      for (; c >= '0' && c <= '9'; c = next())
        if (written < 100'000'000'000'000'000)
          written = written * 10 + (c - '0');
      exponent += below_one ? -written : written;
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

    times_plus(num, scale, chunk);
    if (dropped) {
      times_plus(num, 10, 1);
      ++kept;
    }
    *number = negative ? -0.0 : 0.0;
    if (well_formed && kept > 0) {
      // The value is num times ten to `power`, which is num / den. It is rounded to the
      // nearest double, a tie to the even one.
      std::size_t used = 128; // the limbs in use: those above them are zero
      auto shift_left = [&used](Whole &n, long long bits) {
        const auto limbs = static_cast<std::size_t>(bits / 32);
        const auto rest = static_cast<unsigned>(bits % 32);
        for (std::size_t i = used; i-- > 0;) {
          const std::uint64_t high = i >= limbs ? n[i - limbs] : 0;
          const std::uint64_t low = i > limbs ? n[i - limbs - 1] : 0;
          n[i] = static_cast<std::uint32_t>(((high << 32 | low) << rest) >> 32);
        }
      };
      auto halve = [&used](Whole &n) {
        for (std::size_t i = 0; i < used; ++i)
          n[i] = n[i] >> 1 | (i + 1 < used ? n[i + 1] << 31 : 0);
      };
      auto less = [&used](const Whole &a, const Whole &b) {
        const auto unused = static_cast<std::ptrdiff_t>(a.size() - used);
        return std::lexicographical_compare(a.rbegin() + unused, a.rend(), b.rbegin() + unused,
                                            b.rend());
      };
      auto subtract = [&used](Whole &a, const Whole &b) {
        std::uint64_t borrow = 0;
        for (std::size_t i = 0; i < used; ++i) {
          const std::uint64_t difference = std::uint64_t{a[i]} - b[i] - borrow;
          a[i] = static_cast<std::uint32_t>(difference);
          borrow = difference >> 63;
        }
      };
      auto bits_of = [](const Whole &n) {
        for (std::size_t i = n.size(); i-- > 0;)
          if (n[i] != 0)
            return static_cast<long long>(32 * i) + std::bit_width(n[i]);
        return 0LL;
      };

      Whole den{1};
      // Past these bounds every value is infinite or rounds to zero, whatever its digits:
      // 0.1e310 is above the largest double, and 0.99e-330 far below half the least subnormal.
      long long power = std::clamp(exponent, -330LL, 310LL) - static_cast<long long>(kept);
      for (Whole &n = power < 0 ? den : num; power != 0;) {
        const long long step = std::min(std::abs(power), 9LL);
        std::uint32_t factor = 1;
        for (long long i = 0; i < step; ++i)
          factor *= 10;
        times_plus(n, factor, 0);
        power += power < 0 ? step : -step;
      }

      // The double is q times two to `binary`, with q below 2^53: at least 2^52, or at the
      // least exponent a subnormal's.
      long long binary = std::max(bits_of(num) - bits_of(den) - 53, -1074LL);
      shift_left(binary < 0 ? num : den, std::abs(binary));
      // From here on num is below den times 2^54, and den times that fits in these limbs.
      used = static_cast<std::size_t>(bits_of(den) / 32) + 3;
      Whole limit = den;
      shift_left(limit, 53);
      if (!less(num, limit)) {
        shift_left(den, 1);
        ++binary;
      }
      std::uint64_t q = 0;
      Whole part = den;
      shift_left(part, 52);
      for (std::uint64_t bit = 1ULL << 52; bit != 0; bit >>= 1, halve(part))
        if (!less(num, part)) {
          subtract(num, part);
          q |= bit;
        }
      // What is left of num, doubled, against den: above or below half, or a tie.
      shift_left(num, 1);
      if (less(den, num) || (num == den && q % 2 == 1))
        ++q;
      // IEEE's layout: a q of 2^53, rounded up, carries into the exponent, and from the
      // largest exponent into infinity's bits.
      const double magnitude =
          binary > 971
              ? HUGE_VAL
              : std::bit_cast<double>((static_cast<std::uint64_t>(binary + 1074) << 52) + q);
      *number = negative ? -magnitude : magnitude;
    }
    if (std::isinf(*number)) {
      std::cerr << "Blad: liczba ma za duza wartosc bezwzgledna.\n";
      return 1;
    }
    if (!whole) {
      std::cerr << "Blad: oczekiwano liczby (ulamki zapisuj z kropka, np. 1.5).\n";
      return 1;
    }
  }

  // What follows the third number is the next reader's, of a file as of a pipe. C libraries
  // read ahead, and not all hand back at exit what they did not use: Microsoft's keeps it.
  // Seeking to where reading stopped gives a file's rest back; on a pipe it fails harmlessly.
  std::fseek(stdin, 0, SEEK_CUR);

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
