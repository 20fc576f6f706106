#include "run_program.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <regex>

namespace {

namespace fs = std::filesystem;

// Runs a tool the test needs and fails the test when the tool does.
std::string tool(const std::vector<std::string> &command) {
  test::Result result = test::run(command);
  EXPECT_EQ(result.exit_code, 0) << command[0] << ": " << result.err;
  return result.out;
}

fs::path fresh_dir(const char *name) {
  fs::path dir = fs::path(WORK_DIR) / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

std::string bytes_of(const fs::path &file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

struct Program {
  const char *name;
  const char *path;

  std::string man_page() const { return name + std::string(".1"); }
  // The page as configured for this build, with its version filled in.
  fs::path built_man_page() const { return fs::path(BUILD_DIR) / "man" / man_page(); }
};

const Program programs[] = {{"raisecompare", RAISECOMPARE}, {"largestofthree", LARGESTOFTHREE}};

void PrintTo(const Program &program, std::ostream *os) { *os << program.name; }

class Hardening : public testing::TestWithParam<Program> {};

TEST_P(Hardening, ElfHeadersShowIt) {
  if (!HARDENED)
    GTEST_SKIP() << "only optimised builds are hardened";
  std::string headers =
      tool({READELF, "--wide", "--file-header", "--program-headers", "--dynamic", GetParam().path});
  auto shows = [&](const char *pattern) { return std::regex_search(headers, std::regex(pattern)); };

  EXPECT_TRUE(shows(R"(Type:\s+DYN)")) << "not position-independent";
  EXPECT_TRUE(shows(R"(\(FLAGS_1\)\s+Flags:.*\bPIE\b)")) << "not marked PIE";
  EXPECT_TRUE(shows(R"(\bGNU_RELRO\b)")) << "no RELRO segment";
  EXPECT_TRUE(shows(R"(\(FLAGS\)\s+.*\bBIND_NOW\b)")) << "symbols not bound at start";
  EXPECT_TRUE(shows(R"(\bGNU_STACK\s.* RW\s)")) << "stack executable or unmarked";
  if (STATIC) {
    EXPECT_FALSE(shows(R"(\(NEEDED\))")) << "linked against shared libraries";
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, Hardening, testing::ValuesIn(programs),
                         [](const auto &param_info) { return std::string(param_info.param.name); });

TEST(Package, InstalledProgramsBehaveAsTheBuiltOnes) {
  fs::path prefix = fresh_dir("staging");
  tool({CMAKE, "--install", BUILD_DIR, "--prefix", prefix});

  const test::Run how = {.input = "4 9 2"};
  for (const Program &program : programs) {
    SCOPED_TRACE(program.name);
    test::Result built = test::run({program.path}, how);
    test::Result installed = test::run({prefix / BINDIR / program.name}, how);
    EXPECT_EQ(installed.out, built.out);
    EXPECT_EQ(installed.err, built.err);
    EXPECT_EQ(installed.exit_code, 0);
    EXPECT_EQ(bytes_of(prefix / MANDIR / "man1" / program.man_page()),
              bytes_of(program.built_man_page()));
  }
}

TEST(Package, DebHoldsTheBuiltProgramsAndTheirManualPages) {
  if (std::string(DPKG_DEB).empty())
    GTEST_SKIP() << "dpkg-deb not found";
  fs::path dir = fresh_dir("deb");
  tool({CPACK, "-G", "DEB", "--config", fs::path(BUILD_DIR) / "CPackConfig.cmake", "-B", dir});
  fs::path deb;
  for (const auto &entry : fs::directory_iterator(dir))
    if (entry.path().extension() == ".deb")
      deb = entry.path();
  ASSERT_FALSE(deb.empty()) << "cpack made no .deb";

  EXPECT_EQ(tool({DPKG_DEB, "--field", deb, "Package", "Version"}),
            "Package: " PACKAGE_NAME "\nVersion: " PACKAGE_VERSION "\n");
  // A .deb installs under /usr.
  fs::path usr = dir / "root" / "usr";
  tool({DPKG_DEB, "--extract", deb, dir / "root"});
  for (const Program &program : programs) {
    EXPECT_EQ(bytes_of(usr / BINDIR / program.name), bytes_of(program.path)) << program.name;
    EXPECT_EQ(bytes_of(usr / MANDIR / "man1" / program.man_page()),
              bytes_of(program.built_man_page()))
        << program.name;
  }
}

TEST(ManualPages, FormatWithoutWarnings) {
  if (std::string(GROFF).empty())
    GTEST_SKIP() << "groff not found";
  for (const Program &program : programs) {
    test::Result result = test::run({GROFF, "-man", "-ww", "-z", program.built_man_page()});
    EXPECT_EQ(result.err, "") << program.name;
    EXPECT_EQ(result.exit_code, 0) << program.name;
  }
}

} // namespace
