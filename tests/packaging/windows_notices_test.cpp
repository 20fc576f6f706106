// SPDX-FileCopyrightText: 2026 Seed 165ac04d
// SPDX-License-Identifier: MIT
#include "licences.h"

namespace {

using namespace packaging;

// The notices of libstdc++'s headers, which the zip's test holds to the headers themselves.
const std::set<std::string> of_headers = {
    "libstdc++'s headers, parts of which come from the STL of Hewlett-Packard",
    "libstdc++'s headers, parts of which come from the STL of Silicon Graphics"};

// The Windows zip's NOTICES.txt carries the notices MinGW-w64's code asks for, word for word
// as MinGW-w64's Debian package gives them: under each heading, the holders and the licence
// of the paragraph for the files it names, line for line (a blank line is " ."); and those of
// libstdc++'s headers.
TEST(WindowsNotices, AreMinGwW64sOwnWordForWord) {
  SKIP_FOR(SKIP_NO_MINGW_COPYRIGHT);
  const std::map<std::string, std::string> files_of_heading = {
      {"winpthreads, MinGW-w64's threads library", "mingw-w64-libraries/winpthreads/*"},
      {"pthread.h of winpthreads, from which parts of winpthreads are derived",
       "mingw-w64-libraries/winpthreads/include/pthread.h"},
      {"acrt_iob_func.c and rand_s.c of MinGW-w64's msvcrt library (libmsvcrt)", "*"},
      {"gdtoa, MinGW-w64's number conversion", "mingw-w64-crt/gdtoa/*"},
      {"strtodnrp.c of gdtoa", "mingw-w64-crt/gdtoa/strtodnrp.c"},
  };
  const std::vector<Paragraph> debian = paragraphs_of(bytes_of(MINGW_COPYRIGHT));
  // The text of a licence: in the paragraph that names it, or in one of its own.
  auto licence_text = [&](const std::string &name) {
    for (const Paragraph &paragraph : debian)
      if (paragraph.count("License") && paragraph.at("License")[0] == name &&
          paragraph.at("License").size() > 1)
        return std::vector<std::string>(paragraph.at("License").begin() + 1,
                                        paragraph.at("License").end());
    return std::vector<std::string>();
  };

  // The notices follow the first line of dashes, one between each two.
  const std::string notices = bytes_of(fs::path(SOURCE_DIR) / "packaging" / "NOTICES-windows.txt");
  std::vector<std::vector<std::string>> sections;
  for (const std::string &line : lines_of(notices)) {
    if (line.starts_with("-----"))
      sections.emplace_back();
    else if (!sections.empty())
      sections.back().push_back(line.empty() ? "." : line);
  }
  std::set<std::string> headings;
  for (std::vector<std::string> &section : sections) {
    ASSERT_GE(section.size(), 4u) << "a notice with no heading, holders or text";
    const std::string heading = section.front();
    SCOPED_TRACE(heading);
    headings.insert(heading);
    if (of_headers.contains(heading))
      continue;
    ASSERT_TRUE(files_of_heading.contains(heading)) << "a notice for no files this test knows";
    auto paragraph = std::find_if(debian.begin(), debian.end(), [&](const Paragraph &p) {
      return p.count("Files") &&
             std::any_of(p.at("Files").begin(), p.at("Files").end(), [&](const std::string &f) {
               return std::regex_replace(f, std::regex(R"(^\s+)"), "") ==
                      files_of_heading.at(heading);
             });
    });
    ASSERT_NE(paragraph, debian.end())
        << "MinGW-w64's copyright file has no paragraph for " << files_of_heading.at(heading);
    // The heading, a blank line, the holders, a blank line, the text.
    std::vector<std::string> holders;
    std::size_t at = 2;
    for (; at < section.size() && section[at].starts_with("Copyright (c) "); ++at)
      holders.push_back(section[at].substr(std::string("Copyright (c) ").size()));
    std::vector<std::string> debian_holders;
    for (const std::string &line : paragraph->at("Copyright"))
      debian_holders.push_back(std::regex_replace(line, std::regex(R"(^\s+)"), ""));
    EXPECT_EQ(holders, debian_holders);
    // A BSD licence's holders end in its "All rights reserved."
    if (at < section.size() && section[at] == "All rights reserved.")
      ++at;
    ASSERT_LT(at, section.size());
    EXPECT_EQ(section[at], ".");
    std::vector<std::string> text(section.begin() + static_cast<std::ptrdiff_t>(at) + 1,
                                  section.end());
    while (!text.empty() && text.back() == ".")
      text.pop_back();
    EXPECT_EQ(text, licence_text(paragraph->at("License")[0]));
  }
  std::set<std::string> expected;
  for (const auto &[heading, files] : files_of_heading)
    expected.insert(heading);
  expected.insert(of_headers.begin(), of_headers.end());
  EXPECT_EQ(headings, expected);
}

// The notices name the version of the GCC Runtime Library Exception that the GCC which built
// the runtime for Windows gives it under, as that GCC's Debian package says.
TEST(WindowsNotices, NameTheRuntimeExceptionOfTheGccLinked) {
  const std::string gcc = bytes_of("/usr/share/doc/gcc-mingw-w64-base/copyright");
  std::smatch version;
  ASSERT_TRUE(std::regex_search(
      gcc, version, std::regex(R"(GCC RUNTIME LIBRARY EXCEPTION\s+Version (\d+\.\d+),)")))
      << "no runtime exception in gcc-mingw-w64-base's copyright file";
  const std::string notices =
      std::regex_replace(bytes_of(fs::path(SOURCE_DIR) / "packaging" / "NOTICES-windows.txt"),
                         std::regex(R"(\s+)"), " ");
  std::smatch named;
  ASSERT_TRUE(std::regex_search(notices, named,
                                std::regex(R"(GCC Runtime Library Exception (\d+(\.\d+)*))")));
  EXPECT_EQ(named[1], version[1]);
}

} // namespace
