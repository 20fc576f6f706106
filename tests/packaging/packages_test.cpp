// SPDX-FileCopyrightText: 2026 Seed 165ac04d
// SPDX-License-Identifier: MIT
#include "licences.h"

namespace {

using namespace packaging;

TEST(Install, ProgramsBehaveAsTheBuiltOnes) {
  fs::path prefix = fresh_dir("staging");
  tool({CMAKE, "--install", BUILD_DIR, "--prefix", prefix});

  for (const Program &program : programs) {
    SCOPED_TRACE(program.name);
    expect_behaves_as_built(prefix / BINDIR / program.name, program);
    for (const fs::path &language : translations)
      EXPECT_EQ(bytes_of(man_page(program, prefix / MANDIR, language)),
                bytes_of(packed_man_page(program, language)))
          << language;
  }
  // An install is put anywhere, as the .tar.gz is unpacked; only the .deb is for Debian.
  EXPECT_FALSE(fs::exists(prefix / "share" / "lintian")) << "lintian overrides installed";
  expect_copyright_true_of(prefix, prefix / docs, false);
}

class Package : public testing::TestWithParam<Format> {};

TEST_P(Package, HoldsTheBuiltProgramsStrippedWithTheirDocumentation) {
  const Format &format = GetParam();
  SKIP_UNLESS_IT_PACKS(format);
  const ChangelogEntry release = newest_changelog_entry();
  fs::path package = pack(format.name, format.name);
  ASSERT_FALSE(package.empty()) << "cpack made no package";
  EXPECT_EQ(package.filename(), format.file_name(DEBIAN_ARCHITECTURE));
  fs::path prefix = format.unpack(package, fresh_dir(format.name + std::string("-root")));
  // Its files under the prefix, each listed once, and their modes: these and no others.
  const std::string top = format.top(package);
  std::set<std::string> listed;
  std::map<std::string, std::string> files;
  for (const Entry &entry : format.entries(package)) {
    EXPECT_TRUE(listed.insert(entry.name).second) << entry.name << " is listed twice";
    if (entry.mode.starts_with("d")) {
      EXPECT_EQ(entry.mode, "drwxr-xr-x") << entry.name;
      continue;
    }
    EXPECT_TRUE(entry.name.starts_with(top)) << entry.name;
    files[entry.name.substr(top.size())] = entry.mode;
  }
  const std::string text = "-rw-r--r--", licences = format.licences;
  std::map<std::string, std::string> expected = {{docs + std::string("changelog.gz"), text},
                                                 {licences + "copyright", text}};
  for (const Program &program : programs) {
    expected[(fs::path(BINDIR) / program.name).generic_string()] = "-rwxr-xr-x";
    for (const fs::path &language : translations)
      expected[man_page(program, MANDIR, language).lexically_normal().generic_string()] = text;
  }
  // What lintian is told to overlook, and the C library's licence beside a copyright file
  // that can't name a Debian system's, are for static programs alone.
  if (test::linked_static())
    expected[format.for_debian_system ? "share/lintian/overrides/" PACKAGE_NAME
                                      : licences + "LGPL-2.1"] = text;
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
      std::string page = bytes_of(man_page(program, prefix / MANDIR, language));
      EXPECT_EQ(page, bytes_of(packed_man_page(program, language))) << language;
      EXPECT_TRUE(gzip_without_name_or_time(page)) << language;
      // Its title line: the release's version and date.
      std::string built = bytes_of(built_man_page(program, language));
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
              "Package: " PACKAGE_NAME "\nVersion: " PACKAGE_VERSION
              "\nArchitecture: " DEBIAN_ARCHITECTURE "\n");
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
    for (const char *field : {"Section", "Priority", "Description"})
      EXPECT_EQ(tool({DPKG_DEB, "--field", package, field}), control_field(field) + "\n") << field;
  }
  std::string changelog = bytes_of(prefix / docs / "changelog.gz");
  EXPECT_EQ(changelog, bytes_of(fs::path(BUILD_DIR) / "changelog.gz"));
  EXPECT_TRUE(gzip_without_name_or_time(changelog));
  // The .deb's and the RPM's copyright files name their files from the system's root.
  fs::path root = format.for_debian_system || format.for_rpm_system ? prefix.parent_path() : prefix;
  expect_copyright_true_of(root, prefix / format.licences, format.for_debian_system);
}

// The sources a .deb's Built-Using names, Debian's field for the sources whose code a binary
// package holds, each "name (= version)".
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
  SKIP_FOR(SKIP_NO_FILE);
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

// The SBOM of a package of the programs unpacked at `prefix`: for a static build, each Debian
// source whose code they hold, with the licences of what they hold of it.
std::vector<std::string> expected_sbom(const fs::path &package, const fs::path &prefix) {
  std::vector<LinkedSource> sources;
  if (test::linked_static()) {
    std::map<std::string, std::set<std::string>> by_source = linked_licences_by_source();
    const std::regex source(R"((\S+) \(= (\S+)\))");
    for (const std::string &linked : linked_sources()) {
      std::smatch parts;
      EXPECT_TRUE(std::regex_match(linked, parts, source)) << linked;
      std::set<std::string> terms;
      for (const std::string &licence : by_source[parts[1]])
        terms.insert(spdx_of(licence));
      sources.push_back({parts[1], parts[2], terms});
    }
  }
  std::vector<fs::path> packed;
  for (const Program &program : programs)
    packed.push_back(prefix / "bin" / program.name);
  return expected_sbom(package, packed, sources);
}

// What the copyright file, Built-Using and the SBOM say of the code linked in must agree: the
// licences of the programs and the project, and the sources with their versions.
TEST_P(Package, ComesWithAnSbomOfWhatItHolds) {
  const Format &format = GetParam();
  SKIP_UNLESS_IT_PACKS(format);
  fs::path package = pack(format.name, format.name + std::string("-sbom"));
  ASSERT_FALSE(package.empty()) << "cpack made no package";
  const std::vector<std::string> facts = sbom_facts(sbom_of(package));
  const fs::path prefix =
      format.unpack(package, fresh_dir(format.name + std::string("-sbom-root")));
  EXPECT_EQ(facts, expected_sbom(package, prefix));

  std::set<std::string> sources, sbom_licences = {"MIT"}, artifact_licences;
  const std::regex library(R"(component library \S+ (\S+) (\S+) \S+ - (.+))");
  const std::regex artifact(R"(artifact file \S+ \S+ \S+ \S+ (.+))");
  for (const std::string &fact : facts) {
    std::smatch parts;
    if (std::regex_match(fact, parts, artifact))
      artifact_licences = terms_of(parts[1], " AND ");
    if (!std::regex_match(fact, parts, library))
      continue;
    sources.insert(parts[1].str() + " (= " + parts[2].str() + ")");
    sbom_licences.merge(terms_of(parts[3], " AND "));
  }
  std::string copyright = bytes_of(prefix / format.licences / "copyright");
  std::set<std::string> offered;
  const std::regex offer(R"((\S+) (\S+): apt-get source )");
  for (std::sregex_iterator at(copyright.begin(), copyright.end(), offer), end; at != end; ++at)
    offered.insert((*at)[1].str() + " (= " + (*at)[2].str() + ")");
  EXPECT_EQ(sources, offered) << "the SBOM's sources and the copyright file's";
  EXPECT_EQ(sbom_licences, programs_licences(copyright))
      << "the SBOM's licences and the copyright file's";
  EXPECT_EQ(artifact_licences, summary_licences(copyright))
      << "the SBOM's licence of the whole and the copyright file's";
  if (format.for_debian_system) {
    EXPECT_EQ(sources, built_using(package)) << "the SBOM's sources and Built-Using";
  }
}

// Every SBOM, of every package and of the source archive, is valid by CycloneDX's own schema
// of the version it declares, which allows no field it does not define, with expressions by
// SPDX's grammar and lists; the validator rejects one with a field of its own.
TEST(Sbom, IsValidByCycloneDxsSchema) {
  SKIP_FOR(SKIP_NO_FILE);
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
  // The serial number's first digit, made another whatever it is.
  std::smatch serial;
  ASSERT_TRUE(std::regex_search(sbom, serial, std::regex(R"("urn:uuid:(.))"))) << sbom;
  const std::string other_serial = std::string("\"urn:uuid:") + (serial[1] == "0" ? "1" : "0");
  const struct {
    const char *fault;
    std::string with;
    const char *said;
  } faults[] = {
      {R"(\n  "version": 1,)", "\n  \"version\": 1,\n  \"builtOn\": \"a Tuesday\",", "builtOn"},
      {R"("urn:uuid:.)", other_serial, "is not the UUID of the artifact's hash"},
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
// build names: the formats above, the RPM only where rpmbuild is, and the source archive, as
// the README's table lists them, and nothing else.
TEST(Release, PacksTheArtifactsTheReadmeLists) {
  SKIP_FOR(SKIP_NO_FILE);
  const std::string architecture = DEBIAN_ARCHITECTURE;
  std::set<std::string> expected, packed;
  for (const Format &format : formats)
    if (!format.for_rpm_system || !*SKIP_NO_RPMBUILD)
      expected.insert(format.file_name(architecture));
  for (const fs::path &package : pack_all(nullptr, "release"))
    packed.insert(package.filename());
  EXPECT_EQ(packed, expected);
  for (const Format &format : formats)
    expected.insert(format.file_name(architecture));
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

// The checker a distribution runs on every package; the overrides it needs ship, saying why,
// and none it does not use (unused-override), or uses for another file (mismatched-override).
TEST(Lintian, PassesTheDeb) {
  SKIP_FOR(SKIP_NO_FILE);
  SKIP_FOR(SKIP_NO_LINTIAN);
  fs::path deb = pack("DEB", "lintian");
  ASSERT_FALSE(deb.empty()) << "cpack made no .deb";
  test::Result result =
      lintian({"--display-info", "--fail-on", "error,warning", "--pedantic", deb});
  std::string unexpected;
  for (const std::string &line : lines_of(result.out))
    if (std::regex_search(line, std::regex("^[EW]: |-override ")))
      unexpected += line + "\n";
  EXPECT_EQ(unexpected, "") << result.out;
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
  fs::copy_file(fs::path(SOURCE_DIR) / ".ci" / "debian" / "rules", tree / "debian" / "rules");
  std::ofstream(tree / "debian" / "control") << control_file();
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

} // namespace
