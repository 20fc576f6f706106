#include "run_program.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <regex>

namespace {

namespace fs = std::filesystem;

const std::string raisecompare_line = "620 | 690 | Oruna\n";
const std::string largestofthree_answer = "Podaj liczby: \nLiczba 9 jest najwieksza.";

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

TEST(Package, InstalledProgramsRunFromTheStagingPrefix) {
  fs::path prefix = fresh_dir("staging");
  tool({CMAKE, "--install", BUILD_DIR, "--prefix", prefix});

  EXPECT_EQ(test::run({prefix / BINDIR / "raisecompare"}).out, raisecompare_line);
  EXPECT_EQ(test::run({prefix / BINDIR / "largestofthree"}, {.input = "4 9 2"}).out,
            largestofthree_answer);
  for (const Program &program : programs)
    EXPECT_EQ(bytes_of(prefix / MANDIR / "man1" / program.man_page()),
              bytes_of(fs::path(SOURCE_DIR) / "man" / program.man_page()));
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
  fs::path root = dir / "root";
  tool({DPKG_DEB, "--extract", deb, root});
  for (const Program &program : programs) {
    EXPECT_EQ(bytes_of(root / "usr/bin" / program.name), bytes_of(program.path)) << program.name;
    EXPECT_TRUE(fs::exists(root / "usr/share/man/man1" / program.man_page()));
  }
}

TEST(ManualPages, FormatWithoutWarnings) {
  if (std::string(GROFF).empty())
    GTEST_SKIP() << "groff not found";
  for (const Program &program : programs) {
    test::Result result =
        test::run({GROFF, "-man", "-ww", "-z", fs::path(SOURCE_DIR) / "man" / program.man_page()});
    EXPECT_EQ(result.err, "") << program.name;
    EXPECT_EQ(result.exit_code, 0) << program.name;
  }
}

} // namespace
