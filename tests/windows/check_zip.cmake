# SPDX-License-Identifier: MIT
# Packs the Windows zip afresh and fails unless it holds both programs, stripped and with no
# time stamp in their headers, and a README.txt and LICENSE.txt whose every line ends in CR LF:
#   cmake -DCPACK=... -DOBJDUMP=... -DCONFIG=.../CPackConfig.cmake -DWORK_DIR=... -P check_zip.cmake
file(REMOVE_RECURSE "${WORK_DIR}")
execute_process(COMMAND "${CPACK}" -G ZIP --config "${CONFIG}" -B "${WORK_DIR}"
  OUTPUT_VARIABLE log ERROR_VARIABLE log RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cpack failed:\n${log}")
endif()

file(GLOB zip "${WORK_DIR}/*.zip")
file(ARCHIVE_EXTRACT INPUT "${zip}" DESTINATION "${WORK_DIR}/unpacked")
file(GLOB top LIST_DIRECTORIES true "${WORK_DIR}/unpacked/*")
foreach(file raisecompare.exe largestofthree.exe README.txt LICENSE.txt)
  if(NOT EXISTS "${top}/${file}")
    message(FATAL_ERROR "${zip} lacks ${file}")
  endif()
endforeach()

foreach(program raisecompare.exe largestofthree.exe)
  execute_process(COMMAND "${OBJDUMP}" -p -t "${top}/${program}" OUTPUT_VARIABLE headers
    COMMAND_ERROR_IS_FATAL ANY)
  if(NOT headers MATCHES "SYMBOL TABLE:\nno symbols")
    message(FATAL_ERROR "${program} in ${zip} is not stripped")
  endif()
  if(NOT headers MATCHES "\nTime/Date\t+Thu Jan  1 00:00:00 1970\n")
    message(FATAL_ERROR "${program} in ${zip} has a time stamp in its header")
  endif()
endforeach()

# As bytes, since file(READ) drops carriage returns from text: no LF without a CR before it.
foreach(text README.txt LICENSE.txt)
  file(READ "${top}/${text}" bytes HEX)
  if(bytes MATCHES "^0a|^(..)*([^0].|0[^d])0a" OR NOT bytes MATCHES "0d0a$")
    message(FATAL_ERROR "${text} in ${zip} has a line that does not end in CR LF")
  endif()
endforeach()
