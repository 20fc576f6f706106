// SPDX-FileCopyrightText: 2027 Seed 165ac04d
// SPDX-License-Identifier: MIT
// Every number sampled is read as the double nearest to it, a tie as the even one. The test
// knows each double by making the number from it, in exact decimal arithmetic of its own, or
// by this machine's strtod, which glibc rounds exactly; the two agree on every number made.
#include "exact_decimal.h"
#include "facts.h"
#include "programs_under_test.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <random>

namespace {

const std::vector<std::string> largestofthree = test::command_for(LARGESTOFTHREE);

using test::Decimal;
using test::exactly;

// A number sampled from a family, and the double it must be read as: infinite when too large.
// The test makes most from their doubles; the edges' and the others' are the C library's.
struct Sample {
  const char *family;
  std::string text;
  double value;
};

// The doubles m times 2^e, where a double's 53 bits, or a subnormal's fewer, are m.
double made(std::uint64_t m, long long e) { return std::ldexp(static_cast<double>(m), int(e)); }

std::vector<Sample> samples(std::size_t each) {
  std::vector<Sample> made_here;
  std::mt19937_64 random(20270103);
  auto between = [&](long long low, long long high) {
    return low + static_cast<long long>(random() % static_cast<std::uint64_t>(high - low + 1));
  };
  const long long top = 1LL << 53, half_top = 1LL << 52;

  // A midpoint between adjacent doubles m and m + 1 times 2^e, where rounding turns; m + 1
  // may be 2^53, the first double of the next binade, or past the largest double, infinity.
  struct Midpoint {
    std::uint64_t m;
    long long e;
  };
  auto midpoint = [&]() -> Midpoint {
    switch (random() % 8) {
    case 0: // between subnormals, or zero and the least
      return {static_cast<std::uint64_t>(between(0, half_top - 1)), -1074};
    case 1: // at the top of a binade, below a power of two
      return {static_cast<std::uint64_t>(top - 1), between(-1074, 971)};
    case 2: // at its foot, above a power of two
      return {static_cast<std::uint64_t>(half_top), between(-1074, 971)};
    case 3: // beside the largest double, below it or above it, where infinity begins
      return {static_cast<std::uint64_t>(top - between(1, 2)), 971};
    case 4: // where the most digits are, just above the least normal double
      return {static_cast<std::uint64_t>(between(half_top, top - 1)), between(-1074, -1070)};
    case 5: // of 19 digits or fewer, as typed
      return {static_cast<std::uint64_t>(between(half_top, top - 1)), between(-2, 11)};
    default:
      return {static_cast<std::uint64_t>(between(half_top, top - 1)), between(-1074, 971)};
    }
  };
  // A midpoint's own decimal, and the even one of its doubles, which it rounds to.
  auto tie = [&](const Midpoint &at) { return exactly(2 * at.m + 1, at.e - 1); };
  auto even = [](const Midpoint &at) { return made(at.m + at.m % 2, at.e); };

  for (std::size_t i = 0; i < each; ++i) {
    // Exactly at a midpoint, sometimes with zeros after its digits, up to 800.
    Midpoint at = midpoint();
    Decimal exact = tie(at);
    if (random() % 3 == 0)
      exact = exact.padded(static_cast<std::size_t>(between(0, 40)));
    made_here.push_back({"ties", exact.text(), even(at)});

    // One unit either side of a midpoint in the 760th to 800th significant digit: as many
    // digits as the longest midpoints have and more, the tail zero until the last or not.
    at = midpoint();
    const int by = random() % 2 == 0 ? 1 : -1;
    made_here.push_back({"next to ties",
                         tie(at).moved(static_cast<std::size_t>(between(760, 800)), by).text(),
                         made(at.m + (by > 0), at.e)});

    // A double's own value, written out exactly.
    const std::uint64_t m = static_cast<std::uint64_t>(between(1, top - 1));
    const long long e = m < static_cast<std::uint64_t>(half_top) ? -1074 : between(-1074, 971);
    made_here.push_back({"doubles", exactly(m, e).text(), made(m, e)});

    // At the edges of the range: between the largest double and 10^310, above which every
    // number is too large, and around 10^-324, below which every number rounds to zero; and
    // exponents of any length, with leading zeros or past what 64 bits hold.
    const std::string digits = std::to_string(random() % 100'000'000'000'000'000);
    const long long power = (random() % 2 == 0 ? between(290, 312) : between(-345, -320)) -
                            static_cast<long long>(digits.size());
    std::string exponent;
    if (random() % 4 == 0)
      exponent.append(power < 0 ? "-" : "+")
          .append(static_cast<std::size_t>(between(1, 30)), '0')
          .append(std::to_string(std::llabs(power)));
    else if (random() % 3 == 0)
      exponent.append(random() % 2 == 0 ? "-" : "")
          .append(std::to_string(between(1, 9)))
          .append(std::to_string(random()))
          .append(std::to_string(random()));
    else
      exponent = std::to_string(power);
    const std::string edge = digits + "e" + exponent;
    made_here.push_back({"edges", edge, std::strtod(edge.c_str(), nullptr)});

    // Any other: as typed, of up to 19 digits and a small exponent; up to 40 digits and an
    // exponent anywhere in the range; or as many as 800 digits. The point goes anywhere.
    std::string other;
    const bool typed = random() % 3 == 0;
    const long long count = typed               ? between(1, 19)
                            : random() % 3 == 0 ? between(700, 800)
                                                : between(1, 40);
    const long long point = between(0, count);
    for (long long place = 0; place <= count; ++place) {
      if (place == point)
        other += '.';
      if (place < count)
        other += static_cast<char>('0' + random() % 10);
    }
    other.append("e").append(std::to_string(typed ? between(-30, 20) : between(-350, 320)));
    made_here.push_back({"others", other, std::strtod(other.c_str(), nullptr)});
  }
  return made_here;
}

std::string written(double value, const char *format) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Each number sampled, negative too, is read as its double: given with the double below and
// the double itself, it is answered without a full stop exactly when it is that double. A
// number too large is answered as one.
TEST(LargestofthreeProperty, EachNumberIsReadAsTheDoubleNearestToIt) {
  std::vector<Sample> sampled = samples(PROPERTY_SAMPLES / 5);
  std::vector<std::string> inputs;
  std::mt19937 random(20270104);
  for (Sample &sample : sampled) {
    ASSERT_EQ(std::strtod(sample.text.c_str(), nullptr), sample.value)
        << "the test's own arithmetic, for " << sample.text;
    // Below the least finite double there is none to give.
    if (random() % 2 == 0 && sample.value != DBL_MAX) {
      sample.text = std::string("-").append(sample.text);
      sample.value = -sample.value;
    }
    std::string input = sample.text;
    if (std::isinf(sample.value))
      input.append(" 0 0");
    else
      input.append(" ")
          .append(written(std::nextafter(sample.value, -INFINITY), "%.17g"))
          .append(" ")
          .append(written(sample.value, "%.17g"));
    inputs.push_back(input);
  }
  const std::vector<test::Result> results = test::run_each(largestofthree, inputs);
  for (std::size_t i = 0; i < sampled.size(); ++i) {
    const Sample &sample = sampled[i];
    SCOPED_TRACE(std::string(sample.family) + ": " + inputs[i] + " gave " +
                 testing::PrintToString(results[i]));
    if (std::isinf(sample.value)) {
      ASSERT_EQ(results[i].err, test::as_written(test::texts::too_large + "\n"));
      ASSERT_EQ(results[i].exit_code, 1);
    } else {
      ASSERT_EQ(results[i].out,
                test::prompt() + test::sentence(written(sample.value, "%g"), test::no_full_stop))
          << "expected " << written(sample.value, "%.17g");
      ASSERT_EQ(results[i].exit_code, 0);
    }
  }
}

} // namespace
