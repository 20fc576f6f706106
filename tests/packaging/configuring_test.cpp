// SPDX-FileCopyrightText: 2026 Seed 165ac04d
// SPDX-License-Identifier: MIT
#include "support.h"

namespace {

using namespace packaging;

// How a configure of the project's own runs: without the builder's flags, such as a Debian
// build's, which are for this machine's compiler.
const test::Run own_configure = {.env = {"CFLAGS", "CXXFLAGS", "CPPFLAGS", "LDFLAGS"}};

// CMake's messages with their lines joined, as it wraps them to its width.
std::string unwrapped(const std::string &text) {
  return std::regex_replace(text, std::regex(R"(\s+)"), " ");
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
    {"ReleasePreset", {"--preset", "release"}, "Release", "static ON, PIE ON, hardened ON"},
    {"NoBuildTypeGiven", {}, "Release", "static ON, PIE ON, hardened ON"},
    {"DebugKept", {"-DCMAKE_BUILD_TYPE=Debug"}, "Debug", "static OFF, PIE ON, hardened OFF"},
    {"NoneKept", {"-DCMAKE_BUILD_TYPE=None"}, "None", "static OFF, PIE ON, hardened OFF"},
    {"StaticPieOff", {"-DSTATIC_PIE=OFF"}, "Release", "static OFF, PIE ON, hardened ON"},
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
  if (!c.args.empty())
    return;
  // A plain configure gives each option the default BUILDING.md's table of options states, a
  // value or "empty", but those given here.
  std::size_t stated = 0;
  const std::string building = bytes_of(fs::path(SOURCE_DIR) / "BUILDING.md");
  const std::regex row(R"(\n\| `([A-Z_]+)` \| (?:`([^`]*)`|(empty)) \|)");
  for (std::sregex_iterator it(building.begin(), building.end(), row), end; it != end; ++it) {
    const std::string option = (*it)[1];
    if (option == "BUILD_TESTING")
      continue;
    ++stated;
    EXPECT_TRUE(std::regex_search(
        cache, std::regex("\n" + option + ":[A-Z]+=" + std::string((*it)[2]) + "\n")))
        << option << " is not " << (*it)[2] << (*it)[3] << " by default";
  }
  EXPECT_GE(stated, 5U) << "BUILDING.md's table of options not found";
}

INSTANTIATE_TEST_SUITE_P(Builds, Configuring, testing::ValuesIn(configurations), test::ByName());

// A multi-config generator picks the build type at build time, after configuring has chosen
// how the programs are built: configuring stops rather than ship programs unhardened.
TEST(MultiConfigGenerator, StopsConfiguring) {
  fs::path dir = fresh_dir("configure-multi-config");
  test::Result result = test::run(
      {CMAKE, "-S", SOURCE_DIR, "-B", dir, "-G", "Ninja Multi-Config", "-DBUILD_TESTING=OFF"},
      own_configure);
  EXPECT_NE(result.exit_code, 0);
  std::string message = unwrapped(result.err);
  EXPECT_NE(message.find("use a single-config generator"), std::string::npos) << result.err;
}

// cmake only recommends make, and its own message for a missing one names no package:
// configuring says what to install, before it looks for a compiler.
TEST(ConfiguringWithoutMake, SaysWhatToInstall) {
  fs::path dir = fresh_dir("configure-without-make");
  fs::create_directory(dir / "bin");
  test::Result result = test::run({CMAKE, "-E", "env", "PATH=" + (dir / "bin").string(), CMAKE,
                                   "-S", SOURCE_DIR, "-B", dir / "build", "-G", "Unix Makefiles"});
  EXPECT_NE(result.exit_code, 0);
  std::string message = unwrapped(result.err);
  EXPECT_NE(message.find("make not found: apt-get install make"), std::string::npos) << result.err;
}

// Configures a cross build for the Linux `architecture`, by Debian's name and GNU's, and
// returns what CMake said to stderr, its lines joined as it wraps them.
std::string configuring_cross_build_for(const std::string &architecture, const std::string &gnu) {
  fs::path dir = fresh_dir("configure-cross-" + architecture);
  std::ofstream(dir / "toolchain.cmake")
      << "set(CMAKE_SYSTEM_NAME Linux)\nset(CMAKE_SYSTEM_PROCESSOR " << gnu
      << ")\nset(CROSS_TRIPLET " << gnu << "-linux-gnu)\nset(DEBIAN_ARCHITECTURE " << architecture
      << ")\ninclude([==[" << (fs::path(SOURCE_DIR) / "cmake" / "multiarch.cmake").string()
      << "]==])\n";
  test::Result result = test::run(
      {CMAKE, "-S", SOURCE_DIR, "-B", dir / "build", "--toolchain", dir / "toolchain.cmake"},
      own_configure);
  EXPECT_NE(result.exit_code, 0);
  return unwrapped(result.err);
}

// A Linux cross build links the target architecture's own Debian packages. Configuring one
// without them says what to install, before CMake's check of the compiler fails on a link
// error that names none of them.
TEST(ConfiguringACrossBuild, SaysWhatToInstallWithoutTheTargetsLibraries) {
  // An architecture whose libraries a machine that builds ours does not have.
  std::string message = configuring_cross_build_for("s390x", "s390x");
  for (const char *says : {"dpkg --add-architecture s390x && apt-get update", "apt-get install ",
                           " libc6-dev:s390x ", " binutils-s390x-linux-gnu "})
    EXPECT_NE(message.find(says), std::string::npos) << says << " in\n" << message;
  EXPECT_TRUE(std::regex_search(message, std::regex(R"( libstdc\+\+-\d+-dev:s390x )"))) << message;
}

// No install helps an architecture that no Debian archive this machine fetches from has:
// configuring says so, where apt has fetched the archives' lists.
TEST(ConfiguringACrossBuild, SaysWhenNoArchiveHasTheArchitecture) {
  bool lists = false;
  std::error_code none;
  for (const auto &file : fs::directory_iterator("/var/lib/apt/lists", none))
    lists = lists || file.path().string().ends_with("Release");
  std::string message = configuring_cross_build_for("mmix", "mmix");
  if (lists)
    EXPECT_NE(message.find("no Debian archive this machine fetches from has mmix packages"),
              std::string::npos)
        << message;
  else
    EXPECT_NE(message.find(" libc6-dev:mmix "), std::string::npos) << message;
}

// ctest shows no reason for a skip, so configuring the tests says each, for the build under
// test (a Debug one is not hardened) and for a tool missing here.
TEST(ConfiguringTheTests, SaysWhyTestsWillSkip) {
  fs::path dir = fresh_dir("configure-skips");
  std::string log = tool({CMAKE, "-S", SOURCE_DIR, "-B", dir, "-DCMAKE_BUILD_TYPE=Debug",
                          "-DLINTIAN=OFF", "-DRPMBUILD=OFF"});
  for (const char *line :
       {"-- Tests: skipping the checks of hardening and packed relocations: only optimised builds "
        "are built as they ship\n",
        "-- Tests: skipping the checks with lintian: lintian not found (apt-get install "
        "lintian)\n",
        "-- Tests: skipping the checks of the RPM: rpmbuild not found when the build was "
        "configured (apt-get install rpm), so cpack makes no RPM\n"})
    EXPECT_NE(log.find(line), std::string::npos) << line << "in\n" << log;
}

// cpack packs a build anywhere, at a path with spaces too, which CPack's RPM generator takes
// only through a link from the temporary folder; and without rpmbuild, configuring says there
// will be no RPM, and cpack packs the others.
TEST(ConfiguringThePackages, PacksAnywhereAndWithoutRpmbuildTheOthers) {
  SKIP_FOR(SKIP_NO_FILE);
  const fs::path dir = fresh_dir("configure-packing"), build = dir / "Moje pakiety" / "build";
  tool({CMAKE, "-S", SOURCE_DIR, "-B", build, "-DBUILD_TESTING=OFF"});
  tool({CMAKE, "--build", build, "--target", "raisecompare", "largestofthree"});
  // The kinds of package cpack makes there, each packing with a temporary folder of its own.
  const auto packed = [&](const std::string &name) {
    const fs::path into = build / ("packed " + name), temporary = dir / ("temporary-" + name);
    fs::create_directory(temporary);
    test::Run how = tool_run;
    how.env = {"TMPDIR=" + temporary.string()};
    test::Result result =
        test::run({CPACK, "--config", build / "CPackConfig.cmake", "-B", into}, how);
    EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
    std::set<std::string> kinds;
    for (const auto &entry : fs::directory_iterator(into))
      if (entry.is_regular_file() && !entry.path().string().ends_with(".sha256") &&
          !entry.path().string().ends_with(".cdx.json"))
        kinds.insert(entry.path().extension());
    return kinds;
  };
  const std::set<std::string> every = {".deb", ".gz", ".rpm"}, but_rpm = {".deb", ".gz"};
  EXPECT_EQ(packed("anywhere"), *SKIP_NO_RPMBUILD ? but_rpm : every);

  std::string log = tool({CMAKE, "-S", SOURCE_DIR, "-B", build, "-DRPMBUILD=OFF"});
  EXPECT_NE(log.find("-- rpmbuild not found (apt-get install rpm): cpack makes no RPM\n"),
            std::string::npos)
      << log;
  EXPECT_EQ(packed("without-rpmbuild"), but_rpm);
}

// The programs need only a compiler: without GoogleTest, left out or not installed, the
// project configures and builds them, and says that the tests are off and why. The quick
// start's test command then fails, finding no test, rather than passing on none.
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
    // Where the release preset builds, in a tree of that name.
    fs::path build = dir / c.name / "build" / "release";
    test::Result configured =
        test::run({CMAKE, "-S", SOURCE_DIR, "-B", build, c.option}, own_configure);
    ASSERT_EQ(configured.exit_code, 0) << configured.err;
    // CMake wraps a warning's text to its width.
    std::string log = unwrapped(configured.out + configured.err);
    EXPECT_NE(log.find(unwrapped(c.says)), std::string::npos) << configured.out << configured.err;
    EXPECT_EQ(tool({CTEST, "--test-dir", build, "--show-only=json-v1"}).find("\"name\" : \"Cases/"),
              std::string::npos)
        << "the programs' tests are configured without GoogleTest";
  }
  const fs::path left_out = dir / "left-out";
  tool({CMAKE, "--build", left_out / "build" / "release"});
  for (const char *program : {"raisecompare", "largestofthree"})
    EXPECT_TRUE(fs::exists(left_out / "build" / "release" / program)) << program << " not built";
  fs::copy_file(fs::path(SOURCE_DIR) / "CMakePresets.json", left_out / "CMakePresets.json");
  const test::Result tested = test::run(
      {"/bin/sh", "-c", "cd \"$1\" && exec \"$2\" --preset release", "sh", left_out, CTEST});
  EXPECT_NE(tested.exit_code, 0) << "ctest --preset release passed with no test";
  EXPECT_NE((tested.out + tested.err).find("No tests were found"), std::string::npos)
      << tested.out << tested.err;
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
    std::string message = unwrapped(result.err);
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
  const auto [archive, tree] = unpacked_source_archive("changelog");
  ASSERT_FALSE(archive.empty()) << "cpack made no source archive";
  const fs::path dir = tree.parent_path();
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
    test::Result result = test::run(command, own_configure);
    std::string message = unwrapped(result.err);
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

} // namespace
