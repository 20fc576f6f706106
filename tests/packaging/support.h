// SPDX-FileCopyrightText: 2026 Seed 165ac04d
// SPDX-License-Identifier: MIT
// What the tests of the install, the packages and the source archive share: scratch folders,
// the programs and their manual pages, packing with cpack, and what an SBOM says.
#pragma once

#include "facts.h"
#include "files.h"
#include "programs.h"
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
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace packaging {

namespace fs = std::filesystem;

using test::tool;
using test::tool_run;

using test::TemporaryFolder;

// A new empty folder in the system's temporary folder, named after `name` and unique, so that
// tests side by side never share one; it stays until the program of tests ends, since what a
// test packs there may be read after the function that packed it returns.
inline fs::path fresh_dir(const std::string &name) {
  static std::list<TemporaryFolder> folders;
  const std::string &path = folders.emplace_back(name).path;
  if (path.empty())
    throw std::runtime_error("no temporary folder for " + name);
  return path;
}

// What identifies a program once its symbols are stripped: the linker's hash of it.
inline std::string build_id(const fs::path &elf) {
  std::string notes = tool({READELF, "--notes", elf});
  std::smatch id;
  return std::regex_search(notes, id, std::regex("Build ID: ([0-9a-f]+)")) ? id[1].str() : "";
}

// readelf lists each section as "  [Nr] name   type ...".
inline bool has_section(const fs::path &elf, const std::string &name) {
  return tool({READELF, "--wide", "--sections", elf}).find("] " + name + " ") != std::string::npos;
}

// gzip -n leaves the name and time out of the header, so the bytes follow the text alone.
inline bool gzip_without_name_or_time(const std::string &bytes) {
  return bytes.size() > 10 && bytes.compare(0, 2, "\x1f\x8b") == 0 && (bytes[3] & 0x08) == 0 &&
         bytes.compare(4, 4, std::string(4, '\0')) == 0;
}

// The manual's languages: English in man1, and each translation in a folder of its own
// language beside it, where man looks first for a reader of that language.
const fs::path translations[] = {"", "pl"};

using test::bytes_of;
using test::lines_of;
using test::Program;
using test::programs;

// A program's page in the folder of its language under a manual tree.
inline fs::path man_page(const Program &program, const fs::path &mandir, const fs::path &language) {
  return mandir / language / "man1" / (program.name + std::string(".1.gz"));
}
// The page as configured for this build, with its version filled in, and as installed.
inline fs::path built_man_page(const Program &program, const fs::path &language) {
  return fs::path(BUILD_DIR) / "man" / language / (program.name + std::string(".1"));
}
inline fs::path packed_man_page(const Program &program, const fs::path &language) {
  return fs::path(BUILD_DIR) / "man" / language / (program.name + std::string(".1.gz"));
}

// An installed or packed copy must answer as the built program does.
inline void expect_behaves_as_built(const fs::path &copy, const Program &program) {
  const test::Run how = {.input = "4 9 2"};
  test::Result built = test::run(test::command_for(program.path), how);
  test::Result result = test::run(test::command_for(copy), how);
  EXPECT_EQ(result.out, built.out);
  EXPECT_EQ(result.err, built.err);
  EXPECT_EQ(result.exit_code, 0);
}

// A package's SBOM, which stands beside it.
inline fs::path sbom_of(const fs::path &package) {
  fs::path sbom = package;
  return sbom += ".cdx.json";
}

// Packs afresh into a folder of the test's own, so that tests can run side by side, with
// `generator`, or with the generators the build names when it is null, as `cpack --preset`
// packs; returns the packages. A user can check each, and the SBOM beside it, with the
// checksum file beside that. It packs under the narrowest umask, 077, which nothing packed
// may show: what it holds must be readable by all, whoever packed it.
inline std::set<fs::path> pack_all(const char *generator, const std::string &folder,
                                   const char *config = "CPackConfig.cmake") {
  fs::path dir = fresh_dir(folder);
  std::vector<std::string> command = {CPACK, "--config", fs::path(BUILD_DIR) / config, "-B", dir};
  if (generator)
    command.insert(command.end(), {"-G", generator});
  const mode_t umask_before = ::umask(077);
  tool(command);
  ::umask(umask_before);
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

inline fs::path pack(const char *generator, const std::string &folder,
                     const char *config = "CPackConfig.cmake") {
  std::set<fs::path> packages = pack_all(generator, folder, config);
  EXPECT_LE(packages.size(), 1u) << generator << " made more than one package";
  return packages.empty() ? fs::path() : *packages.begin();
}

// The source archive packed afresh into FOLDER-source and unpacked into FOLDER-tree: the
// archive, and the folder of the release's name it unpacks to; empty where cpack made none.
struct UnpackedArchive {
  fs::path archive, tree;
};

inline UnpackedArchive unpacked_source_archive(const std::string &folder) {
  fs::path archive = pack("TGZ", folder + "-source", "CPackSourceConfig.cmake");
  if (archive.empty())
    return {};
  fs::path dir = fresh_dir(folder + "-tree");
  tool({CMAKE, "-E", "chdir", dir, CMAKE, "-E", "tar", "xf", archive});
  return {archive, dir / PACKAGE_NAME "-" PACKAGE_VERSION};
}

// A field of the maintainer's Debian packaging, as the .deb must have it: its value and the
// lines that continue it. Its control file takes the description the build gives the .deb.
inline std::string control_file() {
  return bytes_of(fs::path(SOURCE_DIR) / ".ci" / "debian" / "control") +
         bytes_of(fs::path(BUILD_DIR) / "debian" / "description");
}
inline std::string control_field(const std::string &field) {
  std::string control = control_file();
  std::smatch value;
  EXPECT_TRUE(std::regex_search(control, value, std::regex("\n" + field + ": (.*(\n .*)*)\n")))
      << field;
  return value[1];
}

// The changelog's newest entry, which is the release's: its distribution, its maintainer,
// its date as a manual page gives it, and its time in UTC as ISO 8601 writes it and in
// seconds since 1970.
struct ChangelogEntry {
  std::string distribution;
  std::string maintainer;
  std::string date;
  std::string time;
  std::time_t epoch;
};

inline ChangelogEntry newest_changelog_entry() {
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
  return {first[1], trailer[1], date, iso, utc};
}

// An archive's entries as tar --verbose (or dpkg-deb --contents) lists them, "mode
// owner/group size date time name": each one's mode, as in "drwxr-xr-x", and name.
struct Entry {
  std::string mode, name;
};

inline std::vector<Entry> entries_listed(const std::string &listing) {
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

using test::rpm_architecture;

// How rpm gets into a root of the test's own. rpm 4.20 and later change their root to it to
// install, which an ordinary user may do only as root of a user namespace of their own; in
// one, older ones install as well. Where there is no way, `refused` says why.
struct RpmRoot {
  std::vector<std::string> launcher;
  std::string refused;
};
inline const RpmRoot &rpm_root() {
  static const RpmRoot found = []() -> RpmRoot {
    if (geteuid() == 0)
      return {};
    const std::vector<std::string> in_namespace = {UNSHARE, "--map-root-user", "--"};
    const test::Result namespaced = test::run({UNSHARE, "--map-root-user", "--", "true"});
    if (namespaced.exit_code == 0)
      return {in_namespace, ""};
    const std::string said = test::tool({RPM, "--version"});
    std::smatch version;
    const bool known = std::regex_search(said, version, std::regex(R"((\d+)\.(\d+))"));
    if (known && std::pair(std::stoi(version[1]), std::stoi(version[2])) < std::pair(4, 20))
      return {};
    return {{},
            "this machine lets no ordinary user install an RPM into a folder: rpm " +
                (known ? version.str() : said) +
                " changes its root to it, which takes a user namespace, and unshare says \"" +
                namespaced.err.substr(0, namespaced.err.find('\n')) + "\""};
  }();
  return found;
}

// Skips a test that installs the RPM where rpm_root() finds no way to.
#define SKIP_UNLESS_RPM_INSTALLS()                                                                 \
  do {                                                                                             \
    if (!rpm_root().refused.empty())                                                               \
      GTEST_SKIP() << rpm_root().refused;                                                          \
  } while (false)

// rpm, with its database at a root of the test's own: Debian's rpm keeps it in the home
// folder otherwise.
inline std::vector<std::string> rpm_at(const fs::path &root, std::vector<std::string> arguments) {
  std::vector<std::string> command = rpm_root().launcher;
  command.insert(command.end(), {RPM, "--root", root, "--dbpath", "/var/lib/rpm"});
  command.insert(command.end(), arguments.begin(), arguments.end());
  return command;
}

// What rpm says of a package file, in its query format. rpm opens a database even for that,
// which here is one of the tests', not the home folder's.
inline std::string rpm_query(const fs::path &rpm, const std::string &format) {
  static const fs::path database = fresh_dir("rpm-database");
  return tool({RPM, "--dbpath", database, "--query", "--package", "--queryformat", format, rpm});
}

// rpm's options for installing the RPM as a user installs it, `how` and `rpm`. rpm installs a
// package for another processor, whose programs run here behind an emulator, only when told
// to ignore that; and a dynamic build's only when told to ignore the libraries it requires,
// which the programs then load from this machine.
inline std::vector<std::string> rpm_install(const fs::path &rpm,
                                            std::vector<std::string> how = {"--install"}) {
  if (test::launched())
    how.push_back("--ignorearch");
  if (!test::linked_static())
    how.push_back("--nodeps");
  how.push_back(rpm);
  return how;
}

// The RPM installed into `root`, an empty system of its own.
inline void install_rpm(const fs::path &rpm, const fs::path &root) {
  tool(rpm_at(root, {"--initdb"}));
  tool(rpm_at(root, rpm_install(rpm)));
}

// The three packages of a Linux build, which must hold the same.
struct Format {
  const char *name; // cpack's generator
  // The package's file name, as the README lists the artifacts, for a Debian architecture.
  std::string (*file_name)(const std::string &architecture);
  // Unpacks or installs `package` into `dir` and returns the folder that stands for the prefix.
  fs::path (*unpack)(const fs::path &package, const fs::path &dir);
  // The package's entries, in its order.
  std::vector<Entry> (*entries)(const fs::path &package);
  // What the names of the files it holds start with.
  std::string (*top)(const fs::path &package);
  // The folder, under the prefix, of the copyright file and of the licence texts beside it.
  const char *licences;
  // A .deb installs on a Debian system, whose lintian reads the overrides it carries.
  bool for_debian_system;
  // An RPM packs only where rpmbuild is; it keeps its licences where RPM systems keep them.
  bool for_rpm_system;
};

// Skips a test of `format` where this machine can't pack it, or unpack it as a user would.
#define SKIP_UNLESS_IT_PACKS(format)                                                               \
  do {                                                                                             \
    if ((format).for_debian_system)                                                                \
      SKIP_FOR(SKIP_NO_FILE);                                                                      \
    if ((format).for_rpm_system) {                                                                 \
      SKIP_FOR(SKIP_NO_RPMBUILD);                                                                  \
      SKIP_UNLESS_RPM_INSTALLS();                                                                  \
    }                                                                                              \
  } while (false)

// Where every package keeps the changelog, under the prefix, and the .deb and the .tar.gz the
// copyright file; where the RPM keeps that and the licence texts beside it.
inline const char *const docs = "share/doc/" PACKAGE_NAME "/";
inline const char *const rpm_licences = "share/licenses/" PACKAGE_NAME "/";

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
     [](const fs::path &) { return std::string("./usr/"); }, docs, true, false},
    {"RPM",
     [](const std::string &architecture) {
       return PACKAGE_NAME "-" PACKAGE_VERSION "-1." + rpm_architecture(architecture) + ".rpm";
     },
     [](const fs::path &rpm, const fs::path &dir) {
       install_rpm(rpm, dir);
       return dir / "usr";
     },
     [](const fs::path &rpm) {
       std::vector<Entry> entries;
       for (const std::string &line :
            lines_of(rpm_query(rpm, "[%{FILEMODES:perms} %{FILENAMES}\n]")))
         entries.push_back({line.substr(0, line.find(' ')), line.substr(line.find(' ') + 1)});
       return entries;
     },
     [](const fs::path &) { return std::string("/usr/"); }, rpm_licences, false, true},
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
     [](const fs::path &tarball) { return tarball.stem().stem().string() + "/"; }, docs, false,
     false},
};

inline void PrintTo(const Format &format, std::ostream *os) { *os << format.name; }

// What an SBOM says, a fact a line, sorted, as tests/sbom_facts.cmake reads it.
inline std::vector<std::string> sbom_facts(const fs::path &sbom) {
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
    {"HP-STL", "LicenseRef-HP-STL"},
    {"SGI-STL", "LicenseRef-SGI-STL"},
    {"SunPro", "SunPro"},
};

inline std::string spdx_of(const std::string &licence) {
  auto known = spdx_names.find(licence);
  EXPECT_NE(known, spdx_names.end()) << "no SPDX name known for " << licence;
  return known == spdx_names.end() ? licence : known->second;
}

// The SBOM line of the artifact itself: its file name, the SHA-256 of its bytes, its licence
// as sbom_facts() writes it.
inline std::string sbom_artifact(const fs::path &artifact, const std::string &licence = "MIT") {
  const std::string name = artifact.filename();
  return "artifact file " + name + " " + name + " " PACKAGE_VERSION " " +
         tool({SHA256SUM, artifact}).substr(0, 64) + " " + licence;
}

// The operating system this build's packages are of, as os-release names it: its ID, and
// the number of its release.
inline std::pair<std::string, std::string> operating_system() {
  std::string release = bytes_of("/etc/os-release");
  std::smatch id, version;
  EXPECT_TRUE(std::regex_search(release, id, std::regex(R"((?:^|\n)ID="?([^"\n]+))")));
  EXPECT_TRUE(std::regex_search(release, version, std::regex(R"(\nVERSION_ID="?([^"\n]+))")));
  return {id[1], version[1]};
}

// A Debian source whose code the programs hold, at the version linked, with the licences of
// that code by SPDX's names.
struct LinkedSource {
  std::string name, version;
  std::set<std::string> licences;
};

// An expression's terms, by the copyright file's " and " or SPDX's " AND ".
inline std::set<std::string> terms_of(std::string expression, const std::string &and_) {
  std::set<std::string> terms;
  for (std::size_t at; (at = expression.find(and_)) != std::string::npos;
       expression.erase(0, at + and_.size()))
    terms.insert(expression.substr(0, at));
  terms.insert(expression);
  return terms;
}

// Terms as one expression, sorted, as sbom_facts() writes it.
inline std::string joined_terms(const std::set<std::string> &terms) {
  std::string expression;
  for (const std::string &term : terms)
    expression += (expression.empty() ? "" : " AND ") + term;
  return expression;
}

// The SBOM an artifact of the programs must come with, as sbom_facts() gives it: the
// artifact, made at the release's time; the programs it holds, `packed` in the order of
// `programs`, with the hashes of their bytes; and each of `sources`, as purl and scanners
// name a source package of this release of Debian, with that release of Debian itself. The
// artifact and each program are under MIT and the licences of all the sources' code.
inline std::vector<std::string> expected_sbom(const fs::path &artifact,
                                              const std::vector<fs::path> &packed,
                                              const std::vector<LinkedSource> &sources) {
  const std::string name = artifact.filename();
  std::set<std::string> whole = {"MIT"};
  for (const LinkedSource &source : sources)
    whole.insert(source.licences.begin(), source.licences.end());
  const std::string licence = joined_terms(whole);
  std::vector<std::string> lines = {"bom CycloneDX 1.5 1", "made " + newest_changelog_entry().time,
                                    sbom_artifact(artifact, licence),
                                    "depends " + name + ": raisecompare largestofthree"};
  std::string purls;
  if (!sources.empty()) {
    const auto [os, release] = operating_system();
    for (const LinkedSource &source : sources) {
      const std::string purl = "pkg:deb/" + os + "/" + source.name + "@" + source.version +
                               "?arch=source&distro=" + os + "-" + release;
      lines.push_back("component library " + purl + " " + source.name + " " + source.version + " " +
                      purl + " - " + joined_terms(source.licences));
      lines.push_back("depends " + purl + ":");
      purls += " " + purl;
    }
    lines.push_back("component operating-system os:" + os + "@" + release + " " + os + " " +
                    release + " - - -");
  }
  for (std::size_t i = 0; i < std::size(programs); ++i) {
    const std::string program = programs[i].name;
    lines.push_back("component application " + program + " " + program + " " PACKAGE_VERSION " - " +
                    tool({SHA256SUM, packed.at(i)}).substr(0, 64) + " " + licence);
    lines.push_back("depends " + program + ":" + purls);
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

} // namespace packaging
