# SPDX-FileCopyrightText: 2026 Seed 165ac04d
# SPDX-License-Identifier: MIT
# Fails unless the newest entry of the changelog is a release of this package and version: a
# version bumped in one place only would ship a package that contradicts itself, and one
# UNRELEASED, or signed with the address dch makes up for root, is not ready to ship.
# Configuring runs it; so can anyone:
#   cmake -DCHANGELOG=packaging/changelog -DPACKAGE=name -DVERSION=1.2.3 -P check_changelog.cmake
file(STRINGS "${CHANGELOG}" newest_entry LIMIT_COUNT 1)
string(REPLACE "." "\\." version_pattern "${VERSION}")
if(NOT newest_entry MATCHES "^${PACKAGE} \\(${version_pattern}\\) ")
  message(FATAL_ERROR "${CHANGELOG} begins \"${newest_entry}\", not an entry for "
    "${PACKAGE} ${VERSION}: add one, or fix the version.")
endif()
# file(STRINGS) gives the line's ; as \;.
if(newest_entry MATCHES "\\) UNRELEASED[^A-Za-z]")
  message(FATAL_ERROR "${CHANGELOG}: the entry for ${VERSION} is UNRELEASED: release it "
    "(dch -c ${CHANGELOG} --release).")
endif()
file(STRINGS "${CHANGELOG}" trailer REGEX "^ -- " LIMIT_COUNT 1)
if(trailer MATCHES "^ -- [^<]*<root@")
  message(FATAL_ERROR "${CHANGELOG}: the entry for ${VERSION} is signed \"${trailer}\", "
    "the address dch makes up for root: set DEBFULLNAME and DEBEMAIL to the maintainers' "
    "and sign it again.")
endif()
