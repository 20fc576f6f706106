# SPDX-FileCopyrightText: 2026 Seed 165ac04d
# SPDX-License-Identifier: MIT
# Tests that skip for a tool missing and for the build, which ci_test runs to see how each
# ends in CI; their skips are of this program alone, and no news.
function(add_skip_probe)
  set(CMAKE_MESSAGE_LOG_LEVEL NOTICE)
  skip_without(SKIP_PROBE_TOOL "the probe's test" "the probe's tool not found" ON)
  skip_if(SKIP_PROBE_BUILD "the probe's test" "the probe's build is not one for it" ON)
  add_executable(skip_probe skip_probe.cpp test_main.cpp)
  target_link_libraries(skip_probe PRIVATE program_runner)
  give_facts(skip_probe ${skips} "BUILD_SKIPS=${build_skips}")
endfunction()
add_skip_probe()

# CI's own scripts, tried on what they must refuse, and the rules its tests keep, in git
# work trees of their own; the tools CI checks the tree with, and blhc, which judges Debian's
# build.
find_program(GIT git)
find_program(CLANG_FORMAT clang-format)
find_program(SHELLCHECK shellcheck)
find_program(REUSE reuse)
find_program(BLHC blhc)
skip_without(SKIP_NO_GIT_TREES "CI's checks in git work trees of their own"
  "git not found (apt-get install git)" NOT GIT)
skip_without(SKIP_NO_TREE_CHECKS "CI's checks of the tree, on what they must refuse"
  "git, clang-format, shellcheck or reuse not found (apt-get install git clang-format \
shellcheck reuse)" NOT GIT OR NOT CLANG_FORMAT OR NOT SHELLCHECK OR NOT REUSE)
skip_without(SKIP_NO_BLHC "the check that CI's judge of build logs refuses a bare one"
  "blhc not found (apt-get install blhc)" NOT BLHC)
add_test_program(ci_test FACTS SOURCE_DIR=${PROJECT_SOURCE_DIR}
  SKIP_PROBE=$<TARGET_FILE:skip_probe> GIT=$<$<BOOL:${GIT}>:${GIT}>)
add_dependencies(ci_test skip_probe)
