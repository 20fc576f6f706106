// SPDX-FileCopyrightText: 2026 Seed 165ac04d
// SPDX-License-Identifier: MIT
// The main of every program of tests. In CI, whose machine has every tool the tests use, a
// test may skip only for what the build under test is: any other skip, however it is
// written, fails the test, so that a check left out for want of a tool shows.
#include "facts.h"
#include "programs_under_test.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Whether `message`, what a skip said, is one of the reasons the build gives its skips.
bool skips_for_the_build(std::string_view message) {
  std::string_view reasons = BUILD_SKIPS;
  while (!reasons.empty()) {
    const std::size_t end = std::min(reasons.find(';'), reasons.size());
    const std::string_view reason = reasons.substr(0, end);
    if (!reason.empty() && message.find(reason) != std::string_view::npos)
      return true;
    reasons.remove_prefix(std::min(end + 1, reasons.size()));
  }
  return false;
}

class OnlyTheBuildsSkips : public testing::EmptyTestEventListener {
  std::optional<std::string> skipped;

  void OnTestStart(const testing::TestInfo &) override { skipped.reset(); }
  // No failure may be added here, only in a later event.
  void OnTestPartResult(const testing::TestPartResult &result) override {
    if (result.skipped())
      skipped = result.message();
  }
  // Called before the printer's, which then reports the test as failed.
  void OnTestEnd(const testing::TestInfo &) override {
    if (skipped && !skips_for_the_build(*skipped))
      ADD_FAILURE() << "skipped in CI, whose machine must have what it needs: " << *skipped;
  }
};

} // namespace

int main(int argc, char **argv) {
  testing::InitGoogleTest(&argc, argv);
  if (test::on_ci())
    testing::UnitTest::GetInstance()->listeners().Append(new OnlyTheBuildsSkips);
  return RUN_ALL_TESTS();
}
