// SPDX-FileCopyrightText: 2026 Seed 165ac04d
// SPDX-License-Identifier: MIT
// The code the programs were linked with, as the linker's maps name it, and what its
// licences ask of a copyright file.
#pragma once

#include "support.h"

namespace packaging {

// A file the linker took code from for the programs: an archive's member, or an object file
// it loaded whole (`member` empty).
struct Linked {
  fs::path file;
  std::string member;
  auto operator<=>(const Linked &) const = default;
};

// What the links of the programs took, as the linker's map of each says: the build writes
// PROGRAM.map beside each program, PROGRAM.exe's too. Files of the build folder, the programs' own
// code, are left out.
inline const std::set<Linked> &linked_code() {
  static const std::set<Linked> linked = [] {
    std::set<Linked> code;
    for (const Program &program : programs) {
      const fs::path map_file = fs::path(program.path).replace_extension(".map");
      std::string map = bytes_of(map_file);
      EXPECT_NE(map, "") << "no linker map " << map_file;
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
inline std::string package_of(const fs::path &file) {
  static std::map<fs::path, std::string> packages;
  if (auto known = packages.find(file); known != packages.end())
    return known->second;
  // dpkg knows the path the package gives, which a compiler may reach through a link.
  test::Result search = test::run({DPKG_QUERY, "--search", file});
  std::string owner =
      search.exit_code == 0 ? search.out : tool({DPKG_QUERY, "--search", fs::canonical(file)});
  return packages[file] = owner.substr(0, owner.find(": "));
}

// A field of an installed package, asked of dpkg once: each linked member asks its package's.
inline std::string package_field(const std::string &package, const std::string &field) {
  static std::map<std::pair<std::string, std::string>, std::string> fields;
  const auto key = std::make_pair(package, field);
  if (auto known = fields.find(key); known != fields.end())
    return known->second;
  return fields[key] = tool({DPKG_QUERY, "--show", "--showformat=${" + field + "}", package});
}

// The packages the programs' code came from, each once.
inline std::set<std::string> linked_packages() {
  std::set<std::string> packages;
  for (const Linked &linked : linked_code())
    packages.insert(package_of(linked.file));
  return packages;
}

// The sources of the code a static program holds, each "name (= version)" as Built-Using
// names them: each linked package's own, and for a package built from the source of
// others, as MinGW-w64's GCC is from GCC's, those its Built-Using names.
inline std::set<std::string> linked_sources() {
  std::set<std::string> sources;
  for (const std::string &package : linked_packages()) {
    sources.insert(package_field(package, "source:Package") +
                   " (= " + package_field(package, "source:Version") + ")");
    const std::string built_using = package_field(package, "Built-Using");
    const std::regex source(R"([^ ,]+ \(= [^)]+\))");
    for (std::sregex_iterator at(built_using.begin(), built_using.end(), source), end; at != end;
         ++at)
      sources.insert(at->str());
  }
  return sources;
}

// The C++ runtime the programs hold: LLVM's libc++, or GCC's libstdc++.
inline bool holds_libcxx() {
  return std::any_of(linked_code().begin(), linked_code().end(),
                     [](const Linked &linked) { return linked.file.filename() == "libc++.a"; });
}

// A machine-readable copyright file's paragraphs, each its fields by name and each field
// its lines: the first as it stands, the rest without the space they start with.
using Paragraph = std::map<std::string, std::vector<std::string>>;

inline std::vector<Paragraph> paragraphs_of(const std::string &copyright) {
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
inline std::string flattened(const std::vector<std::string> &lines) {
  std::string text;
  for (const std::string &line : lines)
    if (line != ".")
      text += line + " ";
  return std::regex_replace(text, std::regex(R"(\s+)"), " ");
}

// A licence's text as its paragraphs, each one run of words, for a text wrapped anew.
inline std::vector<std::string> paragraphs_as_words(const std::vector<std::string> &lines) {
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

inline std::vector<std::string> stl_permission(const std::string &maker) {
  return {"Permission to use, copy, modify, distribute and sell this software",
          "and its documentation for any purpose is hereby granted without fee,",
          "provided that the above copyright notice appear in all copies and",
          "that both that copyright notice and this permission notice appear",
          "in supporting documentation.  " + maker + " makes no",
          "representations about the suitability of this software for any",
          "purpose.  It is provided \"as is\" without express or implied warranty."};
}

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
    // The permissions of the STL of Hewlett-Packard and Silicon Graphics, which libstdc++'s
    // headers carry.
    {"HP-STL", stl_permission("Hewlett-Packard Company"), {}, {}},
    {"SGI-STL", stl_permission("Silicon Graphics"), {}, {}},
    // The notice of Sun's fdlibm, which some of the C library's mathematics carry.
    {"SunPro",
     {"Copyright (C) 1993 by Sun Microsystems, Inc. All rights reserved.", ".",
      "Developed at SunPro, a Sun Microsystems, Inc. business.",
      "Permission to use, copy, modify, and distribute this",
      "software is freely granted, provided that this notice", "is preserved."},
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
// routines of glibc that libgcc carries, for 128-bit floating point; the C library's
// buffering of files, also under the Regents' BSD licence; and its frexp for IEEE's 128-bit
// float, fdlibm's, which POWER's libstdc++ calls (LinkedCode.CarriesTheNotices… finds such
// notices in the libraries' sources).
const struct {
  const char *library;
  const char *members; // a regular expression
  const char *licence;
} part_licences[] = {
    {"libstdc++.a", R"(cp-demangle\.o)", "GPL-2+ with GCC-exception-2.0 exception"},
    {"libgcc.a",
     R"(((add|sub|mul|div)[sdhtxk]f3|neg[sdhtxk]f2|(eq|ne|ge|gt|le|lt|unord)[sdhtxk]f2)"
     R"(|(extend|trunc)[sdhtxk]f[sdhtxk]f2|fix(uns)?[sdhtxk]f[sdt]i|float(un)?[sdt]i[sdhtxk]f))"
     R"((-sw)?\.o)",
     "LGPL-2.1+ with GCC-exception-2.0 exception"},
    {"libc.a", R"(w?filedoalloc\.o)", "BSD-3-clause"},
    {"libc.a", R"(s_frexpf128(-power9)?\.o)", "SunPro"},
};

// The licences of the code that libraries' headers give the programs and the members linked,
// beside the library's own: libstdc++'s headers hold code of the STL of Hewlett-Packard and
// Silicon Graphics (LinkedCode.CarriesTheNotices… finds such notices in the files the debug
// data names).
const struct {
  const char *library;
  const char *licence;
} header_licences[] = {
    {"libstdc++.a", "HP-STL"},
    {"libstdc++.a", "SGI-STL"},
};

// The licences of the code a static program holds, part by part, for each Debian source
// the code came from, by its name.
inline std::map<std::string, std::set<std::string>> linked_licences_by_source() {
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
    for (const auto &header : header_licences)
      if (linked.file.filename() == header.library)
        held[package_field(package, "source:Package")].insert(header.licence);
  }
  return held;
}

inline std::set<std::string> linked_licences() {
  std::set<std::string> held;
  for (auto &[source, of_source] : linked_licences_by_source())
    held.merge(of_source);
  return held;
}

// The licences the copyright file must name: the project's, and for a static build those of
// the code linked in and, beside an install's or a .tar.gz's copyright file, that of the
// text of the C library's licence.
inline std::set<std::string> licences_owed(bool debian_system) {
  std::set<std::string> owed = {"MIT"};
  if (!test::linked_static())
    return owed;
  owed.merge(linked_licences());
  if (!debian_system)
    owed.insert("verbatim");
  return owed;
}

// The licences a copyright file names for the programs, in its Files paragraphs "*" and
// "FOLDER/*", by SPDX's names.
inline std::set<std::string> programs_licences(const std::string &copyright) {
  std::set<std::string> named;
  for (const Paragraph &paragraph : paragraphs_of(copyright)) {
    if (!paragraph.count("Files") || !paragraph.at("Files")[0].ends_with("*"))
      continue;
    for (const std::string &licence : terms_of(paragraph.at("License")[0], " and "))
      named.insert(spdx_of(licence));
  }
  return named;
}

// The licence a copyright file's header gives the package as a whole, by SPDX's names.
inline std::set<std::string> summary_licences(const std::string &copyright) {
  std::vector<Paragraph> paragraphs = paragraphs_of(copyright);
  std::set<std::string> named;
  if (paragraphs.empty() || !paragraphs.front().count("License")) {
    ADD_FAILURE() << "the copyright file's header gives no licence";
    return named;
  }
  for (const std::string &licence : terms_of(paragraphs.front().at("License")[0], " and "))
    named.insert(spdx_of(licence));
  return named;
}

// Every licence the copyright file names has the paragraph the format asks for, which says
// what that licence is and where its whole text is; MIT's is the project's LICENSE.
inline void expect_licences_true_of(const std::string &copyright, bool debian_system) {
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
    if (!paragraph.count("License") || &paragraph == &header)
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
    named.merge(terms_of(lines[0], " and "));
  }
  EXPECT_EQ(named, licences_owed(debian_system));
  EXPECT_EQ(given, named) << "licences named and licence paragraphs";
  // The summary is the licence of the whole: the programs'.
  EXPECT_EQ(summary_licences(copyright), programs_licences(copyright));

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
// licences for a .deb, or the text of the C library's licence beside it anywhere else. `doc`
// is the folder of the copyright file; `root`, what the paths it names start from.
inline void expect_copyright_true_of(const fs::path &root, const fs::path &doc,
                                     bool debian_system) {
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

// A source file's notices beyond the GNU licences: each that grants terms of its own
// ("Redistribution and use", "Permission to use", "Permission is hereby granted"), as one run
// of words without the comment's marks. A comment may hold several, each from its
// "Copyright (c)" on, as the STL's headers hold Hewlett-Packard's and then Silicon Graphics'.
inline const std::regex
    grants("Redistribution and use|Permission to use|Permission is hereby granted");
inline std::vector<std::string> notices_in(const std::string &source) {
  std::vector<std::string> notices;
  const std::regex copyright(R"(Copyright \([cC]\))");
  // Found by hand: a regular expression for a comment recurses once a character, and a
  // header's comments run long.
  for (std::size_t start = source.find("/*"), end; start != std::string::npos;
       start = source.find("/*", end)) {
    end = source.find("*/", start + 2);
    if (end == std::string::npos)
      break;
    end += 2;
    std::string text = source.substr(start, end - start);
    if (!std::regex_search(text, grants))
      continue;
    text = std::regex_replace(text.substr(2, text.size() - 4), std::regex(R"(\n[ \t]*\*+)"), "\n");
    // fdlibm's files set their notice between rules of "=".
    text = std::regex_replace(text, std::regex(R"(\s+|={4,})"), " ");
    text = std::regex_replace(text, std::regex(" +"), " ");
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::sregex_iterator next(text.begin(), text.end(), copyright), none; next != none; ++next)
      if (const auto here = static_cast<std::size_t>(next->position());
          std::regex_search(text.substr(from, here - from), grants)) {
        parts.push_back(text.substr(from, here - from));
        from = here;
      }
    parts.push_back(text.substr(from));
    for (const std::string &part : parts)
      notices.push_back(std::regex_replace(part, std::regex(R"(^ +| +$)"), ""));
  }
  return notices;
}

// The years of a copyright notice, "1994", "1996-1998" or "1996,1997", each one.
inline std::set<int> years_of(const std::string &years) {
  std::set<int> each;
  const std::regex span(R"((\d{4})(?:-(\d{4}))?)");
  for (std::sregex_iterator at(years.begin(), years.end(), span), end; at != end; ++at)
    for (int year = std::stoi((*at)[1]); year <= std::stoi((*at)[(*at)[2].matched ? 2 : 1]); ++year)
      each.insert(year);
  return each;
}

// Whether `text` names `holder` with the years of a notice, "1996,1997", at least, as in
// "1996-1998 Silicon Graphics Computer Systems, Inc.".
inline bool names_holder(const std::string &text, const std::string &years,
                         const std::string &holder) {
  const std::set<int> wanted = years_of(years);
  for (std::size_t at = text.find(" " + holder); at != std::string::npos;
       at = text.find(" " + holder, at + 1)) {
    std::smatch given;
    const std::string before = text.substr(0, at);
    if (!std::regex_search(before, given, std::regex(R"((\d[-0-9, ]*\d)$)")))
      continue;
    const std::set<int> covered = years_of(given[1]);
    if (std::includes(covered.begin(), covered.end(), wanted.begin(), wanted.end()))
      return true;
  }
  return false;
}

// A notice as notices_in() gives it: "Copyright (C) YEARS [by ]HOLDER. [All rights reserved.]",
// for fdlibm's the line of where it was made, and then the terms, which start "Redistribution"
// or "Permission".
inline const std::regex
    notice_parts(R"(Copyright \([cC]\) ([-0-9, ]+) (?:by )?(.+?)\.? (?:All rights reserved\. )?)"
                 R"((?:Developed at SunPro, a Sun Microsystems, Inc\. business\. )?)"
                 R"(((?:Redistribution|Permission) .*))");

// A line program of DWARF's line tables, as readelf and objdump dump it (--debug-dump=rawline,
// --dwarf=rawline): the archive member it is of ("" for a lone object or program), its
// compile unit's own file, and the files whose lines its rows give, headers among them.
// Before DWARF 5 (GCC's for 32-bit ARM), the compile's own directory and file are not in the
// tables, which count from 1 and give each file a time and size.
struct LineProgram {
  std::string member;
  fs::path unit;
  std::set<fs::path> files;
};

inline std::vector<LineProgram> line_programs(const std::string &dump) {
  std::vector<LineProgram> found;
  std::string member;
  std::vector<std::string> directories;
  std::vector<std::pair<std::size_t, std::string>> names; // each file's directory and name
  std::set<std::size_t> rows_of;
  std::size_t current = 1; // a sequence starts in file 1
  std::size_t first = 0;   // the number of the table's first file
  enum { none, directory_table, file_table } table = none;
  bool in_program = false;
  // A name is of its directory, and a relative directory of the compile's own, the first.
  auto path_of = [&](std::size_t entry) {
    const auto &[directory, name] = names.at(entry);
    fs::path path = name;
    if (path.is_relative() && directory < directories.size()) {
      path = fs::path(directories[directory]) / path;
      if (path.is_relative() && directory != 0)
        path = fs::path(directories[0]) / path;
    }
    return path.lexically_normal();
  };
  auto close = [&] {
    if (in_program && !names.empty() && !directories.empty()) {
      LineProgram program{member, path_of(0), {}};
      for (std::size_t entry : rows_of)
        if (entry >= first && entry - first < names.size())
          program.files.insert(path_of(entry - first));
      found.push_back(program);
    }
    in_program = false;
  };
  const std::regex of_member(R"(^File: .*\((.+)\)$)");
  const std::regex entry(R"(^\s+\d+\s+(?:(\d+)\s+)?(?:0x[0-9a-f]+\s+)?(?:\([^)]*\): )?(.+)$)");
  const std::regex entry_before_5(R"(^\s+\d+\s+(?:(\d+)\s+\d+\s+\d+\s+)?(.+)$)");
  const std::regex version(R"(^\s+DWARF Version:\s+(\d+)$)");
  std::istringstream lines(dump);
  for (std::string line; std::getline(lines, line);) {
    std::smatch parts;
    if (line.starts_with("File: ")) {
      close();
      member = std::regex_match(line, parts, of_member) ? parts[1].str() : "";
    } else if (line.starts_with("  Offset:")) {
      close();
      in_program = true;
      directories.clear();
      names.clear();
      rows_of.clear();
      current = 1;
      first = 0;
      table = none;
    } else if (in_program && table == none && std::regex_match(line, parts, version)) {
      first = std::stoul(parts[1]) < 5 ? 1 : 0;
      if (first == 1)
        directories.push_back("");
    } else if (line.find("The Directory Table") != std::string::npos) {
      table = directory_table;
    } else if (line.find("The File Name Table") != std::string::npos) {
      table = file_table;
    } else if (line.find("Line Number Statements") != std::string::npos) {
      table = none;
    } else if (table != none) {
      if (!std::regex_match(line, parts, first == 1 ? entry_before_5 : entry) ||
          line.find("Entry\t") != std::string::npos)
        continue;
      if (table == directory_table)
        directories.push_back(parts[2]);
      else
        names.emplace_back(parts[1].matched ? std::stoul(parts[1]) : 0, parts[2]);
    } else if (std::size_t at = line.find("Set File Name to entry "); at != std::string::npos) {
      current = std::stoul(line.substr(at + 23));
    } else if (line.find("Special opcode") != std::string::npos ||
               line.find("] Copy") != std::string::npos) {
      rows_of.insert(current);
    } else if (line.find("End of Sequence") != std::string::npos) {
      current = 1;
    }
  }
  close();
  return found;
}

// The line programs of an object file, an archive of them or a program: readelf reads any
// ELF file, and objdump a Windows one.
inline std::vector<LineProgram> line_programs_of(const fs::path &file) {
  if (test::windows_programs())
    return line_programs(tool({OBJDUMP, "--dwarf=rawline", file}));
  return line_programs(tool({READELF, "--debug-dump=rawline", file}));
}

// A JSON string's text, for the two escapes CMake writes in a path or a command.
inline std::string json_unescaped(const std::string &json) {
  return std::regex_replace(json, std::regex(R"(\\(["\\]))"), "$1");
}

// The programs' own code compiled again as the build compiled it, with debug data, which
// names the headers whose code the compiler put in: the object of each program, PROGRAM.o.
inline const std::vector<fs::path> &programs_debug_objects() {
  static const std::vector<fs::path> objects = [] {
    std::vector<fs::path> made;
    const fs::path dir = fresh_dir("debug-objects");
    const std::string commands = bytes_of(fs::path(BUILD_DIR) / "compile_commands.json");
    const std::regex unit(
        R"re("directory": "((?:[^"\\]|\\.)*)",\s*"command": "((?:[^"\\]|\\.)*)",\s*"file": "((?:[^"\\]|\\.)*)")re");
    for (std::sregex_iterator at(commands.begin(), commands.end(), unit), end; at != end; ++at) {
      const fs::path file = json_unescaped((*at)[3]);
      if (file.filename() != "main.cpp")
        continue;
      const fs::path object = dir / (file.parent_path().filename().string() + ".o");
      // The command is for a shell; the object's path is quoted for one.
      const std::string command = std::regex_replace(
          json_unescaped((*at)[2]), std::regex(R"( -o \S+)"),
          " -g -o '" + std::regex_replace(object.string(), std::regex("'"), "'\\''") + "'");
      // Run by a shell in the build's folder; cmake -E chdir would split the command anew.
      tool({"/bin/sh", "-c", "cd \"$0\" && eval \"$1\"", json_unescaped((*at)[1]), command});
      made.push_back(object);
    }
    EXPECT_EQ(made.size(), std::size(programs)) << "not each program's code compiled again";
    return made;
  }();
  return objects;
}

} // namespace packaging
