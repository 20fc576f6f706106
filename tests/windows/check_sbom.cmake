# SPDX-FileCopyrightText: 2026 Seed 165ac04d
# SPDX-License-Identifier: MIT
# Packs the Windows zip afresh into the folder SCRATCH names, and fails unless the SBOM beside
# it, named SBOM, passes CycloneDX's validator, VALIDATOR run by NODE:
#   cmake -DCPACK=... -DCONFIG=.../CPackConfig.cmake -DNODE=... -DVALIDATOR=.../validate.mjs
#     -DSBOM=ZIP_NAME.cdx.json -P check_sbom.cmake
include("${CMAKE_CURRENT_LIST_DIR}/pack_zip.cmake")
execute_process(COMMAND "${NODE}" "${VALIDATOR}" "${WORK_DIR}/${SBOM}"
  OUTPUT_VARIABLE log ERROR_VARIABLE log RESULT_VARIABLE failed)
if(failed OR NOT log STREQUAL "")
  message(FATAL_ERROR "${SBOM} is not valid:\n${log}")
endif()
