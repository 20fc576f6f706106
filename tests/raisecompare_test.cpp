// SPDX-FileCopyrightText: 2026 Seed 165ac04d
// SPDX-License-Identifier: MIT
#include "facts.h"
#include "programs_under_test.h"

#include <gtest/gtest.h>

namespace {

const std::vector<std::string> raisecompare = test::command_for(RAISECOMPARE);
const test::Expected its_line = {.out = test::as_written(test::texts::raisecompare_line + "\n")};

// Whatever it is given, it writes the same line: it reads nothing and ignores its arguments.
struct Case {
  const char *name;
  test::Run how;
};

const Case cases[] = {
    {"NothingGiven", {}},
    {"HelpOption", {.args = {"--help"}}},
    {"OddArguments", {.args = {"-1", "Lidmer", ""}}},
    {"NumbersOnStdin", {.input = "1000 2000\n"}},
    // An input that never ends, with text or none at all: a program that read it would wait.
    {"StdinLeftOpen", {.input = "abc", .close_stdin = false}},
    {"StdinLeftOpenAndEmpty", {.close_stdin = false}},
};

void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

class Raisecompare : public testing::TestWithParam<Case> {};

TEST_P(Raisecompare, WritesBothRaisedAmountsAndWhoHasMore) {
  test::expect_run(raisecompare, GetParam().how, its_line);
}

INSTANTIATE_TEST_SUITE_P(Cases, Raisecompare, testing::ValuesIn(cases), test::ByName());

// The amounts are written as in the C locale whatever the user's.
class RaisecompareLocale : public test::InEachLocale {};

TEST_P(RaisecompareLocale, WritesTheAmountsAsInTheCLocale) {
  test::expect_run(raisecompare, {.env = env}, its_line);
}

INSTANTIATE_TEST_SUITE_P(Locales, RaisecompareLocale, testing::ValuesIn(test::locales()),
                         test::ByName());

TEST(RaisecompareOutput, ReportsALineItCouldNotWrite) {
  test::expect_write_errors_reported(raisecompare);
}

} // namespace
