// SPDX-FileCopyrightText: 2026 Seed 165ac04d
// SPDX-License-Identifier: MIT
// What the docs show the programs doing, run against the programs: the runs they show, the
// inputs they give for each message, the numbers they say are written so.
#include "facts.h"
#include "files.h"
#include "programs_under_test.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;

const std::map<std::string, std::vector<std::string>> programs = {
    {"raisecompare", test::command_for(RAISECOMPARE)},
    {"largestofthree", test::command_for(LARGESTOFTHREE)},
};

// Every message a program can give, as its code holds it: each starts "Blad: " and runs to its
// line end or the end of its string. The docs may show no other, and must show each.
std::set<std::string> messages_of(const char *program) {
  std::set<std::string> found;
  const std::regex message("Blad: [ -~]+");
  const std::string code = test::bytes_of(program);
  for (std::sregex_iterator it(code.begin(), code.end(), message), end; it != end; ++it)
    found.insert(it->str());
  return found;
}

const std::map<std::string, std::set<std::string>> &messages_by_program() {
  static const std::map<std::string, std::set<std::string>> messages = {
      {"raisecompare", messages_of(RAISECOMPARE)}, {"largestofthree", messages_of(LARGESTOFTHREE)}};
  return messages;
}

const std::set<std::string> &programs_messages() {
  static const std::set<std::string> messages = [] {
    std::set<std::string> all;
    for (const auto &[program, its] : messages_by_program())
      all.insert(its.begin(), its.end());
    return all;
  }();
  return messages;
}

using test::lines_of;

// A file of the tree, which must be there.
std::string text_of(const std::string &doc) {
  EXPECT_TRUE(fs::is_regular_file(fs::path(SOURCE_DIR) / doc)) << doc;
  return test::bytes_of(fs::path(SOURCE_DIR) / doc);
}

// A Markdown document's section: from its heading "## NAME" to the next such heading.
std::string markdown_section(const std::string &doc, const std::string &name) {
  const std::string text = text_of(doc);
  const std::size_t start = text.find("\n## " + name + "\n");
  EXPECT_NE(start, std::string::npos) << doc << " has no section " << name;
  if (start == std::string::npos)
    return "";
  return text.substr(start, text.find("\n## ", start + 1) - start);
}

// What bench/run says it does, measuring nothing.
std::string bench_description() {
  return test::tool({(fs::path(SOURCE_DIR) / "bench" / "run").string(), "--describe"});
}

// A manual page's text as it reads, for the few escapes its examples use.
std::string unescaped(std::string line) {
  line = std::regex_replace(line, std::regex(R"(\\f[BIPR])"), "");
  line = std::regex_replace(line, std::regex(R"(\\\(dq)"), "\"");
  line = std::regex_replace(line, std::regex(R"(\\-)"), "-");
  return std::regex_replace(line, std::regex(R"(\\e)"), "\\");
}

// The messages a document names.
std::set<std::string> messages_in(const std::string &doc) {
  const std::string text = unescaped(text_of(doc));
  const std::regex message(R"(Blad: [^"`\n]*)");
  std::set<std::string> found;
  for (std::sregex_iterator it(text.begin(), text.end(), message), end; it != end; ++it)
    found.insert(it->str());
  return found;
}

// The examples set apart from the prose: Markdown's console blocks, a manual page's .EX
// blocks, a plain text's indented ones.
std::vector<std::vector<std::string>> example_blocks(const std::string &doc) {
  std::vector<std::vector<std::string>> blocks;
  bool in_block = false;
  for (const std::string &line : lines_of(text_of(doc))) {
    bool starts, ends;
    if (doc.ends_with(".md")) {
      starts = line == "```console";
      ends = line == "```";
    } else if (doc.ends_with(".1.in")) {
      starts = line == ".EX";
      ends = line == ".EE";
    } else {
      // Plain text: a run of lines indented by four spaces.
      const bool indented = line.starts_with("    ");
      if (indented && !in_block)
        blocks.emplace_back();
      if (indented)
        blocks.back().push_back(line.substr(4));
      in_block = indented;
      continue;
    }
    if (in_block && ends)
      in_block = false;
    else if (!in_block && starts) {
      in_block = true;
      blocks.emplace_back();
    } else if (in_block)
      blocks.back().push_back(doc.ends_with(".1.in") ? unescaped(line) : line);
  }
  return blocks;
}

// One run as a terminal shows it: the command after the shell's prompt, then what the
// program wrote and, run without a pipe, what was typed after its prompt. Output without a
// line end at its close has the shell's next prompt right after it, on the same line.
struct Transcript {
  enum End { prompt_on_its_own_line, prompt_after_the_output, no_prompt_shown };
  std::string command;
  std::vector<std::string> shown;
  End end = no_prompt_shown;
};

std::vector<Transcript> transcripts(const std::string &doc) {
  std::vector<Transcript> found;
  for (const auto &block : example_blocks(doc)) {
    bool in_transcript = false;
    // A prompt ends the run before it and, given a command, starts the next.
    auto prompt = [&](const std::string &command, Transcript::End end) {
      if (in_transcript)
        found.back().end = end;
      in_transcript = !command.empty();
      if (in_transcript)
        found.push_back({command, {}});
    };
    for (const std::string &line : block) {
      // The shell's prompt, at the start of a line or right after output with no line end.
      const std::size_t at = line.starts_with("> ") ? 0 : line.find('$');
      if (at == std::string::npos || (at > 0 && !in_transcript)) {
        if (in_transcript)
          found.back().shown.push_back(line);
        continue;
      }
      if (at > 0)
        found.back().shown.push_back(line.substr(0, at));
      prompt(line.substr(std::min(at + 2, line.size())),
             at == 0 ? Transcript::prompt_on_its_own_line : Transcript::prompt_after_the_output);
    }
  }
  return found;
}

// Runs what the transcript shows and compares. Returns the program's name.
std::string expect_transcript_holds(const Transcript &transcript) {
  std::smatch command;
  if (!std::regex_match(transcript.command, command,
                        std::regex(R"((?:echo (.+) \| )?(?:\.\\)?([a-z]+)(?:\.exe)?)"))) {
    ADD_FAILURE() << "a command the test cannot run";
    return "";
  }
  const bool piped = command[1].matched;
  const std::string program = command[2];
  if (!programs.contains(program)) {
    ADD_FAILURE() << "no such program";
    return "";
  }

  test::Run how;
  std::string out, err;
  std::vector<std::string> shown = transcript.shown;
  if (piped)
    how.input = command[1].str() + "\n";
  // The terminal echoes what was typed after the prompt line, and a Windows console the
  // Ctrl+Z that ends the input.
  if (program == "largestofthree" && !piped && shown.size() > 1) {
    how.input = shown[1] + "\n";
    shown.erase(shown.begin() + 1);
    if (shown.size() > 1 && shown[1] == "^Z")
      shown.erase(shown.begin() + 1);
  }
  for (const std::string &line : shown)
    (line.starts_with("Blad: ") ? err : out) += line + "\n";
  // A document that shows no prompt after a run leaves the last line end unshown: what it
  // says of the output is that largestofthree's sentence has none.
  const bool no_line_end =
      transcript.end == Transcript::prompt_after_the_output ||
      (transcript.end == Transcript::no_prompt_shown && program == "largestofthree" && err.empty());
  if (no_line_end && out.ends_with("\n"))
    out.pop_back();

  test::expect_run(programs.at(program), how,
                   {.out = test::as_written(out),
                    .err = test::as_written(err),
                    .exit_code = err.empty() ? 0 : 1});
  return program;
}

// A manual page's section headings, in its language.
struct Headings {
  const char *synopsis, *output, *diagnostics, *see_also;
};
const Headings english_headings = {".SH SYNOPSIS", ".SH OUTPUT", ".SH DIAGNOSTICS", ".SH SEE ALSO"};
const Headings polish_headings = {".SH SKŁADNIA", ".SH WYJŚCIE", ".SH DIAGNOSTYKA",
                                  ".SH \"ZOBACZ TAKŻE\""};

// The documents that show the programs to their users, one table for every test of them.
struct Doc {
  const char *name;
  const char *path;
  std::set<std::string> shows_runs_of;
  // Where it gives the exit status of an answer, then of a failure: the first two numbers
  // after its heading.
  const char *exit_statuses;
  // Whether each run it shows ends at the shell's next prompt, as a terminal shows it.
  bool shows_next_prompt = true;
  // A manual page's headings; its program is the one whose runs it shows.
  const Headings *manual = nullptr;
  // The English document a translation tells the reader of.
  const char *translates = nullptr;
};

// A manual page's EXIT STATUS, in either language: the first status, then the second.
const char *const manual_exit_statuses = R"(\n\.TP\n\.B (\d+)\n[^\n]*\n\.TP\n\.B (\d+)\n)";

const Doc docs[] = {
    {"Readme",
     "README.md",
     {"raisecompare", "largestofthree"},
     R"(\n## Messages and exit status\n\D*(\d+)\D+(\d+))"},
    {"WindowsReadme",
     "packaging/README-windows.txt",
     {"raisecompare", "largestofthree"},
     R"(Exit status: (\d+)\D+(\d+))",
     false},
    {"WindowsReadmePolish",
     "packaging/CZYTAJ-windows.txt",
     {"raisecompare", "largestofthree"},
     R"(Kod zakończenia: (\d+)\D+(\d+))",
     false,
     nullptr,
     "packaging/README-windows.txt"},
    {"RaisecompareManualPage",
     "man/raisecompare.1.in",
     {"raisecompare"},
     manual_exit_statuses,
     true,
     &english_headings},
    {"RaisecompareManualPagePolish",
     "man/pl/raisecompare.1.in",
     {"raisecompare"},
     manual_exit_statuses,
     true,
     &polish_headings,
     "man/raisecompare.1.in"},
    {"LargestofthreeManualPage",
     "man/largestofthree.1.in",
     {"largestofthree"},
     manual_exit_statuses,
     true,
     &english_headings},
    {"LargestofthreeManualPagePolish",
     "man/pl/largestofthree.1.in",
     {"largestofthree"},
     manual_exit_statuses,
     true,
     &polish_headings,
     "man/largestofthree.1.in"},
};

// The documents of `docs` that `keep` keeps.
std::vector<Doc> docs_that(bool (*keep)(const Doc &)) {
  std::vector<Doc> kept;
  std::copy_if(std::begin(docs), std::end(docs), std::back_inserter(kept), keep);
  return kept;
}
bool is_manual_page(const Doc &doc) { return doc.manual != nullptr; }
// A manual page's program.
std::string program_of(const Doc &page) { return *page.shows_runs_of.begin(); }

void PrintTo(const Doc &doc, std::ostream *os) { *os << doc.path; }

class Docs : public testing::TestWithParam<Doc> {};

TEST_P(Docs, RunsTheyShowAreWhatTheProgramsDo) {
  std::set<std::string> shown;
  for (const Transcript &transcript : transcripts(GetParam().path)) {
    SCOPED_TRACE(transcript.command);
    shown.insert(expect_transcript_holds(transcript));
    if (GetParam().shows_next_prompt) {
      EXPECT_NE(transcript.end, Transcript::no_prompt_shown) << "the terminal's next prompt";
    }
  }
  EXPECT_EQ(shown, GetParam().shows_runs_of);
}

TEST_P(Docs, NameOnlyTheProgramsMessages) {
  ASSERT_FALSE(programs_messages().empty()) << "no message found in the programs";
  for (const std::string &message : messages_in(GetParam().path))
    EXPECT_TRUE(programs_messages().contains(message)) << message;
}

// A user looks up what a message means in the document of the program that gave it.
TEST_P(Docs, NameEveryMessageOfTheirPrograms) {
  const std::set<std::string> named = messages_in(GetParam().path);
  for (const std::string &program : GetParam().shows_runs_of)
    for (const std::string &message : messages_by_program().at(program))
      EXPECT_TRUE(named.contains(message)) << program << ": " << message;
}

// What a script acts on: the status of a run that answered, and of one whose answer could
// not be written.
TEST_P(Docs, GiveTheProgramsExitStatuses) {
  std::smatch statuses;
  const std::string text = text_of(GetParam().path);
  ASSERT_TRUE(std::regex_search(text, statuses, std::regex(GetParam().exit_statuses)))
      << "no exit statuses found";
  for (const std::string &program : GetParam().shows_runs_of) {
    SCOPED_TRACE(program);
    test::Result answered = test::run(programs.at(program), {.input = "4 9 2"});
    test::Result failed = test::run(programs.at(program),
                                    {.input = "4 9 2", .out = {test::Stream::file, "/dev/full"}});
    EXPECT_EQ(statuses[1], std::to_string(answered.exit_code));
    EXPECT_EQ(statuses[2], std::to_string(failed.exit_code));
  }
}

INSTANTIATE_TEST_SUITE_P(Files, Docs, testing::ValuesIn(docs), test::ByName());

// An example's \xHH stands for that byte, as in printf's format.
std::string with_bytes(const std::string &example) {
  std::string bytes;
  for (std::size_t i = 0; i < example.size(); ++i) {
    if (example.compare(i, 2, "\\x") == 0 && i + 4 <= example.size()) {
      bytes += static_cast<char>(std::stoi(example.substr(i + 2, 2), nullptr, 16));
      i += 3;
    } else {
      bytes += example[i];
    }
  }
  return bytes;
}

// Runs an example the docs give for a message: an input, a redirection of stdin or stdout,
// or a limit on the size of the file written.
void expect_message_for(const std::string &program, const std::string &example,
                        const std::string &message) {
  SCOPED_TRACE(program + " given " + example);
  test::Run how;
  std::vector<std::string> command = programs.at(program);
  test::TemporaryFile out;
  if (example == "ulimit -f") {
    // Where the program's own test of it skips, so does the example.
    if (*SKIP_WINDOWS_FILE_SIZE)
      return;
    command = test::under_limit("--fsize=0", command);
    how.out = {test::Stream::file, out.path()};
  } else if (example == "<&-") {
    how.in = {test::Stream::closed};
  } else if (example.starts_with("<")) {
    how.in = {test::Stream::file, example.substr(1)};
  } else if (example.starts_with(">")) {
    how.out = {test::Stream::file, example.substr(1)};
  } else if (example != "\"\"") {
    how.input = with_bytes(example);
  }
  // Before an error largestofthree writes its prompt, where its output goes to the test.
  const bool prompted = program == "largestofthree" && how.out.kind == test::Stream::pipe;
  test::expect_run(command, how,
                   {.out = prompted ? test::prompt() : "",
                    .err = test::as_written(message + "\n"),
                    .exit_code = 1});
}

// The README's table of messages gives each message, with examples of when it is written.
// Every line from its header to the blank line after it must read as a row.
TEST(Readme, MessagesTableExamplesGiveTheirMessage) {
  const std::string header = "| when | message on stderr |";
  const std::regex row(R"(\| (`largestofthree`|either): [^(|]*\(([^)]*)\) \| `([^`]+)` \|)");
  const std::regex example("`([^`]+)`");
  const std::vector<std::string> lines = lines_of(text_of("README.md"));
  auto line = std::find(lines.begin(), lines.end(), header);
  ASSERT_NE(line, lines.end()) << "no table of messages";
  ASSERT_NE(++line, lines.end());
  EXPECT_EQ(*line, "| --- | --- |");
  std::set<std::string> messages;
  for (++line; line != lines.end() && !line->empty(); ++line) {
    std::smatch cells;
    if (!std::regex_match(*line, cells, row)) {
      ADD_FAILURE() << "a row this test cannot read: " << *line;
      continue;
    }
    messages.insert(cells[3]);
    const std::string examples = cells[2];
    for (std::sregex_iterator it(examples.begin(), examples.end(), example), end; it != end; ++it)
      for (const auto &[program, command] : programs)
        if (cells[1] == "either" || cells[1] == "`" + program + "`")
          expect_message_for(program, (*it)[1], cells[3]);
  }
  EXPECT_EQ(messages, programs_messages()) << "the table's messages";
}

class LargestofthreeManualPage : public testing::TestWithParam<Doc> {};

// Under DIAGNOSTICS each message is followed by what gives it, the examples in bold.
TEST_P(LargestofthreeManualPage, DiagnosticsExamplesGiveTheirMessage) {
  std::string message;
  std::set<std::string> with_examples;
  bool diagnostics = false;
  for (const std::string &line : lines_of(text_of(GetParam().path))) {
    std::smatch bold;
    if (line.starts_with(".SH"))
      diagnostics = line == GetParam().manual->diagnostics;
    if (!diagnostics || line == ".TP" || line == ".PP")
      message.clear();
    else if (std::regex_match(line, bold, std::regex(R"re(\.B "(Blad: .*)")re")))
      message = bold[1];
    else if (!message.empty() &&
             std::regex_match(line, bold,
                              std::regex(R"re(\.(?:BR? |RB \S+ )(?:"([^"]*)"|(\S+)).*)re"))) {
      with_examples.insert(message);
      expect_message_for("largestofthree", unescaped(bold[1].str() + bold[2].str()), message);
    }
  }
  // A closed or unreadable input, and too few numbers, are told in words alone.
  EXPECT_EQ(with_examples,
            std::set<std::string>({test::texts::not_a_number, test::texts::too_large,
                                   test::texts::wide_text, test::texts::write_error}))
      << "the messages given examples under " << GetParam().manual->diagnostics;
}

// Under OUTPUT a line of text whose last number is followed by words alone, then that number
// in bold on the next line, as "So 999999.7 is written" then ".B 1e+06", tell how a number
// is written: given thrice, it is the answer.
TEST_P(LargestofthreeManualPage, NumbersAreWrittenAsItSays) {
  const std::regex number_then_words(R"((?:^|.*\s)([0-9][-+.0-9e]*)\s[^0-9]*)");
  const std::regex in_bold(R"(\.BR? (\S+).*)");
  std::set<std::string> numbers;
  bool output = false;
  std::smatch number, written;
  std::string text_line;
  for (const std::string &line : lines_of(text_of(GetParam().path))) {
    if (line.starts_with(".SH"))
      output = line == GetParam().manual->output;
    if (output && std::regex_match(text_line, number, number_then_words) &&
        std::regex_match(line, written, in_bold)) {
      numbers.insert(number[1]);
      SCOPED_TRACE(number[1].str());
      test::expect_run(programs.at("largestofthree"),
                       {.input = number[1].str() + " " + number[1].str() + " " + number[1].str()},
                       {.out = test::prompt() + test::sentence(unescaped(written[1]))});
    }
    text_line = line.starts_with(".") ? "" : line;
  }
  // One rounds up to a million, one up to the least number written without an exponent.
  EXPECT_EQ(numbers, std::set<std::string>({"999999.7", "0.00009999995"}))
      << "the examples under " << GetParam().manual->output;
}

INSTANTIATE_TEST_SUITE_P(Languages, LargestofthreeManualPage,
                         testing::ValuesIn(docs_that([](const Doc &doc) {
                           return is_manual_page(doc) && program_of(doc) == "largestofthree";
                         })),
                         test::ByName());

// .BR and .RB set their words in bold and roman by turns: a comma or a bracket that stands
// alone must fall on a roman turn, or it is set in bold.
TEST(ManualPages, SetNoPunctuationInBold) {
  const std::regex alternating(R"(\.(BR|RB) (.*))"), word(R"("[^"]*"|\S+)");
  const std::regex punctuation(R"([,.;:()]+)");
  for (const Doc &doc : docs) {
    const std::string page = doc.path;
    if (!page.ends_with(".1.in"))
      continue;
    for (const std::string &line : lines_of(text_of(page))) {
      std::smatch macro;
      if (!std::regex_match(line, macro, alternating))
        continue;
      bool bold = macro[1] == "BR";
      const std::string words = macro[2];
      for (std::sregex_iterator it(words.begin(), words.end(), word), end; it != end; ++it) {
        EXPECT_FALSE(bold && std::regex_match(it->str(), punctuation)) << page << ": " << line;
        bold = !bold;
      }
    }
  }
}

// A manual page's section: the lines after its heading, up to the next.
std::vector<std::string> section_of(const std::string &page, const std::string &heading) {
  std::vector<std::string> lines = lines_of(text_of(page)), section;
  auto line = std::find(lines.begin(), lines.end(), heading);
  EXPECT_NE(line, lines.end()) << page << " has no " << heading;
  if (line != lines.end())
    for (++line; line != lines.end() && !line->starts_with(".SH"); ++line)
      section.push_back(*line);
  return section;
}

TEST(ManualPages, SynopsisAndSeeAlsoNameTheProgramAndTheOther) {
  for (const Doc &page : docs_that(is_manual_page)) {
    SCOPED_TRACE(page.path);
    const std::string program = program_of(page),
                      other = program == "raisecompare" ? "largestofthree" : "raisecompare";
    EXPECT_EQ(section_of(page.path, page.manual->synopsis),
              std::vector<std::string>{".B " + program});
    EXPECT_EQ(section_of(page.path, page.manual->see_also),
              std::vector<std::string>{".BR " + other + " (1)"});
  }
}

// largestofthree's OUTPUT gives its sentence with N for the number: the sentence it writes.
TEST(ManualPages, OutputGivesTheSentenceLargestofthreeWrites) {
  test::Result result = test::run(programs.at("largestofthree"), {.input = "4 9 2"});
  for (const Doc &page : docs_that(is_manual_page)) {
    if (program_of(page) != "largestofthree")
      continue;
    SCOPED_TRACE(page.path);
    std::vector<std::string> output = section_of(page.path, page.manual->output);
    auto example = std::find(output.begin(), output.end(), ".EX");
    ASSERT_TRUE(example != output.end() && example + 1 != output.end()) << "no sentence shown";
    const std::string sentence =
        std::regex_replace(unescaped(example[1]), std::regex(" N "), " 9 ");
    EXPECT_EQ(test::prompt() + sentence, result.out);
  }
}

// The presets CMakePresets.json has of a kind (configure, build, test or package), as cmake
// lists them.
std::set<std::string> presets(const std::string &kind) {
  test::Result listed =
      test::run({CMAKE, "-E", "chdir", SOURCE_DIR, CMAKE, "--list-presets=" + kind});
  EXPECT_EQ(listed.exit_code, 0) << listed.err;
  std::set<std::string> names;
  const std::regex preset(R"re(\n  "([^"]+)")re");
  for (std::sregex_iterator it(listed.out.begin(), listed.out.end(), preset), end; it != end; ++it)
    names.insert((*it)[1]);
  return names;
}

// The README names the release's artifacts by their version, which a release bump changes
// in project() and the changelog: a README left behind names files that do not exist. Which
// artifacts there are, the package presets say by their names: linux-ARCH packs a .deb, an RPM
// and a .tar.gz for Debian's architecture ARCH, windows-NAME a zip, source the source archive,
// and release what linux-amd64 would, amd64 being the reference system it is built on.
TEST(Readme, NamesTheArtifactsOfThisRelease) {
  const std::string readme = text_of("README.md");
  const std::string release = PACKAGE_NAME "-" PACKAGE_VERSION;
  std::set<std::string> expected;
  for (std::string preset : presets("package")) {
    if (preset == "release")
      preset = "linux-amd64";
    std::smatch platform;
    if (preset == "source") {
      expected.insert(release + ".tar.gz");
    } else if (!std::regex_match(preset, platform, std::regex("(linux|windows)-(.+)"))) {
      ADD_FAILURE() << "no artifacts known of the package preset " << preset;
    } else if (platform[1] == "windows") {
      expected.insert(release + "-" + preset + ".zip");
    } else {
      expected.insert(PACKAGE_NAME "_" PACKAGE_VERSION "_" + platform[2].str() + ".deb");
      expected.insert(release + "-1." + test::rpm_architecture(platform[2]) + ".rpm");
      expected.insert(release + "-" + preset + ".tar.gz");
    }
  }
  std::set<std::string> named;
  const std::regex artifact("`(" PACKAGE_NAME "[-_][^`]*)`");
  for (std::sregex_iterator it(readme.begin(), readme.end(), artifact), end; it != end; ++it)
    named.insert((*it)[1]);
  EXPECT_EQ(named, expected);
  EXPECT_NE(readme.find("| artifacts (version " PACKAGE_VERSION ") |"), std::string::npos);
}

// The documents a user or a new engineer follows.
const char *const guides[] = {"README.md", "BUILDING.md", "HACKING.md", "CONTRIBUTING.md",
                              "bench/README.md"};

// What the guides tell a user to type must be there: each preset a command or the text names,
// of the kind the command takes; each of the project's options, as its cache has it; each file
// of the tree but a placeholder's, such as cmake/PRESET.cmake.
TEST(Guides, NamePresetsOptionsAndFilesThatExist) {
  const std::map<std::string, std::string> kind_of_command = {
      {"cmake", "configure"}, {"cmake --build", "build"}, {"ctest", "test"}, {"cpack", "package"}};
  std::map<std::string, std::set<std::string>> existing;
  std::set<std::string> any;
  for (const auto &[command, kind] : kind_of_command) {
    existing[kind] = presets(kind);
    any.insert(existing[kind].begin(), existing[kind].end());
  }
  const std::string cache = test::bytes_of(CACHE_FILE);

  const std::regex command(R"(\b(cmake --build|cmake|ctest|cpack) --preset ([a-z0-9-]+))");
  const std::regex named_preset(
      R"(`([a-z0-9-]+)`,? (?:or |and )?(?:the |a )?(?:`[a-z0-9-]+` )?presets?\b)");
  const std::regex table_preset(R"(^\| [^|`]+ \| [^|]+ \| `([a-z0-9-]+)`)");
  const std::regex option(R"(-D([A-Z_]+)=|^\| `([A-Z_]+)` \|)");
  const std::regex file(R"(`([.a-zA-Z0-9_-]+(?:/[.a-zA-Z0-9_-]*)*)`)");
  for (const char *guide : guides) {
    SCOPED_TRACE(guide);
    for (const std::string &line : lines_of(text_of(guide))) {
      for (std::sregex_iterator it(line.begin(), line.end(), command), end; it != end; ++it)
        EXPECT_TRUE(existing[kind_of_command.at((*it)[1])].contains((*it)[2]))
            << "no " << kind_of_command.at((*it)[1]) << " preset " << (*it)[2] << ": " << line;
      for (const std::regex &preset : {named_preset, table_preset})
        for (std::sregex_iterator it(line.begin(), line.end(), preset), end; it != end; ++it)
          EXPECT_TRUE(any.contains((*it)[1])) << "no preset " << (*it)[1] << ": " << line;
      for (std::sregex_iterator it(line.begin(), line.end(), option), end; it != end; ++it) {
        // CMake's own variables are CMake's to document.
        const std::string name = (*it)[1].matched ? (*it)[1] : (*it)[2];
        if (!name.starts_with("CMAKE_")) {
          EXPECT_NE(cache.find("\n" + name + ":"), std::string::npos) << "no option " << name;
        }
      }
      // A path into one of the tree's folders, or a document beside this one.
      for (std::sregex_iterator it(line.begin(), line.end(), file), end; it != end; ++it) {
        const fs::path path = (*it)[1].str();
        const std::string top = *path.begin();
        const bool in_tree_folder = path.has_parent_path() && top != "build" &&
                                    fs::is_directory(fs::path(SOURCE_DIR) / top);
        const bool document = !path.has_parent_path() && path.extension() == ".md";
        const bool placeholder = std::regex_search(path.string(), std::regex("PRESET|PROGRAM"));
        if ((in_tree_folder || document) && !placeholder) {
          EXPECT_TRUE(fs::exists(fs::path(SOURCE_DIR) / path)) << "no file " << path;
        }
      }
    }
  }
}

// A document's text as it reads, each run of spaces and line ends one space.
std::string flat_text_of(const std::string &doc) {
  return std::regex_replace(unescaped(text_of(doc)), std::regex(R"(\s+)"), " ");
}

// Each match of `pattern`'s first group in `text`.
std::vector<std::string> each(const std::string &text, const std::string &pattern) {
  std::vector<std::string> found;
  const std::regex regex(pattern);
  for (std::sregex_iterator it(text.begin(), text.end(), regex), end; it != end; ++it)
    found.push_back((*it)[1]);
  return found;
}

// A Markdown text's tables, each its heading and its rows' first cells.
std::vector<std::pair<std::string, std::vector<std::string>>> tables_in(const std::string &text) {
  std::vector<std::pair<std::string, std::vector<std::string>>> tables;
  const std::vector<std::string> lines = lines_of(text);
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    if (!lines[i].starts_with("| ") || !lines[i + 1].starts_with("| --- |"))
      continue;
    tables.push_back({lines[i], {}});
    for (i += 2; i < lines.size() && lines[i].starts_with("| "); ++i)
      tables.back().second.push_back(lines[i].substr(2, lines[i].find(" |") - 2));
  }
  return tables;
}

// The rows of the Markdown table in `text` headed `heading` ("| a | b |"), indented or not: each
// its cells, without their code marks.
std::vector<std::vector<std::string>> table_rows(const std::string &text,
                                                 const std::string &heading) {
  const std::regex row(R"(^ *\| (.*) \|$)");
  std::vector<std::vector<std::string>> rows;
  const std::vector<std::string> lines = lines_of(text);
  auto at = std::find_if(lines.begin(), lines.end(), [&](const std::string &line) {
    return std::regex_replace(line, std::regex("^ +"), "") == heading;
  });
  if (at == lines.end())
    return rows;
  std::smatch cells;
  for (at += 2; at < lines.end() && std::regex_match(*at, cells, row); ++at) {
    const std::string line = std::regex_replace(cells[1].str(), std::regex("`"), "");
    rows.emplace_back();
    for (std::size_t from = 0, to = 0; to < line.size(); from = to + 3) {
      to = std::min(line.find(" | ", from), line.size());
      rows.back().push_back(line.substr(from, to - from));
    }
  }
  return rows;
}

// Two answers that look like slips, and scripts rely on: a tie goes to the later number, and
// the sentence has no full stop when the first number is larger than the second but not the
// third. The documents that tell a reader so each show it in a run, stated here, which must
// be what the program does.
TEST(Documents, ShowTheAnswersThatLookLikeSlips) {
  const std::map<std::string, std::string> runs = {
      {"echo -1 0 -0 | largestofthree", "Liczba -0 jest najwieksza."},
      {"echo 2 1 3 | largestofthree", "Liczba 3 jest najwieksza"}};
  for (const char *doc : {"HACKING.md", "man/largestofthree.1.in", "man/pl/largestofthree.1.in"}) {
    SCOPED_TRACE(doc);
    std::map<std::string, std::string> shown;
    for (const Transcript &transcript : transcripts(doc))
      if (runs.contains(transcript.command) && !transcript.shown.empty()) {
        SCOPED_TRACE(transcript.command);
        shown[transcript.command] = transcript.shown.back();
        expect_transcript_holds(transcript);
      }
    EXPECT_EQ(shown, runs);
  }
}

// The Debian packages BUILDING.md's prerequisites name are packages apt knows, by their names
// for this machine's release: an N between hyphens stands for its g++'s major version. The
// words there that name a program or a command, not a package, are these.
TEST(Guides, NameDebianPackagesThatExist) {
  const std::set<std::string> not_packages = {
      "dpkg-shlibdeps", "reuse lint", "localedef",         "man",
      "dpkg-source",    "dch",        "dpkg-architecture", "rpmbuild"};
  const std::string section = markdown_section("BUILDING.md", "Prerequisites");
  const std::string depends = test::tool({APT_CACHE, "depends", "g++"});
  std::smatch gcc;
  if (!std::regex_search(depends, gcc, std::regex(R"(Depends: g\+\+-(\d+)\n)")))
    SKIP_WITHOUT("apt knows of no package here (apt-get update)");
  std::vector<std::string> architectures =
      test::lines_of(test::tool({DPKG, "--print-architecture"}) +
                     test::tool({DPKG, "--print-foreign-architectures"}));
  std::set<std::string> named;
  const std::set<std::string> configure = presets("configure");
  for (const std::string &span : each(section, "`([^`\n]+)`")) {
    if (not_packages.contains(span) || configure.contains(span))
      continue;
    std::istringstream words(span);
    std::vector<std::string> packages;
    for (std::string word; words >> word;)
      packages.push_back(word);
    if (!std::all_of(packages.begin(), packages.end(), [](const std::string &w) {
          return std::regex_match(w, std::regex(R"([a-z][a-z0-9+.-]*(:[a-zA-Z0-9]+)?)"));
        }))
      continue;
    for (std::string package : packages) {
      package = std::regex_replace(package, std::regex("-N(-|$)"), "-" + gcc[1].str() + "$1");
      // This machine's own, which apt names without their architecture.
      package = std::regex_replace(package, std::regex(":(ARCH|" + architectures[0] + ")$"), "");
      // apt knows another architecture's packages once dpkg has that architecture.
      const std::size_t colon = package.find(':');
      if (colon == std::string::npos || std::find(architectures.begin(), architectures.end(),
                                                  package.substr(colon + 1)) != architectures.end())
        named.insert(package);
    }
  }
  ASSERT_GT(named.size(), 20U) << "found too few to be the prerequisites";
  std::vector<std::string> command = {APT_CACHE, "policy"};
  command.insert(command.end(), named.begin(), named.end());
  const std::vector<std::string> known = each(test::tool(command), R"((?:^|\n)([^ \n]+):\n)");
  for (const std::string &package : named)
    EXPECT_NE(std::find(known.begin(), known.end(), package), known.end())
        << "apt knows no package " << package;
}

// The architectures BUILDING.md has the reader add are i386, for 32-bit wine, and each
// linux-ARCH preset's; its table of the cross builds' packages names, for each such preset
// and no other, the binutils of the triplet its toolchain file gives, and the architecture's
// C library and C++ runtime.
TEST(Guides, AddTheArchitecturesOfThePresets) {
  std::set<std::string> needed = {"i386"};
  std::map<std::string, std::string> packages;
  for (const std::string &preset : presets("configure"))
    if (std::smatch arch; std::regex_match(preset, arch, std::regex("linux-([a-z0-9]+)"))) {
      needed.insert(arch[1]);
      std::smatch triplet;
      const std::string toolchain = text_of("cmake/" + preset + ".cmake");
      ASSERT_TRUE(
          std::regex_search(toolchain, triplet, std::regex(R"(set\(CROSS_TRIPLET (\S+)\))")))
          << "no triplet in cmake/" << preset << ".cmake";
      packages[preset] = "binutils-" + triplet[1].str() + " libc6-dev:" + arch[1].str() +
                         " libstdc++-N-dev:" + arch[1].str();
    }
  const std::vector<std::string> added =
      each(flat_text_of("BUILDING.md"), R"(dpkg --add-architecture ([a-z0-9]+))");
  EXPECT_EQ(std::set<std::string>(added.begin(), added.end()), needed);
  std::map<std::string, std::string> listed;
  for (const auto &row :
       table_rows(markdown_section("BUILDING.md", "Prerequisites"), "| preset | Debian packages |"))
    listed[row.at(0)] = row.at(1);
  EXPECT_EQ(listed, packages);
}

// The oldest processor BUILDING.md gives each Linux cross build's architecture is the one the
// tests run its programs on (test::oldest_processors), by qemu's name for its model.
TEST(Guides, NameTheOldestProcessorOfEachLinuxCrossBuild) {
  std::map<std::string, std::string> tested, named;
  for (const std::string &preset : presets("configure"))
    if (std::smatch arch; std::regex_match(preset, arch, std::regex("linux-([a-z0-9]+)")))
      tested[arch[1]] = "none stated";
  for (const auto &oldest : test::oldest_processors)
    tested[oldest.architecture] = oldest.qemu_model;
  for (const auto &row : table_rows(markdown_section("BUILDING.md", "Other platforms"),
                                    "| architecture | oldest processor | qemu's model |"))
    named[row.at(0)] = row.at(2);
  EXPECT_EQ(named, tested);
}

// What BUILDING.md says each architecture's toolchain lacks, and its programs go without, is
// what the tests let go (test::toolchain_gaps): by architecture, tool and what it lacks.
TEST(Guides, NameWhatEachToolchainLacks) {
  std::set<std::string> let_go, named;
  for (const test::ToolchainGap &gap : test::toolchain_gaps)
    let_go.insert(std::string(gap.architecture) + " " + gap.tool + " " + gap.lacks);
  // "clang 14: -fstack-clash-protection", "glibc 2.36: static PIE (no rcrt1.o)"
  const std::regex lacking(R"(([a-z]+) [0-9.]+: (static PIE|\S+).*)");
  for (const auto &row : table_rows(markdown_section("BUILDING.md", "Other platforms"),
                                    "| architecture | lacks | so the programs |")) {
    std::smatch tool;
    EXPECT_TRUE(std::regex_match(row.at(1), tool, lacking)) << row.at(1);
    named.insert(row.at(0) + " " + tool[1].str() + " " + tool[2].str());
  }
  EXPECT_EQ(named, let_go);
}

// An environment variable of CMake's or CTest's that a guide has the reader export is one
// CMake reads.
TEST(Guides, ExportVariablesCMakeReads) {
  const std::string known = test::tool({CMAKE, "--help-manual", "cmake-env-variables"});
  std::size_t exported = 0;
  for (const char *guide : guides)
    for (const std::string &command : each(flat_text_of(guide), R"((export (?:[A-Z_]+=\S* ?)+))"))
      for (const std::string &name : each(command, R"(\b((?:CMAKE|CTEST)_[A-Z_]+)=)")) {
        ++exported;
        EXPECT_NE(known.find("\n" + name + "\n"), std::string::npos)
            << guide << ": CMake reads no " << name;
      }
  EXPECT_GE(exported, 1U) << "no export found";
}

// The manual pages a guide has the reader open are the ones installed, in the language named.
TEST(Guides, OpenManualPagesThatShip) {
  std::size_t opened = 0;
  for (const char *guide : guides)
    for (const std::string &command : each(text_of(guide), R"(`(man (?:-L [a-z]+ )?[a-z]+)`)")) {
      ++opened;
      std::smatch page;
      ASSERT_TRUE(std::regex_match(command, page, std::regex(R"(man (?:-L ([a-z]+) )?([a-z]+))")));
      const fs::path source = fs::path("man") / page[1].str() / (page[2].str() + ".1.in");
      EXPECT_TRUE(fs::exists(fs::path(SOURCE_DIR) / source)) << guide << ": " << command;
    }
  EXPECT_GE(opened, 2U);
}

// The packages the README's quick start names before its commands, its first code span there,
// are those the first two rows of BUILDING.md's table of prerequisites give: for the
// programs, then for the tests.
TEST(Guides, QuickStartNeedsWhatBuildingLists) {
  const std::string quick_start = markdown_section("README.md", "Quick start");
  const std::vector<std::string> named =
      each(quick_start.substr(0, quick_start.find("\n```sh\n")), "`([^`]+)`");
  const auto tables = tables_in(markdown_section("BUILDING.md", "Prerequisites"));
  ASSERT_FALSE(named.empty()) << "the quick start names no packages";
  ASSERT_FALSE(tables.empty()) << "BUILDING.md's prerequisites have no table";
  const std::vector<std::string> &rows = tables[0].second;
  ASSERT_GE(rows.size(), 2U);
  auto packages = [](const std::string &cell) {
    return std::regex_replace(cell, std::regex("`"), "");
  };
  EXPECT_EQ(named[0], packages(rows[0]) + " " + packages(rows[1]));
}

// The README's quick start is two commands, as CI runs them: the lines of the sh blocks of its
// section, but comments.
TEST(Readme, QuickStartIsTwoCommands) {
  std::vector<std::string> commands;
  for (const std::string &block :
       each(markdown_section("README.md", "Quick start"), "\n```sh\n((?:.*\n)*?)```\n"))
    for (const std::string &line : lines_of(block))
      if (!line.starts_with("#"))
        commands.push_back(line);
  EXPECT_EQ(commands.size(), 2U) << testing::PrintToString(commands);
}

// The guides' sh blocks are shell a reader can paste: each parses, and each command it runs
// is a program this machine has or a file of the tree, as is each path into the tree.
TEST(Guides, ShellBlocksParseAndNameWhatExists) {
  std::size_t blocks = 0;
  for (const char *guide : guides) {
    SCOPED_TRACE(guide);
    for (std::string block : each(text_of(guide), "(?:^|\n) *```sh\n((?:.*\n)*?) *```\n")) {
      ++blocks;
      const test::Result parsed = test::run({"/bin/bash", "-n", "-c", block});
      EXPECT_EQ(parsed.exit_code, 0) << block << parsed.err;
      block = std::regex_replace(block, std::regex("#.*"), "");
      for (const std::string &word :
           each(block, R"((?:^|\s)\.?/?((?:\.ci|bench|packaging|tests|man|cmake)/[^\s*]*))"))
        EXPECT_TRUE(fs::exists(fs::path(SOURCE_DIR) / word)) << "no file " << word;
      for (
          std::string command : each(
              block,
              R"((?:^|\n|&&|\|\||[|;(]) *(?:[A-Za-z_]+=[^\s$]* +)*(?:sudo +)?([^\s=)]+)(?=\s|$))")) {
        if (command.find('/') != std::string::npos) {
          EXPECT_TRUE(command.starts_with("build/") || command.starts_with("./build/") ||
                      fs::exists(fs::path(SOURCE_DIR) / command))
              << "no file " << command;
        } else if (command == "dch") {
          SKIP_FOR(SKIP_NO_DCH);
        } else if (test::run({"/bin/sh", "-c", "command -v \"$0\"", command}).exit_code != 0) {
          SKIP_WITHOUT("no program " + command + " here, which " + guide + " runs");
        }
      }
    }
  }
  EXPECT_GE(blocks, 1U) << "no sh block found";
}

// CI builds every configure preset with the build preset of its name, and tests it where a
// test preset has that name too. HACKING's table of presets lists each configure preset, or
// its build as PRESET-tests, and says which are built only: every other one is tested.
TEST(Presets, AreTheOnesHackingListsAndCiTestsEach) {
  const std::set<std::string> configure = presets("configure"), build = presets("build"),
                              tested = presets("test");
  std::map<std::string, bool> built_only;
  const std::vector<std::string> lines = lines_of(text_of("HACKING.md"));
  auto line = std::find(lines.begin(), lines.end(), "| preset | what |");
  ASSERT_NE(line, lines.end()) << "HACKING.md has no table of presets";
  for (line += 2; line < lines.end() && line->starts_with("| "); ++line) {
    const std::string names = line->substr(0, line->find(" | ", 2));
    const bool only = line->find("(build only") != std::string::npos;
    const std::regex name("`([a-zA-Z0-9-]+)`");
    for (std::sregex_iterator it(names.begin(), names.end(), name), end; it != end; ++it)
      built_only[(*it)[1]] = only;
  }
  for (const std::string &preset : configure) {
    SCOPED_TRACE(preset);
    EXPECT_TRUE(build.contains(preset)) << "no build preset of its name";
    const std::string base = preset.ends_with("-tests") ? "PRESET-tests" : preset;
    ASSERT_TRUE(built_only.contains(base)) << "not in HACKING.md's table";
    EXPECT_EQ(tested.contains(preset), !built_only[base]) << "tested by CI";
  }
  for (const std::string &preset : tested)
    EXPECT_TRUE(configure.contains(preset))
        << "test preset " << preset << " of no configure preset";
}

// The oldest Debian release the guides name as one the project builds on is the oldest that
// CI builds it on, in .ci/run's list of releases.
TEST(Guides, NameTheOldestDebianCiBuildsOn) {
  const std::map<std::string, int> numbers = {
      {"bullseye", 11}, {"bookworm", 12}, {"trixie", 13}, {"forky", 14}, {"duke", 15}};
  std::smatch listed;
  const std::string run = test::bytes_of(fs::path(SOURCE_DIR) / ".ci" / "run");
  ASSERT_TRUE(std::regex_search(run, listed, std::regex(R"(\nreleases=\(([a-z ]+)\)\n)")));
  int oldest = 0;
  std::istringstream names(listed[1]);
  for (std::string name; names >> name;) {
    ASSERT_TRUE(numbers.contains(name)) << "no number stated here for Debian " << name;
    oldest = oldest ? std::min(oldest, numbers.at(name)) : numbers.at(name);
  }
  int said = 0;
  const std::regex named(R"(Debian (\d+) or (?:newer|later))");
  for (const char *guide : guides) {
    const std::string text = text_of(guide);
    for (std::sregex_iterator at(text.begin(), text.end(), named), end; at != end; ++at, ++said)
      EXPECT_EQ(std::stoi((*at)[1]), oldest) << guide << ": " << at->str();
  }
  EXPECT_GT(said, 0) << "no guide names the oldest Debian it builds on";
}

// The level of _FORTIFY_SOURCE the guides give is the one a preset's build compiles with.
TEST(Guides, GiveTheFortifyLevelTheBuildCompilesWith) {
  const std::string commands = test::bytes_of(fs::path(BUILD_DIR) / "compile_commands.json");
  const std::string cache = test::bytes_of(fs::path(BUILD_DIR) / "CMakeCache.txt");
  // Only a preset's optimised build compiles with the project's own level.
  std::smatch level;
  if (!std::regex_search(cache, std::regex(R"(\nCONFIGURE_PRESET:\w+=\S)")) ||
      !std::regex_search(commands, level, std::regex(R"( -D_FORTIFY_SOURCE=(\d+) )")))
    return;
  int said = 0;
  const std::regex named(R"(_FORTIFY_SOURCE=(\d+))");
  for (const char *guide : guides) {
    const std::string text = text_of(guide);
    for (std::sregex_iterator at(text.begin(), text.end(), named), end; at != end; ++at, ++said)
      EXPECT_EQ((*at)[1], level[1]) << guide << ": " << at->str();
  }
  EXPECT_GT(said, 0);
}

// A build of the tests alone, run against another's programs, tries as many property samples
// as HACKING's table of presets says.
TEST(Presets, TestsOfAnotherBuildTryTheSamplesHackingGives) {
  std::smatch row;
  const std::string hacking = text_of("HACKING.md");
  ASSERT_TRUE(std::regex_search(hacking, row, std::regex(R"(\n\| `PRESET-tests` \|[^\n]*)")));
  const std::string line = row.str();
  std::smatch said;
  ASSERT_TRUE(std::regex_search(line, said, std::regex(R"((\d+) property samples)")))
      << "no number of samples in " << line;
  const std::string cache = test::bytes_of(CACHE_FILE);
  std::smatch preset, samples;
  ASSERT_TRUE(std::regex_search(cache, preset, std::regex(R"(\nCONFIGURE_PRESET:\w+=(.*)\n)")));
  ASSERT_TRUE(std::regex_search(cache, samples, std::regex(R"(\nPROPERTY_SAMPLES:\w+=(.*)\n)")));
  if (preset[1].str().ends_with("-tests")) {
    EXPECT_EQ(samples[1], said[1]) << "in the build of " << preset[1];
  }
}

// The benchmark's README says what bench/run measures and prints, as bench/run --describe
// tells it: the tables' headings and rows, the runs hyperfine times, the long inputs.
TEST(Benchmark, ReadmeSaysWhatRunDoes) {
  const std::string readme = text_of("bench/README.md");
  const std::string described = bench_description();
  const auto shown = tables_in(readme), printed = tables_in(described);
  ASSERT_EQ(shown.size(), printed.size()) << "tables";
  // awk's row names the awk that ran, which may be another here.
  const std::regex awk(R"(awk \([a-z-]+\))");
  for (std::size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(shown[i].first, printed[i].first);
    const std::vector<std::string> &rows = shown[i].second, &labels = printed[i].second;
    ASSERT_EQ(rows.size(), labels.size()) << shown[i].first;
    for (std::size_t row = 0; row < rows.size(); ++row) {
      if (!std::regex_match(rows[row], awk) || !std::regex_match(labels[row], awk)) {
        EXPECT_EQ(rows[row], labels[row]);
      }
    }
  }

  // What the prose says of hyperfine's runs and of the ties, in the sentence that names them,
  // is what bench/run does.
  std::smatch fact;
  ASSERT_TRUE(std::regex_search(
      described, fact,
      std::regex(
          R"((\d+) warm-up runs, (\d+) timed runs\n(?:.*\n)*?reading: .*; three ties of (\d+) )")))
      << described;
  std::string prose;
  for (const std::string &line : lines_of(readme))
    if (!line.starts_with("|"))
      prose += line + " ";
  // A sentence ends at a full stop before white space, not at one inside a name.
  const std::regex sentence(R"((?:[^.]|\.(?!\s|$))+\.?)");
  std::size_t told = 0;
  for (std::sregex_iterator it(prose.begin(), prose.end(), sentence), end; it != end; ++it) {
    const std::string said = it->str();
    const std::vector<std::string> numbers = each(said, R"((?:^|\D)(\d+)(?=\D|$))");
    auto says = [&](const std::string &number) {
      return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
    };
    if (said.find("warm-up") != std::string::npos) {
      ++told;
      EXPECT_TRUE(says(fact[1]) && says(fact[2])) << said;
    }
    if (said.find(" ties ") != std::string::npos) {
      ++told;
      EXPECT_TRUE(says(fact[3])) << said;
    }
  }
  EXPECT_GE(told, 2U) << "the prose tells of hyperfine's runs and of the ties";
}

// The benchmark's tables give each row's figures and its ratios to the first row's, the floor
// or wc -w, whatever the measurements; the table of reading, each row's own: 4 9 2 against a
// run that reads nothing, and the ties against 4 9 2.
TEST(Benchmark, TablesGiveEachRowAgainstTheFirst) {
  const struct {
    const char *table;
    std::string measured;
    std::vector<std::string> rows;
  } tables[] = {
      {"raisecompare",
       "100 50 0.002\n300 100 0.001\n",
       {"| floor (C, static PIE) | 100 | 1.00 | 50 | 1.00 | 2.000 ms | 1.00 |",
        "| raisecompare (static PIE) | 300 | 3.00 | 100 | 2.00 | 1.000 ms | 0.50 |"}},
      {"largestofthree",
       "100 50 -\n300 100 -\n",
       {"| floor (C, static PIE) | 100 | 1.00 | 50 | 1.00 | not timed | |",
        "| largestofthree (static PIE) | 300 | 3.00 | 100 | 2.00 | not timed | |"}},
      {"reading",
       "100 50 250\n300 100 900\n",
       {"| largestofthree (static PIE) | 100 | 2.000 | 250 | 2.50 |",
        "| largestofthree (static PIE, libc++) | 300 | 3.000 | 900 | 3.00 |"}},
      {"long",
       "0.5 1000 0.25 1200\n1.0 2000 1.0 3000\n",
       {"| wc -w | 0.500 s | 1.00 | 1000 kB | 0.250 s | 1.00 | 1200 kB |",
        "| largestofthree (static PIE) | 1.000 s | 2.00 | 2000 kB | 1.000 s | 4.00 | 3000 kB |"}},
  };
  for (const auto &t : tables) {
    SCOPED_TRACE(t.table);
    const test::Result printed =
        test::run({(fs::path(SOURCE_DIR) / "bench" / "run").string(), "--tabulate", t.table},
                  {.input = t.measured});
    ASSERT_EQ(printed.exit_code, 0) << printed.err;
    std::vector<std::string> lines = lines_of(printed.out);
    ASSERT_GE(lines.size(), 2U) << printed.out;
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.end()), t.rows) << printed.out;
  }
}

// The benchmark measures the programs beside stand-ins doing the same job: a C floor that
// writes only the texts, and an awk script. Each must write what the program writes for the
// benchmark's input, or the benchmark would measure another job.
TEST(Benchmark, StandInsWriteWhatTheProgramsWrite) {
  std::smatch given;
  const std::string described = bench_description();
  ASSERT_TRUE(std::regex_search(described, given, std::regex(R"((?:^|\n)input: (.*)\n)")))
      << described;
  const std::string input = given[1].str() + "\n";
  for (const auto &[program, command] : programs) {
    SCOPED_TRACE(program);
    const test::Result answer = test::run(command, {.input = input});
    ASSERT_EQ(answer.exit_code, 0) << answer.err;

    // The floor writes its string constants, in their order, and nothing else.
    const std::string floor = text_of("bench/floor_" + program + ".c");
    std::string texts;
    const std::regex constant(R"re(\[\] = "((?:[^"\\]|\\.)*)";)re");
    for (std::sregex_iterator it(floor.begin(), floor.end(), constant), end; it != end; ++it)
      texts += std::regex_replace((*it)[1].str(), std::regex(R"(\\n)"), "\n");
    EXPECT_EQ(test::as_written(texts), answer.out) << "bench/floor_" << program << ".c";

    const test::Result awk = test::run(
        {AWK, "-f", fs::path(SOURCE_DIR) / "bench" / (program + ".awk")}, {.input = input});
    EXPECT_EQ(test::as_written(awk.out), answer.out) << "bench/" << program << ".awk";
    EXPECT_EQ(awk.err, "");
  }
}

// Every number of a document's text, in order of size; comments are not its text.
std::multiset<std::string> numbers_in(const std::string &doc) {
  std::multiset<std::string> numbers;
  const std::regex number(R"(\d+(\.\d+)?(e[-+]?\d+)?)");
  for (const std::string &line : lines_of(unescaped(text_of(doc)))) {
    if (line.starts_with(".\\\""))
      continue;
    for (std::sregex_iterator it(line.begin(), line.end(), number), end; it != end; ++it)
      numbers.insert(it->str());
  }
  return numbers;
}

// A translation tells the reader what the English document does: the same runs, the same
// messages and the same numbers, whatever its words.
class Translations : public testing::TestWithParam<Doc> {};

TEST_P(Translations, ShowWhatTheEnglishShows) {
  const Doc &t = GetParam();
  std::vector<Transcript> english = transcripts(t.translates), translated = transcripts(t.path);
  ASSERT_EQ(translated.size(), english.size()) << "runs shown";
  for (std::size_t i = 0; i < english.size(); ++i) {
    EXPECT_EQ(translated[i].command, english[i].command);
    EXPECT_EQ(translated[i].shown, english[i].shown) << english[i].command;
    EXPECT_EQ(translated[i].end, english[i].end) << english[i].command;
  }
  EXPECT_EQ(messages_in(t.path), messages_in(t.translates));
  EXPECT_EQ(numbers_in(t.path), numbers_in(t.translates));
}

INSTANTIATE_TEST_SUITE_P(Polish, Translations, testing::ValuesIn(docs_that([](const Doc &doc) {
                           return doc.translates != nullptr;
                         })),
                         test::ByName());

} // namespace
