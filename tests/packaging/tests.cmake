# SPDX-FileCopyrightText: 2026 Seed 165ac04d
# SPDX-License-Identifier: MIT
# How the programs are installed and packaged, Linux's packages or Windows' zip, and what
# they say of the code the programs hold, which dpkg and apt tell from the files the linker's
# map names. These run the builder's own packaging tools; a distribution that packs the
# programs its own way leaves them out by their label (ctest -LE packaging).
find_program(SHA256SUM sha256sum REQUIRED)
find_program(DPKG_QUERY dpkg-query REQUIRED)
find_program(GROFF groff)
find_program(MAN man)
find_program(DPKG_DEB dpkg-deb REQUIRED)
find_program(LINTIAN lintian)
find_program(DPKG_SOURCE dpkg-source)
find_program(TAR tar REQUIRED)
# xz unpacks the linked sources' tarballs once, for tar to read them twice.
find_program(XZ xz)
find_program(GIT git)
find_program(REUSE reuse)
# The compiler cmake/windows-x64.cmake names, for configuring a Windows build.
find_program(WINDOWS_CXX x86_64-w64-mingw32-g++-posix)
# cpack finds a dynamic build's dependencies with dpkg-shlibdeps, which runs file.
find_program(FILE_COMMAND file)
skip_without(SKIP_NO_FILE "the tests that pack a .deb"
  "file not found (apt-get install file), which packing a dynamic build's .deb needs"
  dynamic AND NOT FILE_COMMAND)
skip_without(SKIP_NO_GROFF "the check that the manual pages format"
  "groff not found (apt-get install groff-base)" NOT GROFF)
skip_without(SKIP_NO_MAN "the check that man finds the manual pages"
  "man not found (apt-get install man-db)" NOT MAN)
skip_without(SKIP_NO_LINTIAN "the checks with lintian" "lintian not found (apt-get install lintian)"
  NOT LINTIAN)
skip_without(SKIP_NO_DPKG_SOURCE "the check of the copyright file in a source package"
  "dpkg-source not found (apt-get install dpkg-dev)" NOT DPKG_SOURCE)
# cpack makes the RPM where the build found rpmbuild; rpm queries and installs it, for an
# ordinary user in a user namespace of their own where rpm needs one.
find_program(RPM rpm)
find_program(UNSHARE unshare REQUIRED)
find_program(RPMLINT rpmlint)
skip_without(SKIP_NO_RPMBUILD "the checks of the RPM"
  "rpmbuild not found when the build was configured (apt-get install rpm), so cpack makes no RPM"
  NOT windows_programs AND (NOT tested_RPMBUILD OR NOT RPM))
skip_without(SKIP_NO_RPMLINT "the check of the RPM with rpmlint"
  "rpmlint not found (apt-get install rpmlint)" NOT windows_programs AND NOT RPMLINT)
skip_without(SKIP_NO_GIT "the check of a source archive packed from a git work tree"
  "git not found (apt-get install git)" NOT GIT)
# Outside a git work tree of its own, as under a distribution's build, the source archive
# holds every file of the folder, the distribution's debian/ among them, which are not ours
# to license.
include(${PROJECT_SOURCE_DIR}/packaging/git_work_tree.cmake)
is_git_work_tree("${GIT}" ${PROJECT_SOURCE_DIR} source_is_git_work_tree)
skip_without(SKIP_NO_REUSE "the check that the source archive says every file's licence"
  "reuse not found (apt-get install reuse)" NOT REUSE)
skip_if(SKIP_NOT_GIT_WORK_TREE "the check that the source archive says every file's licence"
  "the source folder is no git work tree of its own, so its source archive holds every file \
there, others' among them" NOT source_is_git_work_tree)
# MinGW-w64's own account of its licences, which the Windows zip's notices must repeat.
set(MINGW_COPYRIGHT /usr/share/doc/mingw-w64-common/copyright)
skip_without(SKIP_NO_MINGW_COPYRIGHT "the check of the Windows zip's notices"
  "MinGW-w64's copyright file not found (apt-get install mingw-w64-common)"
  NOT EXISTS ${MINGW_COPYRIGHT})
# glibc's and GCC's sources as Debian ships them, whose files' notices the copyright file
# must carry.
file(GLOB glibc_source_tarball /usr/src/glibc/glibc-*.tar.xz)
file(GLOB gcc_source_tarball /usr/src/gcc-[0-9]*/gcc-*.tar.xz)
# The GCC whose runtime the programs link is the system's g++, as clang's is.
set(gcc_major N)
find_program(GXX g++)
if(GXX)
  execute_process(COMMAND ${GXX} -dumpversion OUTPUT_VARIABLE gcc_major
    OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()
# Which file each linked member was compiled from, the debug data of the tested build's
# architecture says; xz unpacks the sources.
set(linked_sources glibc-source gcc-${gcc_major}-source xz-utils
  libc6-dbg:${tested_BUILT_DEBIAN_ARCHITECTURE}
  libstdc++6-${gcc_major}-dbg:${tested_BUILT_DEBIAN_ARCHITECTURE})
set(missing_linked_sources "")
if(windows_programs)
  set(linked_sources "")
endif()
foreach(package IN LISTS linked_sources)
  execute_process(COMMAND ${DPKG_QUERY} --show --showformat=\${db:Status-Abbrev} ${package}
    OUTPUT_VARIABLE status ERROR_QUIET)
  if(NOT status MATCHES "^ii")
    list(APPEND missing_linked_sources ${package})
  endif()
endforeach()
list(JOIN missing_linked_sources " " missing_linked_sources)
skip_without(SKIP_NO_LINKED_SOURCES "the check of the notices of the libraries' code linked in"
  "glibc's or GCC's source or debug data not found (apt-get install ${missing_linked_sources})"
  NOT glibc_source_tarball OR NOT gcc_source_tarball OR missing_linked_sources)
skip_if(SKIP_NO_GLIBC "the check of the notices of glibc's and GCC's code linked in"
  "the Windows programs hold MinGW-w64's instead, whose notices the zip's tests check"
  windows_programs)
# CycloneDX's validator of the SBOMs beside the artifacts, from the npm registry, which CI
# installs; the reason the checks by it skip, empty where it is installed.
find_program(NODE node)
set(CYCLONEDX_VALIDATOR ${CMAKE_CURRENT_SOURCE_DIR}/cyclonedx)
set(no_cyclonedx_validator "")
if(NOT NODE OR NOT EXISTS ${CYCLONEDX_VALIDATOR}/node_modules/@cyclonedx/cyclonedx-library)
  set(no_cyclonedx_validator "CycloneDX's validator not installed (apt-get install nodejs \
npm; then npm ci --omit=optional in tests/cyclonedx)")
endif()
skip_without(SKIP_NO_CYCLONEDX_VALIDATOR "the check of the SBOMs by CycloneDX's schema"
  "${no_cyclonedx_validator}" no_cyclonedx_validator)
skip_without(SKIP_NO_WINDOWS_CXX "the Windows case of the changelog check"
  "x86_64-w64-mingw32-g++-posix not found (apt-get install g++-mingw-w64-x86-64-posix)"
  NOT WINDOWS_CXX)
# Where ctest finds these tests, within the build of the tests.
file(RELATIVE_PATH tests_folder ${PROJECT_BINARY_DIR} ${CMAKE_CURRENT_BINARY_DIR})
# A file each: the code the artifacts hold of others; for Linux the install and the packages,
# the source archive, configuring and the installed manual pages; for Windows the zip and its
# notices. Configuring this tree does not change with the build under test: only a build of
# the tests with its own programs tries it.
if(tested_BUILT_SYSTEM STREQUAL "Windows")
  set(package_tests windows_zip_test.cpp windows_notices_test.cpp)
else()
  set(package_tests packages_test.cpp rpm_test.cpp source_archive_test.cpp manual_pages_test.cpp)
  if(NOT TESTED_BUILD_DIR)
    list(APPEND package_tests configuring_test.cpp)
  endif()
endif()
list(TRANSFORM package_tests PREPEND packaging/)
add_test_program(package_test SOURCES packaging/linked_code_test.cpp ${package_tests}
  FACTS READELF=${READELF} SHA256SUM=${SHA256SUM} DPKG_QUERY=${DPKG_QUERY} GROFF=${GROFF}
    MAN=${MAN} DPKG=${DPKG} DPKG_DEB=${DPKG_DEB} APT_CACHE=${APT_CACHE} LINTIAN=${LINTIAN}
    DPKG_SOURCE=${DPKG_SOURCE} TAR=${TAR} GIT=$<$<BOOL:${GIT}>:${GIT}> REUSE=${REUSE}
    RPM=${RPM} UNSHARE=${UNSHARE} XZ=${XZ} RPMLINT=${RPMLINT} MINGW_COPYRIGHT=${MINGW_COPYRIGHT}
    NODE=${NODE} CYCLONEDX_VALIDATOR=${CYCLONEDX_VALIDATOR}
    SOURCE_DIR=${PROJECT_SOURCE_DIR}
    CMAKE=${CMAKE_COMMAND} CPACK=${CMAKE_CPACK_COMMAND} CTEST=${CMAKE_CTEST_COMMAND}
    TESTS_DIR=${PROJECT_BINARY_DIR} TESTS_FOLDER=${tests_folder} BUILD_DIR=${tested_build}
    BINDIR=${tested_BUILT_BINDIR} MANDIR=${tested_BUILT_MANDIR} PACKAGE_NAME=${PROJECT_NAME}
    DEBIAN_ARCHITECTURE=${tested_BUILT_DEBIAN_ARCHITECTURE}
    PACKAGE_SYSTEM=${tested_BUILT_PACKAGE_SYSTEM} OBJDUMP=${tested_CMAKE_OBJDUMP}
    PACKAGE_VERSION=${PROJECT_VERSION}
  PROPERTIES ${test_properties} LABELS packaging)
