// SPDX-FileCopyrightText: 2026 Seed 165ac04d
// SPDX-License-Identifier: MIT
#include "licences.h"
#include "support.h"

namespace {

using namespace packaging;

// The files git tracks in the source folder, or none when it is not a git work tree of its
// own, as an unpacked source archive is not.
std::set<std::string> tracked_files() {
  if (std::string(GIT).empty())
    return {};
  test::Result top = test::run({GIT, "-C", SOURCE_DIR, "rev-parse", "--show-toplevel"});
  if (top.exit_code != 0 ||
      fs::canonical(top.out.substr(0, top.out.find('\n'))) != fs::canonical(SOURCE_DIR))
    return {};
  std::set<std::string> files;
  std::istringstream lines(tool({GIT, "-C", SOURCE_DIR, "-c", "core.quotePath=false", "ls-files"}));
  for (std::string line; std::getline(lines, line);)
    files.insert(line);
  return files;
}

// The release's own source, which every artifact names: the project's files as git tracks
// them and nothing else, under a folder of the release's name, as they are in the source
// folder, with the modes git keeps, and the same bytes from every packing.
TEST(SourceArchive, HoldsTheProjectsFilesAlone) {
  fs::path archive = pack("TGZ", "source", "CPackSourceConfig.cmake");
  ASSERT_FALSE(archive.empty()) << "cpack made no source archive";
  EXPECT_EQ(archive.filename(), PACKAGE_NAME "-" PACKAGE_VERSION ".tar.gz");
  fs::path again = pack("TGZ", "source-again", "CPackSourceConfig.cmake");
  EXPECT_EQ(bytes_of(again), bytes_of(archive)) << "two packings differ";
  EXPECT_EQ(bytes_of(sbom_of(again)), bytes_of(sbom_of(archive))) << "two SBOMs differ";
  // It links nothing: its SBOM is the project alone.
  EXPECT_EQ(sbom_facts(sbom_of(archive)),
            (std::vector<std::string>{sbom_artifact(archive), "bom CycloneDX 1.5 1",
                                      "made " + newest_changelog_entry().time}));

  const std::string top = PACKAGE_NAME "-" PACKAGE_VERSION "/";
  std::set<std::string> files;
  for (Entry &entry :
       entries_listed(tool({TAR, "--list", "--verbose", "--gzip", "--file", archive}))) {
    ASSERT_TRUE(entry.name.starts_with(top)) << entry.name;
    std::string name = entry.name.substr(top.size());
    if (entry.mode.starts_with("d")) {
      EXPECT_EQ(entry.mode, "drwxr-xr-x") << name;
      continue;
    }
    files.insert(name);
    fs::path file = fs::path(SOURCE_DIR) / name;
    SCOPED_TRACE(name);
    ASSERT_TRUE(fs::is_regular_file(file)) << "not a file of the source folder";
    bool executable = (fs::status(file).permissions() & fs::perms::owner_exec) != fs::perms::none;
    EXPECT_EQ(entry.mode, executable ? "-rwxr-xr-x" : "-rw-r--r--");
  }
  fs::path unpacked = fresh_dir("source-unpacked");
  tool({CMAKE, "-E", "chdir", unpacked, CMAKE, "-E", "tar", "xf", archive});
  for (const std::string &name : files)
    EXPECT_EQ(bytes_of(unpacked / top / name), bytes_of(fs::path(SOURCE_DIR) / name)) << name;

  for (const char *file :
       {"README.md", "LICENSE", "CMakeLists.txt", "CMakePresets.json", "raisecompare/main.cpp",
        "largestofthree/main.cpp", "packaging/changelog", ".ci/run"})
    EXPECT_TRUE(files.contains(file)) << file;
  fs::path build = fs::relative(BUILD_DIR, SOURCE_DIR);
  for (const std::string &name : files) {
    EXPECT_FALSE(name.starts_with("build/") || name.starts_with(build.string() + "/")) << name;
  }
  std::set<std::string> tracked = tracked_files();
  if (!tracked.empty()) {
    EXPECT_EQ(files, tracked) << "the files git tracks";
  }
}

// The licence texts are the standard ones, byte for byte as SPDX publishes them, as `reuse
// download` writes them; LICENSE is MIT's, with the project's copyright line, wrapped anew.
TEST(Licences, AreTheirStandardTexts) {
  const std::map<std::string, std::string> standard = {
      {"MIT.txt", "b85dcd3e453d05982552c52b5fc9e0bdd6d23c6f8e844b984a88af32570b0cc0"}};
  const fs::path licences = fs::path(SOURCE_DIR) / "LICENSES";
  std::map<std::string, std::string> found;
  for (const auto &entry : fs::directory_iterator(licences))
    found[entry.path().filename()] = tool({SHA256SUM, entry.path()}).substr(0, 64);
  EXPECT_EQ(found, standard);

  const std::string mit = flattened(lines_of(bytes_of(licences / "MIT.txt")));
  const std::string ours = flattened(lines_of(bytes_of(fs::path(SOURCE_DIR) / "LICENSE")));
  EXPECT_EQ(std::regex_replace(
                ours,
                std::regex(R"(^MIT License Copyright \(c\) \d{4}(-\d{4})? \S.*? Permission )"),
                "MIT License Copyright (c) <year> <copyright holders> Permission "),
            mit);
}

// Every file of the release's source states its copyright and licence as REUSE asks, by
// reuse's own check, with no git around it to leave any file out.
TEST(SourceArchive, SaysEveryFilesLicenceTheReuseWay) {
  SKIP_FOR(SKIP_NOT_GIT_WORK_TREE);
  SKIP_FOR(SKIP_NO_REUSE);
  const UnpackedArchive unpacked = unpacked_source_archive("reuse");
  ASSERT_FALSE(unpacked.archive.empty()) << "cpack made no source archive";
  const fs::path &tree = unpacked.tree;
  std::size_t files = 0;
  for (const auto &entry : fs::recursive_directory_iterator(tree))
    files += entry.is_regular_file() && entry.path().filename() != "LICENSE" &&
             entry.path().extension() != ".license" &&
             entry.path().parent_path().filename() != "LICENSES";
  const test::Run outside_git = {.env = {"GIT_CEILING_DIRECTORIES=" + tree.parent_path().string()}};
  test::Result lint = test::run({REUSE, "--root", tree, "lint"}, outside_git);
  EXPECT_EQ(lint.exit_code, 0) << lint.out << lint.err;
  // Each file read, not left out as git's.
  const std::string all = std::to_string(files) + " / " + std::to_string(files);
  EXPECT_NE(lint.out.find("Files with copyright information: " + all), std::string::npos)
      << lint.out;
  EXPECT_NE(lint.out.find("Files with license information: " + all), std::string::npos) << lint.out;
}

// A packer's tree holds more than git tracks: notes, a script of their own, files git is told
// to ignore. The source archive packed from it holds the tracked files alone.
TEST(SourceArchive, LeavesOutWhatGitDoesNotTrack) {
  SKIP_FOR(SKIP_NO_GIT);
  const UnpackedArchive unpacked = unpacked_source_archive("packers");
  ASSERT_FALSE(unpacked.archive.empty()) << "cpack made no source archive";
  const fs::path &archive = unpacked.archive, &tree = unpacked.tree;
  const fs::path dir = tree.parent_path();
  // git as a packer's own, whatever this machine's configuration says.
  const test::Run how = {.env = {"GIT_CONFIG_GLOBAL=/dev/null", "GIT_CONFIG_NOSYSTEM=1"}};
  auto git = [&](const std::vector<std::string> &arguments) {
    std::vector<std::string> command = {
        GIT, "-C", tree, "-c", "user.name=Packer", "-c", "user.email=packer@example.org"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    test::Result result = test::run(command, how);
    EXPECT_EQ(result.exit_code, 0) << "git " << arguments[0] << ": " << result.err;
    return result.out;
  };
  git({"init", "--quiet"});
  git({"add", "--all"});
  git({"commit", "--quiet", "--message", "The release"});
  const std::string tracked = git({"-c", "core.quotePath=false", "ls-files"});
  std::ofstream(tree / "notes.txt") << "to do\n";
  fs::create_directories(tree / ".git" / "info");
  std::ofstream(tree / ".git" / "info" / "exclude", std::ios::app) << "*.local\n";
  std::ofstream(tree / "build.local") << "cmake --build build\n";
  fs::create_directories(tree / "raisecompare" / "scratch");
  std::ofstream(tree / "raisecompare" / "scratch" / "try.cpp") << "int main() {}\n";
  ASSERT_EQ(git({"status", "--porcelain", "--ignored"}),
            "?? notes.txt\n?? raisecompare/scratch/\n!! build.local\n");

  tool({CMAKE, "-S", tree, "-B", dir / "build", "-DBUILD_TESTING=OFF"});
  tool({CPACK, "--config", dir / "build" / "CPackSourceConfig.cmake", "-B", dir / "packed"});
  const std::string top = PACKAGE_NAME "-" PACKAGE_VERSION "/";
  std::vector<std::string> packed;
  for (const Entry &entry : entries_listed(tool(
           {TAR, "--list", "--verbose", "--gzip", "--file", dir / "packed" / archive.filename()})))
    if (!entry.mode.starts_with("d"))
      packed.push_back(entry.name.substr(top.size()));
  // git lists its files sorted by name, tar in the archive's order.
  std::sort(packed.begin(), packed.end());
  EXPECT_EQ(packed, lines_of(tracked));
}

} // namespace
