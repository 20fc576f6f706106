// SPDX-FileCopyrightText: 2026 Seed 165ac04d
// SPDX-License-Identifier: MIT
// How the programs under test are hardened, read in their headers and code: ELF programs
// for Linux, PE programs for Windows.
#include "facts.h"
#include "programs_under_test.h"

#include <gtest/gtest.h>
#include <regex>
#include <string>

namespace {

using test::tool;

struct Program {
  const char *name;
  const char *path;
};

const Program programs[] = {{"raisecompare", RAISECOMPARE}, {"largestofthree", LARGESTOFTHREE}};

void PrintTo(const Program &program, std::ostream *os) { *os << program.name; }

const bool hardened = test::hardened();
const bool linked_static = test::linked_static();

bool shows(const std::string &text, const char *pattern) {
  return std::regex_search(text, std::regex(pattern));
}

class Hardening : public testing::TestWithParam<Program> {};

// The stack protector guards every function, main as well.
TEST_P(Hardening, MainChecksItsStackCanary) {
  SKIP_FOR(SKIP_UNOPTIMISED);
  // Both objdumps, GNU's and LLVM's, take -d; each ends a function at a blank line. 32-bit
  // Windows names a C function with a leading underscore.
  std::string code = tool({OBJDUMP, "-d", GetParam().path});
  std::smatch start;
  ASSERT_TRUE(std::regex_search(code, start, std::regex("<_?main>:\n"))) << "no main";
  std::size_t from = static_cast<std::size_t>(start.position(0));
  std::string main = code.substr(from, code.find("\n\n", from) - from);
  EXPECT_TRUE(shows(main, "<_*_stack_chk_fail(_local)?(@plt)?>")) << main;
}

// GCC's stack protector for AArch64 left a function's saved return address unguarded from
// an overflow of a local of variable size (CVE-2023-4039); Debian 12's gcc-12 has the fix
// from 12.2.0-14+deb12u1 on, and clang never had the fault. Each compiler of a part of the
// programs, as the build folder's copy names them in .comment, must be one of those.
TEST_P(Hardening, NoPartIsCompiledByAGccWithTheArm64StackProtectorFault) {
  SKIP_FOR(SKIP_NOT_AARCH64);
  std::string comment = tool({READELF, "--string-dump=.comment", GetParam().path});
  const std::regex compiler(R"(\]  (.+)\n)");
  const std::regex fixed(R"(GCC: \(Debian 12\.2\.0-14\+deb12u[1-9][0-9]*\) 12\.2\.0|.*clang .*)");
  int compilers = 0;
  for (std::sregex_iterator at(comment.begin(), comment.end(), compiler), end; at != end; ++at) {
    ++compilers;
    EXPECT_TRUE(std::regex_match((*at)[1].str(), fixed)) << (*at)[1] << " lacks the fix";
  }
  EXPECT_GT(compilers, 0) << comment;
}

#if WINDOWS_PROGRAMS

// Windows places the programs at a random address (ASLR), anywhere in a 64-bit address
// space for a 64-bit one, and runs no code from their data (DEP), as their headers ask.
TEST_P(Hardening, PeHeadersShowIt) {
  SKIP_FOR(SKIP_UNOPTIMISED);
  std::string headers = tool({OBJDUMP, "--private-headers", GetParam().path});
  std::smatch flags;
  ASSERT_TRUE(std::regex_search(headers, flags,
                                std::regex(R"(\nDllCharacteristics\s+[0-9a-f]+\n((\t+\w+\n)*))")))
      << headers;
  std::string characteristics = flags[1];
  EXPECT_TRUE(shows(characteristics, R"(\bDYNAMIC_BASE\n)")) << "no ASLR: " << characteristics;
  EXPECT_TRUE(shows(characteristics, R"(\bNX_COMPAT\n)")) << "no DEP: " << characteristics;
  bool pe32_plus = shows(headers, R"(\nMagic\s+020b\s)");
  EXPECT_EQ(shows(characteristics, R"(\bHIGH_ENTROPY_VA\n)"), pe32_plus)
      << (pe32_plus ? "64-bit, without" : "32-bit, with") << " high-entropy ASLR";
}

#else

// Programs of every build type are position-independent, with RELRO and a non-executable
// stack: optimised builds ask for them, and in any other build type, a distribution's
// None among them, Debian's compilers give them. Only optimised builds bind every symbol
// at start whatever the builder's flags.
TEST_P(Hardening, ElfHeadersShowIt) {
  std::string headers =
      tool({READELF, "--wide", "--file-header", "--program-headers", "--dynamic", GetParam().path});

  EXPECT_TRUE(shows(headers, R"(Type:\s+DYN)")) << "not position-independent";
  EXPECT_TRUE(shows(headers, R"(\(FLAGS_1\)\s+Flags:.*\bPIE\b)")) << "not marked PIE";
  EXPECT_TRUE(shows(headers, R"(\bGNU_RELRO\b)")) << "no RELRO segment";
  EXPECT_TRUE(shows(headers, R"(\bGNU_STACK\s.* RW\s)")) << "stack executable or unmarked";
  if (hardened) {
    EXPECT_TRUE(shows(headers, R"(\(FLAGS\)\s+.*\bBIND_NOW\b)")) << "symbols not bound at start";
  }
  const char *linked = linked_static ? "not static" : "static, though asked to be dynamic";
  EXPECT_EQ(shows(headers, R"(\(NEEDED\))"), !linked_static) << linked << ": shared libraries";
  EXPECT_EQ(shows(headers, R"(\bINTERP\b)"), !linked_static) << linked << ": the dynamic loader";
}

// Packed, the relative relocations a static PIE fixes up as it starts take a tenth fewer
// instructions a run. Debian 12's linker packs them for x86 only.
class Linking : public testing::TestWithParam<Program> {};

TEST_P(Linking, RelativeRelocationsArePackedOnX86) {
  SKIP_FOR(SKIP_UNOPTIMISED);
  SKIP_FOR(SKIP_NOT_X86);
  std::string headers = tool({READELF, "--wide", "--dynamic", GetParam().path});
  EXPECT_TRUE(shows(headers, R"(\(RELR\))")) << headers;
}

INSTANTIATE_TEST_SUITE_P(Programs, Linking, testing::ValuesIn(programs), test::ByName());

#endif

INSTANTIATE_TEST_SUITE_P(Programs, Hardening, testing::ValuesIn(programs), test::ByName());

} // namespace
