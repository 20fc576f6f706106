// SPDX-FileCopyrightText: 2026 Seed 165ac04d
// SPDX-License-Identifier: MIT
// The Windows zip, as cpack packs it for a Windows build and a user unpacks it.
#include "licences.h"

namespace {

using namespace packaging;

// The zip as the README names it, by the build's name for its platform ("windows-x64").
const std::string zip_name = PACKAGE_NAME "-" PACKAGE_VERSION "-" PACKAGE_SYSTEM ".zip";

// The zip packed afresh, with the generators the build names.
fs::path packed_zip(const std::string &folder) {
  std::set<fs::path> packed = pack_all(nullptr, folder);
  EXPECT_EQ(packed.size(), 1u) << "cpack made more than the zip";
  return packed.empty() ? fs::path() : *packed.begin();
}

// The zip unpacked into a folder of the test's own: the folder it unpacks to.
fs::path unpacked(const fs::path &zip) {
  fs::path dir = fresh_dir("zip-unpacked");
  tool({CMAKE, "-E", "chdir", dir, CMAKE, "-E", "tar", "xf", zip});
  std::vector<fs::path> top{fs::directory_iterator(dir), fs::directory_iterator()};
  EXPECT_EQ(top.size(), 1u) << "the zip holds more than one folder";
  return top.empty() ? dir : top.front();
}

// What cpack packs for the build is the zip the README names, with its SBOM and a checksum
// of each (pack_all checks them).
TEST(WindowsZip, IsTheArtifactTheReadmeNames) {
  fs::path zip = packed_zip("zip");
  EXPECT_EQ(zip.filename(), zip_name);
  EXPECT_NE(bytes_of(fs::path(SOURCE_DIR) / "README.md").find("`" + zip_name + "`"),
            std::string::npos)
      << "the README names no " << zip_name;
}

// Both programs, stripped, with no time stamp in their headers, answering as the built ones;
// the texts a Windows user reads with every line ended in CR LF, the Polish one UTF-8 behind
// the byte order mark that Notepad before Windows 10's 1903 needs to read it so.
TEST(WindowsZip, HoldsBothProgramsStrippedAndTheirTextsInCrLf) {
  fs::path zip = packed_zip("zip-contents");
  ASSERT_FALSE(zip.empty());
  // Modes for an unpacker that keeps them, as a user's unzip does on Linux: the programs
  // runnable, and everything readable by all, though packed under umask 077.
  std::istringstream listing(tool({CMAKE, "-E", "tar", "tvf", zip}));
  for (std::string line; std::getline(listing, line);) {
    const std::string name = line.substr(line.rfind(' ') + 1);
    const std::string mode = name.ends_with("/")      ? "drwxr-xr-x"
                             : name.ends_with(".exe") ? "-rwxr-xr-x"
                                                      : "-rw-r--r--";
    EXPECT_TRUE(line.starts_with(mode + " ")) << line;
  }
  const fs::path top = unpacked(zip);
  for (const Program &program : programs) {
    SCOPED_TRACE(program.name);
    const fs::path copy = top / (program.name + std::string(".exe"));
    ASSERT_TRUE(fs::exists(copy));
    const std::string headers = tool({OBJDUMP, "-p", "-t", copy});
    EXPECT_NE(headers.find("SYMBOL TABLE:\nno symbols"), std::string::npos) << "not stripped";
    EXPECT_TRUE(std::regex_search(headers, std::regex("\nTime/Date\t+Thu Jan  1 00:00:00 1970\n")))
        << "a time stamp in its header";
    expect_behaves_as_built(copy, program);
  }
  for (const char *text : {"README.txt", "CZYTAJ.TXT", "LICENSE.txt", "NOTICES.txt"}) {
    SCOPED_TRACE(text);
    const std::string bytes = bytes_of(top / text);
    ASSERT_TRUE(bytes.ends_with("\r\n"));
    for (std::size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 1))
      ASSERT_TRUE(at > 0 && bytes[at - 1] == '\r') << "a line without CR LF at byte " << at;
  }
  const std::string czytaj = bytes_of(top / "CZYTAJ.TXT");
  EXPECT_TRUE(czytaj.starts_with("\xEF\xBB\xBF")) << "no byte order mark";
  EXPECT_NE(czytaj.find("\xC4\x85"), std::string::npos) << "no UTF-8 ą";
}

// What of MinGW-w64 the programs hold under licences that ask for their notice in every copy,
// by the members of its libraries that the linkers' maps name, and the licences that
// Debian's copyright file of MinGW-w64 gives their sources: winpthreads (expat), with code
// derived from its pthread.h of Lockless Inc.; acrt_iob_func.c and rand_s.c of libmsvcrt,
// which that file leaves under its Files: *; gdtoa, with strtodnrp.c by David M. Gay alone.
// The rest is public domain, Keith Marshall's printf, or the GCC runtime, whose terms ask for
// no notice.
const struct {
  const char *licence; // by the copyright file's name
  const char *spdx;    // by SPDX's, or LicenseRef-NAME for those SPDX lacks
  const char *members; // the members whose code is under it
} notices_asked_for[] = {
    {"expat", "MIT", R"(libpthread\.a\(libwinpthread_la-[^)]+\))"},
    {"BSD-3-clause-Lockless", "LicenseRef-BSD-3-clause-Lockless",
     R"(libpthread\.a\(libwinpthread_la-[^)]+\))"},
    {"ZPL-2.1", "ZPL-2.1",
     R"(libmsvcrt\.a\(lib(32|64)_libmsvcrt_(common|extra)_a-(acrt_iob_func|rand_s)\.o\))"},
    {"Lucent", "LicenseRef-Lucent",
     R"(libmingwex\.a\(lib(32|64)_libmingwex_a-(dmisc|dtoa|g_[a-z]*fmt|g__fmt|gdtoa|gethex|gmisc|hd_init|hexnan|misc|smisc|strtodg|strtof|strtopx|sum|ulp)\.o\))"},
    {"David-Gay", "LicenseRef-David-Gay",
     R"(libmingwex\.a\(lib(32|64)_libmingwex_a-(qnan|strtodnrp)\.o\))"},
};

// Whether a member the maps name is of `members`.
bool links_any_of(const char *members) {
  const std::regex member(members);
  return std::any_of(linked_code().begin(), linked_code().end(), [&](const Linked &linked) {
    return std::regex_match(linked.file.filename().string() + "(" + linked.member + ")", member);
  });
}

// NOTICES.txt as one run of words, so that a reflowed notice still matches.
std::string notices_of(const fs::path &top) {
  std::string notices = bytes_of(top / "NOTICES.txt");
  return std::regex_replace(notices, std::regex(R"(\s+)"), " ");
}

// NOTICES.txt says where the sources of the code linked in are, and no others, and that the
// programs' own is the release's source archive; it carries a notice exactly when a member
// that asks for it is linked.
TEST(WindowsZip, NoticesAreWhatTheCodeLinkedInAsksFor) {
  SKIP_FOR(SKIP_NO_MINGW_COPYRIGHT);
  fs::path zip = packed_zip("zip-notices");
  ASSERT_FALSE(zip.empty());
  const std::string notices = notices_of(unpacked(zip));
  std::set<std::string> offered, expected;
  const std::regex offer(R"((\S+) (\S+): apt-get source (\S+),)");
  for (std::sregex_iterator at(notices.begin(), notices.end(), offer), end; at != end; ++at) {
    offered.insert((*at)[1].str() + " (= " + (*at)[2].str() + ")");
    EXPECT_EQ((*at)[3], (*at)[1].str() + "=" + (*at)[2].str());
  }
  EXPECT_EQ(offered, linked_sources());
  EXPECT_NE(notices.find("The source of raisecompare and largestofthree " PACKAGE_VERSION
                         " is the project's source archive, " PACKAGE_NAME "-" PACKAGE_VERSION
                         ".tar.gz, released beside this zip"),
            std::string::npos);

  const std::vector<Paragraph> debian = paragraphs_of(bytes_of(MINGW_COPYRIGHT));
  for (const auto &notice : notices_asked_for) {
    SCOPED_TRACE(notice.licence);
    auto paragraph = std::find_if(debian.begin(), debian.end(), [&](const Paragraph &p) {
      return p.count("License") && p.at("License")[0] == notice.licence &&
             p.at("License").size() > 1;
    });
    ASSERT_NE(paragraph, debian.end()) << "no text in " << MINGW_COPYRIGHT;
    const std::vector<std::string> &lines = paragraph->at("License");
    std::string text = flattened(std::vector<std::string>(lines.begin() + 1, lines.end()));
    text.erase(text.find_last_not_of(' ') + 1);
    EXPECT_EQ(notices.find(text) != std::string::npos, links_any_of(notice.members))
        << "carried, linked: " << text;
  }

  // And each notice of the headers whose code the programs' own debug data names, with its
  // holder for its years.
  std::set<fs::path> headers;
  for (const fs::path &object : programs_debug_objects())
    for (const LineProgram &program : line_programs_of(object))
      headers.insert(program.files.begin(), program.files.end());
  EXPECT_FALSE(headers.empty()) << "no line tables in the programs' debug data";
  for (const fs::path &header : headers) {
    SCOPED_TRACE(header);
    ASSERT_TRUE(fs::is_regular_file(header)) << "can't read it";
    const std::string text = bytes_of(header);
    const std::vector<std::string> found = notices_in(text);
    EXPECT_EQ(found.empty(), !std::regex_search(text, grants)) << "is the search broken?";
    for (const std::string &notice : found) {
      std::smatch parts;
      ASSERT_TRUE(std::regex_match(notice, parts, notice_parts)) << notice;
      EXPECT_TRUE(names_holder(notices, parts[1], parts[2])) << parts[1] << " " << parts[2];
      EXPECT_NE(notices.find(parts[3].str()), std::string::npos) << "not carried: " << parts[3];
    }
  }
}

// The SBOM beside the zip says what it holds: the programs, and the sources of the code
// linked in with the licences of what the programs hold of each: GCC's runtime's, with its
// demangler's where it is linked, and of MinGW-w64 the public domain's, Keith Marshall's and
// those whose notices are carried.
TEST(WindowsZip, ComesWithAnSbomOfWhatItHolds) {
  fs::path zip = packed_zip("zip-sbom");
  ASSERT_FALSE(zip.empty());
  const fs::path top = unpacked(zip);
  std::set<std::string> mingw = {"LicenseRef-public-domain", "LicenseRef-Keith-Marshall"};
  for (const auto &notice : notices_asked_for)
    if (links_any_of(notice.members))
      mingw.insert(notice.spdx);
  std::set<std::string> gcc = {"GPL-3.0-or-later WITH GCC-exception-3.1"};
  for (const auto &header : header_licences)
    if (header.library == std::string("libstdc++.a"))
      gcc.insert(spdx_of(header.licence));
  if (links_any_of(R"(libstdc\+\+\.a\(cp-demangle\.o\))"))
    gcc.insert("GPL-2.0-or-later WITH GCC-exception-2.0");
  std::vector<LinkedSource> sources;
  const std::regex source(R"((\S+) \(= (\S+)\))");
  for (const std::string &linked : linked_sources()) {
    std::smatch parts;
    ASSERT_TRUE(std::regex_match(linked, parts, source)) << linked;
    sources.push_back({parts[1], parts[2], parts[1] == "mingw-w64" ? mingw : gcc});
  }
  std::vector<fs::path> packed;
  for (const Program &program : programs)
    packed.push_back(top / (program.name + std::string(".exe")));
  EXPECT_EQ(sbom_facts(sbom_of(zip)), expected_sbom(zip, packed, sources));
}

// The SBOM is valid by CycloneDX's own schema, as every package's is.
TEST(WindowsZip, SbomIsValidByCycloneDxsSchema) {
  SKIP_FOR(SKIP_NO_CYCLONEDX_VALIDATOR);
  fs::path zip = packed_zip("zip-sbom-valid");
  ASSERT_FALSE(zip.empty());
  test::Result checked = test::run(
      {NODE, fs::path(CYCLONEDX_VALIDATOR) / "validate.mjs", sbom_of(zip)}, test::tool_run);
  EXPECT_EQ(checked.exit_code, 0) << checked.out << checked.err;
  EXPECT_EQ(checked.out + checked.err, "");
}

} // namespace
