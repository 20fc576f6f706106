# Packs the Windows zip afresh and fails unless it holds both programs and a README.txt
# whose every line ends in CR LF:
#   cmake -DCPACK=... -DCONFIG=.../CPackConfig.cmake -DWORK_DIR=... -P check_zip.cmake
file(REMOVE_RECURSE "${WORK_DIR}")
execute_process(COMMAND "${CPACK}" -G ZIP --config "${CONFIG}" -B "${WORK_DIR}"
  OUTPUT_VARIABLE log ERROR_VARIABLE log RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cpack failed:\n${log}")
endif()

file(GLOB zip "${WORK_DIR}/*.zip")
file(ARCHIVE_EXTRACT INPUT "${zip}" DESTINATION "${WORK_DIR}/unpacked")
file(GLOB top LIST_DIRECTORIES true "${WORK_DIR}/unpacked/*")
foreach(file raisecompare.exe largestofthree.exe README.txt)
  if(NOT EXISTS "${top}/${file}")
    message(FATAL_ERROR "${zip} lacks ${file}")
  endif()
endforeach()

# As bytes, since file(READ) drops carriage returns from text: no LF without a CR before it.
file(READ "${top}/README.txt" readme HEX)
if(readme MATCHES "^0a|^(..)*([^0].|0[^d])0a" OR NOT readme MATCHES "0d0a$")
  message(FATAL_ERROR "README.txt in ${zip} has a line that does not end in CR LF")
endif()
