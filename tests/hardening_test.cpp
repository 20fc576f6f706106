// SPDX-FileCopyrightText: 2026 Seed 165ac04d
// SPDX-License-Identifier: MIT
// What the programs under test are, read in their headers and code: ELF programs for Linux,
// PE programs for Windows. Each is what its preset says it is, and hardened.
#include "facts.h"
#include "files.h"
#include "programs.h"
#include "programs_under_test.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using test::tool;

using test::Program;
using test::programs;

const bool hardened = test::hardened();
const bool linked_static = test::linked_static();

bool shows(const std::string &text, const std::string &pattern) {
  return std::regex_search(text, std::regex(pattern));
}

// The processor a program is for, as its ELF or PE header numbers it: ELF's e_machine, in the
// byte order the header gives, or PE's Machine, after the "PE\0\0" that the offset at 0x3c
// points to; 0 for neither.
unsigned machine_of(const std::string &path) {
  const std::string bytes = test::bytes_of(path);
  auto number = [&bytes](std::size_t at, std::size_t size, bool big_endian = false) {
    unsigned value = 0;
    for (std::size_t i = 0; i < size && at + size <= bytes.size(); ++i)
      value |= unsigned{static_cast<std::uint8_t>(bytes[at + (big_endian ? size - 1 - i : i)])}
               << (8 * i);
    return value;
  };
  if (bytes.starts_with("\x7f"
                        "ELF"))
    return number(18, 2, number(5, 1) == 2);
  if (bytes.starts_with("MZ")) {
    const std::size_t pe = number(0x3c, 4);
    if (pe + 6 <= bytes.size() && bytes.compare(pe, 4, std::string("PE\0\0", 4)) == 0)
      return number(pe + 4, 2);
  }
  return 0;
}

// What a build's preset says it is, whatever the build code makes of it: a cross or Windows
// build's programs are for the processor its name gives, and any other build's for this
// machine's; the sanitizer build's are sanitized; and in CI (CI=true) the build under test
// and the build of these tests make warnings errors.
class Preset : public testing::TestWithParam<Program> {};

TEST_P(Preset, ProgramsAreForTheProcessorItsNameSays) {
  const std::map<std::string, unsigned> machines = {
      {"linux-arm64", 183},  {"linux-armhf", 40},     {"linux-i386", 3},
      {"linux-ppc64el", 21}, {"windows-x64", 0x8664}, {"windows-x86", 0x14c}};
  const std::string preset = CONFIGURE_PRESET;
  unsigned expected = machine_of("/proc/self/exe");
  if (machines.contains(preset)) {
    expected = machines.at(preset);
  } else {
    ASSERT_FALSE(preset.starts_with("linux-") || preset.starts_with("windows-"))
        << "no processor stated here for the preset " << preset;
  }
  EXPECT_EQ(machine_of(GetParam().path), expected) << "the programs of the preset " << preset;
}

// A cross build's programs run on the oldest processor its architecture's Debian supports,
// as qemu's model of it (test::oldest_processors) runs them.
TEST_P(Preset, RunsOnTheOldestProcessorOfItsArchitecture) {
  const std::string preset = CONFIGURE_PRESET;
  const char *model = nullptr;
  for (const auto &oldest : test::oldest_processors)
    if (preset == std::string("linux-") + oldest.architecture)
      model = oldest.qemu_model;
  if (!model) {
    ASSERT_FALSE(preset.starts_with("linux-")) << "no oldest processor stated for " << preset;
    return;
  }
  const std::string qemu = test::command_for(GetParam().path).front();
  ASSERT_TRUE(std::regex_search(qemu, std::regex("/qemu-[^/]+$"))) << qemu;
  const std::vector<std::string> command = {qemu, "-cpu", model, GetParam().path};
  const test::Result result = test::run(command, {.input = "4 9 2\n"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  if (GetParam().name == std::string("raisecompare"))
    EXPECT_EQ(result.out, test::texts::raisecompare_line + "\n");
  else
    EXPECT_EQ(result.out, test::prompt() + test::sentence("9"));
}

TEST_P(Preset, SanitizedWhereItSaysSo) {
  if (std::string(CONFIGURE_PRESET) == "asan") {
    EXPECT_TRUE(SANITIZED) << "the asan preset asks for no sanitizers";
  }
  // Sanitized runs look for leaks too, as AddressSanitizer does on Linux unless told not to;
  // of options given twice, the last counts.
  if (SANITIZED && !WINDOWS_PROGRAMS) {
    const char *options = std::getenv("ASAN_OPTIONS");
    std::smatch leaks;
    const std::string given = options ? std::string(":") + options : "";
    if (std::regex_search(given, leaks, std::regex(R"(.*:detect_leaks=(\w+))"))) {
      EXPECT_TRUE(leaks[1] == "1" || leaks[1] == "true") << "ASAN_OPTIONS=" << options;
    }
  }
  if (!WINDOWS_PROGRAMS) {
    const std::string dynamic = tool({READELF, "--wide", "--dynamic", GetParam().path});
    for (const char *runtime : {"libasan", "libubsan"})
      EXPECT_EQ(shows(dynamic, std::string(R"(\(NEEDED\).*\[)") + runtime + R"(\.so)"),
                bool{SANITIZED})
          << runtime;
  }
}

TEST(Preset, MakesWarningsErrorsInCi) {
  if (!test::on_ci())
    GTEST_SKIP() << "not in CI";
  EXPECT_TRUE(WARNINGS_AS_ERRORS)
      << "CMAKE_COMPILE_WARNING_AS_ERROR is off in the build under test or in this one";
}

INSTANTIATE_TEST_SUITE_P(Programs, Preset, testing::ValuesIn(programs), test::ByName());

class Hardening : public testing::TestWithParam<Program> {};

// The stack protector guards every function, main as well.
TEST_P(Hardening, MainChecksItsStackCanary) {
  SKIP_FOR(SKIP_UNOPTIMISED);
  // Both objdumps, GNU's and LLVM's, take -d; each ends a function at a blank line. 32-bit
  // Windows names a C function with a leading underscore; 64-bit PowerPC calls a shared
  // library's through a stub, "<00000022.plt_call.__stack_chk_fail@@GLIBC_2.17>", and one of
  // its own at the entry 8 bytes in that skips setting up its table of contents.
  std::string code = tool({OBJDUMP, "-d", GetParam().path});
  std::smatch start;
  ASSERT_TRUE(std::regex_search(code, start, std::regex("<_?main>:\n"))) << "no main";
  std::size_t from = static_cast<std::size_t>(start.position(0));
  std::string main = code.substr(from, code.find("\n\n", from) - from);
  EXPECT_TRUE(
      shows(main, R"(<([0-9a-f]+\.plt_call\.)?_*_stack_chk_fail(_local)?(@plt|@@[\w.]+|\+0x8)?>)"))
      << main;
}

// An immediate operand of AArch64's disassembly, "#16", "#-0x60", with the "lsl #12" that
// may follow it.
long long immediate(const std::string &operand, const std::string &shift = "") {
  // As unsigned, which takes the widest masks; a negative one wraps back to itself.
  const auto value = static_cast<long long>(std::stoull(operand.substr(1), nullptr, 0));
  return shift == "lsl #12" ? value * 4096 : value;
}

// GCC's stack protector for AArch64 kept a function's canary above its saved frame record
// (stp x29, x30), so that an overflow of a local of variable size, which lies below both,
// reached the saved return address without touching the canary (CVE-2023-4039). A fixed
// GCC keeps the canary below the frame record, and clang always did. Every function of the
// program that keeps a canary, whoever compiled it, must keep it there, as its code says:
// from the prologue, where the stack pointer is, relative to its place at entry, when the
// frame record is stored and when the canary, loaded from __stack_chk_guard or through the
// address of it the GOT holds, is stored.
TEST_P(Hardening, EveryCanaryIsBelowItsFunctionsFrameRecordOnArm64) {
  SKIP_FOR(SKIP_NOT_AARCH64);
  SKIP_FOR(SKIP_UNOPTIMISED);
  const std::string path = GetParam().path;
  std::smatch found;
  const std::string symbols = tool({READELF, "--wide", "--syms", path});
  ASSERT_TRUE(std::regex_search(
      symbols, found, std::regex(R"(([0-9a-f]+) +8 OBJECT +\w+ +\w+ +\d+ __stack_chk_guard\n)")))
      << "no __stack_chk_guard";
  const unsigned long long guard = std::stoull(found[1], nullptr, 16);
  std::set<unsigned long long> guard_slots;
  const std::string relocations = tool({READELF, "--wide", "--relocs", path});
  const std::regex relative(R"(\n([0-9a-f]+) +[0-9a-f]+ R_AARCH64_RELATIVE +([0-9a-f]+))");
  for (std::sregex_iterator at(relocations.begin(), relocations.end(), relative), end; at != end;
       ++at)
    if (std::stoull((*at)[2], nullptr, 16) == guard)
      guard_slots.insert(std::stoull((*at)[1], nullptr, 16));

  const std::string code = tool({OBJDUMP, "--disassemble", path});
  const std::regex instruction(R"(^ *[0-9a-f]+:\t[0-9a-f]{8} \t(\S+)\t([^<\n]*))");
  const std::regex operand(R"((\[[^\]]*\]!?|[^,\[]+)(, )?)");
  const std::regex address(R"(\[(\w+)(?:, (#-?(?:0x)?[0-9a-f]+))?\](!?))");
  int guarded = 0;
  for (std::size_t from = 0, to; from < code.size(); from = to + 2) {
    to = std::min(code.find("\n\n", from), code.size());
    const std::string function = code.substr(from, to - from);
    if (!std::regex_search(function, std::regex(R"(\tbl\t[0-9a-f]+ <__stack_chk_fail)")))
      continue;
    ++guarded;
    std::smatch name;
    std::regex_search(function, name, std::regex("<([^>]+)>:"));
    SCOPED_TRACE(name[1].str());
    // Where sp is below its place at entry; which registers hold constants, pages, a place
    // on the stack (as its distance from the entry's sp, negated), the guard or its address.
    // After a drop of sp by an amount only known at run time, sp is no longer followed.
    long long depth = 0;
    bool sp_followed = true, followed = true;
    std::map<std::string, long long> constant, page, on_stack;
    std::set<std::string> holds_address, holds_guard;
    std::optional<long long> frame_record, canary;
    std::istringstream lines(function);
    for (std::string line; !canary && followed && std::getline(lines, line);) {
      std::smatch parts;
      if (!std::regex_search(line, parts, instruction))
        continue;
      const std::string op = parts[1];
      std::vector<std::string> args;
      const std::string operands = parts[2];
      for (std::sregex_iterator at(operands.begin(), operands.end(), operand), end; at != end; ++at)
        args.push_back(std::regex_replace((*at)[1].str(), std::regex(R"(^\s+|\s+$)"), ""));
      const std::string shift = args.size() > 3 ? args[3] : "";
      std::smatch place;
      const bool addresses = !args.empty() && std::regex_match(args.back(), place, address);
      const long long offset = addresses && place[2].matched ? immediate(place[2]) : 0;
      if (addresses && place[3] == "!" && place[1] == "sp")
        depth -= offset; // a pre-indexed store moves sp down first
      // What a register held goes when an instruction writes it; stores write memory.
      const bool writes_register = !args.empty() && !op.starts_with("st") && !op.starts_with("b") &&
                                   !op.starts_with("cmp") && !op.starts_with("cb") &&
                                   !op.starts_with("tb") && op != "ret";
      const std::string written = writes_register ? args[0] : "";
      std::optional<unsigned long long> loaded_from;
      bool loads_guard = false;
      if (op == "ldr" && addresses && holds_address.contains(place[1]) && offset == 0)
        loads_guard = true;
      else if (op == "ldr" && addresses && page.contains(place[1]))
        loaded_from = static_cast<unsigned long long>(page[place[1]] + offset);
      std::optional<long long> stack_place;
      if (op == "mov" && args.size() == 2 && args[1] == "sp" && sp_followed)
        stack_place = -depth;
      else if (op == "add" && args.size() >= 3 && args[1] == "sp" && args[2].starts_with("#") &&
               sp_followed)
        stack_place = -depth + immediate(args[2], shift);
      else if (op == "add" && args.size() >= 3 && on_stack.contains(args[1]) &&
               args[2].starts_with("#"))
        stack_place = on_stack[args[1]] + immediate(args[2], shift);
      for (auto *held : {&constant, &page, &on_stack})
        held->erase(written);
      holds_address.erase(written);
      holds_guard.erase(written);

      if (op == "adrp") {
        page[written] = static_cast<long long>(std::stoull(args[1], nullptr, 16));
      } else if (op == "mov" && args.size() == 2 && args[1].starts_with("#")) {
        constant[written] = immediate(args[1]);
      } else if (stack_place) {
        on_stack[written] = *stack_place;
      } else if (op == "sub" && args.size() >= 3 && args[0] == "sp" && args[1] == "sp") {
        if (args[2].starts_with("#"))
          depth += immediate(args[2], shift);
        else if (constant.contains(args[2]))
          depth += constant[args[2]];
        else
          sp_followed = false;
      } else if (op == "stp" && args.size() == 3 && args[0] == "x29" && args[1] == "x30" &&
                 addresses && place[1] == "sp" && sp_followed) {
        frame_record = -depth + (place[3] == "!" ? 0 : offset);
      } else if (loads_guard || (loaded_from && *loaded_from == guard)) {
        holds_guard.insert(written);
      } else if (loaded_from && guard_slots.contains(*loaded_from)) {
        holds_address.insert(written);
      } else if ((op == "str" || op == "stur") && addresses && holds_guard.contains(args[0])) {
        if (place[1] == "sp" && sp_followed)
          canary = -depth + offset;
        else if (on_stack.contains(place[1]))
          canary = on_stack[place[1]] + offset;
        else
          followed = false;
      }
    }
    ASSERT_TRUE(followed && frame_record && canary)
        << "can't follow where the prologue puts the frame record and the canary:\n"
        << function.substr(0, 2000);
    EXPECT_LT(*canary, *frame_record) << "the canary is above the frame record:\n"
                                      << function.substr(0, 2000);
  }
  EXPECT_GT(guarded, 0) << "no function keeps a canary";
}

// The command that compiled a program's main.cpp, and the folder it ran in, as the build
// keeps them in compile_commands.json.
struct Compiled {
  std::string directory, command;
};
std::optional<Compiled> compiled(const Program &program) {
  const std::string commands = test::bytes_of(std::string(BUILD_DIR) + "/compile_commands.json");
  auto unescaped = [](const std::string &json) {
    return std::regex_replace(json, std::regex(R"(\\(["\\]))"), "$1");
  };
  const std::regex entry(
      R"re("directory": "((?:[^"\\]|\\.)*)",\s*"command": "((?:[^"\\]|\\.)*)",\s*"file": "((?:[^"\\]|\\.)*)")re");
  std::optional<Compiled> found;
  for (std::sregex_iterator at(commands.begin(), commands.end(), entry), end; at != end; ++at)
    if (unescaped((*at)[3]).ends_with(std::string("/") + program.name + "/main.cpp"))
      found = Compiled{unescaped((*at)[1]), unescaped((*at)[2])};
  return found;
}

// Every build, whoever's flags it is given, compiles the programs as standard C++20, with no
// GNU extensions, and with the project's warnings.
TEST_P(Hardening, CompiledAsStandardCxx20WithTheWarnings) {
  const std::optional<Compiled> main = compiled(GetParam());
  ASSERT_TRUE(main) << "no command for " << GetParam().name << "/main.cpp";
  EXPECT_TRUE(shows(main->command, R"( -std=c\+\+20( |$))")) << main->command;
  for (const char *warning : {"-Wall", "-Wextra", "-Wpedantic", "-Wconversion", "-Wshadow"})
    EXPECT_TRUE(shows(main->command, std::string(" ") + warning + "( |$)"))
        << warning << " missing: " << main->command;
}

// What the compiler was given that leaves no mark in today's programs, seen in the command
// that compiled them: _FORTIFY_SOURCE at level 2 or more, by the macros the command defines;
// and, on Linux, stack clash protection, unless test::toolchain_gaps lets it go and the
// compiler refuses it for the target, and on x86 control-flow protection.
TEST_P(Hardening, CompiledWithTheFlagsThatLeaveNoMark) {
  SKIP_FOR(SKIP_UNOPTIMISED);
  const std::optional<Compiled> main = compiled(GetParam());
  ASSERT_TRUE(main) << "no command for " << GetParam().name << "/main.cpp";
  const std::string &command = main->command;

  // The command as it ran, its object file left out, writing the macros it defines instead.
  const std::string macros = tool(
      {"/bin/sh", "-c",
       "cd \"$0\" && " + std::regex_replace(command, std::regex(" -o [^ ]+ "), " ") + " -dM -E",
       main->directory});
  std::smatch level;
  ASSERT_TRUE(std::regex_search(macros, level, std::regex(R"(#define _FORTIFY_SOURCE (\d+)\n)")))
      << "no _FORTIFY_SOURCE: " << command;
  EXPECT_GE(std::stoi(level[1]), 2) << command;

  if (WINDOWS_PROGRAMS)
    return;
  const std::string processor = BUILT_PROCESSOR;
  bool lacking = false;
  if (shows(command, R"((^|/)clang\+\+\S* )") &&
      test::may_lack("clang", "-fstack-clash-protection")) {
    const test::Result tried =
        test::run({"/bin/sh", "-c",
                   "cd \"$0\" && " + std::regex_replace(command, std::regex(" -o [^ ]+ "), " ") +
                       " -o /dev/null -Werror -fstack-clash-protection",
                   main->directory});
    lacking = tried.exit_code != 0;
  }
  if (!lacking) {
    EXPECT_TRUE(shows(command, R"( -fstack-clash-protection( |$))")) << command;
    EXPECT_FALSE(shows(command, R"( -fno-stack-clash-protection( |$))")) << command;
  }
  if (shows(processor, "^(x86_64|i[3-6]86)$")) {
    EXPECT_TRUE(shows(command, R"( -fcf-protection(=full)?( |$))")) << command;
  }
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

// The linker writes no time into a program's header, so that a build of the same sources
// gives the same bytes: the COFF header's time stamp, after the "PE\0\0" that the DOS
// header's last field points to, is zero.
TEST_P(Hardening, PeHeaderHoldsNoTime) {
  const std::string program = test::bytes_of(GetParam().path);
  auto number = [&program](std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 4; i-- > 0;)
      value = value << 8 | static_cast<unsigned char>(program.at(at + i));
    return value;
  };
  ASSERT_GT(program.size(), 0x40U);
  const std::size_t pe = number(0x3C);
  ASSERT_EQ(program.substr(pe, 4), std::string("PE\0\0", 4));
  EXPECT_EQ(number(pe + 8), 0U) << "a link time in the header";
}

// A Windows program must start on any Windows with nothing beside it: it imports only the
// DLLs every Windows has (ADVAPI32's random numbers seed the stack protector's canary), and
// none of msvcrt's number conversions, which round and format otherwise than C99 says: the
// numbers are read and written by MinGW-w64's own code.
TEST_P(Hardening, PeImportsOnlySystemDllsAndNoNumberConversions) {
  std::string headers = tool({OBJDUMP, "--private-headers", GetParam().path});
  std::set<std::string> dlls;
  std::smatch dll;
  for (auto at = headers.cbegin();
       std::regex_search(at, headers.cend(), dll, std::regex("\tDLL Name: ([^\n]+)"));
       at = dll.suffix().first)
    dlls.insert(dll[1]);
  for (const std::string &name : dlls)
    EXPECT_TRUE(name == "KERNEL32.dll" || name == "msvcrt.dll" || name == "ADVAPI32.dll")
        << "needs " << name;
  std::smatch msvcrt;
  if (std::regex_search(headers, msvcrt,
                        std::regex("\tDLL Name: msvcrt\\.dll\n[^\n]*\n(\t[^\n]*\n)*"))) {
    for (const char *conversion :
         {"strtod", "atof", "sscanf", "_snprintf", "_vsnprintf", "sprintf"})
      EXPECT_FALSE(shows(msvcrt.str(), std::string(" ") + conversion + "\n"))
          << "takes " << conversion << " from msvcrt.dll";
  }
}

#else

// Programs of every build type are position-independent, with RELRO and a non-executable
// stack: optimised builds ask for them, and in any other build type, a distribution's
// None among them, Debian's compilers give them. Only optimised builds bind every symbol
// at start whatever the builder's flags. A static program whose C library has no static PIE
// is at a fixed address, with nothing to bind.
TEST_P(Hardening, ElfHeadersShowIt) {
  std::string headers =
      tool({READELF, "--wide", "--file-header", "--program-headers", "--dynamic", GetParam().path});

  if (test::linked_pie()) {
    EXPECT_TRUE(shows(headers, R"(Type:\s+DYN)")) << "not position-independent";
    EXPECT_TRUE(shows(headers, R"(\(FLAGS_1\)\s+Flags:.*\bPIE\b)")) << "not marked PIE";
    if (hardened) {
      EXPECT_TRUE(shows(headers, R"(\(FLAGS\)\s+.*\bBIND_NOW\b)")) << "symbols not bound at start";
    }
  } else {
    EXPECT_TRUE(shows(headers, R"(Type:\s+EXEC)")) << "position-independent, yet not static PIE";
    EXPECT_FALSE(shows(headers, R"(\bDYNAMIC\b)")) << "a dynamic section";
  }
  EXPECT_TRUE(shows(headers, R"(\bGNU_RELRO\b)")) << "no RELRO segment";
  EXPECT_TRUE(shows(headers, R"(\bGNU_STACK\s.* RW\s)")) << "stack executable or unmarked";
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
