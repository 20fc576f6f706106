// SPDX-FileCopyrightText: 2026 Seed 165ac04d
// SPDX-License-Identifier: MIT
#include "exact_decimal.h"
#include "facts.h"
#include "programs_under_test.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <regex>

namespace {

const std::vector<std::string> largestofthree = test::command_for(LARGESTOFTHREE);
const std::string prompt = test::prompt();

using test::no_full_stop;
using test::sentence;
const std::string too_few = test::texts::too_few + "\n";
const std::string not_a_number = test::texts::not_a_number + "\n";
const std::string too_large = test::texts::too_large + "\n";
const std::string unreadable = test::texts::unreadable + "\n";
const std::string wide_text = test::texts::wide_text + "\n";

std::string zeros(std::size_t n) { return std::string(n, '0'); }

const std::string utf8_mark = "\xEF\xBB\xBF";
enum ByteOrder { little_endian, big_endian };
// ASCII text in UTF-16 or UTF-32, behind the byte order mark an editor puts first.
std::string in_utf(std::size_t bits, ByteOrder order, const std::string &ascii) {
  std::string text;
  auto put = [&](unsigned code) {
    std::string unit(bits / 8, '\0');
    unit[0] = static_cast<char>(code & 0xFF);
    unit[1] = static_cast<char>(code >> 8);
    if (order == big_endian)
      std::reverse(unit.begin(), unit.end());
    text += unit;
  };
  put(0xFEFF);
  for (char c : ascii)
    put(static_cast<unsigned char>(c));
  return text;
}
// Halfway between 1 and the next double, 1.0000000000000002, written out exactly.
const std::string halfway_past_one = "1.00000000000000011102230246251565404236316680908203125";

// What a case feeds the program: a text, or the recipe for one of megabytes, `length` copies
// of `byte` between a head and a tail. The case makes it when it runs, so that no other case,
// and no listing of the tests, pays for it.
struct Input {
  Input(const char *text) : head(text) {}
  Input(std::string text) : head(std::move(text)) {}
  Input(std::string before, std::size_t copies, char of, std::string after = "")
      : head(std::move(before)), length(copies), byte(of), tail(std::move(after)) {}

  std::string made() const {
    std::string text;
    text.reserve(head.size() + length + tail.size());
    return text.append(head).append(length, byte).append(tail);
  }

  std::string head;
  std::size_t length = 0;
  char byte = 0;
  std::string tail{};
};

// A run and what it must give: the prompt, then the sentence or nothing, and on stderr the
// error or nothing.
struct Case {
  const char *name;
  Input input;
  std::string sentence{}; // what follows the prompt on stdout
  std::string error{};    // stderr; a case with an error exits 1
  test::Run how{};        // its arguments and streams, where they are not the usual
  const char *skip = "";  // why it cannot be run here, if it cannot
};

const Case cases[] = {
    // Which number is named, and with which closing text.
    {"FirstIsLargest", "3 1 2", sentence("3")},
    {"ThirdOverFirstHasNoFullStop", "2 1 3", sentence("3", no_full_stop)},
    {"SecondIsLargest", "1 3 2", sentence("3")},
    {"ThirdIsLargest", "1 2 3", sentence("3")},
    {"FirstTiedWithThirdFallsToThird", "3 1 3", sentence("3", no_full_stop)},
    {"FirstTiedWithSecondFallsToSecond", "3 3 1", sentence("3")},
    {"AllEqualFallsToThird", "5 5 5", sentence("5")},
    {"TiedZerosFallToTheLaterSign", "-1 0 -0", sentence("-0")},
    {"FirstTiedZerosFallToTheSecond", "0 -0 -1", sentence("-0")},
    {"Negatives", "-1 -2 -3", sentence("-1")},

    // How numbers are read and written.
    {"TrailingZerosDropped", "2.50 0.1 -7", sentence("2.5")},
    {"TenMillionInExponentForm", "2 1e7 3", sentence("1e+07")},
    {"SixSignificantDigits", "1234567 1 1", sentence("1.23457e+06")},
    {"SmallPlain", "0.0001 -1 -2", sentence("0.0001")},
    {"SmallInExponentForm", "0.00001 -1 -2", sentence("1e-05")},
    // The form is chosen once the number is rounded to six digits.
    {"RoundedUpToAMillion", "999999.7 0 0", sentence("1e+06")},
    {"RoundedUpToSmallPlain", "0.00009999995 -1 -2", sentence("0.0001")},
    {"SignsAndExponents", "+1.5e+2 -2E-1 1", sentence("150")},
    {"PointWithoutDigitsOnOneSide", ".25 5. -1", sentence("5")},
    {"ManyDigits", "1" + std::string(300, '0') + " 0 -1", sentence("1e+300")},
    {"ManyDigitsInAFraction", "0." + std::string(400, '0') + "1e401 0 -1", sentence("1")},
    // As many significant digits as are kept, and more, as far below one as a number can be
    // and not round to zero: the most the reading works with.
    {"ManyDigitsAtTheLeastSubnormal", "0." + zeros(323) + "5" + std::string(800, '1') + " 0 -1",
     sentence("4.94066e-324")},
    {"LargestFiniteDouble", "1.7976931348623157e308 0 1", sentence("1.79769e+308")},
    {"RoundedDownToTheLargestDouble", "1.7976931348623158e308 0 1", sentence("1.79769e+308")},
    // Halfway between the largest double, whose last bit is odd, and 2^1024 a number rounds up,
    // out of range; a digit short of that, however far down, rounds to the largest double.
    {"BelowTheHalfPastTheLargestDouble",
     test::exactly((1ULL << 54) - 1, 970).moved(400, -1).text() + " 0 1", sentence("1.79769e+308")},

    // Every digit counts, however many, and so does the whole exponent. Exactly halfway between
    // 1 and 1.0000000000000002 a number rounds to the even 1; any digit past the half, however
    // far, rounds it up, and the first number then ties with the third: only that answer lacks
    // the full stop.
    {"HalfwayRoundsToEven", halfway_past_one + " 1 1.0000000000000002", sentence("1")},
    {"ZerosPastHalfwayChangeNothing", halfway_past_one + zeros(2000) + " 1 1.0000000000000002",
     sentence("1")},
    {"AnyDigitPastHalfwayRoundsUp", halfway_past_one + zeros(2000) + "1 1 1.0000000000000002",
     sentence("1", no_full_stop)},
    {"ZerosAfterADigitPastHalfwayChangeNothing",
     halfway_past_one + zeros(1000) + "1" + zeros(100) + " 1 1.0000000000000002",
     sentence("1", no_full_stop)},
    // The longest numbers exactly halfway have 768 significant digits, as this one between the
    // least normal double, which is even, and the next: a digit past its last rounds it up, to
    // the first number.
    {"DigitPastTheLongestHalfwayRoundsUp",
     "2.225073858507202e-308 -1 " + test::exactly((1ULL << 53) + 1, -1075).digits + "1e-1076",
     sentence("2.22507e-308", no_full_stop)},
    // A tie below a power of two rounds up to it: 2^53 - 0.5 is 2^53, and the first number
    // ties with the third.
    {"TieRoundsUpToAPowerOfTwo", "9007199254740991.5 9007199254740991 9007199254740992",
     sentence("9.0072e+15", no_full_stop)},
    {"LongDigitsLargeNegativeExponent", "1" + zeros(20000) + "e-20000 0 -1", sentence("1")},
    {"LongFractionLargeExponent", "0." + zeros(19999) + "1e20000 0 -1", sentence("1")},
    {"LongDigitsLargerNegativeExponent", "5" + zeros(20400) + "e-20400 0 -1", sentence("5")},

    // Too small for a double: rounded to the nearest, a subnormal or a signed zero.
    {"UnderflowReadsAsZero", "1e-400 -1 -2", sentence("0")},
    {"UnderflowReadsAsMinusZero", "-1e-400 -1 -2", sentence("-0")},
    {"BelowHalfTheLeastSubnormalIsZero", "2.4e-324 -1 -2", sentence("0")},
    {"AboveHalfTheLeastSubnormalIsIt", "2.5e-324 0 -1", sentence("4.94066e-324")},
    // Ties between subnormals go to the even one: 1.5 and 2.5 times the least subnormal are
    // both twice it, 1.5 rounded up to a power of two and 2.5 down to it.
    {"SubnormalTieRoundsUpToEven", test::exactly(3, -1075).text() + " 0 -1",
     sentence("9.88131e-324")},
    {"SubnormalTieRoundsDownToEven", test::exactly(5, -1075).text() + " 0 -1",
     sentence("9.88131e-324")},
    {"LeastSubnormal", "4.9e-324 0 -1", sentence("4.94066e-324")},
    {"Subnormal", "1e-320 0 -1", sentence("9.99989e-321")},
    {"HugeNegativeExponent", "1e-99999999999999999999 -1 -2", sentence("0")},
    {"NegativeExponentOfTwoToTheSixtyThree", "1e-9223372036854775808 -1 -2", sentence("0")},
    {"NegativeExponentPastTwoToTheSixtyFour", "1e-18446744073709551617 -1 -2", sentence("0")},
    {"DigitsBeforeAHugeNegativeExponent", "1" + zeros(5000) + "e-9223372036854775808 -1 -2",
     sentence("0")},
    {"ZeroWithHugeExponent", "0e99999 -1 -2", sentence("0")},

    // What separates and follows the numbers.
    {"TabsAndNewlines", "\t1\n\n2\t 3\n", sentence("3")},
    {"CrLfLineEnds", "1\r\n9\r\n2\r\n", sentence("9")},
    {"VerticalTabAndFormFeed", "\v4\f9\v2", sentence("9")},
    {"FourthNumberNeverRead", "7 8 9 10", sentence("9")},
    {"TextAfterFourthNumberNeverRead", "7 8 9 10abc", sentence("9")},

    // Text as editors on Windows save it. UTF-8's byte order mark is skipped at the start of
    // the input, and only there; UTF-16 and UTF-32, with a mark of their own, are not read.
    {"Utf8MarkAtTheStart", utf8_mark + "1 2 3", sentence("3")},
    {"Utf8MarkThenCrLfLines", utf8_mark + "4\r\n9\r\n2\r\n", sentence("9")},
    {"Utf8MarkAlone", utf8_mark, "", too_few},
    {"Utf8MarkTwice", utf8_mark + utf8_mark + "1 2 3", "", not_a_number},
    {"Utf8MarkAfterTheFirstNumber", "1 " + utf8_mark + "2 3", "", not_a_number},
    {"Utf8MarkCutShort", utf8_mark.substr(0, 2) + " 1 2 3", "", not_a_number},
    {"Utf16LittleEndian", in_utf(16, little_endian, "1 2 3"), "", wide_text},
    {"Utf16BigEndian", in_utf(16, big_endian, "1 2 3"), "", wide_text},
    {"Utf32LittleEndian", in_utf(32, little_endian, "1 2 3"), "", wide_text},
    {"Utf32BigEndian", in_utf(32, big_endian, "1 2 3"), "", wide_text},
    {"Utf16MarkAfterTheFirstNumber", "1 " + in_utf(16, little_endian, "") + "2 3", "",
     not_a_number},
    {"Utf32MarkCutShort", in_utf(32, big_endian, "").substr(0, 3) + " 1 2 3", "", not_a_number},
    // Cut short by the end of the input, a mark's first bytes are still no number: nor is a
    // lone NUL. On Windows a Ctrl+Z ends the input there.
    {"Utf8MarksFirstByteAlone", utf8_mark.substr(0, 1), "", not_a_number},
    {"Utf8MarksFirstTwoBytesAlone", utf8_mark.substr(0, 2), "", not_a_number},
    {"Utf8MarksFirstByteBeforeCtrlZ", utf8_mark.substr(0, 1) + "\x1a", "", not_a_number},
    {"Utf16MarksFirstByteAlone", in_utf(16, little_endian, "").substr(0, 1), "", not_a_number},
    {"Utf16BigEndianMarksFirstByteAlone", in_utf(16, big_endian, "").substr(0, 1), "",
     not_a_number},
    {"Utf32MarksFirstBytesAlone", in_utf(32, big_endian, "").substr(0, 3), "", not_a_number},
    {"LoneNul", std::string(1, '\0'), "", not_a_number},

    // The input ended before three numbers were read.
    {"EmptyInput", "", "", too_few},
    {"OneNumber", "4", "", too_few},
    {"TwoNumbers", "1 2\n", "", too_few},
    {"WhiteSpaceOnly", " \t\r\n", "", too_few},

    // Something else stood where a number was expected.
    {"Word", "abc", "", not_a_number},
    {"WordAfterNumber", "-5 abc", "", not_a_number},
    {"WordInThirdPlace", "1 2 x", "", not_a_number},
    {"LoneSign", "+", "", not_a_number},
    {"LonePoint", ". 1 2", "", not_a_number},
    {"ExponentCutShortAtEnd", "1 2 3e", "", not_a_number},
    // Not a number, though its digits alone would be too large for one.
    {"ExponentCutShortAfterManyDigits", "1" + zeros(400) + "e 1 2", "", not_a_number},
    {"DecimalComma", "1,5 2 3", "", not_a_number},

    // A number runs on into other text: it is not a number either, wherever it stands.
    {"MinusGluedToFirst", "10-20-30", "", not_a_number},
    {"SecondPointInFirst", "1..5 2 3", "", not_a_number},
    {"PointInExponentOfFirst", "1e1.5 0 0", "", not_a_number},
    {"PlusGluedToSecond", "1 2+3 4", "", not_a_number},
    {"DecimalCommaInThird", "1 2 3,5", "", not_a_number},
    {"LettersGluedToThird", "1 2 3abc", "", not_a_number},
    {"NulByteAfterThird", std::string("1 2 3\0 ", 7), "", not_a_number},

    // Forms that some C++ libraries read as numbers: none of them is one here.
    {"Hex", "0x10 1 2", "", not_a_number},
    {"HexFloat", "0x1p3 1 2", "", not_a_number},
    {"HexFloatCapitals", "0X1P-2 0 -1", "", not_a_number},
    {"Inf", "inf 1 2", "", not_a_number},
    {"InfinityInThird", "1 2 -Infinity", "", not_a_number},
    {"NanFirst", "nan 1 2", "", not_a_number},
    {"NanThird", "1 2 NAN", "", not_a_number},
    {"SignedNans", "-nan 1 -nan", "", not_a_number},

    // A number too large in magnitude for a double.
    {"TooLarge", "1e999 1 2", "", too_large},
    {"TooLargeNegative", "-1e999 5 2", "", too_large},
    {"TooLargeSecond", "1 1e999 2", "", too_large},
    {"TooLargeThird", "1 2 1e400", "", too_large},
    {"TooLargeInDigits", "1" + std::string(400, '0') + " 1 2", "", too_large},
    {"RoundedUpPastTheLargestDouble", "-1.7976931348623159e308 0 1", "", too_large},
    // Between the largest double and 10^309, from where the digits are not looked at: each of
    // these rounds past the largest exponent.
    {"HalfPastTheLargestDouble", test::exactly((1ULL << 54) - 1, 970).text() + " 0 1", "",
     too_large},
    {"TwoToTheTenTwentyFour", test::exactly(1, 1024).text() + " 0 1", "", too_large},
    {"TwiceTheLargestDouble", "1 2 3.5953862697246314e308", "", too_large},
    {"JustBelowTenToTheThreeHundredNine", "-9.99999999e308 0 1", "", too_large},
    {"TenToTheThreeHundredNine", "1 1e309 2", "", too_large},
    // Exponents past what 64 bits hold, each of which would wrap to a small one.
    {"ExponentOfTwoToTheSixtyThree", "1e9223372036854775808 1 2", "", too_large},
    {"ExponentPastTwoToTheSixtyFour", "1e18446744073709551617 1 2", "", too_large},
    {"ExponentOfFourHundredDigits", "1e" + std::string(400, '7') + " 1 2", "", too_large},
    {"HugeExponent", "1e99999999999999999999 1 2", "", too_large},
    {"HugeExponentOfALongFraction", "0." + zeros(5000) + "1e99999999999999999999 1 2", "",
     too_large},
    {"TooLargeWinsOverRunningOn", "1e999abc 1 2", "", too_large},

    // Arguments change nothing, options and numbers among them.
    {"ArgumentsIgnored", "4 9 2", sentence("9"), "", {.args = {"--help", "-v", "1", "2", "3", ""}}},

    // The prompt goes out before a read waits: the input is held back until it is seen.
    {"PromptBeforeAnyInput", "4 9 2", sentence("9"), "", {.input_after_output = prompt}},
    // Stdin stays open behind a megabyte of text: the answer must not wait for its end.
    {"StopsReadingAfterTheThirdNumber",
     {"7 8 9 ", 1 << 20, 'x'},
     sentence("9"),
     "",
     {.close_stdin = false}},

    // A failed read is no end of input and no short number, wherever it strikes.
    {"StdinADirectory", "", "", unreadable, {.in = {test::Stream::file, "/"}}},
    {"StdinClosed", "", "", unreadable, {.in = {test::Stream::closed}}},
    // The read after "3" fails: the number may go on, so 3 must not be the answer.
    {"ThirdNumberCutOff",
     "1 2 3",
     "",
     unreadable,
     {.in = {test::Stream::nonblocking}},
     SKIP_WINDOWS_PIPE},
};

// Some inputs run to megabytes: a case shows as its name.
void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

void expect_answered(const Case &c, const std::vector<std::string> &command = largestofthree) {
  test::Run how = c.how;
  how.input = c.input.made();
  test::expect_run(command, how,
                   {.out = prompt + test::as_written(c.sentence),
                    .err = test::as_written(c.error),
                    .exit_code = c.error.empty() ? 0 : 1});
}

class Largestofthree : public testing::TestWithParam<Case> {};

TEST_P(Largestofthree, AnswersInput) {
  if (*GetParam().skip)
    GTEST_SKIP() << GetParam().skip;
  expect_answered(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, Largestofthree, testing::ValuesIn(cases), test::ByName());

// The numbers are the C locale's whatever the user's: a decimal point, never a comma, and no
// grouping of thousands.
class LargestofthreeLocale : public test::InEachLocale {};

TEST_P(LargestofthreeLocale, ReadsAndWritesNumbersAsInTheCLocale) {
  for (Case c : {Case{"DecimalPoint", "1.5 1234.5 2", sentence("1234.5")},
                 Case{"DecimalComma", "1,5 2 3", "", not_a_number}}) {
    SCOPED_TRACE(c.name);
    c.how.env = env;
    expect_answered(c);
  }
}

INSTANTIATE_TEST_SUITE_P(Locales, LargestofthreeLocale, testing::ValuesIn(test::locales()),
                         test::ByName());

// However long a number or any other word, it is one word, read whole at a cost that grows
// with its length alone, and in the same small memory: none of it is held that its value does
// not need, and reading stops at the first byte that rules a number out.
const std::size_t long_word = 32 << 20;
const Case long_inputs[] = {
    {"DigitsThenOneMore", {"0.", long_word, '1', " 5"}, "", too_few},
    {"DigitsScaledBack",
     {"1", long_word, '0', "e-" + std::to_string(long_word) + " 0 -1"},
     sentence("1")},
    {"FractionScaledUp",
     {"0.", long_word, '0', "5e" + std::to_string(long_word + 1) + " 0 -1"},
     sentence("5")},
    {"DigitsTooLarge", {"1", long_word, '0', " 0 -1"}, "", too_large},
    {"NulBytes", {"", long_word, '\0', " 1 2 3"}, "", not_a_number},
    {"WhiteSpace", {"", long_word, ' ', "1 2 3"}, sentence("3")},
};

class LargestofthreeLongInput : public testing::TestWithParam<Case> {};

TEST_P(LargestofthreeLongInput, IsReadAsOneWord) { expect_answered(GetParam()); }

TEST_P(LargestofthreeLongInput, IsReadInLessMemoryThanItTakes) {
  SKIP_FOR(SKIP_SANITIZED);
  SKIP_FOR(SKIP_LAUNCHED);
  expect_answered(GetParam(), test::under_limit("--as=16777216", largestofthree));
}

INSTANTIATE_TEST_SUITE_P(Cases, LargestofthreeLongInput, testing::ValuesIn(long_inputs),
                         test::ByName());

// As with `{ largestofthree; cat; } <file`: the next reader of the file gets all that follows
// the third number, from the line end on, whichever line ends the file has.
TEST(LargestofthreeInput, LeavesTheRestOfAFileToTheNextReader) {
  std::vector<std::string> then_cat = {"/bin/sh", "-c", "\"$@\" && cat", "sh"};
  then_cat.insert(then_cat.end(), largestofthree.begin(), largestofthree.end());
  for (const std::string line_end : {"\n", "\r\n"}) {
    SCOPED_TRACE(testing::PrintToString(line_end));
    const std::string rest = line_end + "rest" + line_end + "more";
    test::TemporaryFile in("1" + line_end + "2 3" + rest);
    test::expect_run(then_cat, {.in = {test::Stream::file, in.path()}},
                     {.out = prompt + sentence("3") + rest});
  }
}

// Windows reads text as ending at a Ctrl+Z, from a file or a pipe as from a console; elsewhere
// it is a byte like any other, and no number.
TEST(LargestofthreeInput, EndsAtCtrlZOnWindowsAlone) {
  const std::string input = "1 2\x1a 3";
  test::TemporaryFile file(input);
  const test::Run runs[] = {{.input = input}, {.in = {test::Stream::file, file.path()}}};
  for (const test::Run &how : runs) {
    SCOPED_TRACE(how.in.kind == test::Stream::file ? "file" : "pipe");
    test::expect_run(largestofthree, how,
                     {.out = prompt,
                      .err = test::as_written(test::windows_programs() ? too_few : not_a_number),
                      .exit_code = 1});
  }
}

// Typed at a terminal, the input ends where its end is typed: Ctrl+D on Linux, and in a
// Windows console Ctrl+Z then Enter. Here it ends before the third number.
TEST(LargestofthreeInput, TypedInputEndsWhereItsEndIsTyped) {
  test::expect_run(largestofthree,
                   {.input = test::windows_programs() ? "1 2\r\x1a\r" : "1 2\n\x04",
                    .input_after_output = prompt,
                    .in = {test::Stream::terminal}},
                   {.out = prompt, .err = test::as_written(too_few), .exit_code = 1});
}

TEST(LargestofthreeOutput, ReportsTextItCouldNotWrite) {
  test::expect_write_errors_reported(largestofthree, "1 2 3");
}

// Output that cannot be written is reported at the prompt, before any input is waited for.
TEST(LargestofthreeOutput, ReportsAPromptItCouldNotWriteWithoutWaitingForInput) {
  const std::pair<const char *, test::Stream> inputs[] = {
      {"no input", {test::Stream::file, "/dev/null"}},
      {"input that never ends", {test::Stream::pipe}},
  };
  for (const auto &[name, in] : inputs) {
    SCOPED_TRACE(name);
    test::expect_run(largestofthree,
                     {.close_stdin = false, .in = in, .out = {test::Stream::file, "/dev/full"}},
                     {.err = test::write_error(), .exit_code = 1});
  }
}

// The prompt went out, and only then did the output fail: the answer is reported as lost.
TEST(LargestofthreeOutput, ReportsAnAnswerItCouldNotWrite) {
  // Room for the prompt alone. SIGXFSZ is as a shell leaves it, and ends a program that does
  // not see to it itself.
  SKIP_FOR(SKIP_WINDOWS_FILE_SIZE);
  test::TemporaryFile out;
  test::expect_run(test::under_limit("--fsize=" + std::to_string(prompt.size()), largestofthree),
                   {.input = "1 2 3", .out = {test::Stream::file, out.path()}},
                   {.err = test::write_error(), .exit_code = 1});
  EXPECT_EQ(out.contents(), prompt);
}

// Whatever the input, a run ends in one of two shapes and never anything else.
TEST(LargestofthreeProperty, EveryInputGetsAnAnswerOrOneError) {
  const std::vector<std::string> numbers = {"0",      "-0",        "7",      "-3",     "2.5",
                                            ".5",     "5.",        "+1e3",   "1E-3",   "-4.25e+2",
                                            "1e-400", "123456789", "1e300",  "-1e300", "0.0001",
                                            "000012", "4.9e-324",  "-1e-320"};
  const std::vector<std::string> others = {"1e999", "-1e999", "abc",  "+",        "-",   ".",
                                           "e5",    "1e",     "1,5",  "0x1p3",    "inf", "nan",
                                           "--1",   "1e+",    "-nan", "Infinity", "0X10"};
  // What numbers are written with, and hex, inf and nan as well.
  const std::string number_like = "0123456789.eE+-xXpPabcdfinINF";
  const std::string spaces[] = {" ", "\t", "\n", "\r\n", "\v", "\f", "  \n "};

  struct Sample {
    std::string input;
    bool well_formed; // three or more good numbers, which must always get an answer
  };
  std::vector<Sample> samples;
  std::mt19937 random(20261220);
  auto pick = [&](const auto &from) { return from[random() % std::size(from)]; };
  for (int i = 0; i < PROPERTY_SAMPLES; ++i) {
    Sample sample{"", i % 4 == 0};
    if (sample.well_formed) {
      for (auto n = 3 + random() % 2; n > 0; --n)
        sample.input += pick(spaces) + pick(numbers);
    } else if (i % 4 == 1) {
      for (auto n = random() % 5; n > 0; --n)
        sample.input += pick(spaces) + (random() % 2 ? pick(numbers) : pick(others));
    } else if (i % 4 == 2) {
      for (auto n = random() % 5; n > 0; --n) {
        sample.input += pick(spaces);
        for (auto length = 1 + random() % 8; length > 0; --length)
          sample.input += pick(number_like);
      }
    } else {
      for (auto n = random() % 24; n > 0; --n)
        sample.input += static_cast<char>(random() % 256);
    }
    samples.push_back(sample);
  }

  // The runs are independent; spreading them over the cores keeps the sanitizer build quick.
  std::vector<std::string> inputs;
  for (const Sample &sample : samples)
    inputs.push_back(sample.input);
  const std::vector<test::Result> results = test::run_each(largestofthree, inputs);

  const std::regex a_sentence(test::texts::sentence_before +
                              R"(-?([0-9]+(\.[0-9]*[1-9])?|[1-9](\.[0-9]*[1-9])?e[+-][0-9]{2,3}))" +
                              test::texts::sentence_after + R"(\.?)");
  const std::regex error_line("Blad: [ -~]+" + test::as_written("\n"));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const test::Result &result = results[i];
    // How the run ended tells a program's fault from a launcher that never started it.
    SCOPED_TRACE(testing::PrintToString(samples[i].input) + " gave " +
                 testing::PrintToString(result));
    ASSERT_FALSE(result.hung);
    if (result.exit_code == 0) {
      ASSERT_TRUE(result.out.starts_with(prompt));
      ASSERT_TRUE(std::regex_match(result.out.substr(prompt.size()), a_sentence));
      ASSERT_EQ(result.err, "");
    } else {
      ASSERT_FALSE(samples[i].well_formed);
      ASSERT_EQ(result.exit_code, 1);
      ASSERT_EQ(result.out, prompt);
      ASSERT_TRUE(std::regex_match(result.err, error_line));
    }
  }
}

} // namespace
