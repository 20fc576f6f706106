// SPDX-FileCopyrightText: 2026 Seed 165ac04d
// SPDX-License-Identifier: MIT
#include "support.h"

namespace {

using namespace packaging;

// As a terminal shows them: UTF-8 text (-k), and the glyphs of a UTF-8 terminal. The page
// comes on stdin, since -k copies a file's name into what troff reads, which then warns of
// a folder's Polish letters.
TEST(BuiltManualPages, FormatWithoutWarnings) {
  SKIP_FOR(SKIP_NO_GROFF);
  for (const Program &program : programs)
    for (const fs::path &language : translations) {
      fs::path page = built_man_page(program, language);
      test::Result result = test::run({GROFF, "-man", "-ww", "-z", "-k", "-Tutf8"},
                                      {.in = {test::Stream::file, page}});
      EXPECT_EQ(result.err, "") << page;
      EXPECT_EQ(result.exit_code, 0) << page;
    }
}

// man takes the page of the reader's language, as LANG or -L names it, and English when
// it has none in that language.
TEST(BuiltManualPages, ManFindsThePageOfTheReadersLanguage) {
  SKIP_FOR(SKIP_NO_MAN);
  fs::path prefix = fresh_dir("man");
  tool({CMAKE, "--install", BUILD_DIR, "--prefix", prefix});
  const fs::path mandir = prefix / MANDIR;
  const struct {
    const char *locale;
    fs::path language;
  } cases[] = {{"C", ""},    {"en_US.UTF-8", ""},   {"de_DE.UTF-8", ""},
               {"pl", "pl"}, {"pl_PL.UTF-8", "pl"}, {"pl_PL", "pl"}};
  for (const auto &c : cases)
    for (const Program &program : programs) {
      SCOPED_TRACE(std::string(c.locale) + " " + program.name);
      // -L, as LANG would if that locale were installed; MANPATH, for man to look for the
      // languages' folders in the tree.
      test::Result result = test::run({CMAKE, "-E", "env", "MANPATH=" + mandir.string(), MAN, "-L",
                                       c.locale, "--where", program.name});
      EXPECT_EQ(result.out, man_page(program, mandir, c.language).string() + "\n");
      EXPECT_EQ(result.exit_code, 0) << result.err;
    }
}

} // namespace
