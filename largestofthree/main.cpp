// SPDX-FileCopyrightText: 2026 Seed 165ac04d
// SPDX-License-Identifier: MIT
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string_view>
#include <vector>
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
  // or a C library makes of it. One thread reads, so no byte needs the stream's lock.
  auto next = [&, ended = false]() mutable {
#ifdef _WIN32
    const int c = ended ? EOF : _getchar_nolock();
#else
    const int c = ended ? EOF : getchar_unlocked();
#endif
    ended = c == EOF || (as_bytes && c == '\x1a');
    return ended ? EOF : c;
  };
  // The C locale's white space, whatever the library's tables say.
  auto is_space = [](int c) { return c == ' ' || (c >= '\t' && c <= '\r'); };

  // The byte read but not yet taken: each number starts at it, and leaves in it the byte that
  // ended the number.
  int c = next();

  // Editors on Windows may start a file with a byte order mark. UTF-8's is no part of the
  // text, and is skipped. After UTF-16's or UTF-32's, every character comes with zero bytes
  // that no number holds: say what the input is, rather than that it holds no number. Of a
  // mark cut short, its first byte stays, which no number starts with: the first one fails.
  constexpr std::string_view utf8_mark = "\xEF\xBB\xBF";
  constexpr std::string_view marks[] = {utf8_mark, "\xFF\xFE", "\xFE\xFF", {"\0\0\xFE\xFF", 4}};
  for (const std::string_view mark : marks) {
    if (c != static_cast<unsigned char>(mark[0]))
      continue;
    std::size_t matched = 1;
    while (matched < mark.size() && next() == static_cast<unsigned char>(mark[matched]))
      ++matched;
    if (matched == mark.size() && mark != utf8_mark) {
      std::cerr << "Blad: dane wejsciowe sa w UTF-16 lub UTF-32; zapisz je jako zwykly tekst "
                   "(ASCII lub UTF-8).\n";
      return 1;
    }
    if (matched == mark.size())
      c = next();
    break;
  }

  for (double *number : {&x, &y, &z}) {
    // The number's value is the exact decimal it stands for, rounded to the nearest double, a
    // tie to the even one. C++ libraries read hex, inf, nan, overflow and underflow each their
    // own way, and C libraries round some numbers each their own way (MinGW-w64's strtod
    // rounds some ties between subnormals up), so it is worked out here, in integers alone:
    //   1. Read the number a byte at a time, never holding it whole: its sign, its first 768
    //      significant digits and whether any digit after them is not zero, and its exponent.
    //   2. Past the doubles' range its value is infinite or zero, whatever its digits.
    //   3. Its value as q times two to `binary`, q a whole number of 64 bits, and whether a
    //      fraction of q's last bit is left over (`inexact`):
    //      a. exactly, for a number below 10^19 of up to 19 digits, at most 27 of them after
    //         the point, as typed numbers are;
    //      b. for any other, an estimate from its first 19 digits, short by less than 2^-57.
    //   4. Round that to the double's 53 bits, or to fewer for a subnormal: its IEEE layout.
    //   5. Mend an estimate: compared exactly with the midpoint above its double, and with
    //      the one below for a tie, the number is that double, the next, or the even one of a
    //      midpoint's two.

    // 1. An optional sign, digits with an optional decimal point, and an optional exponent.
    while (is_space(c))
      c = next();
    // A failed read looks like the end of the input; the stream's error flag tells them apart.
    const bool ran_out = c == EOF && !std::ferror(stdin);
    // A midpoint between two doubles, where rounding turns, has at most 768 significant
    // digits: (2^54 - 1) times 2^-1075, just below twice the least normal double, has the
    // most. A number of more digits lies on the same side of every midpoint as its first 768
    // followed by a 1, which stands for the dropped digits when any of them is not zero.
    constexpr std::size_t significant = 768;
    std::array<std::uint8_t, significant + 1> digits;
    std::size_t read = 0;   // significant digits read, the first `significant` of them kept
    bool dropped = false;   // a digit that is not zero after the kept ones
    long long exponent = 0; // the value is 0.DIGITS times ten to this
    const bool negative = c == '-';
    if (c == '+' || c == '-')
      c = next();
    bool point = false, mantissa = false;
    std::size_t before_point = 0; // the significant digits read when the point was
    // Zeros before the first other digit are no significant digits; after the point, each
    // lowers the exponent.
    for (;; c = next()) {
      if (c == '0') {
        mantissa = true;
        if (point)
          --exponent;
      } else if (c == '.' && !point) {
        point = true;
      } else {
        break;
      }
    }
    for (;; c = next()) {
      if (c >= '0' && c <= '9') {
        if (read < significant)
          digits[read] = static_cast<std::uint8_t>(c - '0');
        else
          dropped = dropped || c != '0';
        ++read;
      } else if (c == '.' && !point) {
        point = true;
        before_point = read;
      } else {
        break;
      }
    }
    mantissa = mantissa || read > 0;
    // Digits before the point raise the exponent.
    exponent += static_cast<long long>(point ? before_point : read);
    std::size_t kept = std::min(read, significant);
    bool well_formed = mantissa;
    if (well_formed && (c == 'e' || c == 'E')) {
      c = next();
      const bool below_one = c == '-';
      if (c == '+' || c == '-')
        c = next();
      well_formed = c >= '0' && c <= '9';
      // Held at 10^17 and more: the digits before it, fewer than 10^17 in any input, cannot
      // bring that back within step 2's range, and nothing of it overflows.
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

    if (std::ferror(stdin)) {
      std::cerr << "Blad: nie udalo sie odczytac danych wejsciowych.\n";
      return 1;
    }
    if (ran_out) {
      std::cerr << "Blad: podano mniej niz trzy liczby.\n";
      return 1;
    }

    if (dropped)
      digits[kept++] = 1;
    // Trailing zeros of 0.DIGITS change nothing, and without them more numbers are step 3a's.
    while (kept > 0 && digits[kept - 1] == 0)
      --kept;
    const auto digit_count = static_cast<long long>(kept);

    constexpr std::uint64_t infinity = 0x7FF0'0000'0000'0000; // IEEE's layout of it
    std::uint64_t layout = 0;
    // 2. 0.DIGITS times ten to `exponent` is at least 10^(exponent - 1) and below 10^exponent:
    //    from 10^309 on it is above the largest double, 1.8e308; below 10^-324 it is below
    //    2^-1075 (2.5e-324), half the least subnormal, and rounds to zero.
    if (!well_formed || kept == 0 || exponent < -323) {
      layout = 0;
    } else if (exponent > 309) {
      layout = infinity;
    } else {
      // std::bit_width gives an int or the argument's type, as the library's C++20 has it.
      auto bit_width = [](std::uint64_t n) { return static_cast<int>(std::bit_width(n)); };
      // The value is DIGITS, a whole number, times ten to `power`, which is five to `power`
      // times two to `power`: the twos go straight to `binary`.
      const long long power = exponent - digit_count;
      std::uint64_t q = 0;
      long long binary = power;
      bool inexact = false;
      // 19 digits make less than 10^19, which is below 2^64.
      const std::size_t leading = std::min<std::size_t>(kept, 19);
      std::uint64_t w = 0;
      for (std::size_t i = 0; i < leading; ++i)
        w = w * 10 + digits[i];
      const bool estimated = kept > 19 || exponent > 19 || power < -27;

      if (!estimated) {
        // 3a. With no fraction the number is below 10^19, DIGITS times 5^power; with one, it
        //     is DIGITS over 5^-power, and 5^27 is the largest power of five below 2^63.
        std::uint64_t fives = 1;
        for (long long i = 0; i < (power < 0 ? -power : power); ++i)
          fives *= 5;
        if (power >= 0) {
          q = w * fives;
        } else {
          // From w's top bit at 2^63 down, each round of the long division brings down as many
          // bits as keep the remainder below 2^64, until q has the 54 that rounding needs: the
          // double's 53 and the one below them.
          const int top = std::countl_zero(w);
          std::uint64_t remainder = w << top;
          q = remainder / fives;
          remainder %= fives;
          binary -= top;
          while (bit_width(q) < 54) {
            const int bits = std::min(64 - bit_width(fives), 64 - bit_width(q));
            remainder <<= bits;
            q = q << bits | remainder / fives;
            remainder %= fives;
            binary -= bits;
          }
          inexact = remainder != 0;
        }
      } else {
        // 3b. w times five to the rest of the power, in 64-bit fixed point: 14 products at
        //     most, by 5^27 or by 2^126 / 5^27 rounded down as often as the power needs, then by
        //     an exact 5^left, each cut to its top 64 bits, by less than 2^-62 of it. w is short
        //     of all the digits by less than 10^-18 of them, so the estimate is short of the
        //     number by less than 2^-57 of it.
        auto high = [](std::uint64_t a, std::uint64_t b) { // a times b over 2^64, rounded down
          const std::uint64_t a1 = a >> 32, a0 = a & 0xFFFF'FFFF, b1 = b >> 32,
                              b0 = b & 0xFFFF'FFFF;
          const std::uint64_t middle =
              (a0 * b0 >> 32) + (a1 * b0 & 0xFFFF'FFFF) + (a0 * b1 & 0xFFFF'FFFF);
          return a1 * b1 + (a1 * b0 >> 32) + (a0 * b1 >> 32) + (middle >> 32);
        };
        constexpr std::uint64_t five_to_27 = 7'450'580'596'923'828'125;
        constexpr std::uint64_t fifth_to_27 = 0x9E74'D1B7'91E0'7E48; // 2^126 / 5^27
        // The number is at least w times 10^rest, and below w + 1 times it.
        const long long rest = exponent - static_cast<long long>(leading);
        q = w << std::countl_zero(w);
        binary = rest - std::countl_zero(w);
        for (long long left = rest; left != 0;) {
          std::uint64_t factor = five_to_27;
          long long factor_binary = 0; // the factor is `factor` times two to this
          if (left < 0) {
            factor = fifth_to_27;
            factor_binary = -126;
            left += 27;
          } else if (left >= 27) {
            left -= 27;
          } else {
            for (factor = 1; left > 0; --left)
              factor *= 5;
          }
          const int factor_top = std::countl_zero(factor);
          q = high(q, factor << factor_top);
          binary += 64 + factor_binary - factor_top;
          const int top = std::countl_zero(q);
          q <<= top;
          binary -= top;
        }
        inexact = true;
      }

      // 4. q's top bit to 2^63. An inexact q has at least 54 bits, so the zeros brought in stay
      //    below the bit under the double's last, and a tie is still told from a number above.
      const int top = std::countl_zero(q);
      q <<= top;
      binary -= top;
      // A double keeps 53 bits down from the top, none below 2^-1074, the least subnormal, and
      // its last is at most 2^971, the largest double's.
      const long long last = std::max(binary + 11, -1074LL);
      const long long cut = last - binary; // the bits of q below the double's last, 11 or more
      // Cut by more than 64 bits, q is below 2^(last - 1), half the least subnormal: zero.
      if (cut <= 64) {
        // Below half of the last bit rounds down, above it up, and a half to the even one.
        const std::uint64_t kept_bits = cut == 64 ? 0 : q >> cut;
        const std::uint64_t half = std::uint64_t{1} << (cut - 1);
        const std::uint64_t rest = q & (half * 2 - 1);
        const bool up = rest > half || (rest == half && (inexact || kept_bits % 2 == 1));
        // The exponent's field is above the mantissa's 52 bits, so a carry into 2^53 goes into
        // the exponent, and from the largest exponent into infinity's layout.
        layout = last > 971 ? infinity
                            : (static_cast<std::uint64_t>(last + 1074) << 52) + kept_bits + up;
      }

      if (estimated) {
        // 5. Every rounding of 3b is down, so the estimate is at most the number, and short of
        //    it by less than a sixteenth of the double's last bit: the number is at or above
        //    the midpoint below the estimate's double, and below the midpoint above the next.
        //    At a midpoint, the number is the one of its two doubles whose layout is even.
        //    Adjacent doubles have adjacent layouts, infinity's above the largest double's.
        // The sign of the number less the midpoint between the doubles laid out as `below`
        // and `below + 1`, compared a few decimal digits at a time, from the top.
        auto compare = [&digits, digit_count, exponent](std::uint64_t below) {
          // Whole numbers in 32-bit limbs, the least first, no zero limb on top: here at most
          // 34, for a midpoint's whole part, below 2^1024, or its fraction, of 1076 bits.
          using Whole = std::vector<std::uint32_t>;
          auto whole_of = [](std::uint64_t n) {
            Whole limbs;
            for (; n != 0; n >>= 32)
              limbs.push_back(static_cast<std::uint32_t>(n));
            return limbs;
          };
          auto shifted = [](const Whole &n, long long bits) { // n times 2^bits
            Whole result(static_cast<std::size_t>(bits / 32), 0);
            const auto rest = static_cast<unsigned>(bits % 32);
            std::uint32_t carry = 0;
            for (const std::uint32_t limb : n) {
              result.push_back(limb << rest | carry);
              carry = rest == 0 ? 0 : limb >> (32 - rest);
            }
            if (carry != 0)
              result.push_back(carry);
            return result;
          };
          // The number's `count` digits from weight 10^(lowest + count - 1) down to 10^lowest,
          // as one whole number: a digit of weight 10^w is digits[exponent - 1 - w].
          auto digits_from = [&](long long lowest, long long count) {
            const long long first = exponent - lowest - count;
            std::uint64_t chunk = 0;
            for (long long i = std::max(first, 0LL); i < std::min(first + count, digit_count); ++i)
              chunk = chunk * 10 + digits[static_cast<std::size_t>(i)];
            // The zeros past the number's last digit.
            for (long long i = std::max(digit_count, first); i < first + count; ++i)
              chunk *= 10;
            return chunk;
          };
          // The double is m times 2^e, with the exponent's field 0 for a subnormal, and the next
          // is m + 1 times 2^e, across a binade and into infinity too: the midpoint is n times
          // 2^s, with n = 2m + 1 and s = e - 1.
          const std::uint64_t field = below >> 52;
          const std::uint64_t n =
              2 * ((below & 0xF'FFFF'FFFF'FFFF) | (field == 0 ? 0 : std::uint64_t{1} << 52)) + 1;
          const long long s = std::max(static_cast<long long>(field), 1LL) - 1076;

          // Its whole part, in decimal, nine digits a limb, the least first.
          Whole whole_part = s >= 0 ? shifted(whole_of(n), s) : whole_of(s > -64 ? n >> -s : 0);
          Whole nines;
          while (!whole_part.empty()) {
            std::uint64_t remainder = 0;
            for (std::size_t i = whole_part.size(); i-- > 0;) {
              const std::uint64_t part = remainder << 32 | whole_part[i];
              whole_part[i] = static_cast<std::uint32_t>(part / 1'000'000'000);
              remainder = part % 1'000'000'000;
            }
            while (!whole_part.empty() && whole_part.back() == 0)
              whole_part.pop_back();
            nines.push_back(static_cast<std::uint32_t>(remainder));
          }
          const long long places =
              std::max(static_cast<long long>(nines.size()), exponent > 0 ? (exponent + 8) / 9 : 0);
          for (long long i = places; i-- > 0;) {
            const std::uint64_t ours =
                nines.size() > static_cast<std::size_t>(i) ? nines[static_cast<std::size_t>(i)] : 0;
            const std::uint64_t theirs = digits_from(9 * i, 9);
            if (theirs != ours)
              return theirs > ours ? 1 : -1;
          }

          // Its fraction, `fraction` over 2^bits, 13 digits at a time: times 10^13 is times 5^13
          // over 2^(bits - 13), whose whole part, the next 13 digits, is below 2^44.
          long long bits = s < 0 ? -s : 0;
          Whole fraction = s >= 0 ? Whole{} : whole_of(bits < 64 ? n & ((1ULL << bits) - 1) : n);
          long long lowest = 0; // the weight of the last digit compared
          while (!fraction.empty()) {
            if (bits < 13) {
              fraction = shifted(fraction, 13 - bits);
              bits = 13;
            }
            std::uint64_t carry = 0;
            for (std::uint32_t &limb : fraction) {
              carry += std::uint64_t{limb} * 1'220'703'125; // 5^13, below 2^31
              limb = static_cast<std::uint32_t>(carry);
              carry >>= 32;
            }
            if (carry != 0)
              fraction.push_back(static_cast<std::uint32_t>(carry));
            bits -= 13;
            lowest -= 13;
            // The whole part: bits from 2^bits up, in at most three limbs.
            const auto at = static_cast<std::size_t>(bits / 32);
            const auto rest = static_cast<unsigned>(bits % 32);
            auto limb = [&fraction](std::size_t i) -> std::uint64_t {
              return i < fraction.size() ? fraction[i] : 0;
            };
            const std::uint64_t ours = (limb(at + 1) << 32 | limb(at)) >> rest |
                                       (rest == 0 ? 0 : limb(at + 2) << (64 - rest));
            fraction.resize(std::min(fraction.size(), at + 1));
            if (at < fraction.size())
              fraction[at] &= (std::uint32_t{1} << rest) - 1;
            while (!fraction.empty() && fraction.back() == 0)
              fraction.pop_back();
            const std::uint64_t theirs = digits_from(lowest, 13);
            if (theirs != ours)
              return theirs > ours ? 1 : -1;
          }
          // The midpoint has ended: the number is above it if it has a digit further down.
          return exponent - digit_count < lowest ? 1 : 0;
        };

        const int over = layout == infinity ? -1 : compare(layout);
        if (over > 0)
          ++layout;
        else if (over == 0)
          layout += layout % 2;
        else if (layout % 2 == 1 && compare(layout - 1) == 0)
          --layout;
      }
    }
    const double magnitude = std::bit_cast<double>(layout);
    *number = negative ? -magnitude : magnitude;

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
  if (c != EOF)
    std::ungetc(c, stdin);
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
