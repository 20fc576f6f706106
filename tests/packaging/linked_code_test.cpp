// SPDX-FileCopyrightText: 2026 Seed 165ac04d
// SPDX-License-Identifier: MIT
#include "licences.h"

namespace {

using namespace packaging;

// A package's version on this machine, empty where it is not installed.
std::string installed_version(const std::string &package) {
  test::Result result =
      test::run({DPKG_QUERY, "--show", "--showformat=${db:Status-Abbrev}${Version}", package});
  return result.out.starts_with("ii ") ? result.out.substr(3) : "";
}

// The compile units of an object file or an archive of them, as readelf gives their
// DW_AT_comp_dir and DW_AT_name: the path of each one's source, and the folder it was
// compiled in, by the member it is of ("" for an object file).
struct CompileUnit {
  fs::path source, directory;
};
std::multimap<std::string, CompileUnit> compile_units(const fs::path &file) {
  std::multimap<std::string, CompileUnit> units;
  std::istringstream dump(tool({READELF, "--debug-dump=info", "--dwarf-depth=1", file}));
  const std::regex member(R"(^File: .*\((.+)\)$)");
  const std::regex attribute(R"(DW_AT_(name|comp_dir) +: (?:\(.*\): )?(\S+)$)");
  std::string of, name;
  for (std::string line; std::getline(dump, line);) {
    std::smatch field;
    if (std::regex_search(line, field, member)) {
      of = field[1];
    } else if (std::regex_search(line, field, attribute)) {
      if (field[1] == "name")
        name = field[2];
      else if (!name.empty())
        units.emplace(
            of, CompileUnit{(fs::path(field[2].str()) / name).lexically_normal(), field[2].str()});
      if (field[1] == "comp_dir")
        name.clear();
    }
  }
  return units;
}

// A Debian source's upstream tarball, as its SOURCE-source package installs it in
// /usr/src/SOURCE (glibc-source, gcc-12-source), and the files it holds, each by its path
// under the tarball's top folder. `tarball` is a copy without its xz compression, which the
// test reads from more than once: unpacking it takes most of the test's time.
struct SourceTarball {
  fs::path tarball;
  std::string top;
  std::set<std::string> files;
};

SourceTarball source_tarball(const std::string &source) {
  SourceTarball found;
  const std::string upstream = std::regex_replace(source, std::regex(R"(-\d+$)"), "");
  if (fs::is_directory("/usr/src/" + source))
    for (const auto &entry : fs::directory_iterator("/usr/src/" + source))
      if (const std::string name = entry.path().filename();
          name.starts_with(upstream + "-") && name.ends_with(".tar.xz"))
        found.tarball = entry.path();
  if (found.tarball.empty())
    return found;
  const fs::path plain = fresh_dir(source + "-tarball") / found.tarball.stem();
  tool({"/bin/sh", "-c", "\"$0\" --decompress --stdout -- \"$1\" >\"$2\"", XZ, found.tarball,
        plain});
  found.tarball = plain;
  std::istringstream listed(tool({TAR, "--list", "--file", found.tarball}));
  for (std::string line; std::getline(listed, line);) {
    if (found.top.empty())
      found.top = line.substr(0, line.find('/') + 1);
    if (line.starts_with(found.top) && !line.ends_with("/"))
      found.files.insert(line.substr(found.top.size()));
  }
  return found;
}

// The file of a source tree that a compile unit's path names: the longest tail of that path
// that is a file of the tree. A build compiles from a folder of its own, as /build/…/src/.
std::string in_tree(const fs::path &unit, const std::set<std::string> &files) {
  std::vector<fs::path> parts(unit.begin(), unit.end());
  for (std::size_t from = 0; from < parts.size(); ++from) {
    fs::path tail;
    for (std::size_t at = from; at < parts.size(); ++at)
      tail /= parts[at];
    if (files.contains(tail.string()))
      return tail.string();
  }
  return "";
}

// Members built from a file of another name, which their build gives each its own name:
// glibc's parser of plural forms, which bison makes from plural.y; libgcc's arithmetic, from
// libgcc2.c, and arm64's atomics, from lse.S, one member a function; POWER's 128-bit float in
// software, from soft-fp's files for another mode, in hardware, from the files of its name, and
// glibc's choice between the two, from the file of the function; libstdc++'s members that
// its configure step links to the files for the target's C library. (glibc's system calls,
// each made from one template, are those its syscalls.list files name.)
const struct {
  const char *library;
  const char *members; // a regular expression
  const char *source;
} built_from[] = {
    {"libc.a", R"(plural\.o)", "intl/plural.y"},
    {"libgcc.a", R"(_[a-z0-9_]+\.o)", "libgcc/libgcc2.c"},
    {"libgcc.a", R"((cas|swp|ldadd|ldclr|ldeor|ldset)_\d+_\d+\.o)", "libgcc/config/aarch64/lse.S"},
    {"libgcc.a", R"((\w+)kf(\w*)-sw\.o)", "libgcc/soft-fp/$1tf$2.c"},
    {"libgcc.a", R"((_mulkc3|_divkc3|_powikf2)-hw\.o)", "libgcc/config/rs6000/$1.c"},
    {"libc.a", R"((s_\w+f128)-(ifunc|power9)\.o)", "sysdeps/ieee754/float128/$1.c"},
    {"libstdc++.a", R"(basic_file\.o)", "libstdc++-v3/config/io/basic_file_stdio.cc"},
    {"libstdc++.a", R"(c\+\+locale\.o)", "libstdc++-v3/config/locale/gnu/c_locale.cc"},
    {"libstdc++.a", R"((collate|messages|monetary|numeric)_members_cow\.o)",
     "libstdc++-v3/config/locale/gnu/$1_members.cc"},
};

// The file a package installed here that a path of another machine's build names: of those
// with the path's file name, the one that shares the longest tail of folders with it. A
// library's build compiles from its own copies of the headers that its package installs.
std::string installed_as(const fs::path &path, const std::multimap<std::string, fs::path> &files) {
  std::vector<fs::path> parts(path.begin(), path.end());
  std::size_t longest = 0;
  std::vector<fs::path> best;
  for (auto [at, end] = files.equal_range(path.filename()); at != end; ++at) {
    std::vector<fs::path> theirs(at->second.begin(), at->second.end());
    std::size_t shared = 0;
    while (shared < parts.size() && shared < theirs.size() &&
           parts[parts.size() - 1 - shared] == theirs[theirs.size() - 1 - shared])
      ++shared;
    if (shared > longest)
      best.clear();
    if (shared >= longest && shared > 0) {
      longest = shared;
      best.push_back(at->second);
    }
  }
  // Of those, the one nearest the top: <type_traits> before <tr1/type_traits>.
  std::sort(best.begin(), best.end(), [](const fs::path &a, const fs::path &b) {
    return std::distance(a.begin(), a.end()) < std::distance(b.begin(), b.end());
  });
  if (best.size() > 1 && std::distance(best[0].begin(), best[0].end()) ==
                             std::distance(best[1].begin(), best[1].end()))
    return "";
  return best.empty() ? "" : best.front().string();
}

// The folders of libstdc++'s source that its configure step takes a build's own headers from
// for a target with glibc, such as bits/c++locale_internal.h, which it installs nowhere.
const char *const configured_folders[] = {"libstdc++-v3/config/locale/gnu",
                                          "libstdc++-v3/config/os/gnu-linux"};

std::string configured_from(const fs::path &path, const std::set<std::string> &files) {
  for (const char *folder : configured_folders)
    if (std::string file = (fs::path(folder) / path.filename()).string(); files.contains(file))
      return file;
  return "";
}

// Every notice that the code linked in asks for is in the copyright file, found from the link
// itself: each member of glibc's and of the GCC runtime's libraries that the linker's maps
// name, by the source file it was compiled from, read in that source as Debian ships it
// (glibc-source, gcc-N-source), at the version linked. Which file that is, the debug data
// that Debian ships of the same build says: for glibc, that of its libc.so.6 (libc6-dbg); for
// libstdc++, its debug build's archive (libstdc++6-N-dbg). Failing that, it is the file of the
// member's name, or the one `built_from` names. The same debug data's line tables name the
// other files whose code a member holds, headers among them, and the programs' own code,
// compiled again with debug data, names the headers it holds code of: each is read, as a file
// of the source or as the file a linked package installed here, and one that can't be read
// fails. A new glibc or GCC, or a program that calls more of them, that links a file under
// further terms fails here until its notice, and its holder, are carried.
TEST(LinkedCode, CarriesTheNoticesItsSourcesAskFor) {
  SKIP_FOR(SKIP_NO_GLIBC);
  SKIP_FOR(SKIP_DYNAMIC);
  SKIP_FOR(SKIP_NO_LINKED_SOURCES);
  // The members linked, by library, and the folder of the target's libraries.
  std::map<std::string, std::set<std::string>> members;
  std::map<std::string, fs::path> archives;
  fs::path target_libraries;
  for (const Linked &linked : linked_code()) {
    const std::string library = linked.file.filename();
    if (library == "libc.a" || library == "libstdc++.a" || library == "libgcc.a" ||
        library == "libgcc_eh.a") {
      members[library].insert(linked.member);
      archives[library] = linked.file;
    }
    if (library == "libc.a")
      target_libraries = linked.file.parent_path();
  }
  ASSERT_TRUE(members.contains("libc.a")) << "a static program holds no member of libc.a";
  const std::string architecture = package_field(package_of(archives["libc.a"]), "Architecture");

  // Each library's source, at the version linked, and its members' compile units.
  std::map<std::string, SourceTarball> tarballs;
  std::map<std::string, std::multimap<std::string, CompileUnit>> units;
  std::map<std::string, std::map<std::string, std::set<fs::path>>> headers; // by member
  for (const auto &[library, archive] : archives) {
    const std::string package = package_of(archive);
    const std::string source = package_field(package, "source:Package");
    const std::string version = package_field(package, "source:Version");
    const std::string installed = installed_version(source + "-source");
    ASSERT_EQ(installed, version) << "the source of " << library << " is not installed at the "
                                  << "version linked: apt-get install " << source
                                  << "-source=" << version;
    if (!tarballs.contains(source))
      tarballs[source] = source_tarball(source);
    ASSERT_FALSE(tarballs[source].files.empty()) << "no tarball in /usr/src/" << source;
    fs::path debug;
    if (library == "libc.a") {
      std::smatch id;
      const std::string notes = tool({READELF, "--notes", target_libraries / "libc.so.6"});
      ASSERT_TRUE(
          std::regex_search(notes, id, std::regex(R"(Build ID: ([0-9a-f]{2})([0-9a-f]+))")));
      debug = fs::path("/usr/lib/debug/.build-id") / id[1].str() / (id[2].str() + ".debug");
      if (!fs::exists(debug))
        SKIP_WITHOUT("no debug data of glibc (apt-get install libc6-dbg:" + architecture + ")");
    } else if (library == "libstdc++.a") {
      debug = target_libraries / "debug" / "libstdc++.a";
      const std::string dbg =
          std::regex_replace(source, std::regex("gcc-"), "libstdc++6-") + "-dbg:" + architecture;
      if (!fs::exists(debug) || installed_version(dbg) != installed_version(package))
        SKIP_WITHOUT("no debug data of libstdc++ at the version linked (apt-get install " + dbg +
                     ")");
    }
    if (!debug.empty()) {
      // libc.so.6's units are by the stem of their file, which its archive's members have.
      for (const auto &[member, unit] : compile_units(debug))
        units[library].emplace(member.empty() ? unit.source.stem().string() + ".o" : member, unit);
      for (const LineProgram &program :
           line_programs(tool({READELF, "--debug-dump=rawline", debug}))) {
        const std::string member =
            program.member.empty() ? program.unit.stem().string() + ".o" : program.member;
        // Before DWARF 5 a line program's paths may be of the folder its unit was compiled in.
        fs::path directory;
        for (auto [at, end] = units[library].equal_range(member); at != end; ++at)
          if (directory.empty() ||
              (at->second.directory / program.unit).lexically_normal() == at->second.source)
            directory = at->second.directory;
        for (const fs::path &file : program.files)
          if (file != program.unit)
            headers[library][member].insert((directory / file).lexically_normal());
      }
    }
  }

  // glibc makes a member of each system call its syscalls.list files name, from one template.
  std::set<std::string> system_calls;
  {
    const SourceTarball &glibc = tarballs["glibc"];
    const fs::path unpacked = fresh_dir("glibc-syscalls");
    std::vector<std::string> extract = {TAR, "--extract", "--file", glibc.tarball, "-C", unpacked};
    for (const std::string &file : glibc.files)
      if (fs::path(file).filename() == "syscalls.list")
        extract.push_back(glibc.top + file);
    tool(extract);
    for (const auto &entry : fs::recursive_directory_iterator(unpacked))
      if (entry.is_regular_file()) {
        std::istringstream lines(bytes_of(entry.path()));
        for (std::string line; std::getline(lines, line);)
          if (std::smatch name; std::regex_search(line, name, std::regex(R"(^([a-z_0-9]+)\s)")))
            system_calls.insert(name[1].str() + ".o");
      }
  }
  ASSERT_TRUE(system_calls.contains("getpid.o")) << "no system calls found in glibc's source";

  // The files of each source that the members were compiled from.
  std::map<std::string, std::map<std::string, std::set<std::string>>> compiled_from;
  for (const auto &[library, of_library] : members) {
    const std::string source = package_field(package_of(archives[library]), "source:Package");
    const SourceTarball &tree = tarballs[source];
    for (const std::string &member : of_library) {
      std::set<std::string> &files = compiled_from[source][library + "(" + member + ")"];
      for (auto [at, end] = units[library].equal_range(member); at != end; ++at)
        if (std::string file = in_tree(at->second.source, tree.files); !file.empty())
          files.insert(file);
      if (files.empty()) {
        const std::regex code(R"(\.(c|cc|S|s)$)");
        for (const std::string &file : tree.files)
          if (fs::path(file).stem().string() + ".o" == member && std::regex_search(file, code))
            files.insert(file);
      }
      if (files.empty() && library == "libc.a" && system_calls.contains(member))
        files.insert("sysdeps/unix/syscall-template.S");
      for (const auto &known : built_from)
        if (files.empty() && library == known.library &&
            std::regex_match(member, std::regex(known.members)))
          files.insert(std::regex_replace(member, std::regex(known.members), known.source));
      EXPECT_FALSE(files.empty()) << "no source known of " << library << "(" << member << ")";
    }
  }

  // The other files the members' line tables name, and those the programs' own code holds
  // code of: of the library's source, or else installed here.
  std::multimap<std::string, fs::path> installed; // by file name
  for (const std::string &package : linked_packages()) {
    std::istringstream listed(tool({DPKG_QUERY, "--listfiles", package}));
    for (std::string line; std::getline(listed, line);)
      installed.emplace(fs::path(line).filename(), line);
  }
  std::map<fs::path, std::set<std::string>> read_here; // a file here, and what holds its code
  for (const auto &[library, of_library] : headers) {
    const std::string source = package_field(package_of(archives[library]), "source:Package");
    const SourceTarball &tree = tarballs[source];
    for (const auto &[member, files] : of_library) {
      if (!members[library].contains(member))
        continue;
      const std::string holder = library + "(" + member + ")";
      for (const fs::path &file : files)
        if (std::string in = in_tree(file, tree.files); !in.empty())
          compiled_from[source][holder].insert(in);
        else if (std::string here = installed_as(file, installed); !here.empty())
          read_here[here].insert(holder);
        else if (std::string configured = configured_from(file, tree.files); !configured.empty())
          compiled_from[source][holder].insert(configured);
        else
          ADD_FAILURE() << "can't read " << file << ", which " << holder << "'s debug data names";
    }
  }
  // Each program's object is named after it.
  for (const fs::path &object : programs_debug_objects())
    for (const LineProgram &program : line_programs_of(object))
      for (const fs::path &file : program.files) {
        EXPECT_TRUE(fs::is_regular_file(file))
            << "can't read " << file << ", which " << object.stem() << "'s debug data names";
        read_here[file].insert(object.stem());
      }

  // Each notice those files carry, from the sources unpacked and as installed here.
  std::map<std::string, std::set<std::string>> owed; // notice, and the members that owe it
  std::set<std::string> granting; // the members, by file, whose source grants terms of its own
  for (const auto &[file, by] : read_here) {
    const std::string text = bytes_of(file);
    for (const std::string &holder : by) {
      if (std::regex_search(text, grants))
        granting.insert(holder + ", from " + file.string());
      for (const std::string &notice : notices_in(text))
        owed[notice].insert(holder + ", from " + file.string());
    }
  }
  for (const auto &[source, by_member] : compiled_from) {
    const SourceTarball &tree = tarballs[source];
    const fs::path unpacked = fresh_dir(source + "-source");
    std::vector<std::string> extract = {TAR, "--extract", "--file", tree.tarball, "-C", unpacked};
    std::set<std::string> wanted;
    for (const auto &[member, files] : by_member)
      wanted.insert(files.begin(), files.end());
    for (const std::string &file : wanted) {
      EXPECT_TRUE(tree.files.contains(file)) << file << " is no file of " << source;
      if (tree.files.contains(file))
        extract.push_back(tree.top + file);
    }
    tool(extract);
    for (const auto &[member, files] : by_member)
      for (const std::string &file : files)
        if (tree.files.contains(file)) {
          const std::string text = bytes_of(unpacked / tree.top / file);
          if (std::regex_search(text, grants))
            granting.insert(member + ", from " + file);
          for (const std::string &notice : notices_in(text))
            owed[notice].insert(member + ", from " + file);
        }
  }
  // How many files grant terms is the link's own fact: each must have given its notice.
  std::set<std::string> noticed;
  for (const auto &[notice, by] : owed)
    noticed.insert(by.begin(), by.end());
  EXPECT_EQ(noticed, granting) << "is the search for notices broken?";

  for (const char *variant : {"notices", "debian"}) {
    SCOPED_TRACE(variant);
    const std::string copyright = bytes_of(fs::path(BUILD_DIR) / variant / "copyright");
    std::string holders, texts;
    std::map<std::string, std::string> granted; // terms of others the file carries, by licence
    for (const Paragraph &paragraph : paragraphs_of(copyright)) {
      if (paragraph.count("Files") && paragraph.at("Files")[0].ends_with("/*"))
        holders = flattened(paragraph.at("Copyright"));
      if (!paragraph.count("Files") && paragraph.count("License")) {
        const std::vector<std::string> &licence = paragraph.at("License");
        const std::string text = flattened({licence.begin() + 1, licence.end()});
        texts += licence[0] + " " + text;
        if (licence[0] != "MIT" &&
            (text.starts_with("Redistribution ") || text.starts_with("Permission ")))
          granted[licence[0]] = text;
      }
    }
    for (const auto &[notice, by] : owed) {
      SCOPED_TRACE(*by.begin());
      // "Copyright (C) YEARS HOLDER. All rights reserved." and then the terms.
      std::smatch parts;
      ASSERT_TRUE(std::regex_match(notice, parts, notice_parts)) << notice;
      EXPECT_TRUE(names_holder(holders, parts[1], parts[2]))
          << "the programs' Copyright field does not name " << parts[1] << " " << parts[2];
      EXPECT_NE(texts.find(parts[3].str()), std::string::npos)
          << "the copyright file lacks the notice:\n"
          << parts[3];
      std::erase_if(granted, [&](const auto &carried) {
        return carried.second.find(parts[3].str()) != std::string::npos;
      });
    }
    // Nor does it carry terms that no code linked asks for: found from the link alone, the
    // notices are all it holds.
    for (const auto &[licence, text] : granted)
      ADD_FAILURE() << "the copyright file's " << licence << " is no notice of the code linked";
  }
}

// The version apt would install of a package, "(none)" where it knows none.
std::string candidate_version(const std::string &package) {
  std::smatch candidate;
  std::string policy = tool({APT_CACHE, "policy", package});
  return std::regex_search(policy, candidate, std::regex(R"(\n +Candidate: (\S+))"))
             ? candidate[1].str()
             : "(none)";
}

bool older(const std::string &version, const std::string &than) {
  return test::run({DPKG, "--compare-versions", version, "lt", than}).exit_code == 0;
}

// A static program carries the fixes its libraries have had only when it is linked with
// their current versions: those of the target's own packages (a cross package packs a copy
// of its own, frozen at the release of its Debian), as apt has them for the release, and
// the same on every architecture. Windows programs hold MinGW-w64's, this machine's packages.
TEST(LinkedLibraries, AreTheTargetsOwnAtTheirCurrentVersions) {
  SKIP_FOR(SKIP_DYNAMIC);
  const std::string target = DEBIAN_ARCHITECTURE;
  std::string native = tool({DPKG, "--print-architecture"});
  native = native.substr(0, native.find('\n'));
  std::set<std::string> packages = linked_packages();
  ASSERT_FALSE(packages.empty());
  for (const std::string &package : packages) {
    SCOPED_TRACE(package);
    // A cross package is named for its target: libc6-dev-arm64-cross packs libc6-dev:arm64.
    const std::string name = std::regex_replace(package.substr(0, package.find(':')),
                                                std::regex("-" + target + "-cross$"), "");
    const std::string architecture = package_field(package, "Architecture");
    // MinGW-w64's libraries are this machine's, for any Windows.
    if (!test::windows_programs()) {
      EXPECT_EQ(architecture, target)
          << package << " is not " << target << "'s own package but one for " << architecture
          << ", whose copy is frozen at its release: install " << target
          << "'s (dpkg --add-architecture " << target << "; apt-get install " << name << ":"
          << target << ")";
    }

    const std::string version = installed_version(package), current = candidate_version(package);
    EXPECT_NE(current, "(none)") << "apt knows no version of " << package << ": apt-get update";
    EXPECT_FALSE(older(version, current))
        << package << " is at " << version << ", older than " << current
        << ", which apt knows of: apt-get install " << package;

    if (!test::windows_programs() && architecture != native) {
      const std::string native_package = name + ":" + native;
      std::string native_version = installed_version(native_package);
      if (native_version.empty())
        native_version = candidate_version(native_package);
      EXPECT_EQ(version, native_version)
          << "the " << architecture << " " << name << " and the " << native
          << " one differ: apt-get install " << package << " " << native_package;
    }
  }
}

} // namespace
