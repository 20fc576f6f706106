#include "target.h"

#include <gtest/gtest.h>

namespace {

const std::vector<std::string> raisecompare = test::command_for(RAISECOMPARE);
const std::string line = test::on_target("620 | 690 | Oruna\n");

TEST(Raisecompare, WritesBothRaisedAmountsAndWhoHasMore) {
  test::Result result = test::run(raisecompare);
  EXPECT_EQ(result.out, line);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.exit_code, 0);
}

TEST(Raisecompare, IgnoresArgumentsAndWaitingInput) {
  const test::Run runs[] = {
      {.args = {"--help"}},
      {.args = {"-1", "Lidmer", ""}},
      {.input = "1000 2000\n"},
      // Never reaching the end of its input shows it does not read it.
      {.input = "abc", .close_stdin = false},
  };
  for (const test::Run &how : runs) {
    test::Result result = test::run(raisecompare, how);
    EXPECT_EQ(result.out, line);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.exit_code, 0);
  }
}

TEST(Raisecompare, ReportsALineItCouldNotWrite) {
  test::expect_write_errors_reported(raisecompare);
}

} // namespace
