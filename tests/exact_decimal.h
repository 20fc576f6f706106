// SPDX-FileCopyrightText: 2027 Seed 165ac04d
// SPDX-License-Identifier: MIT
// Exact decimal arithmetic for the tests, which know what a number they make must be read as
// without asking the programs, or any C library, how to convert it.
#pragma once

#include <cstdint>
#include <string>

namespace test {

// `digits`, a whole number in decimal, times `factor` (at most 10) to the `power`.
inline std::string times(std::string digits, unsigned factor, long long power) {
  while (power > 0) {
    // As many factors at once as stay below 2^32, so that no carry overflows.
    std::uint64_t by = 1;
    for (; power > 0 && by * factor < (std::uint64_t{1} << 32); --power)
      by *= factor;
    std::uint64_t carry = 0;
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
      carry += static_cast<std::uint64_t>(*digit - '0') * by;
      *digit = static_cast<char>('0' + carry % 10);
      carry /= 10;
    }
    for (; carry != 0; carry /= 10)
      digits.insert(digits.begin(), static_cast<char>('0' + carry % 10));
  }
  return digits;
}

// A number as a whole number of decimal digits times ten to `exponent`.
struct Decimal {
  std::string digits;
  long long exponent = 0;

  std::string text() const { return digits + "e" + std::to_string(exponent); }

  // The same number with `count` more digits, zeros.
  Decimal padded(std::size_t count) const {
    return {digits + std::string(count, '0'), exponent - static_cast<long long>(count)};
  }

  // One more, or one less (`by` 1 or -1), in the digit at `place`, counted from the first,
  // padded with zeros to reach it.
  Decimal moved(std::size_t place, int by) const {
    Decimal result = padded(place > digits.size() ? place - digits.size() : 0);
    for (std::size_t i = place; i-- > 0;) {
      char &digit = result.digits[i];
      if (by > 0 ? digit != '9' : digit != '0') {
        digit = static_cast<char>(digit + by);
        break;
      }
      digit = by > 0 ? '0' : '9';
    }
    return result;
  }
};

// n times two to `power`, exactly.
inline Decimal exactly(std::uint64_t n, long long power) {
  if (power >= 0)
    return {times(std::to_string(n), 2, power), 0};
  return {times(std::to_string(n), 5, -power), power};
}

} // namespace test
