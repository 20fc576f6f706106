# SPDX-FileCopyrightText: 2026 Seed 165ac04d
# SPDX-License-Identifier: MIT
# Included by the zip's checks: packs the Windows zip afresh with CPACK, as CONFIG says, into
# the folder SCRATCH names, and sets WORK_DIR to that folder; stops the check if cpack fails.
set(WORK_DIR "$ENV{SCRATCH}")
execute_process(COMMAND "${CPACK}" --config "${CONFIG}" -B "${WORK_DIR}"
  OUTPUT_VARIABLE log ERROR_VARIABLE log RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cpack failed:\n${log}")
endif()
