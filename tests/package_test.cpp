// SPDX-FileCopyrightText: 2026 Seed 165ac04d
// SPDX-License-Identifier: MIT
#include "facts.h"
#include "programs_under_test.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <list>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace {

namespace fs = std::filesystem;

using test::tool;
using test::tool_run;

// A folder of the test's own in the system's temporary folder, removed with it; empty where
// none could be made.
struct TemporaryFolder {
  std::string path;
  explicit TemporaryFolder(const std::string &name) : path(testing::TempDir() + name + "-XXXXXX") {
    if (!mkdtemp(path.data()))
      path.clear();
  }
  TemporaryFolder(const TemporaryFolder &) = delete;
  TemporaryFolder &operator=(const TemporaryFolder &) = delete;
  ~TemporaryFolder() {
    if (!path.empty())
      fs::remove_all(path);
  }
};

// A new empty folder in the system's temporary folder, named after `name` and unique, so that
// tests side by side never share one; it stays until the program of tests ends, since what a
// test packs there may be read after the function that packed it returns.
fs::path fresh_dir(const std::string &name) {
  static std::list<TemporaryFolder> folders;
  const std::string &path = folders.emplace_back(name).path;
  if (path.empty())
    throw std::runtime_error("no temporary folder for " + name);
  return path;
}

std::string bytes_of(const fs::path &file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::string> lines_of(const std::string &text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

// What identifies a program once its symbols are stripped: the linker's hash of it.
std::string build_id(const fs::path &elf) {
  std::string notes = tool({READELF, "--notes", elf});
  std::smatch id;
  return std::regex_search(notes, id, std::regex("Build ID: ([0-9a-f]+)")) ? id[1].str() : "";
}

// readelf lists each section as "  [Nr] name   type ...".
bool has_section(const fs::path &elf, const std::string &name) {
  return tool({READELF, "--wide", "--sections", elf}).find("] " + name + " ") != std::string::npos;
}

// gzip -n leaves the name and time out of the header, so the bytes follow the text alone.
bool gzip_without_name_or_time(const std::string &bytes) {
  return bytes.size() > 10 && bytes.compare(0, 2, "\x1f\x8b") == 0 && (bytes[3] & 0x08) == 0 &&
         bytes.compare(4, 4, std::string(4, '\0')) == 0;
}

// The manual's languages: English in man1, and each translation in a folder of its own
// language beside it, where man looks first for a reader of that language.
const fs::path translations[] = {"", "pl"};

struct Program {
  const char *name;
  const char *path;

  // The page in the folder of its language under a manual tree.
  fs::path man_page(const fs::path &mandir, const fs::path &language) const {
    return mandir / language / "man1" / (name + std::string(".1.gz"));
  }
  // The page as configured for this build, with its version filled in, and as installed.
  fs::path built_man_page(const fs::path &language) const {
    return fs::path(BUILD_DIR) / "man" / language / (name + std::string(".1"));
  }
  fs::path packed_man_page(const fs::path &language) const {
    return fs::path(BUILD_DIR) / "man" / language / (name + std::string(".1.gz"));
  }
};

const Program programs[] = {{"raisecompare", RAISECOMPARE}, {"largestofthree", LARGESTOFTHREE}};

// A file the linker took code from for the programs: an archive's member, or an object file
// it loaded whole (`member` empty).
struct Linked {
  fs::path file;
  std::string member;
  auto operator<=>(const Linked &) const = default;
};

// What the links of the programs took, as the linker's map of each says: the build writes
// PROGRAM.map beside each program. Files of the build folder, the programs' own code, are
// left out.
const std::set<Linked> &linked_code() {
  static const std::set<Linked> linked = [] {
    std::set<Linked> code;
    for (const Program &program : programs) {
      std::string map = bytes_of(program.path + std::string(".map"));
      EXPECT_NE(map, "") << "no linker map beside " << program.path;
      // The map lists each archive member the link took at the start of a line, as
      // "ARCHIVE(MEMBER)", and each file the linker loaded as "LOAD FILE".
      const std::regex member(R"(\n(/[^\n(]+)\(([^\n()]+)\))"), load(R"(\nLOAD (/[^\n]+))");
      for (std::sregex_iterator at(map.begin(), map.end(), member), end; at != end; ++at)
        code.insert({fs::path((*at)[1].str()).lexically_normal(), (*at)[2]});
      for (std::sregex_iterator at(map.begin(), map.end(), load), end; at != end; ++at)
        if (fs::path file = fs::path((*at)[1].str()).lexically_normal(); file.extension() == ".o")
          code.insert({file, ""});
    }
    return code;
  }();
  return linked;
}

// The Debian package that holds a file, as dpkg names it ("libc6-dev:arm64"). dpkg takes a
// while to search, and the programs hold hundreds of members of a few archives.
std::string package_of(const fs::path &file) {
  static std::map<fs::path, std::string> packages;
  if (auto known = packages.find(file); known != packages.end())
    return known->second;
  // dpkg knows the path the package gives, which a compiler may reach through a link.
  test::Result search = test::run({DPKG_QUERY, "--search", file});
  std::string owner =
      search.exit_code == 0 ? search.out : tool({DPKG_QUERY, "--search", fs::canonical(file)});
  return packages[file] = owner.substr(0, owner.find(": "));
}

std::string package_field(const std::string &package, const std::string &field) {
  return tool({DPKG_QUERY, "--show", "--showformat=${" + field + "}", package});
}

// The packages the programs' code came from, each once.
std::set<std::string> linked_packages() {
  std::set<std::string> packages;
  for (const Linked &linked : linked_code())
    packages.insert(package_of(linked.file));
  return packages;
}

// The sources of the code a static program holds, each "name (= version)" as Built-Using
// names them.
std::set<std::string> linked_sources() {
  std::set<std::string> sources;
  for (const std::string &package : linked_packages())
    sources.insert(package_field(package, "source:Package") +
                   " (= " + package_field(package, "source:Version") + ")");
  return sources;
}

// The C++ runtime the programs hold: LLVM's libc++, or GCC's libstdc++.
bool holds_libcxx() {
  return std::any_of(linked_code().begin(), linked_code().end(),
                     [](const Linked &linked) { return linked.file.filename() == "libc++.a"; });
}

// A machine-readable copyright file's paragraphs, each its fields by name and each field
// its lines: the first as it stands, the rest without the space they start with.
using Paragraph = std::map<std::string, std::vector<std::string>>;

std::vector<Paragraph> paragraphs_of(const std::string &copyright) {
  std::vector<Paragraph> paragraphs;
  bool blank = true;
  std::string field;
  std::istringstream in(copyright);
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) {
      blank = true;
      continue;
    }
    if (blank)
      paragraphs.emplace_back();
    blank = false;
    if (line.starts_with(" ")) {
      paragraphs.back()[field].push_back(line.substr(1));
    } else {
      std::size_t colon = line.find(": ");
      field = line.substr(0, colon);
      paragraphs.back()[field].push_back(colon == std::string::npos ? "" : line.substr(colon + 2));
    }
  }
  return paragraphs;
}

// Lines as one run of words, for a text that may be wrapped anew; " ." is a blank line.
std::string flattened(const std::vector<std::string> &lines) {
  std::string text;
  for (const std::string &line : lines)
    if (line != ".")
      text += line + " ";
  return std::regex_replace(text, std::regex(R"(\s+)"), " ");
}

// A licence's text as its paragraphs, each one run of words, for a text wrapped anew.
std::vector<std::string> paragraphs_as_words(const std::vector<std::string> &lines) {
  std::vector<std::string> paragraphs(1);
  for (const std::string &line : lines) {
    if (line == ".")
      paragraphs.emplace_back();
    else
      paragraphs.back() += (paragraphs.back().empty() ? "" : " ") + line;
  }
  for (std::string &paragraph : paragraphs)
    paragraph = std::regex_replace(paragraph, std::regex(R"(\s+)"), " ");
  return paragraphs;
}

// Each licence's paragraph, word for word and line for line (" ." a blank line): what the
// licence grants, then where its whole text is, on a Debian system and anywhere else.
struct Licence {
  const char *name;
  std::vector<std::string> grant;
  std::vector<std::string> text_on_debian, text_elsewhere;
};

const std::vector<std::string> lgpl_on_debian = {
    "On Debian systems, the complete text of the GNU Lesser General Public",
    "License version 2.1 can be found in \"/usr/share/common-licenses/LGPL-2.1\"."};
const std::vector<std::string> lgpl_elsewhere = {
    "The complete text of the GNU Lesser General Public License version 2.1",
    "is in the file LGPL-2.1 beside this one."};

const Licence licences[] = {
    {"LGPL-2.1+",
     {"This library is free software; you can redistribute it and/or modify it",
      "under the terms of the GNU Lesser General Public License as published by the",
      "Free Software Foundation; either version 2.1 of the License, or (at your",
      "option) any later version."},
     lgpl_on_debian,
     lgpl_elsewhere},
    {"GPL-3+ with GCC-exception-3.1 exception",
     {"This library is free software; you can redistribute it and/or modify it",
      "under the terms of the GNU General Public License as published by the Free",
      "Software Foundation; either version 3, or (at your option) any later version.", ".",
      "Under Section 7 of GPL version 3, you are granted additional permissions",
      "described in the GCC Runtime Library Exception, version 3.1, as published by",
      "the Free Software Foundation: <https://www.gnu.org/licenses/gcc-exception-3.1.html>."},
     {"On Debian systems, the complete text of the GNU General Public License",
      "version 3 can be found in \"/usr/share/common-licenses/GPL-3\"."},
     {"The complete text of the GNU General Public License version 3 is at",
      "<https://www.gnu.org/licenses/gpl-3.0.html>."}},
    {"Apache-2.0 with LLVM-exception exception",
     {"LLVM's libc++ and libc++abi are licensed under the Apache License, Version 2.0",
      "(the \"License\"), with the LLVM Exceptions below.", ".",
      "---- LLVM Exceptions to the Apache 2.0 License ----", ".",
      "As an exception, if, as a result of your compiling your source code, portions",
      "of this Software are embedded into an Object form of such source code, you",
      "may redistribute such embedded portions in such Object form without complying",
      "with the conditions of Sections 4(a), 4(b) and 4(d) of the License.", ".",
      "In addition, if you combine or link compiled forms of this Software with",
      "software that is licensed under the GPLv2 (\"Combined Software\") and if a",
      "court of competent jurisdiction determines that the patent provision (Section",
      "3), the indemnity provision (Section 9) or other Section of the License",
      "conflicts with the conditions of the GPLv2, you may retroactively and",
      "prospectively choose to deem waived or otherwise exclude such Section(s) of",
      "the License, but only in their entirety and only with respect to the Combined", "Software."},
     {"On Debian systems, the complete text of the Apache License version 2.0",
      "can be found in \"/usr/share/common-licenses/Apache-2.0\"."},
     {"The complete text of the Apache License version 2.0 is at",
      "<https://www.apache.org/licenses/LICENSE-2.0>."}},
    {"GPL-2+ with GCC-exception-2.0 exception",
     {"This file is free software; you can redistribute it and/or modify it under",
      "the terms of the GNU General Public License as published by the Free",
      "Software Foundation; either version 2 of the License, or (at your option)",
      "any later version.", ".",
      "In addition to the permissions in the GNU General Public License, the Free",
      "Software Foundation gives you unlimited permission to link the compiled",
      "version of this file into combinations with other programs, and to",
      "distribute those combinations without any restriction coming from the use of",
      "this file.  (The General Public License restrictions do apply in other",
      "respects; for example, they cover modification of the file, and distribution",
      "when not linked into a combined executable.)"},
     {"On Debian systems, the complete text of the GNU General Public License",
      "version 2 can be found in \"/usr/share/common-licenses/GPL-2\"."},
     {"The complete text of the GNU General Public License version 2 is at",
      "<https://www.gnu.org/licenses/old-licenses/gpl-2.0.html>."}},
    {"LGPL-2.1+ with GCC-exception-2.0 exception",
     {"The GNU C Library is free software; you can redistribute it and/or modify it",
      "under the terms of the GNU Lesser General Public License as published by the",
      "Free Software Foundation; either version 2.1 of the License, or (at your",
      "option) any later version.", ".",
      "In addition to the permissions in the GNU Lesser General Public License, the",
      "Free Software Foundation gives you unlimited permission to link the compiled",
      "version of this file into combinations with other programs, and to",
      "distribute those combinations without any restriction coming from the use of",
      "this file.  (The Lesser General Public License restrictions do apply in",
      "other respects; for example, they cover modification of the file, and",
      "distribution when not linked into a combine executable.)"},
     lgpl_on_debian,
     lgpl_elsewhere},
    // Licences whose text is whole in their paragraph: the Regents' BSD licence, which some
    // of the C library's files carry beside the LGPL, and the terms of a licence's text.
    {"BSD-3-clause",
     {"Redistribution and use in source and binary forms, with or without",
      "modification, are permitted provided that the following conditions",
      "are met:",
      ".",
      "1. Redistributions of source code must retain the above copyright",
      "   notice, this list of conditions and the following disclaimer.",
      "2. Redistributions in binary form must reproduce the above copyright",
      "   notice, this list of conditions and the following disclaimer in the",
      "   documentation and/or other materials provided with the distribution.",
      "4. Neither the name of the University nor the names of its contributors",
      "   may be used to endorse or promote products derived from this software",
      "   without specific prior written permission.",
      ".",
      "THIS SOFTWARE IS PROVIDED BY THE REGENTS AND CONTRIBUTORS ``AS IS'' AND",
      "ANY EXPRESS OR IMPLIED WARRANTIES, INCLUDING, BUT NOT LIMITED TO, THE",
      "IMPLIED WARRANTIES OF MERCHANTABILITY AND FITNESS FOR A PARTICULAR PURPOSE",
      "ARE DISCLAIMED.  IN NO EVENT SHALL THE REGENTS OR CONTRIBUTORS BE LIABLE",
      "FOR ANY DIRECT, INDIRECT, INCIDENTAL, SPECIAL, EXEMPLARY, OR CONSEQUENTIAL",
      "DAMAGES (INCLUDING, BUT NOT LIMITED TO, PROCUREMENT OF SUBSTITUTE GOODS",
      "OR SERVICES; LOSS OF USE, DATA, OR PROFITS; OR BUSINESS INTERRUPTION)",
      "HOWEVER CAUSED AND ON ANY THEORY OF LIABILITY, WHETHER IN CONTRACT, STRICT",
      "LIABILITY, OR TORT (INCLUDING NEGLIGENCE OR OTHERWISE) ARISING IN ANY WAY",
      "OUT OF THE USE OF THIS SOFTWARE, EVEN IF ADVISED OF THE POSSIBILITY OF",
      "SUCH DAMAGE."},
     {},
     {}},
    {"verbatim",
     {"Everyone is permitted to copy and distribute verbatim copies of this license",
      "document, but changing it is not allowed."},
     {},
     {}},
};

// The licence of each Debian source's code, by the copyright file's names for licences.
const struct {
  const char *source; // a regular expression
  const char *licence;
} source_licences[] = {
    {"glibc", "LGPL-2.1+"},
    {"gcc-[0-9]+", "GPL-3+ with GCC-exception-3.1 exception"},
    {"llvm-toolchain-[0-9]+", "Apache-2.0 with LLVM-exception exception"},
};

// The parts of those libraries under other terms, as their sources' own headers give them:
// libiberty's demangler, which libstdc++'s verbose terminate handler links; the soft-fp
// routines of glibc that libgcc carries, for 128-bit floating point; and the C library's
// buffering of files, also under the Regents' BSD licence (LinkedCode.CarriesTheNotices…
// finds such notices in the libraries' sources).
const struct {
  const char *library;
  const char *members; // a regular expression
  const char *licence;
} part_licences[] = {
    {"libstdc++.a", R"(cp-demangle\.o)", "GPL-2+ with GCC-exception-2.0 exception"},
    {"libgcc.a",
     R"(((add|sub|mul|div)[sdhtx]f3|neg[sdhtx]f2|(eq|ne|ge|gt|le|lt|unord)[sdhtx]f2)"
     R"(|(extend|trunc)[sdhtx]f[sdhtx]f2|fix(uns)?[sdhtx]f[sdt]i|float(un)?[sdt]i[sdhtx]f)\.o)",
     "LGPL-2.1+ with GCC-exception-2.0 exception"},
    {"libc.a", R"(w?filedoalloc\.o)", "BSD-3-clause"},
};

// The licences of the code a static program holds, part by part, for each Debian source
// the code came from, by its name.
std::map<std::string, std::set<std::string>> linked_licences_by_source() {
  std::map<std::string, std::set<std::string>> held;
  std::map<std::string, const char *> licence_of_package;
  for (const std::string &package : linked_packages()) {
    const std::string source = package_field(package, "source:Package");
    for (const auto &known : source_licences)
      if (!licence_of_package[package] && std::regex_match(source, std::regex(known.source)))
        licence_of_package[package] = known.licence;
    EXPECT_TRUE(licence_of_package[package])
        << package << " is of " << source << ", whose licence this test does not know";
  }
  for (const Linked &linked : linked_code()) {
    const std::string package = package_of(linked.file);
    const char *licence = licence_of_package[package];
    for (const auto &part : part_licences)
      if (linked.file.filename() == part.library &&
          std::regex_match(linked.member, std::regex(part.members)))
        licence = part.licence;
    if (licence)
      held[package_field(package, "source:Package")].insert(licence);
  }
  return held;
}

std::set<std::string> linked_licences() {
  std::set<std::string> held;
  for (auto &[source, of_source] : linked_licences_by_source())
    held.merge(of_source);
  return held;
}

// The licences the copyright file must name: the project's, and for a static build those of
// the code linked in and, beside an install's or a .tar.gz's copyright file, that of the
// text of the C library's licence.
std::set<std::string> licences_owed(bool debian_system) {
  std::set<std::string> owed = {"MIT"};
  if (!test::linked_static())
    return owed;
  owed.merge(linked_licences());
  if (!debian_system)
    owed.insert("verbatim");
  return owed;
}

// Every licence the copyright file names has the paragraph the format asks for, which says
// what that licence is and where its whole text is; MIT's is the project's LICENSE.
void expect_licences_true_of(const std::string &copyright, bool debian_system) {
  std::vector<Paragraph> paragraphs = paragraphs_of(copyright);
  ASSERT_FALSE(paragraphs.empty());
  const Paragraph &header = paragraphs.front();
  EXPECT_EQ(header.count("Format"), 1u);
  EXPECT_EQ(header.count("Upstream-Name") ? header.at("Upstream-Name")[0] : "", PACKAGE_NAME);
  EXPECT_TRUE(header.count("Upstream-Contact") &&
              std::regex_match(header.at("Upstream-Contact")[0], std::regex(".+ <.+@.+>")))
      << "no address to ask for the source at";
  const std::string source_archive = PACKAGE_NAME "-" PACKAGE_VERSION ".tar.gz";
  EXPECT_TRUE(header.count("Source") && header.at("Source")[0].starts_with(source_archive + ","))
      << "does not name the source archive";

  std::set<std::string> named, given;
  std::map<std::string, std::vector<std::string>> texts;
  for (const Paragraph &paragraph : paragraphs) {
    if (!paragraph.count("License"))
      continue;
    std::vector<std::string> lines = paragraph.at("License");
    std::vector<std::string> body(lines.begin() + 1, lines.end());
    if (!paragraph.count("Files")) {
      given.insert(lines[0]);
      texts[lines[0]] = body;
      continue;
    }
    // Each text stands in a paragraph of its own, which every Files paragraph can name.
    EXPECT_TRUE(body.empty()) << "a licence's text inside Files: " << paragraph.at("Files")[0];
    std::string expression = lines[0];
    for (std::size_t at; (at = expression.find(" and ")) != std::string::npos;
         expression.erase(0, at + 5))
      named.insert(expression.substr(0, at));
    named.insert(expression);
  }
  EXPECT_EQ(named, licences_owed(debian_system));
  EXPECT_EQ(given, named) << "licences named and licence paragraphs";

  // The programs' own paragraph, when they hold others' code: whose it is, and the offer of
  // what relinking them with a changed C library takes, the project's source among it.
  if (test::linked_static()) {
    // The one paragraph for a folder's files: the others are for everything, or one file.
    auto programs_paragraph = std::find_if(paragraphs.begin(), paragraphs.end(), [](auto &p) {
      return p.count("Files") && p.at("Files")[0].ends_with("/*");
    });
    ASSERT_NE(programs_paragraph, paragraphs.end()) << "no Files paragraph for the programs";
    std::string holders = flattened((*programs_paragraph)["Copyright"]);
    EXPECT_NE(holders.find("Free Software Foundation, Inc."), std::string::npos) << holders;
    if (holds_libcxx()) {
      EXPECT_NE(holders.find("University of Illinois at Urbana-Champaign"), std::string::npos);
    }
    std::string comment = flattened((*programs_paragraph)["Comment"]);
    EXPECT_NE(comment.find("The source of " PACKAGE_NAME " " PACKAGE_VERSION " is its source "
                           "archive, " +
                           source_archive),
              std::string::npos)
        << comment;
    EXPECT_NE(comment.find("linked with a changed library"), std::string::npos) << comment;
    // The LGPL's written offer, section 6(c): at least three years, the source of every
    // package named, for the cost of copying.
    EXPECT_NE(comment.find("For at least three years from this release, the maintainers also "
                           "give anyone who has these programs"),
              std::string::npos)
        << comment;
    EXPECT_NE(comment.find("the complete source of the Debian source packages named above"),
              std::string::npos)
        << comment;
  }

  // MIT's paragraph is the project's LICENSE, paragraph for paragraph and word for word.
  std::vector<std::string> mit_lines = lines_of(bytes_of(fs::path(SOURCE_DIR) / "LICENSE"));
  auto grant = std::find_if(mit_lines.begin(), mit_lines.end(), [](const std::string &line) {
    return line.starts_with("Permission is hereby granted");
  });
  std::vector<std::string> mit(grant, mit_lines.end());
  std::replace(mit.begin(), mit.end(), std::string(), std::string("."));
  EXPECT_EQ(paragraphs_as_words(texts["MIT"]), paragraphs_as_words(mit))
      << "MIT's text is not LICENSE's";
  // Whose each file is: the project's holder, as LICENSE names it, first; the text of the
  // C library's licence is the Free Software Foundation's, as its own header says.
  auto holder = std::find_if(mit_lines.begin(), mit_lines.end(), [](const std::string &line) {
    return line.starts_with("Copyright (c) ");
  });
  ASSERT_NE(holder, mit_lines.end()) << "LICENSE names no holder";
  std::smatch lgpl_holder;
  const std::string lgpl = bytes_of("/usr/share/common-licenses/LGPL-2.1");
  ASSERT_TRUE(std::regex_search(lgpl, lgpl_holder, std::regex(R"(Copyright \(C\) (.+)\n)")));
  for (const Paragraph &paragraph : paragraphs) {
    if (!paragraph.count("Files"))
      continue;
    const std::string files = paragraph.at("Files")[0];
    const std::string expected = files.ends_with("/LGPL-2.1")
                                     ? lgpl_holder[1].str()
                                     : holder->substr(std::string("Copyright (c) ").size());
    EXPECT_EQ(paragraph.count("Copyright") ? paragraph.at("Copyright")[0] : "", expected)
        << "Files: " << files;
  }
  for (const Licence &licence : licences) {
    if (!given.contains(licence.name))
      continue;
    std::vector<std::string> text = licence.grant;
    const std::vector<std::string> &whole =
        debian_system ? licence.text_on_debian : licence.text_elsewhere;
    if (!whole.empty())
      text.push_back(".");
    text.insert(text.end(), whole.begin(), whole.end());
    EXPECT_EQ(texts[licence.name], text) << licence.name;
  }
}

// A static program holds the C library and the C++ runtime. The copyright file must say
// where their sources are, and name only files that are there: a Debian system's common
// licences for a .deb, or the text of the C library's licence beside it anywhere else.
void expect_copyright_true_of(const fs::path &root, const fs::path &prefix, bool debian_system) {
  fs::path doc = prefix / "share" / "doc" / PACKAGE_NAME;
  std::string copyright = bytes_of(doc / "copyright");
  ASSERT_NE(copyright, "") << "no copyright file";
  std::smatch files;
  for (auto at = copyright.cbegin();
       std::regex_search(at, copyright.cend(), files, std::regex(R"(\nFiles: (.+)\n)"));
       at = files.suffix().first) {
    std::string pattern = files[1];
    if (pattern == "*")
      continue;
    fs::path named = root / pattern;
    bool there = named.filename() == "*" ? !fs::is_empty(named.parent_path()) : fs::exists(named);
    EXPECT_TRUE(there) << "the copyright file's Files: " << pattern << " names nothing here";
  }
  expect_licences_true_of(copyright, debian_system);
  bool names_common_licenses = copyright.find("/usr/share/common-licenses/") != std::string::npos;
  EXPECT_EQ(fs::exists(doc / "LGPL-2.1"), test::linked_static() && !debian_system);
  EXPECT_TRUE(debian_system || !names_common_licenses) << "names a Debian system's licences";
  if (fs::exists(doc / "LGPL-2.1")) {
    EXPECT_EQ(bytes_of(doc / "LGPL-2.1"), bytes_of("/usr/share/common-licenses/LGPL-2.1"));
  }

  if (!test::linked_static())
    return;
  // Only the runtime the programs hold is named.
  EXPECT_EQ(copyright.find(holds_libcxx() ? "libstdc++" : "libc++"), std::string::npos);
  // Each source as "name version: apt-get source name=version", and no other.
  std::set<std::string> named;
  std::regex offer(R"((\S+) (\S+): apt-get source (\S+)=(\S+),)");
  for (std::sregex_iterator at(copyright.begin(), copyright.end(), offer), end; at != end; ++at) {
    const std::smatch &source = *at;
    EXPECT_EQ(source[3].str() + "=" + source[4].str(), source[1].str() + "=" + source[2].str());
    named.insert(source[1].str() + " (= " + source[2].str() + ")");
  }
  EXPECT_EQ(named, linked_sources());
}

// A package's version on this machine, empty where it is not installed.
std::string installed_version(const std::string &package) {
  test::Result result =
      test::run({DPKG_QUERY, "--show", "--showformat=${db:Status-Abbrev}${Version}", package});
  return result.out.starts_with("ii ") ? result.out.substr(3) : "";
}

// A source file's notices beyond the GNU licences: each comment that grants terms of its own
// ("Redistribution and use", "Permission to use", "Permission is hereby granted"), as one run
// of words without the comment's marks.
std::vector<std::string> notices_in(const std::string &source) {
  std::vector<std::string> notices;
  const std::regex comment(R"(/\*([^*]|\*+[^*/])*\*+/)");
  const std::regex grants("Redistribution and use|Permission to use|Permission is hereby granted");
  for (std::sregex_iterator at(source.begin(), source.end(), comment), end; at != end; ++at) {
    std::string text = at->str();
    if (!std::regex_search(text, grants))
      continue;
    text = std::regex_replace(text.substr(2, text.size() - 4), std::regex(R"(\n[ \t]*\*+)"), "\n");
    notices.push_back(std::regex_replace(text, std::regex(R"(^\s+|\s+$)"), ""));
    notices.back() = std::regex_replace(notices.back(), std::regex(R"(\s+)"), " ");
  }
  return notices;
}

// The compile units of an object file or an archive of them, as readelf gives their
// DW_AT_comp_dir and DW_AT_name: the path of each one's source, by the member it is of
// ("" for an object file).
std::multimap<std::string, fs::path> compile_units(const fs::path &file) {
  std::multimap<std::string, fs::path> units;
  std::istringstream dump(tool({READELF, "--debug-dump=info", "--dwarf-depth=1", file}));
  const std::regex member(R"(^File: .*\((.+)\)$)");
  const std::regex attribute(R"(DW_AT_(name|comp_dir) +: (?:\(.*\): )?(\S+)$)");
  std::string of, name;
  for (std::string line; std::getline(dump, line);) {
    std::smatch field;
    if (std::regex_search(line, field, member)) {
      of = field[1];
    } else if (std::regex_search(line, field, attribute)) {
      if (field[1] == "name")
        name = field[2];
      else if (!name.empty())
        units.emplace(of, (fs::path(field[2].str()) / name).lexically_normal());
      if (field[1] == "comp_dir")
        name.clear();
    }
  }
  return units;
}

// A Debian source's upstream tarball, as its SOURCE-source package installs it in
// /usr/src/SOURCE (glibc-source, gcc-12-source), and the files it holds, each by its path
// under the tarball's top folder.
struct SourceTarball {
  fs::path tarball;
  std::string top;
  std::set<std::string> files;
};

SourceTarball source_tarball(const std::string &source) {
  SourceTarball found;
  const std::string upstream = std::regex_replace(source, std::regex(R"(-\d+$)"), "");
  if (fs::is_directory("/usr/src/" + source))
    for (const auto &entry : fs::directory_iterator("/usr/src/" + source))
      if (const std::string name = entry.path().filename();
          name.starts_with(upstream + "-") && name.ends_with(".tar.xz"))
        found.tarball = entry.path();
  if (found.tarball.empty())
    return found;
  std::istringstream listed(tool({TAR, "--list", "--xz", "--file", found.tarball}));
  for (std::string line; std::getline(listed, line);) {
    if (found.top.empty())
      found.top = line.substr(0, line.find('/') + 1);
    if (line.starts_with(found.top) && !line.ends_with("/"))
      found.files.insert(line.substr(found.top.size()));
  }
  return found;
}

// The file of a source tree that a compile unit's path names: the longest tail of that path
// that is a file of the tree. A build compiles from a folder of its own, as /build/…/src/.
std::string in_tree(const fs::path &unit, const std::set<std::string> &files) {
  std::vector<fs::path> parts(unit.begin(), unit.end());
  for (std::size_t from = 0; from < parts.size(); ++from) {
    fs::path tail;
    for (std::size_t at = from; at < parts.size(); ++at)
      tail /= parts[at];
    if (files.contains(tail.string()))
      return tail.string();
  }
  return "";
}

// Members built from a file of another name, which their build gives each its own name:
// glibc's parser of plural forms, which bison makes from plural.y; libgcc's arithmetic, from
// libgcc2.c, and arm64's atomics, from lse.S, one member a function; libstdc++'s members that
// its configure step links to the files for the target's C library. (glibc's system calls,
// each made from one template, are those its syscalls.list files name.)
const struct {
  const char *library;
  const char *members; // a regular expression
  const char *source;
} built_from[] = {
    {"libc.a", R"(plural\.o)", "intl/plural.y"},
    {"libgcc.a", R"(_[a-z0-9_]+\.o)", "libgcc/libgcc2.c"},
    {"libgcc.a", R"((cas|swp|ldadd|ldclr|ldeor|ldset)_\d+_\d+\.o)", "libgcc/config/aarch64/lse.S"},
    {"libstdc++.a", R"(basic_file\.o)", "libstdc++-v3/config/io/basic_file_stdio.cc"},
    {"libstdc++.a", R"(c\+\+locale\.o)", "libstdc++-v3/config/locale/gnu/c_locale.cc"},
    {"libstdc++.a", R"((collate|messages|monetary|numeric)_members_cow\.o)",
     "libstdc++-v3/config/locale/gnu/$1_members.cc"},
};

// Every notice that the code linked in asks for is in the copyright file, found from the link
// itself: each member of glibc's and of the GCC runtime's libraries that the linker's maps
// name, by the source file it was compiled from, read in that source as Debian ships it
// (glibc-source, gcc-N-source), at the version linked. Which file that is, the debug data
// that Debian ships of the same build says: for glibc, that of its libc.so.6 (libc6-dbg); for
// libstdc++, its debug build's archive (libstdc++6-N-dbg). Failing that, it is the file of the
// member's name, or the one `built_from` names. A new glibc or GCC, or a program that calls
// more of them, that links a file under further terms fails here until its notice, and its
// holder, are carried.
TEST(LinkedCode, CarriesTheNoticesItsSourcesAskFor) {
  SKIP_FOR(SKIP_DYNAMIC);
  SKIP_FOR(SKIP_NO_LINKED_SOURCES);
  // The members linked, by library, and the folder of the target's libraries.
  std::map<std::string, std::set<std::string>> members;
  std::map<std::string, fs::path> archives;
  fs::path target_libraries;
  for (const Linked &linked : linked_code()) {
    const std::string library = linked.file.filename();
    if (library == "libc.a" || library == "libstdc++.a" || library == "libgcc.a" ||
        library == "libgcc_eh.a") {
      members[library].insert(linked.member);
      archives[library] = linked.file;
    }
    if (library == "libc.a")
      target_libraries = linked.file.parent_path();
  }
  ASSERT_TRUE(members.contains("libc.a")) << "a static program holds no member of libc.a";
  const std::string architecture = package_field(package_of(archives["libc.a"]), "Architecture");

  // Each library's source, at the version linked, and its members' compile units.
  std::map<std::string, SourceTarball> tarballs;
  std::map<std::string, std::multimap<std::string, fs::path>> units;
  for (const auto &[library, archive] : archives) {
    const std::string package = package_of(archive);
    const std::string source = package_field(package, "source:Package");
    const std::string version = package_field(package, "source:Version");
    const std::string installed = installed_version(source + "-source");
    ASSERT_EQ(installed, version) << "the source of " << library << " is not installed at the "
                                  << "version linked: apt-get install " << source
                                  << "-source=" << version;
    if (!tarballs.contains(source))
      tarballs[source] = source_tarball(source);
    ASSERT_FALSE(tarballs[source].files.empty()) << "no tarball in /usr/src/" << source;
    fs::path debug;
    if (library == "libc.a") {
      std::smatch id;
      const std::string notes = tool({READELF, "--notes", target_libraries / "libc.so.6"});
      ASSERT_TRUE(
          std::regex_search(notes, id, std::regex(R"(Build ID: ([0-9a-f]{2})([0-9a-f]+))")));
      debug = fs::path("/usr/lib/debug/.build-id") / id[1].str() / (id[2].str() + ".debug");
      if (!fs::exists(debug))
        GTEST_SKIP() << "no debug data of glibc (apt-get install libc6-dbg:" << architecture << ")";
    } else if (library == "libstdc++.a") {
      debug = target_libraries / "debug" / "libstdc++.a";
      const std::string dbg =
          std::regex_replace(source, std::regex("gcc-"), "libstdc++6-") + "-dbg:" + architecture;
      if (!fs::exists(debug) || installed_version(dbg) != installed_version(package))
        GTEST_SKIP() << "no debug data of libstdc++ at the version linked (apt-get install " << dbg
                     << ")";
    }
    if (!debug.empty()) {
      // libc.so.6's units are by the stem of their file, which its archive's members have.
      for (const auto &[member, unit] : compile_units(debug))
        units[library].emplace(member.empty() ? unit.stem().string() + ".o" : member, unit);
    }
  }

  // glibc makes a member of each system call its syscalls.list files name, from one template.
  std::set<std::string> system_calls;
  {
    const SourceTarball &glibc = tarballs["glibc"];
    const fs::path unpacked = fresh_dir("glibc-syscalls");
    std::vector<std::string> extract = {TAR,           "--extract", "--xz",  "--file",
                                        glibc.tarball, "-C",        unpacked};
    for (const std::string &file : glibc.files)
      if (fs::path(file).filename() == "syscalls.list")
        extract.push_back(glibc.top + file);
    tool(extract);
    for (const auto &entry : fs::recursive_directory_iterator(unpacked))
      if (entry.is_regular_file()) {
        std::istringstream lines(bytes_of(entry.path()));
        for (std::string line; std::getline(lines, line);)
          if (std::smatch name; std::regex_search(line, name, std::regex(R"(^([a-z_0-9]+)\s)")))
            system_calls.insert(name[1].str() + ".o");
      }
  }
  ASSERT_TRUE(system_calls.contains("getpid.o")) << "no system calls found in glibc's source";

  // The files of each source that the members were compiled from.
  std::map<std::string, std::map<std::string, std::set<std::string>>> compiled_from;
  for (const auto &[library, of_library] : members) {
    const std::string source = package_field(package_of(archives[library]), "source:Package");
    const SourceTarball &tree = tarballs[source];
    for (const std::string &member : of_library) {
      std::set<std::string> &files = compiled_from[source][library + "(" + member + ")"];
      for (auto [at, end] = units[library].equal_range(member); at != end; ++at)
        if (std::string file = in_tree(at->second, tree.files); !file.empty())
          files.insert(file);
      if (files.empty()) {
        const std::regex code(R"(\.(c|cc|S|s)$)");
        for (const std::string &file : tree.files)
          if (fs::path(file).stem().string() + ".o" == member && std::regex_search(file, code))
            files.insert(file);
      }
      if (files.empty() && library == "libc.a" && system_calls.contains(member))
        files.insert("sysdeps/unix/syscall-template.S");
      for (const auto &known : built_from)
        if (files.empty() && library == known.library &&
            std::regex_match(member, std::regex(known.members)))
          files.insert(std::regex_replace(member, std::regex(known.members), known.source));
      EXPECT_FALSE(files.empty()) << "no source known of " << library << "(" << member << ")";
    }
  }

  // Each notice those files carry, from the sources unpacked.
  std::map<std::string, std::set<std::string>> owed; // notice, and the members that owe it
  for (const auto &[source, by_member] : compiled_from) {
    const SourceTarball &tree = tarballs[source];
    const fs::path unpacked = fresh_dir(source + "-source");
    std::vector<std::string> extract = {TAR,          "--extract", "--xz",  "--file",
                                        tree.tarball, "-C",        unpacked};
    std::set<std::string> wanted;
    for (const auto &[member, files] : by_member)
      wanted.insert(files.begin(), files.end());
    for (const std::string &file : wanted) {
      EXPECT_TRUE(tree.files.contains(file)) << file << " is no file of " << source;
      if (tree.files.contains(file))
        extract.push_back(tree.top + file);
    }
    tool(extract);
    for (const auto &[member, files] : by_member)
      for (const std::string &file : files)
        if (tree.files.contains(file))
          for (const std::string &notice : notices_in(bytes_of(unpacked / tree.top / file)))
            owed[notice].insert(member + ", from " + file);
  }

  for (const char *variant : {"notices", "debian"}) {
    SCOPED_TRACE(variant);
    const std::string copyright = bytes_of(fs::path(BUILD_DIR) / variant / "copyright");
    std::string holders, texts;
    for (const Paragraph &paragraph : paragraphs_of(copyright)) {
      if (paragraph.count("Files") && paragraph.at("Files")[0].ends_with("/*"))
        holders = flattened(paragraph.at("Copyright"));
      if (!paragraph.count("Files") && paragraph.count("License"))
        texts += flattened(paragraph.at("License")) + " ";
    }
    for (const auto &[notice, by] : owed) {
      SCOPED_TRACE(*by.begin());
      // "Copyright (C) YEARS HOLDER. All rights reserved." and then the terms.
      std::smatch parts;
      ASSERT_TRUE(std::regex_match(
          notice, parts,
          std::regex(R"(Copyright \([cC]\) ([-0-9, ]+) (.+?)\.? (?:All rights reserved\. )?)"
                     R"(((?:Redistribution|Permission) .*))")))
          << notice;
      EXPECT_NE(holders.find(parts[1].str() + " " + parts[2].str()), std::string::npos)
          << "the programs' Copyright field does not name " << parts[1] << " " << parts[2];
      EXPECT_NE(texts.find(parts[3].str()), std::string::npos)
          << "the copyright file lacks the notice:\n"
          << parts[3];
    }
  }
  // Today's glibc has two such files, which every program that writes to a stream links.
  std::size_t owing = 0;
  for (const auto &[notice, by] : owed)
    owing += by.size();
  EXPECT_GE(owing, 2u) << "no notice found: is the search for them broken?";
}

// The Windows zip's NOTICES.txt carries the notices MinGW-w64's code asks for, word for word
// as MinGW-w64's Debian package gives them: under each heading, the holders and the licence
// of the paragraph for the files it names, line for line (a blank line is " .").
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
  EXPECT_EQ(headings, expected);
}

// An installed or packed copy must answer as the built program does.
void expect_behaves_as_built(const fs::path &copy, const Program &program) {
  const test::Run how = {.input = "4 9 2"};
  test::Result built = test::run(test::command_for(program.path), how);
  test::Result result = test::run(test::command_for(copy), how);
  EXPECT_EQ(result.out, built.out);
  EXPECT_EQ(result.err, built.err);
  EXPECT_EQ(result.exit_code, 0);
}

TEST(Install, ProgramsBehaveAsTheBuiltOnes) {
  fs::path prefix = fresh_dir("staging");
  tool({CMAKE, "--install", BUILD_DIR, "--prefix", prefix});

  for (const Program &program : programs) {
    SCOPED_TRACE(program.name);
    expect_behaves_as_built(prefix / BINDIR / program.name, program);
    for (const fs::path &language : translations)
      EXPECT_EQ(bytes_of(program.man_page(prefix / MANDIR, language)),
                bytes_of(program.packed_man_page(language)))
          << language;
  }
  // An install is put anywhere, as the .tar.gz is unpacked; only the .deb is for Debian.
  EXPECT_FALSE(fs::exists(prefix / "share" / "lintian")) << "lintian overrides installed";
  expect_copyright_true_of(prefix, prefix, false);
}

// Debian's name for the processor the programs are for, by the machine their ELF header
// names.
std::string debian_architecture() {
  const std::map<std::string, std::string> architectures = {
      {"Advanced Micro Devices X86-64", "amd64"}, {"AArch64", "arm64"}, {"Intel 80386", "i386"}};
  std::string header = tool({READELF, "--file-header", LARGESTOFTHREE});
  std::smatch machine;
  EXPECT_TRUE(std::regex_search(header, machine, std::regex(R"(\n +Machine: +(.+)\n)"))) << header;
  auto known = architectures.find(machine[1]);
  EXPECT_NE(known, architectures.end()) << "no Debian architecture known for " << machine[1];
  return known == architectures.end() ? "" : known->second;
}

// A package's SBOM, which stands beside it.
fs::path sbom_of(const fs::path &package) {
  fs::path sbom = package;
  return sbom += ".cdx.json";
}

// Packs afresh into a folder of the test's own, so that tests can run side by side, with
// `generator`, or with the generators the build names when it is null, as `cpack --preset`
// packs; returns the packages. A user can check each, and the SBOM beside it, with the
// checksum file beside that.
std::set<fs::path> pack_all(const char *generator, const std::string &folder,
                            const char *config = "CPackConfig.cmake") {
  fs::path dir = fresh_dir(folder);
  std::vector<std::string> command = {CPACK, "--config", fs::path(BUILD_DIR) / config, "-B", dir};
  if (generator)
    command.insert(command.end(), {"-G", generator});
  tool(command);
  std::set<fs::path> packages;
  for (const auto &entry : fs::directory_iterator(dir)) {
    fs::path package = entry.path();
    const std::string name = package.filename();
    if (!entry.is_regular_file() || name.ends_with(".sha256") || name.ends_with(".cdx.json"))
      continue;
    for (const fs::path &file : {package, sbom_of(package)}) {
      fs::path checksum = file;
      checksum += ".sha256";
      EXPECT_TRUE(fs::exists(checksum)) << "no checksum beside " << file.filename();
      EXPECT_EQ(tool({CMAKE, "-E", "chdir", dir, SHA256SUM, "--check", "--strict", checksum}),
                file.filename().string() + ": OK\n");
    }
    packages.insert(package);
  }
  return packages;
}

fs::path pack(const char *generator, const std::string &folder,
              const char *config = "CPackConfig.cmake") {
  std::set<fs::path> packages = pack_all(generator, folder, config);
  EXPECT_LE(packages.size(), 1u) << generator << " made more than one package";
  return packages.empty() ? fs::path() : *packages.begin();
}

// The changelog's newest entry, which is the release's: its distribution, its maintainer,
// its date as a manual page gives it, and its time in UTC as ISO 8601 writes it.
struct ChangelogEntry {
  std::string distribution;
  std::string maintainer;
  std::string date;
  std::string time;
};

ChangelogEntry newest_changelog_entry() {
  std::string changelog = bytes_of(fs::path(SOURCE_DIR) / "packaging" / "changelog");
  std::smatch first, trailer;
  EXPECT_TRUE(std::regex_search(changelog, first, std::regex(R"(^\S+ \([^)]+\) ([^;]+);)")));
  EXPECT_TRUE(std::regex_search(changelog, trailer, std::regex(R"(\n -- (.+)  (.+)\n)")));
  std::tm time{};
  const std::string when = trailer[2];
  EXPECT_NE(strptime(when.c_str(), "%a, %d %b %Y %H:%M:%S %z", &time), nullptr) << when;
  std::time_t utc = timegm(&time) - time.tm_gmtoff;
  char date[11], iso[21];
  std::strftime(date, sizeof date, "%F", std::gmtime(&utc));
  std::strftime(iso, sizeof iso, "%FT%TZ", std::gmtime(&utc));
  return {first[1], trailer[1], date, iso};
}

// An archive's entries as tar --verbose (or dpkg-deb --contents) lists them, "mode
// owner/group size date time name": each one's mode, as in "drwxr-xr-x", and name.
struct Entry {
  std::string mode, name;
};

std::vector<Entry> entries_listed(const std::string &listing) {
  std::vector<Entry> entries;
  std::istringstream lines(listing);
  const std::regex entry(R"((\S{10}) \S+/\S+ +\d+ \S+ \S+ (.*))");
  for (std::string line; std::getline(lines, line);) {
    std::smatch parts;
    EXPECT_TRUE(std::regex_match(line, parts, entry)) << line;
    entries.push_back({parts[1], parts[2]});
  }
  return entries;
}

// The two packages of a Linux build, which must hold the same.
struct Format {
  const char *name; // cpack's generator
  // The package's file name, as the README lists the artifacts, for a Debian architecture.
  std::string (*file_name)(const std::string &architecture);
  // Unpacks `package` into `dir` and returns the folder that stands for the prefix.
  fs::path (*unpack)(const fs::path &package, const fs::path &dir);
  // The package's entries, in its order.
  std::vector<Entry> (*entries)(const fs::path &package);
  // A .deb installs on a Debian system, whose lintian reads the overrides it carries.
  bool for_debian_system;
};

const Format formats[] = {
    {"DEB",
     [](const std::string &architecture) {
       return PACKAGE_NAME "_" PACKAGE_VERSION "_" + architecture + ".deb";
     },
     [](const fs::path &deb, const fs::path &dir) {
       tool({DPKG_DEB, "--extract", deb, dir});
       return dir / "usr";
     },
     [](const fs::path &deb) {
       return entries_listed(tool({DPKG_DEB, "--contents", deb}));
     },
     true},
    {"TGZ",
     [](const std::string &architecture) {
       return PACKAGE_NAME "-" PACKAGE_VERSION "-linux-" + architecture + ".tar.gz";
     },
     [](const fs::path &tarball, const fs::path &dir) {
       tool({CMAKE, "-E", "chdir", dir, CMAKE, "-E", "tar", "xf", tarball});
       return dir / tarball.stem().stem();
     },
     [](const fs::path &tarball) {
       return entries_listed(tool({TAR, "--list", "--verbose", "--gzip", "--file", tarball}));
     },
     false},
};

void PrintTo(const Format &format, std::ostream *os) { *os << format.name; }

class Package : public testing::TestWithParam<Format> {};

TEST_P(Package, HoldsTheBuiltProgramsStrippedWithTheirDocumentation) {
  const Format &format = GetParam();
  const ChangelogEntry release = newest_changelog_entry();
  fs::path package = pack(format.name, format.name);
  ASSERT_FALSE(package.empty()) << "cpack made no package";
  EXPECT_EQ(package.filename(), format.file_name(debian_architecture()));
  fs::path prefix = format.unpack(package, fresh_dir(format.name + std::string("-root")));
  // Its files under the prefix, each listed once, and their modes: these and no others.
  const std::string top =
      format.for_debian_system ? "./usr/" : package.stem().stem().string() + "/";
  std::set<std::string> listed;
  std::map<std::string, std::string> files;
  for (const Entry &entry : format.entries(package)) {
    EXPECT_TRUE(listed.insert(entry.name).second) << entry.name << " is listed twice";
    if (entry.mode.starts_with("d"))
      continue;
    EXPECT_TRUE(entry.name.starts_with(top)) << entry.name;
    files[entry.name.substr(top.size())] = entry.mode;
  }
  const std::string docs = "share/doc/" PACKAGE_NAME "/", text = "-rw-r--r--";
  std::map<std::string, std::string> expected = {{docs + "changelog.gz", text},
                                                 {docs + "copyright", text}};
  for (const Program &program : programs) {
    expected[(fs::path(BINDIR) / program.name).generic_string()] = "-rwxr-xr-x";
    for (const fs::path &language : translations)
      expected[program.man_page(MANDIR, language).lexically_normal().generic_string()] = text;
  }
  // What lintian is told to overlook, and the C library's licence beside a copyright file
  // that can't name a Debian system's, are for static programs alone.
  if (test::linked_static())
    expected[format.for_debian_system ? "share/lintian/overrides/" PACKAGE_NAME
                                      : docs + "LGPL-2.1"] = text;
  EXPECT_EQ(files, expected);

  for (const Program &program : programs) {
    SCOPED_TRACE(program.name);
    fs::path packed = prefix / BINDIR / program.name;
    EXPECT_NE(build_id(program.path), "");
    EXPECT_EQ(build_id(packed), build_id(program.path));
    EXPECT_FALSE(has_section(packed, ".symtab")) << "not stripped";
    EXPECT_FALSE(has_section(packed, ".comment")) << "packed with the compilers' names";
    EXPECT_TRUE(has_section(program.path, ".symtab"))
        << "the build folder's program lost its symbols";
    expect_behaves_as_built(packed, program);

    for (const fs::path &language : translations) {
      std::string page = bytes_of(program.man_page(prefix / MANDIR, language));
      EXPECT_EQ(page, bytes_of(program.packed_man_page(language))) << language;
      EXPECT_TRUE(gzip_without_name_or_time(page)) << language;
      // Its title line: the release's version and date.
      std::string built = bytes_of(program.built_man_page(language));
      std::smatch title;
      ASSERT_TRUE(
          std::regex_search(built, title, std::regex(R"re(\n\.TH \S+ 1 (\S+) "(\S+) (\S+)")re")))
          << language;
      EXPECT_EQ(title[1], release.date) << language;
      EXPECT_EQ(title[2], program.name) << language;
      EXPECT_EQ(title[3], PACKAGE_VERSION) << language;
    }
  }
  // The changelog shipped is the release's, whose maintainer the .deb names; the maintainer's
  // Debian packaging describes the same package.
  EXPECT_NE(release.distribution, "UNRELEASED") << "the changelog's newest entry";
  if (format.for_debian_system) {
    EXPECT_EQ(tool({DPKG_DEB, "--field", package, "Package", "Version", "Architecture"}),
              "Package: " PACKAGE_NAME "\nVersion: " PACKAGE_VERSION "\nArchitecture: " +
                  debian_architecture() + "\n");
    EXPECT_EQ(tool({DPKG_DEB, "--field", package, "Maintainer"}), release.maintainer + "\n");
    // Every package it names is one the target's machines can install, none of the *-cross
    // ones that hold a cross compiler's libraries for a build machine alone; a static build
    // names none at all.
    std::string relations = tool({DPKG_DEB, "--field", package, "Pre-Depends", "Depends",
                                  "Recommends", "Suggests", "Breaks", "Conflicts"});
    EXPECT_FALSE(std::regex_search(relations, std::regex(R"(-cross\b)"))) << relations;
    if (test::linked_static()) {
      EXPECT_EQ(relations, "");
    }
    std::string control = bytes_of(fs::path(SOURCE_DIR) / ".ci" / "debian" / "control");
    for (const char *field : {"Section", "Priority", "Description"}) {
      std::smatch value;
      ASSERT_TRUE(std::regex_search(control, value,
                                    std::regex("\n" + std::string(field) + ": (.*(\n .*)*)\n")))
          << field;
      EXPECT_EQ(tool({DPKG_DEB, "--field", package, field}), value[1].str() + "\n") << field;
    }
  }
  fs::path doc = prefix / "share" / "doc" / PACKAGE_NAME;
  std::string changelog = bytes_of(doc / "changelog.gz");
  EXPECT_EQ(changelog, bytes_of(fs::path(BUILD_DIR) / "changelog.gz"));
  EXPECT_TRUE(gzip_without_name_or_time(changelog));
  fs::path root = format.for_debian_system ? prefix.parent_path() : prefix;
  expect_copyright_true_of(root, prefix, format.for_debian_system);
}

// Debian's field for the sources whose code a binary package holds, by exact version.
// The sources a .deb's Built-Using names, each "name (= version)".
std::set<std::string> built_using(const fs::path &deb) {
  std::string field = tool({DPKG_DEB, "--field", deb, "Built-Using"});
  std::set<std::string> named;
  std::istringstream entries(std::regex_replace(field, std::regex(R"(, |\n)"), "\n"));
  for (std::string entry; std::getline(entries, entry);)
    if (!entry.empty())
      named.insert(entry);
  return named;
}

TEST(Package, DebNamesTheSourcesItsProgramsHold) {
  fs::path deb = pack("DEB", "built-using");
  ASSERT_FALSE(deb.empty()) << "cpack made no .deb";
  if (!test::linked_static()) {
    EXPECT_EQ(tool({DPKG_DEB, "--field", deb, "Built-Using"}), "\n")
        << "a dynamic build holds no other package's code";
    return;
  }
  const std::set<std::string> named = built_using(deb);
  EXPECT_EQ(named, linked_sources());
  // Whatever the link maps say, a static program holds glibc and GCC's runtime, and a libc++
  // build LLVM's libc++ as well: those sources alone, each at one exact version.
  std::string sources;
  for (const std::string &source : named)
    sources += source + "\n";
  const std::string llvm = holds_libcxx() ? R"(llvm-toolchain-\d+ \(= \S+\)\n)" : "";
  EXPECT_TRUE(
      std::regex_match(sources, std::regex(R"(gcc-\d+ \(= \S+\)\nglibc \(= \S+\)\n)" + llvm)))
      << sources;
}

// What an SBOM says, a fact a line, sorted, as tests/sbom_facts.cmake reads it.
std::vector<std::string> sbom_facts(const fs::path &sbom) {
  EXPECT_TRUE(fs::exists(sbom)) << "no SBOM " << sbom.filename();
  fs::path facts = sbom;
  facts += ".facts";
  tool({CMAKE, "-DSBOM=" + sbom.string(), "-DOUT=" + facts.string(), "-P",
        fs::path(SOURCE_DIR) / "tests" / "sbom_facts.cmake"});
  std::vector<std::string> lines = lines_of(bytes_of(facts));
  fs::remove(facts);
  std::sort(lines.begin(), lines.end());
  return lines;
}

// SPDX's names for the licences the copyright file names.
const std::map<std::string, std::string> spdx_names = {
    {"MIT", "MIT"},
    {"BSD-3-clause", "BSD-3-Clause"},
    {"LGPL-2.1+", "LGPL-2.1-or-later"},
    {"GPL-3+ with GCC-exception-3.1 exception", "GPL-3.0-or-later WITH GCC-exception-3.1"},
    {"GPL-2+ with GCC-exception-2.0 exception", "GPL-2.0-or-later WITH GCC-exception-2.0"},
    {"LGPL-2.1+ with GCC-exception-2.0 exception", "LGPL-2.1-or-later WITH GCC-exception-2.0"},
    {"Apache-2.0 with LLVM-exception exception", "Apache-2.0 WITH LLVM-exception"},
};

std::string spdx_of(const std::string &licence) {
  auto known = spdx_names.find(licence);
  EXPECT_NE(known, spdx_names.end()) << "no SPDX name known for " << licence;
  return known == spdx_names.end() ? licence : known->second;
}

// The SBOM line of the artifact itself: its file name, the SHA-256 of its bytes, MIT.
std::string sbom_artifact(const fs::path &artifact) {
  const std::string name = artifact.filename();
  return "artifact file " + name + " " + name + " " PACKAGE_VERSION " " +
         tool({SHA256SUM, artifact}).substr(0, 64) + " MIT";
}

// The operating system this build's packages are of, as os-release names it: its ID, and
// the number of its release.
std::pair<std::string, std::string> operating_system() {
  std::string release = bytes_of("/etc/os-release");
  std::smatch id, version;
  EXPECT_TRUE(std::regex_search(release, id, std::regex(R"((?:^|\n)ID="?([^"\n]+))")));
  EXPECT_TRUE(std::regex_search(release, version, std::regex(R"(\nVERSION_ID="?([^"\n]+))")));
  return {id[1], version[1]};
}

// The SBOM a package of the programs must come with, the package unpacked at `prefix`: the
// package, made at the release's time; the programs it holds, with the hashes of their bytes
// as packed; and each Debian source whose code they hold, at the version the programs were
// linked with, as purl and scanners name a source package of this release of Debian, with
// the licences of what they hold of it, and that release of Debian itself.
std::vector<std::string> expected_sbom(const fs::path &package, const fs::path &prefix) {
  const std::string name = package.filename();
  std::vector<std::string> lines = {"bom CycloneDX 1.5 1", "made " + newest_changelog_entry().time,
                                    sbom_artifact(package),
                                    "depends " + name + ": raisecompare largestofthree"};
  std::string purls;
  if (test::linked_static()) {
    const auto [os, release] = operating_system();
    std::map<std::string, std::set<std::string>> by_source = linked_licences_by_source();
    const std::regex source(R"((\S+) \(= (\S+)\))");
    for (const std::string &linked : linked_sources()) {
      std::smatch parts;
      EXPECT_TRUE(std::regex_match(linked, parts, source)) << linked;
      const std::string purl = "pkg:deb/" + os + "/" + parts[1].str() + "@" + parts[2].str() +
                               "?arch=source&distro=" + os + "-" + release;
      std::set<std::string> terms;
      for (const std::string &licence : by_source[parts[1]])
        terms.insert(spdx_of(licence));
      std::string expression;
      for (const std::string &term : terms)
        expression += (expression.empty() ? "" : " AND ") + term;
      lines.push_back("component library " + purl + " " + parts[1].str() + " " + parts[2].str() +
                      " " + purl + " - " + expression);
      lines.push_back("depends " + purl + ":");
      purls += " " + purl;
    }
    lines.push_back("component operating-system os:" + os + "@" + release + " " + os + " " +
                    release + " - - -");
  }
  for (const Program &program : programs) {
    const fs::path packed = prefix / "bin" / program.name;
    lines.push_back("component application " + std::string(program.name) + " " + program.name +
                    " " PACKAGE_VERSION " - " + tool({SHA256SUM, packed}).substr(0, 64) + " MIT");
    lines.push_back("depends " + std::string(program.name) + ":" + purls);
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

// What the copyright file, Built-Using and the SBOM say of the code linked in must agree: the
// licences of the programs and the project, and the sources with their versions.
TEST_P(Package, ComesWithAnSbomOfWhatItHolds) {
  const Format &format = GetParam();
  fs::path package = pack(format.name, format.name + std::string("-sbom"));
  ASSERT_FALSE(package.empty()) << "cpack made no package";
  const std::vector<std::string> facts = sbom_facts(sbom_of(package));
  const fs::path prefix =
      format.unpack(package, fresh_dir(format.name + std::string("-sbom-root")));
  EXPECT_EQ(facts, expected_sbom(package, prefix));

  std::set<std::string> sources, sbom_licences = {"MIT"};
  const std::regex library(R"(component library \S+ (\S+) (\S+) \S+ - (.+))");
  for (const std::string &fact : facts) {
    std::smatch parts;
    if (!std::regex_match(fact, parts, library))
      continue;
    sources.insert(parts[1].str() + " (= " + parts[2].str() + ")");
    std::string expression = parts[3];
    for (std::size_t at; (at = expression.find(" AND ")) != std::string::npos;
         expression.erase(0, at + 5))
      sbom_licences.insert(expression.substr(0, at));
    sbom_licences.insert(expression);
  }
  std::string copyright = bytes_of(prefix / "share" / "doc" / PACKAGE_NAME / "copyright");
  std::set<std::string> offered, named;
  const std::regex offer(R"((\S+) (\S+): apt-get source )");
  for (std::sregex_iterator at(copyright.begin(), copyright.end(), offer), end; at != end; ++at)
    offered.insert((*at)[1].str() + " (= " + (*at)[2].str() + ")");
  EXPECT_EQ(sources, offered) << "the SBOM's sources and the copyright file's";
  // The licences of the Files paragraphs of the programs: "*" and "FOLDER/*".
  for (const Paragraph &paragraph : paragraphs_of(copyright)) {
    if (!paragraph.count("Files") || !paragraph.at("Files")[0].ends_with("*"))
      continue;
    std::string expression = paragraph.at("License")[0];
    for (std::size_t at; (at = expression.find(" and ")) != std::string::npos;
         expression.erase(0, at + 5))
      named.insert(spdx_of(expression.substr(0, at)));
    named.insert(spdx_of(expression));
  }
  EXPECT_EQ(sbom_licences, named) << "the SBOM's licences and the copyright file's";
  if (format.for_debian_system) {
    EXPECT_EQ(sources, built_using(package)) << "the SBOM's sources and Built-Using";
  }
}

// Every SBOM, of every package and of the source archive, is valid by CycloneDX's own schema
// of the version it declares, which allows no field it does not define, with expressions by
// SPDX's grammar and lists; the validator rejects one with a field of its own.
TEST(Sbom, IsValidByCycloneDxsSchema) {
  SKIP_FOR(SKIP_NO_CYCLONEDX_VALIDATOR);
  std::vector<std::string> command = {NODE, fs::path(CYCLONEDX_VALIDATOR) / "validate.mjs"};
  for (const fs::path &package : pack_all(nullptr, "sbom-valid"))
    command.push_back(sbom_of(package));
  for (const fs::path &package : pack_all(nullptr, "sbom-valid-source", "CPackSourceConfig.cmake"))
    command.push_back(sbom_of(package));
  test::Result checked = test::run(command);
  EXPECT_EQ(checked.exit_code, 0) << checked.out << checked.err;
  EXPECT_EQ(checked.out + checked.err, "");

  // Each fault of the first SBOM alone, and the validator's word for it: a field of its own;
  // the serial number of other bytes; a purl that scanners read as of no Debian release, or
  // with its version escaped as no scanner writes it.
  const std::string sbom = bytes_of(command[2]);
  const struct {
    const char *fault, *with, *said;
  } faults[] = {
      {R"(\n  "version": 1,)", "\n  \"version\": 1,\n  \"builtOn\": \"a Tuesday\",", "builtOn"},
      {R"("urn:uuid:.)", "\"urn:uuid:0", "is not the UUID of the artifact's hash"},
      {R"(("purl": "[^"]+)&distro=[^"]+)", "$1", "reads as"},
      {R"(("purl": "[^"?]+)\+)", "$1%2B", "is not written as"},
  };
  const fs::path strange = fresh_dir("sbom-strange") / "strange.cdx.json";
  for (const auto &fault : faults) {
    const std::string broken = std::regex_replace(sbom, std::regex(fault.fault), fault.with,
                                                  std::regex_constants::format_first_only);
    if (broken == sbom) {
      // A dynamic build's SBOM has no purl to break.
      EXPECT_FALSE(test::linked_static()) << "nothing in the SBOM to break as " << fault.fault;
      continue;
    }
    std::ofstream(strange) << broken;
    test::Result rejected = test::run({NODE, command[1], strange});
    EXPECT_EQ(rejected.exit_code, 1) << fault.said << rejected.out << rejected.err;
    EXPECT_NE(rejected.out.find(fault.said), std::string::npos) << rejected.out;
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, Package, testing::ValuesIn(formats), test::ByName());

// What `cpack --preset release` and `cpack --preset source` make, with the generators the
// build names: the formats above and the source archive, as the README's table lists them,
// and nothing else.
TEST(Release, PacksTheArtifactsTheReadmeLists) {
  const std::string architecture = debian_architecture();
  std::set<std::string> expected, packed;
  for (const Format &format : formats)
    expected.insert(format.file_name(architecture));
  for (const fs::path &package : pack_all(nullptr, "release"))
    packed.insert(package.filename());
  EXPECT_EQ(packed, expected);
  const std::string source_archive = PACKAGE_NAME "-" PACKAGE_VERSION ".tar.gz";
  std::set<std::string> sources;
  for (const fs::path &package : pack_all(nullptr, "release-source", "CPackSourceConfig.cmake"))
    sources.insert(package.filename());
  EXPECT_EQ(sources, std::set<std::string>{source_archive});

  const std::string readme = bytes_of(fs::path(SOURCE_DIR) / "README.md");
  expected.insert(source_archive);
  for (const std::string &artifact : expected)
    EXPECT_NE(readme.find("`" + artifact + "`"), std::string::npos)
        << "the README lists no " << artifact;
  EXPECT_NE(readme.find("`ARTIFACT.cdx.json`"), std::string::npos) << "the README names no SBOM";
}

// The version apt would install of a package, "(none)" where it knows none.
std::string candidate_version(const std::string &package) {
  std::smatch candidate;
  std::string policy = tool({APT_CACHE, "policy", package});
  return std::regex_search(policy, candidate, std::regex(R"(\n +Candidate: (\S+))"))
             ? candidate[1].str()
             : "(none)";
}

bool older(const std::string &version, const std::string &than) {
  return test::run({DPKG, "--compare-versions", version, "lt", than}).exit_code == 0;
}

// A static program carries the fixes its libraries have had only when it is linked with
// their current versions: those of the target's own packages (a cross package packs a copy
// of its own, frozen at the release of its Debian), as apt has them for the release, and
// the same on every architecture.
TEST(LinkedLibraries, AreTheTargetsOwnAtTheirCurrentVersions) {
  SKIP_FOR(SKIP_DYNAMIC);
  const std::string target = debian_architecture();
  std::string native = tool({DPKG, "--print-architecture"});
  native = native.substr(0, native.find('\n'));
  std::set<std::string> packages = linked_packages();
  ASSERT_FALSE(packages.empty());
  for (const std::string &package : packages) {
    SCOPED_TRACE(package);
    // A cross package is named for its target: libc6-dev-arm64-cross packs libc6-dev:arm64.
    const std::string name = std::regex_replace(package.substr(0, package.find(':')),
                                                std::regex("-" + target + "-cross$"), "");
    const std::string architecture = package_field(package, "Architecture");
    EXPECT_EQ(architecture, target)
        << package << " is not " << target << "'s own package but one for " << architecture
        << ", whose copy is frozen at its release: install " << target
        << "'s (dpkg --add-architecture " << target << "; apt-get install " << name << ":" << target
        << ")";

    const std::string version = installed_version(package), current = candidate_version(package);
    EXPECT_NE(current, "(none)") << "apt knows no version of " << package << ": apt-get update";
    EXPECT_FALSE(older(version, current))
        << package << " is at " << version << ", older than " << current
        << ", which apt knows of: apt-get install " << package;

    if (architecture != native) {
      const std::string native_package = name + ":" + native;
      std::string native_version = installed_version(native_package);
      if (native_version.empty())
        native_version = candidate_version(native_package);
      EXPECT_EQ(version, native_version)
          << "the " << architecture << " " << name << " and the " << native
          << " one differ: apt-get install " << package << " " << native_package;
    }
  }
}

// The files git tracks in the source folder, or none when it is not a git work tree of its
// own, as an unpacked source archive is not.
std::set<std::string> tracked_files() {
  if (std::string(GIT).empty())
    return {};
  test::Result top = test::run({GIT, "-C", SOURCE_DIR, "rev-parse", "--show-toplevel"});
  if (top.exit_code != 0 ||
      fs::canonical(top.out.substr(0, top.out.find('\n'))) != fs::canonical(SOURCE_DIR))
    return {};
  std::set<std::string> files;
  std::istringstream lines(tool({GIT, "-C", SOURCE_DIR, "-c", "core.quotePath=false", "ls-files"}));
  for (std::string line; std::getline(lines, line);)
    files.insert(line);
  return files;
}

// The release's own source, which every artifact names: the project's files as git tracks
// them and nothing else, under a folder of the release's name, as they are in the source
// folder, with the modes git keeps, and the same bytes from every packing.
TEST(SourceArchive, HoldsTheProjectsFilesAlone) {
  fs::path archive = pack("TGZ", "source", "CPackSourceConfig.cmake");
  ASSERT_FALSE(archive.empty()) << "cpack made no source archive";
  EXPECT_EQ(archive.filename(), PACKAGE_NAME "-" PACKAGE_VERSION ".tar.gz");
  fs::path again = pack("TGZ", "source-again", "CPackSourceConfig.cmake");
  EXPECT_EQ(bytes_of(again), bytes_of(archive)) << "two packings differ";
  EXPECT_EQ(bytes_of(sbom_of(again)), bytes_of(sbom_of(archive))) << "two SBOMs differ";
  // It links nothing: its SBOM is the project alone.
  EXPECT_EQ(sbom_facts(sbom_of(archive)),
            (std::vector<std::string>{sbom_artifact(archive), "bom CycloneDX 1.5 1",
                                      "made " + newest_changelog_entry().time}));

  const std::string top = PACKAGE_NAME "-" PACKAGE_VERSION "/";
  std::set<std::string> files;
  for (Entry &entry :
       entries_listed(tool({TAR, "--list", "--verbose", "--gzip", "--file", archive}))) {
    ASSERT_TRUE(entry.name.starts_with(top)) << entry.name;
    std::string name = entry.name.substr(top.size());
    if (entry.mode.starts_with("d")) {
      EXPECT_EQ(entry.mode, "drwxr-xr-x") << name;
      continue;
    }
    files.insert(name);
    fs::path file = fs::path(SOURCE_DIR) / name;
    SCOPED_TRACE(name);
    ASSERT_TRUE(fs::is_regular_file(file)) << "not a file of the source folder";
    bool executable = (fs::status(file).permissions() & fs::perms::owner_exec) != fs::perms::none;
    EXPECT_EQ(entry.mode, executable ? "-rwxr-xr-x" : "-rw-r--r--");
  }
  fs::path unpacked = fresh_dir("source-unpacked");
  tool({CMAKE, "-E", "chdir", unpacked, CMAKE, "-E", "tar", "xf", archive});
  for (const std::string &name : files)
    EXPECT_EQ(bytes_of(unpacked / top / name), bytes_of(fs::path(SOURCE_DIR) / name)) << name;

  for (const char *file :
       {"README.md", "LICENSE", "CMakeLists.txt", "CMakePresets.json", "raisecompare/main.cpp",
        "largestofthree/main.cpp", "packaging/changelog", ".ci/run"})
    EXPECT_TRUE(files.contains(file)) << file;
  fs::path build = fs::relative(BUILD_DIR, SOURCE_DIR);
  for (const std::string &name : files) {
    EXPECT_FALSE(name.starts_with("build/") || name.starts_with(build.string() + "/")) << name;
  }
  std::set<std::string> tracked = tracked_files();
  if (!tracked.empty()) {
    EXPECT_EQ(files, tracked) << "the files git tracks";
  }
}

// The source archive packed afresh into FOLDER-source and unpacked into FOLDER-tree: the
// archive, and the folder of the release's name it unpacks to; empty where cpack made none.
struct UnpackedArchive {
  fs::path archive, tree;
};

UnpackedArchive unpacked_source_archive(const std::string &folder) {
  fs::path archive = pack("TGZ", folder + "-source", "CPackSourceConfig.cmake");
  if (archive.empty())
    return {};
  fs::path dir = fresh_dir(folder + "-tree");
  tool({CMAKE, "-E", "chdir", dir, CMAKE, "-E", "tar", "xf", archive});
  return {archive, dir / PACKAGE_NAME "-" PACKAGE_VERSION};
}

// Every file of the release's source states its copyright and licence as REUSE asks, by
// reuse's own check, with no git around it to leave any file out.
TEST(SourceArchive, SaysEveryFilesLicenceTheReuseWay) {
  SKIP_FOR(SKIP_NO_REUSE);
  const UnpackedArchive unpacked = unpacked_source_archive("reuse");
  ASSERT_FALSE(unpacked.archive.empty()) << "cpack made no source archive";
  const fs::path &tree = unpacked.tree;
  std::size_t files = 0;
  for (const auto &entry : fs::recursive_directory_iterator(tree))
    files += entry.is_regular_file() && entry.path().filename() != "LICENSE" &&
             entry.path().extension() != ".license" &&
             entry.path().parent_path().filename() != "LICENSES";
  const test::Run outside_git = {.env = {"GIT_CEILING_DIRECTORIES=" + tree.parent_path().string()}};
  test::Result lint = test::run({REUSE, "--root", tree, "lint"}, outside_git);
  EXPECT_EQ(lint.exit_code, 0) << lint.out << lint.err;
  // Each file read, not left out as git's.
  const std::string all = std::to_string(files) + " / " + std::to_string(files);
  EXPECT_NE(lint.out.find("Files with copyright information: " + all), std::string::npos)
      << lint.out;
  EXPECT_NE(lint.out.find("Files with license information: " + all), std::string::npos) << lint.out;
}

// A packer's tree holds more than git tracks: notes, a script of their own, files git is told
// to ignore. The source archive packed from it holds the tracked files alone.
TEST(SourceArchive, LeavesOutWhatGitDoesNotTrack) {
  SKIP_FOR(SKIP_NO_GIT);
  const UnpackedArchive unpacked = unpacked_source_archive("packers");
  ASSERT_FALSE(unpacked.archive.empty()) << "cpack made no source archive";
  const fs::path &archive = unpacked.archive, &tree = unpacked.tree;
  const fs::path dir = tree.parent_path();
  // git as a packer's own, whatever this machine's configuration says.
  const test::Run how = {.env = {"GIT_CONFIG_GLOBAL=/dev/null", "GIT_CONFIG_NOSYSTEM=1"}};
  auto git = [&](const std::vector<std::string> &arguments) {
    std::vector<std::string> command = {
        GIT, "-C", tree, "-c", "user.name=Packer", "-c", "user.email=packer@example.org"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    test::Result result = test::run(command, how);
    EXPECT_EQ(result.exit_code, 0) << "git " << arguments[0] << ": " << result.err;
    return result.out;
  };
  git({"init", "--quiet"});
  git({"add", "--all"});
  git({"commit", "--quiet", "--message", "The release"});
  const std::string tracked = git({"-c", "core.quotePath=false", "ls-files"});
  std::ofstream(tree / "notes.txt") << "to do\n";
  fs::create_directories(tree / ".git" / "info");
  std::ofstream(tree / ".git" / "info" / "exclude", std::ios::app) << "*.local\n";
  std::ofstream(tree / "build.local") << "cmake --build build\n";
  fs::create_directories(tree / "raisecompare" / "scratch");
  std::ofstream(tree / "raisecompare" / "scratch" / "try.cpp") << "int main() {}\n";
  ASSERT_EQ(git({"status", "--porcelain", "--ignored"}),
            "?? notes.txt\n?? raisecompare/scratch/\n!! build.local\n");

  tool({CMAKE, "-S", tree, "-B", dir / "build", "-DBUILD_TESTING=OFF"});
  tool({CPACK, "--config", dir / "build" / "CPackSourceConfig.cmake", "-B", dir / "packed"});
  const std::string top = PACKAGE_NAME "-" PACKAGE_VERSION "/";
  std::vector<std::string> packed;
  for (const Entry &entry : entries_listed(tool(
           {TAR, "--list", "--verbose", "--gzip", "--file", dir / "packed" / archive.filename()})))
    if (!entry.mode.starts_with("d"))
      packed.push_back(entry.name.substr(top.size()));
  // git lists its files sorted by name, tar in the archive's order.
  std::sort(packed.begin(), packed.end());
  EXPECT_EQ(packed, lines_of(tracked));
}

// lintian, which leaves files of its own in the temporary folder: they go in one of the
// test's, and with it.
test::Result lintian(const std::vector<std::string> &arguments) {
  TemporaryFolder temporary("lintian");
  std::vector<std::string> command = {LINTIAN};
  command.insert(command.end(), arguments.begin(), arguments.end());
  test::Run how = tool_run;
  how.env.push_back("TMPDIR=" + temporary.path);
  return test::run(command, how);
}

// The checker a distribution runs on every package; the overrides it needs ship, saying why.
TEST(Lintian, PassesTheDeb) {
  SKIP_FOR(SKIP_NO_LINTIAN);
  fs::path deb = pack("DEB", "lintian");
  ASSERT_FALSE(deb.empty()) << "cpack made no .deb";
  test::Result result = lintian({"--fail-on", "error,warning", "--pedantic", deb});
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.exit_code, 0) << result.err;
}

// A distribution's maintainer takes the .deb's copyright file as the debian/copyright of a
// source package, whose machine-readable form only lintian's check of a source package
// reads. A static build's names its programs by the binary package's paths, which a source
// tree lacks; nothing else may draw a warning.
TEST(Lintian, TakesTheCopyrightFileInASourcePackage) {
  SKIP_FOR(SKIP_NO_LINTIAN);
  SKIP_FOR(SKIP_NO_DPKG_SOURCE);
  // lintian decodes a path outside ASCII twice, and then finds no file there; a clone may be
  // at one, the system's temporary folder is not.
  TemporaryFolder temporary("source-package");
  ASSERT_FALSE(temporary.path.empty());
  fs::path top = temporary.path;
  fs::path tree = top / PACKAGE_NAME "-" PACKAGE_VERSION;
  fs::create_directories(tree / "debian" / "source");
  for (const char *file : {"control", "rules"})
    fs::copy_file(fs::path(SOURCE_DIR) / ".ci" / "debian" / file, tree / "debian" / file);
  std::ofstream(tree / "debian" / "source" / "format") << "3.0 (native)\n";
  fs::copy_file(fs::path(SOURCE_DIR) / "packaging" / "changelog", tree / "debian" / "changelog");
  fs::copy_file(fs::path(BUILD_DIR) / "debian" / "copyright", tree / "debian" / "copyright");
  fs::copy_file(fs::path(SOURCE_DIR) / "LICENSE", tree / "LICENSE");
  tool({CMAKE, "-E", "chdir", top, DPKG_SOURCE, "--build", tree.filename()});

  test::Result result = lintian({"--pedantic", top / (PACKAGE_NAME "_" PACKAGE_VERSION ".dsc")});
  std::string unexpected;
  std::istringstream lines(result.out);
  for (std::string line; std::getline(lines, line);)
    if (std::regex_search(line, std::regex("^[EW]: ")) &&
        line.find(" superfluous-file-pattern usr/bin/* ") == std::string::npos)
      unexpected += line + "\n";
  EXPECT_EQ(unexpected, "");
  // Only a static build's copyright file has a paragraph of its own for the programs.
  EXPECT_EQ(result.out.find("superfluous-file-pattern") != std::string::npos, test::linked_static())
      << result.out << result.err;
}

// Configuring keeps what BUILDING.md says: a build type given is kept, none gives Release,
// the options do what its table says. The release preset, as users run it, gives what the
// project ships: optimised and unsanitized programs, linked as static PIE and hardened.
// Configuring reports which, and the hardening tests check what each report means.
struct Configuration {
  const char *name;
  std::vector<std::string> args;
  const char *build_type;
  const char *programs; // configuring's report of them
};

const Configuration configurations[] = {
    {"ReleasePreset", {"--preset", "release"}, "Release", "static PIE ON, hardened ON"},
    {"NoBuildTypeGiven", {}, "Release", "static PIE ON, hardened ON"},
    {"DebugKept", {"-DCMAKE_BUILD_TYPE=Debug"}, "Debug", "static PIE OFF, hardened OFF"},
    {"NoneKept", {"-DCMAKE_BUILD_TYPE=None"}, "None", "static PIE OFF, hardened OFF"},
    {"StaticPieOff", {"-DSTATIC_PIE=OFF"}, "Release", "static PIE OFF, hardened ON"},
};

void PrintTo(const Configuration &configuration, std::ostream *os) { *os << configuration.name; }

class Configuring : public testing::TestWithParam<Configuration> {};

TEST_P(Configuring, GivesWhatBuildingMdSays) {
  const Configuration &c = GetParam();
  fs::path dir = fresh_dir(std::string("configure-") + c.name);
  std::vector<std::string> command = {CMAKE, "-S", SOURCE_DIR, "-B", dir, "-DBUILD_TESTING=OFF"};
  command.insert(command.end(), c.args.begin(), c.args.end());
  std::string log = tool(command);
  EXPECT_NE(log.find(std::string("-- Programs: ") + c.programs + "\n"), std::string::npos) << log;
  std::string cache = bytes_of(dir / "CMakeCache.txt");
  EXPECT_TRUE(std::regex_search(
      cache, std::regex(std::string(R"(\nCMAKE_BUILD_TYPE:\w+=)") + c.build_type + "\n")));
  EXPECT_NE(cache.find("\nSANITIZE:BOOL=OFF\n"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Builds, Configuring, testing::ValuesIn(configurations), test::ByName());

// A multi-config generator picks the build type at build time, after configuring has chosen
// how the programs are built: configuring stops rather than ship programs unhardened.
TEST(MultiConfigGenerator, StopsConfiguring) {
  fs::path dir = fresh_dir("configure-multi-config");
  test::Result result = test::run(
      {CMAKE, "-S", SOURCE_DIR, "-B", dir, "-G", "Ninja Multi-Config", "-DBUILD_TESTING=OFF"},
      {.env = {"CFLAGS", "CXXFLAGS", "CPPFLAGS", "LDFLAGS"}});
  EXPECT_NE(result.exit_code, 0);
  std::string message = std::regex_replace(result.err, std::regex(R"(\s+)"), " ");
  EXPECT_NE(message.find("use a single-config generator"), std::string::npos) << result.err;
}

// A Linux cross build links the target architecture's own Debian packages. Configuring one
// without them says what to install, before CMake's check of the compiler fails on a link
// error that names none of them.
TEST(ConfiguringACrossBuild, SaysWhatToInstallWithoutTheTargetsLibraries) {
  fs::path dir = fresh_dir("configure-cross");
  // An architecture whose libraries a machine that builds ours does not have.
  std::ofstream(dir / "s390x.cmake")
      << "set(CMAKE_SYSTEM_NAME Linux)\nset(CMAKE_SYSTEM_PROCESSOR s390x)\n"
         "set(CROSS_TRIPLET s390x-linux-gnu)\nset(DEBIAN_ARCHITECTURE s390x)\n"
         "include([==["
      << (fs::path(SOURCE_DIR) / "cmake" / "multiarch.cmake").string() << "]==])\n";
  test::Result result =
      test::run({CMAKE, "-S", SOURCE_DIR, "-B", dir / "build", "--toolchain", dir / "s390x.cmake"},
                {.env = {"CFLAGS", "CXXFLAGS", "CPPFLAGS", "LDFLAGS"}});
  EXPECT_NE(result.exit_code, 0);
  std::string message = std::regex_replace(result.err, std::regex(R"(\s+)"), " ");
  for (const char *says : {"dpkg --add-architecture s390x && apt-get update", "apt-get install ",
                           " libc6-dev:s390x ", " binutils-s390x-linux-gnu "})
    EXPECT_NE(message.find(says), std::string::npos) << says << " in\n" << result.err;
  EXPECT_TRUE(std::regex_search(message, std::regex(R"( libstdc\+\+-\d+-dev:s390x )")))
      << result.err;
}

// ctest shows no reason for a skip, so configuring the tests says each, for the build under
// test (a Debug one is not hardened) and for a tool missing here.
TEST(ConfiguringTheTests, SaysWhyTestsWillSkip) {
  fs::path dir = fresh_dir("configure-skips");
  std::string log =
      tool({CMAKE, "-S", SOURCE_DIR, "-B", dir, "-DCMAKE_BUILD_TYPE=Debug", "-DLINTIAN=OFF"});
  for (const char *line :
       {"-- Tests: skipping the checks of hardening and packed relocations: only optimised builds "
        "are built as they ship\n",
        "-- Tests: skipping the checks with lintian: lintian not found (apt-get install "
        "lintian)\n"})
    EXPECT_NE(log.find(line), std::string::npos) << line << "in\n" << log;
}

// The programs need only a compiler: without GoogleTest, left out or not installed, the
// project configures and builds them, and says that the tests are off and why.
TEST(ConfiguringTheTests, WithoutGoogleTestBuildsTheProgramsAlone) {
  fs::path dir = fresh_dir("configure-without-gtest");
  // A GoogleTest that is not there, as on a machine without libgtest-dev.
  std::ofstream(dir / "FindGTest.cmake") << "set(GTest_FOUND FALSE)\n";
  const struct {
    const char *name;
    std::string option;
    const char *says;
  } cases[] = {
      {"left-out", "-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON",
       "-- Tests: off, since CMAKE_DISABLE_FIND_PACKAGE_GTest leaves out GoogleTest; the "
       "programs build alone\n"},
      {"missing", "-DCMAKE_MODULE_PATH=" + dir.string(),
       "Tests: off, since GoogleTest was not found: apt-get install libgtest-dev, then "
       "configure again. The programs build alone."},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    fs::path build = dir / c.name;
    test::Result configured = test::run({CMAKE, "-S", SOURCE_DIR, "-B", build, c.option},
                                        {.env = {"CFLAGS", "CXXFLAGS", "CPPFLAGS", "LDFLAGS"}});
    ASSERT_EQ(configured.exit_code, 0) << configured.err;
    // CMake wraps a warning's text to its width.
    std::string log =
        std::regex_replace(configured.out + configured.err, std::regex(R"(\s+)"), " ");
    EXPECT_NE(log.find(std::regex_replace(c.says, std::regex(R"(\s+)"), " ")), std::string::npos)
        << configured.out << configured.err;
    EXPECT_EQ(tool({CTEST, "--test-dir", build, "--show-only=json-v1"}).find("\"name\" : \"Cases/"),
              std::string::npos)
        << "the programs' tests are configured without GoogleTest";
  }
  tool({CMAKE, "--build", dir / "left-out"});
  for (const char *program : {"raisecompare", "largestofthree"})
    EXPECT_TRUE(fs::exists(dir / "left-out" / program)) << program << " not built";
}

// Configuring checks that the changelog's newest entry is for this package and version, so
// that a version bumped in one place only fails the build.
TEST(Changelog, MustBeAReleaseOfThisVersion) {
  const char *signed_by = "A <a@example.org>";
  const struct {
    const char *newest_entry;
    const char *version;
    const char *maintainer;
    const char *refused_as; // nothing when accepted
  } cases[] = {
      {PACKAGE_NAME " (1.2.3) unstable; urgency=medium", "1.2.3", signed_by, nullptr},
      {PACKAGE_NAME " (1.2.3) unstable; urgency=medium", "1.2.3.1", signed_by,
       "not an entry for " PACKAGE_NAME " 1.2.3.1:"},
      {PACKAGE_NAME " (1.2.3) unstable; urgency=medium", "1.2", signed_by,
       "not an entry for " PACKAGE_NAME " 1.2:"},
      {PACKAGE_NAME " (1.2.3.1) unstable; urgency=medium", "1.2.3", signed_by,
       "not an entry for " PACKAGE_NAME " 1.2.3:"},
      {PACKAGE_NAME " (1x2x3) unstable; urgency=medium", "1.2.3", signed_by,
       "not an entry for " PACKAGE_NAME " 1.2.3:"},
      {"other (1.2.3) unstable; urgency=medium", "1.2.3", signed_by,
       "not an entry for " PACKAGE_NAME " 1.2.3:"},
      // What dch writes unless told otherwise.
      {PACKAGE_NAME " (1.2.3) UNRELEASED; urgency=medium", "1.2.3", signed_by,
       "the entry for 1.2.3 is UNRELEASED"},
      {PACKAGE_NAME " (1.2.3) unstable; urgency=medium", "1.2.3", "root <root@vm>",
       "the address dch makes up for root"},
  };
  fs::path changelog = fresh_dir("changelog") / "changelog";
  for (const auto &c : cases) {
    SCOPED_TRACE(c.newest_entry + std::string(" for version ") + c.version);
    std::ofstream(changelog) << c.newest_entry << "\n\n  * A change.\n\n -- " << c.maintainer
                             << "  Sun, 20 Dec 2026 00:00:00 +0000\n";
    test::Result result =
        test::run({CMAKE, "-DCHANGELOG=" + changelog.string(), "-DPACKAGE=" PACKAGE_NAME,
                   std::string("-DVERSION=") + c.version, "-P",
                   fs::path(SOURCE_DIR) / "packaging" / "check_changelog.cmake"});
    EXPECT_EQ(result.exit_code, c.refused_as ? 1 : 0);
    // CMake wraps the message where the line grows long, which the folder's name decides.
    std::string message = std::regex_replace(result.err, std::regex(R"(\s+)"), " ");
    if (c.refused_as)
      EXPECT_NE(message.find(c.refused_as), std::string::npos) << result.err;
    else
      EXPECT_EQ(result.err, "");
  }
}

// Every template the build or CI fills goes through one script, which stops at a placeholder
// it has no value for rather than ship it empty or as it stands.
TEST(Templates, StopAtAPlaceholderWithNoValue) {
  fs::path dir = fresh_dir("template");
  std::ofstream(dir / "in") << "Upstream-Name: @PROJECT_NAME@\nContact: a@b.example @NEW_FIELD@\n";
  auto fill = [&](const std::vector<std::string> &values) {
    std::vector<std::string> command = {CMAKE, "-DTEMPLATE=" + (dir / "in").string(),
                                        "-DOUTPUT=" + (dir / "out").string()};
    command.insert(command.end(), values.begin(), values.end());
    command.insert(command.end(),
                   {"-P", fs::path(SOURCE_DIR) / "packaging" / "fill_template.cmake"});
    return test::run(command);
  };
  test::Result refused = fill({"-DPROJECT_NAME=x"});
  EXPECT_NE(refused.exit_code, 0);
  EXPECT_NE(refused.err.find("@NEW_FIELD@: no value to fill it with"), std::string::npos)
      << refused.err;
  test::Result filled = fill({"-DPROJECT_NAME=x", "-DNEW_FIELD=y"});
  ASSERT_EQ(filled.exit_code, 0) << filled.err;
  EXPECT_EQ(bytes_of(dir / "out"), "Upstream-Name: x\nContact: a@b.example y\n");
}

// A changelog of another version stops configuring for every platform, the Windows one too,
// whose zip's texts take the version from project().
TEST(Changelog, StopsConfiguringForEveryPlatform) {
  fs::path archive = pack("TGZ", "changelog-source", "CPackSourceConfig.cmake");
  ASSERT_FALSE(archive.empty()) << "cpack made no source archive";
  fs::path dir = fresh_dir("changelog-tree");
  tool({CMAKE, "-E", "chdir", dir, CMAKE, "-E", "tar", "xf", archive});
  fs::path tree = dir / PACKAGE_NAME "-" PACKAGE_VERSION;
  std::string changelog = bytes_of(tree / "packaging" / "changelog");
  const std::string version = "(" PACKAGE_VERSION ")";
  ASSERT_EQ(changelog.find(PACKAGE_NAME " " + version), 0u);
  changelog.replace(changelog.find(version), version.size(), "(0.0.1)");
  std::ofstream(tree / "packaging" / "changelog", std::ios::binary) << changelog;

  for (const std::string toolchain : {"", "windows-x64.cmake"}) {
    SCOPED_TRACE("toolchain " + toolchain);
    if (!toolchain.empty())
      SKIP_FOR(SKIP_NO_WINDOWS_CXX);
    std::vector<std::string> command = {
        CMAKE, "-S", tree, "-B", dir / ("build-" + toolchain), "-DBUILD_TESTING=OFF"};
    if (!toolchain.empty())
      command.push_back("--toolchain=" + (tree / "cmake" / toolchain).string());
    // The builder's flags, such as a Debian build's, are for this machine's compiler.
    test::Result result =
        test::run(command, {.env = {"CFLAGS", "CXXFLAGS", "CPPFLAGS", "LDFLAGS"}});
    std::string message = std::regex_replace(result.err, std::regex(R"(\s+)"), " ");
    EXPECT_NE(result.exit_code, 0);
    EXPECT_NE(message.find("not an entry for " PACKAGE_NAME " " PACKAGE_VERSION ":"),
              std::string::npos)
        << result.err;
  }
}

// A distribution packs the programs with its own tools, and BUILDING.md tells its maintainer
// how to leave out the tests that run the builder's: they go, the programs' tests stay.
TEST(Labels, LeaveOutWhatBuildingMdSaysAndOnlyThat) {
  std::string building = bytes_of(fs::path(SOURCE_DIR) / "BUILDING.md");
  std::smatch command;
  ASSERT_TRUE(std::regex_search(building, command, std::regex(R"(`ctest [^`]*-LE (\w+)`)")))
      << "BUILDING.md names no label to leave out";
  // ctest writes its log where it runs, even when it only lists, and a newer one empties the
  // build's LastTest.log so: it lists a copy of the build's test files instead.
  fs::path copy = fresh_dir("labels");
  const fs::path tests_folder = TESTS_FOLDER;
  fs::create_directories(copy / tests_folder);
  for (const fs::path &folder : {fs::path("."), tests_folder})
    fs::copy_file(fs::path(TESTS_DIR) / folder / "CTestTestfile.cmake",
                  copy / folder / "CTestTestfile.cmake");
  // The names of the tests ctest would run, a line each.
  auto tests = [&](const char *option) {
    std::string listing = tool({CTEST, "--test-dir", copy, "--show-only", option, command[1]});
    std::string names;
    std::smatch test;
    for (auto at = listing.cbegin();
         std::regex_search(at, listing.cend(), test, std::regex(R"(Test +#\d+: (\S+))"));
         at = test.suffix().first)
      names += test[1].str() + "\n";
    return names;
  };
  std::string left = tests("-LE"), left_out = tests("-L");
  for (const char *test : {"Install.", "Formats/Package.", "Package.DebNames", "Lintian."}) {
    EXPECT_NE(left_out.find(test), std::string::npos) << test << " is not left out";
    EXPECT_EQ(left.find(test), std::string::npos) << test << " runs with the label left out";
  }
  for (const char *test : {"Raisecompare", "Largestofthree", "Docs.", "Hardening."}) {
    EXPECT_NE(left.find(test), std::string::npos) << test << " tests are left out";
    EXPECT_EQ(left_out.find(test), std::string::npos) << test << " tests are left out";
  }
}

// As a terminal shows them: UTF-8 text (-k), and the glyphs of a UTF-8 terminal. The page
// comes on stdin, since -k copies a file's name into what troff reads, which then warns of
// a folder's Polish letters.
TEST(ManualPages, FormatWithoutWarnings) {
  SKIP_FOR(SKIP_NO_GROFF);
  for (const Program &program : programs)
    for (const fs::path &language : translations) {
      fs::path page = program.built_man_page(language);
      test::Result result = test::run({GROFF, "-man", "-ww", "-z", "-k", "-Tutf8"},
                                      {.in = {test::Stream::file, page}});
      EXPECT_EQ(result.err, "") << page;
      EXPECT_EQ(result.exit_code, 0) << page;
    }
}

// man takes the page of the reader's language, as LANG or -L names it, and English when
// it has none in that language.
TEST(ManualPages, ManFindsThePageOfTheReadersLanguage) {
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
      EXPECT_EQ(result.out, program.man_page(mandir, c.language).string() + "\n");
      EXPECT_EQ(result.exit_code, 0) << result.err;
    }
}

} // namespace
