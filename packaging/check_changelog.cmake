# SPDX-License-Identifier: MIT
# Fails unless the newest entry of the changelog is for this package and version: a version
# bumped in one place only would ship a package that contradicts itself. Configuring runs it;
# so can anyone:
#   cmake -DCHANGELOG=packaging/changelog -DPACKAGE=name -DVERSION=1.2.3 -P check_changelog.cmake
file(STRINGS "${CHANGELOG}" newest_entry LIMIT_COUNT 1)
string(REPLACE "." "\\." version_pattern "${VERSION}")
if(NOT newest_entry MATCHES "^${PACKAGE} \\(${version_pattern}\\) ")
  message(FATAL_ERROR "${CHANGELOG} begins \"${newest_entry}\", not an entry for "
    "${PACKAGE} ${VERSION}: add one, or fix the version.")
endif()
