// SPDX-FileCopyrightText: 2026 Seed 165ac04d
// SPDX-License-Identifier: MIT
// The RPM, as a distribution's reviewer and its users' rpm see it. What it holds, as the
// other packages hold it, Package.* checks.
#include "licences.h"

#include <unistd.h>

namespace {

using namespace packaging;

// The RPM of this build, packed afresh into a folder of the test's own.
fs::path packed_rpm(const std::string &folder) {
  fs::path rpm = pack("RPM", folder);
  EXPECT_FALSE(rpm.empty()) << "cpack made no RPM";
  return rpm;
}

// Its fields: what it is, as the .deb says it, and who made it, under the licences the
// copyright file names; made at the release's time, by no machine a user could tell.
TEST(Rpm, NamesWhatItIsAndWhoMadeIt) {
  SKIP_FOR(SKIP_NO_RPMBUILD);
  const fs::path rpm = packed_rpm("rpm-fields");
  ASSERT_FALSE(rpm.empty());
  const ChangelogEntry release = newest_changelog_entry();
  const std::string description = control_field("Description");
  const std::string summary = description.substr(0, description.find('\n'));
  const std::string body =
      std::regex_replace(description.substr(summary.size() + 1), std::regex("(^|\n) "), "$1");
  EXPECT_EQ(rpm_query(rpm, "%{NAME}|%{VERSION}|%{RELEASE}|%{ARCH}|%{PACKAGER}|%{SUMMARY}\n"),
            PACKAGE_NAME "|" PACKAGE_VERSION "|1|" + rpm_architecture(DEBIAN_ARCHITECTURE) + "|" +
                release.maintainer + "|" + summary + "\n");
  EXPECT_EQ(rpm_query(rpm, "%{DESCRIPTION}"), body);
  EXPECT_TRUE(std::regex_match(rpm_query(rpm, "%{URL}"), std::regex(R"(https://\S+)")));
  // Installed where it says, in the one group every RPM distribution knows of it.
  EXPECT_EQ(rpm_query(rpm, "%{PREFIXES}"), "(none)") << "relocatable";
  EXPECT_EQ(rpm_query(rpm, "%{GROUP}"), "Applications/Productivity");
  // The newest change is the release's, signed as the changelog's newest entry, its items as
  // RPM writes them: each begun with "- ", its lines after the first indented by two.
  EXPECT_EQ(rpm_query(rpm, "%{CHANGELOGNAME}"), release.maintainer + " - " PACKAGE_VERSION "-1");
  const std::string changelog = bytes_of(fs::path(SOURCE_DIR) / "packaging" / "changelog");
  const std::size_t items = changelog.find("\n\n") + 2;
  std::string expected_items = changelog.substr(items, changelog.find("\n\n -- ") - items);
  expected_items = std::regex_replace(expected_items, std::regex("(^|\n)  \\* "), "$1- ");
  expected_items = std::regex_replace(expected_items, std::regex("(^|\n)    "), "$1  ");
  EXPECT_EQ(rpm_query(rpm, "%{CHANGELOGTEXT}\n"), expected_items + "\n");
  char host[256] = {};
  ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
  EXPECT_NE(rpm_query(rpm, "%{BUILDHOST}"), host);
  EXPECT_EQ(rpm_query(rpm, "%{BUILDTIME}"), std::to_string(release.epoch));
  for (const std::string &time : lines_of(rpm_query(rpm, "[%{FILEMTIMES}\n]")))
    EXPECT_EQ(time, std::to_string(release.epoch)) << "a file's time";

  // Licence by licence, what the copyright file's summary and its SBOM give the whole, as SPDX
  // names them.
  const std::set<std::string> terms = terms_of(rpm_query(rpm, "%{LICENSE}"), " AND ");
  const std::regex artifact(R"(artifact file \S+ \S+ \S+ \S+ (.+))");
  std::string sbom_licence;
  for (const std::string &fact : sbom_facts(sbom_of(rpm)))
    if (std::smatch parts; std::regex_match(fact, parts, artifact))
      sbom_licence = parts[1];
  EXPECT_EQ(terms, terms_of(sbom_licence, " AND ")) << "the RPM's licence and its SBOM's";
  SKIP_UNLESS_RPM_INSTALLS();
  const fs::path root = fresh_dir("rpm-fields-root");
  install_rpm(rpm, root);
  EXPECT_EQ(terms, summary_licences(bytes_of(root / "usr" / rpm_licences / "copyright")));
}

// Each file as rpm must know it: the licence texts as licences, which rpm installs even where
// documentation is left out, the pages and changelog as documentation, the Polish pages as
// Polish; and of the folders, only its own, not the system's, which another package owns.
TEST(Rpm, MarksItsFilesAndOwnsOnlyItsOwnFolders) {
  SKIP_FOR(SKIP_NO_RPMBUILD);
  const fs::path rpm = packed_rpm("rpm-files");
  ASSERT_FALSE(rpm.empty());
  const fs::path usr = "/usr";
  std::map<std::string, std::string> expected = {
      {(usr / docs / "changelog.gz").string(), "d|"},
      {(usr / rpm_licences / "copyright").string(), "l|"},
      {(usr / docs).parent_path().string(), "|"},
      {(usr / rpm_licences).parent_path().string(), "|"}};
  if (test::linked_static())
    expected[(usr / rpm_licences / "LGPL-2.1").string()] = "l|";
  for (const Program &program : programs) {
    expected[(usr / BINDIR / program.name).string()] = "|";
    for (const fs::path &language : translations)
      expected[man_page(program, usr / MANDIR, language).lexically_normal().string()] =
          "d|" + language.string();
  }
  std::map<std::string, std::string> marked;
  for (const std::string &line :
       lines_of(rpm_query(rpm, "[%{FILENAMES}|%{FILEFLAGS:fflags}|%{FILELANGS}\n]"))) {
    const std::size_t bar = line.find('|');
    marked[line.substr(0, bar)] = line.substr(bar + 1);
  }
  EXPECT_EQ(marked, expected);
}

// Static programs need no library, and a dynamic build's those it links, which rpm finds: a
// system with no other package installs it.
TEST(Rpm, RequiresOnlyWhatItsProgramsLoad) {
  SKIP_FOR(SKIP_NO_RPMBUILD);
  const fs::path rpm = packed_rpm("rpm-requires");
  ASSERT_FALSE(rpm.empty());
  const std::string needed =
      rpm_query(rpm, "[%{REQUIRENAME} %{REQUIREFLAGS:depflags} %{REQUIREVERSION}\n]");
  std::string others;
  for (const std::string &line : lines_of(needed))
    if (!line.starts_with("rpmlib("))
      others += line + "\n";
  if (test::linked_static()) {
    EXPECT_EQ(others, "") << "rpm's own features are all a static build may require";
  } else {
    EXPECT_NE(others.find("libc.so.6"), std::string::npos) << needed;
  }
}

// The options of BUILDING's command that installs the RPM with rpm alone,
// `sudo rpm OPTIONS FILE.rpm`.
std::vector<std::string> building_rpm_install() {
  const std::string building = bytes_of(fs::path(SOURCE_DIR) / "BUILDING.md");
  std::smatch command;
  EXPECT_TRUE(std::regex_search(building, command, std::regex("`sudo rpm ([^`]+) FILE\\.rpm`")))
      << "BUILDING gives no rpm command that installs the RPM";
  std::istringstream words(command[1]);
  return {std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
}

// Installed by rpm as BUILDING says, into an empty system whose rpm refuses an unsigned
// package, as rpm 6 does by default, it is the one package there, man finds its pages in each
// language, and removing it leaves none of its files or folders.
TEST(Rpm, InstallsIntoAnEmptySystemAndRemovesWhole) {
  SKIP_FOR(SKIP_NO_RPMBUILD);
  SKIP_UNLESS_RPM_INSTALLS();
  const fs::path rpm = packed_rpm("rpm-install");
  ASSERT_FALSE(rpm.empty());
  const fs::path root = fresh_dir("rpm-install-root");
  const std::vector<std::string> refusing = {"--define", "_pkgverify_level signature"};
  tool(rpm_at(root, {"--initdb"}));
  std::vector<std::string> plain = refusing, as_building_says = refusing;
  plain.push_back("--install");
  test::Result refused = test::run(rpm_at(root, rpm_install(rpm, plain)), test::tool_run);
  EXPECT_NE(refused.exit_code, 0) << "an rpm that refuses unsigned packages installed it";
  for (const std::string &option : building_rpm_install())
    as_building_says.push_back(option);
  tool(rpm_at(root, rpm_install(rpm, as_building_says)));
  EXPECT_EQ(tool(rpm_at(root, {"--query", "--all"})), rpm.stem().string() + "\n");
  if (!*SKIP_NO_MAN) {
    const fs::path mandir = root / "usr" / MANDIR;
    for (const Program &program : programs)
      for (const char *locale : {"C", "pl_PL.UTF-8"}) {
        test::Result found = test::run({CMAKE, "-E", "env", "MANPATH=" + mandir.string(), MAN, "-L",
                                        locale, "--where", program.name});
        EXPECT_EQ(found.out, man_page(program, mandir, *locale == 'C' ? "" : "pl").string() + "\n")
            << locale;
      }
  }
  tool(rpm_at(root, {"--erase", PACKAGE_NAME}));
  EXPECT_EQ(tool(rpm_at(root, {"--query", "--all"})), "");
  const fs::path database = root / "var" / "lib" / "rpm";
  std::string left;
  for (const auto &entry : fs::recursive_directory_iterator(root)) {
    const fs::path path = entry.path();
    if (path == database || path.parent_path() == database)
      continue;
    if (!entry.is_directory() || path.filename() == PACKAGE_NAME)
      left += path.lexically_relative(root).string() + "\n";
  }
  EXPECT_EQ(left, "");
  SKIP_FOR(SKIP_NO_MAN);
}

// rpmlint, a distribution's checker of every package, with no configuration of the
// machine's. What it unpacks, the rpm database it opens and its spelling checker's word lists
// go in a folder of the test's own, not in the home folder, which a distribution's build may
// have in the source tree.
test::Result rpmlint(const fs::path &rpm, const fs::path &config) {
  TemporaryFolder temporary("rpmlint");
  test::Run how = tool_run;
  how.env = {"TMPDIR=" + temporary.path, "HOME=" + temporary.path,
             "XDG_CONFIG_HOME=" + temporary.path, "CONFIG_DISABLE_AUTOLOADING=1"};
  return test::run({RPMLINT, "--config", config, rpm}, how);
}

// The errors and warnings in what rpmlint printed, a line each.
std::string complaints(const test::Result &result) {
  std::string found;
  for (const std::string &line : lines_of(result.out))
    if (std::regex_search(line, std::regex(": [EW]: ")))
      found += line + "\n";
  return found;
}

// rpmlint passes the RPM with the configuration that ships beside it, whose filters hide
// only the complaints stated here.
TEST(Rpmlint, PassesTheRpm) {
  SKIP_FOR(SKIP_NO_RPMBUILD);
  SKIP_FOR(SKIP_NO_RPMLINT);
  const fs::path rpm = packed_rpm("rpmlint");
  ASSERT_FALSE(rpm.empty());
  const fs::path config = fs::path(SOURCE_DIR) / "packaging" / "rpmlint.toml";
  test::Result result = rpmlint(rpm, config);
  EXPECT_EQ(complaints(result), "");
  EXPECT_EQ(result.exit_code, 0) << result.out << result.err;

  // The complaints the filters may hide; packaging/rpmlint.toml gives the reason for each.
  const std::set<std::string> overlooked = {"statically-linked-binary", "no-signature",
                                            "no-manual-page-for-binary",
                                            "position-independent-executable-suggested"};
  // The same configuration without its filters: what they hide is only what is stated above.
  std::string unfiltered = bytes_of(config);
  const std::regex filters(R"(\nFilters = \[[^\]]*\]\n)");
  ASSERT_TRUE(std::regex_search(unfiltered, filters)) << "no filters in " << config;
  const fs::path bare = fresh_dir("rpmlint-bare") / "rpmlint.toml";
  std::ofstream(bare) << std::regex_replace(unfiltered, filters, "\n");
  std::string unstated;
  const std::string bare_complaints = complaints(rpmlint(rpm, bare));
  for (const std::string &line : lines_of(bare_complaints)) {
    std::smatch complaint;
    std::regex_search(line, complaint, std::regex(": [EW]: (\\S+)"));
    if (!overlooked.contains(complaint[1]))
      unstated += line + "\n";
  }
  EXPECT_EQ(unstated, "") << "hidden by the filters of " << config;
  // Only programs that may go without PIE may be without it.
  if (test::linked_pie()) {
    EXPECT_EQ(bare_complaints.find("position-independent-executable-suggested"), std::string::npos)
        << bare_complaints;
  }

  // Each filter is for one of those complaints, of these programs alone: it hides no other,
  // and would not hide the same complaint of another file or with more after it, whether
  // this rpmlint draws that complaint (rpmlint's versions differ) or not.
  std::smatch listed;
  ASSERT_TRUE(std::regex_search(unfiltered, listed, filters));
  const std::string list = std::regex_replace(listed.str(), std::regex("#[^\n]*"), "");
  const std::regex quoted(R"re("((?:[^"\\]|\\.)*)")re");
  int count = 0;
  for (std::sregex_iterator at(list.begin(), list.end(), quoted), end; at != end; ++at, ++count) {
    const std::string filter = std::regex_replace((*at)[1].str(), std::regex(R"(\\(.))"), "$1");
    SCOPED_TRACE(filter);
    const std::regex hides(filter);
    std::vector<std::string> others;
    for (const std::string &name : overlooked)
      if (std::regex_search(filter, std::regex("(^| )" + name + "( |\\$|$)")))
        for (const char *rest : {" other", " /usr/bin/other", " /usr/bin/raisecompare more"})
          others.push_back(PACKAGE_NAME ".noarch: W: " + name + rest);
    EXPECT_FALSE(others.empty()) << "a filter for none of the complaints stated";
    for (const std::string &line : lines_of(bare_complaints)) {
      if (!std::regex_search(line, hides))
        continue;
      std::smatch complaint;
      std::regex_search(line, complaint, std::regex(": [EW]: (\\S+)"));
      EXPECT_TRUE(overlooked.contains(complaint[1])) << line;
      // The complaint's last word, a file's name or a program's, as another's.
      const std::size_t last = std::max(line.rfind(' '), line.rfind('/')) + 1;
      others.push_back(line.substr(0, last) + "other");
      others.push_back(line + " more");
    }
    for (const std::string &other : others)
      EXPECT_FALSE(std::regex_search(other, hides)) << "hides " << other;
  }
  EXPECT_GT(count, 0) << "no filter read from " << config;
}

} // namespace
