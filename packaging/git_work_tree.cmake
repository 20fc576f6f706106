# SPDX-FileCopyrightText: 2026 Seed 165ac04d
# SPDX-License-Identifier: MIT
# Whether `folder` is a git work tree of its own, as a clone is, and not a folder inside
# another's work tree, as an unpacked archive may be, or no work tree at all. `git` is the
# git program, empty where there is none.
function(is_git_work_tree git folder out_is)
  set(is OFF)
  if(git)
    execute_process(COMMAND "${git}" -C "${folder}" rev-parse --show-toplevel
      OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE not_git ERROR_QUIET)
    if(NOT not_git)
      file(REAL_PATH "${top}" top)
      file(REAL_PATH "${folder}" real_folder)
      if(top STREQUAL real_folder)
        set(is ON)
      endif()
    endif()
  endif()
  set(${out_is} ${is} PARENT_SCOPE)
endfunction()
