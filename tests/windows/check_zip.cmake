# SPDX-FileCopyrightText: 2026 Seed 165ac04d
# SPDX-License-Identifier: MIT
# Packs the Windows zip afresh into the folder SCRATCH names, and fails unless it holds both
# programs, stripped and with no time stamp in their headers, and a README.txt, its Polish
# CZYTAJ.TXT, LICENSE.txt and NOTICES.txt whose every line ends in CR LF, CZYTAJ.TXT marked
# as UTF-8 for Notepad; unless NOTICES.txt carries the notices the code linked in asks for,
# as the linker's map of each program in MAP_DIR names it, and names the sources of that code
# and the release's source archive; unless cpack, with the generators the build names, packs
# that zip alone, named ZIP_NAME as README names it, with its SBOM, ZIP_NAME.cdx.json, and a
# checksum file beside each; and unless the SBOM says what NOTICES.txt says of the code
# linked in:
# The libraries linked in must be at the versions apt knows of.
#   cmake -DCPACK=... -DOBJDUMP=... -DCOMPILER=... -DSHA256SUM=... -DDPKG_QUERY=... -DDPKG=...
#     -DAPT_CACHE=... -DCONFIG=.../CPackConfig.cmake -DMAP_DIR=... -DPACKAGE=... -DVERSION=...
#     -DZIP_NAME=... -DREADME=.../README.md -DCHANGELOG=.../changelog -P check_zip.cmake
include("${CMAKE_CURRENT_LIST_DIR}/pack_zip.cmake")

file(GLOB packed LIST_DIRECTORIES false RELATIVE "${WORK_DIR}" "${WORK_DIR}/*")
set(sbom "${ZIP_NAME}.cdx.json")
if(NOT packed STREQUAL "${ZIP_NAME};${sbom};${sbom}.sha256;${ZIP_NAME}.sha256")
  message(FATAL_ERROR "cpack made ${packed}, not ${ZIP_NAME}, its SBOM and their checksums")
endif()
file(READ "${README}" readme)
string(FIND "${readme}" "`${ZIP_NAME}`" named)
if(named EQUAL -1)
  message(FATAL_ERROR "README.md does not name ${ZIP_NAME}")
endif()
set(zip "${WORK_DIR}/${ZIP_NAME}")
foreach(checked_file "${ZIP_NAME}" "${sbom}")
  execute_process(COMMAND "${SHA256SUM}" --check --strict "${checked_file}.sha256"
    WORKING_DIRECTORY "${WORK_DIR}" OUTPUT_VARIABLE checked ERROR_VARIABLE checked)
  if(NOT checked STREQUAL "${checked_file}: OK\n")
    message(FATAL_ERROR "${checked_file}.sha256 does not check it: ${checked}")
  endif()
endforeach()
file(ARCHIVE_EXTRACT INPUT "${zip}" DESTINATION "${WORK_DIR}/unpacked")
file(GLOB top LIST_DIRECTORIES true "${WORK_DIR}/unpacked/*")
foreach(file raisecompare.exe largestofthree.exe README.txt CZYTAJ.TXT LICENSE.txt NOTICES.txt)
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
foreach(text README.txt CZYTAJ.TXT LICENSE.txt NOTICES.txt)
  file(READ "${top}/${text}" bytes HEX)
  if(bytes MATCHES "^0a|^(..)*([^0].|0[^d])0a" OR NOT bytes MATCHES "0d0a$")
    message(FATAL_ERROR "${text} in ${zip} has a line that does not end in CR LF")
  endif()
endforeach()
# Notepad before Windows 10's 1903 reads UTF-8 as such only after a byte order mark; its
# Polish letters then are UTF-8's, "ą" among them.
file(READ "${top}/CZYTAJ.TXT" bytes HEX)
if(NOT bytes MATCHES "^efbbbf" OR NOT bytes MATCHES "^(..)*c485")
  message(FATAL_ERROR "CZYTAJ.TXT in ${zip} is not UTF-8 with a byte order mark")
endif()

# The package that shipped a library the compiler links, and its source package as "name
# version".
function(shipped_by library package_out source_out)
  execute_process(COMMAND "${COMPILER}" -print-file-name=${library} OUTPUT_VARIABLE path
    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  cmake_path(NORMAL_PATH path)
  execute_process(COMMAND "${DPKG_QUERY}" --search "${path}" OUTPUT_VARIABLE owner
    COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCH "^[^,: ]+" package "${owner}")
  execute_process(COMMAND "${DPKG_QUERY}" --show "--showformat=\${source:Package} \${source:Version}"
    ${package} OUTPUT_VARIABLE source COMMAND_ERROR_IS_FATAL ANY)
  set(${package_out} ${package} PARENT_SCOPE)
  set(${source_out} "${source}" PARENT_SCOPE)
endfunction()

# Text with its line breaks and runs of spaces made one space, and a copyright file's
# blank-line dots dropped, so that a reflowed notice still matches.
function(flattened text out)
  string(REGEX REPLACE "\n ?\\.\r?\n" "\n" text "${text}")
  string(REGEX REPLACE "[ \t\r\n]+" " " text "${text}")
  string(STRIP "${text}" text)
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

file(READ "${top}/NOTICES.txt" notices)
flattened("${notices}" notices)
# The sources of the code linked in, and no others: MinGW-w64's libraries come from its own
# source, and GCC's runtime from gcc-mingw-w64, which builds it for MinGW-w64.
shipped_by(libmingwex.a mingw_package mingw_source)
shipped_by(libstdc++.a gcc_package gcc_source)
set(sources "${mingw_source}" "${gcc_source}")
list(SORT sources)
string(REGEX MATCHALL "[^ ]+ [^ ]+: apt-get source [^ ]+," offers "${notices}")
list(SORT offers)
set(expected "")
foreach(source IN LISTS sources)
  string(REPLACE " " "=" apt_source "${source}")
  list(APPEND expected "${source}: apt-get source ${apt_source},")
endforeach()
if(NOT offers STREQUAL expected)
  message(FATAL_ERROR "NOTICES.txt names the sources\n  ${offers}\nnot\n  ${expected}")
endif()

# Where the programs' own source is: the release's source archive.
if(NOT notices MATCHES "The source of raisecompare and largestofthree ${VERSION} is the \
project's source archive, ${PACKAGE}-${VERSION}\\.tar\\.gz, released beside this zip")
  message(FATAL_ERROR "NOTICES.txt does not name the source archive")
endif()

# What of MinGW-w64 the programs hold under licences that ask for their notice in every
# copy, by the members of its libraries that the linkers' maps name, and the licences that
# Debian's copyright file of MinGW-w64 gives their sources: winpthreads (expat), with code
# derived from its pthread.h of Lockless Inc.; acrt_iob_func.c and rand_s.c of libmsvcrt,
# which that file leaves under its Files: *; gdtoa, with strtodnrp.c by David M. Gay alone.
# The rest is public domain, Keith Marshall's printf, or the GCC runtime, whose terms ask
# for no notice. A notice is carried exactly when a member that asks for it is linked.
set(members_of_expat "libpthread\\.a\\(libwinpthread_la-[^)]+\\)")
set(members_of_BSD-3-clause-Lockless "${members_of_expat}")
set(members_of_ZPL-2.1
  "libmsvcrt\\.a\\(lib(32|64)_libmsvcrt_(common|extra)_a-(acrt_iob_func|rand_s)\\.o\\)")
set(members_of_Lucent "libmingwex\\.a\\(lib(32|64)_libmingwex_a-(dmisc|dtoa|g_[a-z]*fmt|g__fmt\
|gdtoa|gethex|gmisc|hd_init|hexnan|misc|smisc|strtodg|strtof|strtopx|sum|ulp)\\.o\\)")
set(members_of_David-Gay "libmingwex\\.a\\(lib(32|64)_libmingwex_a-(qnan|strtodnrp)\\.o\\)")
set(maps "")
foreach(program raisecompare largestofthree)
  file(READ "${MAP_DIR}/${program}.map" map)
  string(APPEND maps "${map}")
endforeach()
# The programs carry the fixes their libraries have had only when they are linked with their
# current versions: every package whose archive the maps name is at the version apt knows.
string(REGEX MATCHALL "\n/[^\n(]+\\.a\\(" archives "${maps}")
list(TRANSFORM archives REPLACE "^\n(.*)\\($" "\\1")
list(REMOVE_DUPLICATES archives)
set(linked_packages "")
foreach(archive IN LISTS archives)
  cmake_path(NORMAL_PATH archive)
  execute_process(COMMAND "${DPKG_QUERY}" --search "${archive}" OUTPUT_VARIABLE owner
    COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCH "^[^,: ]+" package "${owner}")
  list(APPEND linked_packages ${package})
endforeach()
list(REMOVE_DUPLICATES linked_packages)
if(NOT linked_packages MATCHES "(^|;)${mingw_package}(;|$)")
  message(FATAL_ERROR "the maps name no archive of ${mingw_package}: ${archives}")
endif()
foreach(package IN LISTS linked_packages)
  execute_process(COMMAND "${DPKG_QUERY}" --show "--showformat=\${Version}" ${package}
    OUTPUT_VARIABLE installed COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND "${APT_CACHE}" policy ${package} OUTPUT_VARIABLE policy
    COMMAND_ERROR_IS_FATAL ANY)
  if(NOT policy MATCHES "\n +Candidate: ([^\n]+)" OR CMAKE_MATCH_1 STREQUAL "(none)")
    message(FATAL_ERROR "apt knows no version of ${package}: apt-get update")
  endif()
  set(current "${CMAKE_MATCH_1}")
  execute_process(COMMAND "${DPKG}" --compare-versions "${installed}" lt "${current}"
    RESULT_VARIABLE not_older)
  if(NOT not_older)
    message(FATAL_ERROR "${package}, whose code the programs hold, is at ${installed}, older "
      "than ${current}, which apt knows of: apt-get install ${package}")
  endif()
endforeach()

file(READ "/usr/share/doc/${mingw_package}/copyright" debian_copyright)
set(carried "")
foreach(licence expat BSD-3-clause-Lockless ZPL-2.1 Lucent David-Gay)
  string(REGEX MATCH "\nLicense: ${licence}\n(( [^\n]*\n)+)" paragraph "${debian_copyright}")
  if(NOT paragraph)
    message(FATAL_ERROR "no text of ${licence} in /usr/share/doc/${mingw_package}/copyright")
  endif()
  flattened("${CMAKE_MATCH_1}" text)
  string(FIND "${notices}" "${text}" at)
  string(REGEX MATCH "\n/[^\n(]+/${members_of_${licence}}" member "${maps}")
  string(STRIP "${member}" member)
  if(NOT at EQUAL -1)
    list(APPEND carried ${licence})
  endif()
  if(member AND at EQUAL -1)
    message(FATAL_ERROR "NOTICES.txt lacks the notice of ${licence}, which ${member} asks for:\n"
      "${text}")
  elseif(NOT member AND NOT at EQUAL -1)
    message(FATAL_ERROR "NOTICES.txt carries the notice of ${licence}, which nothing linked "
      "asks for")
  endif()
endforeach()

# The SBOM beside the zip names it, with the SHA-256 of its bytes, and what it holds: the
# programs, and the sources above, at their versions, as purl names Debian's source
# packages, with the licences of their code that the programs hold: GCC's runtime's and its
# demangler's, and of MinGW-w64 the notices carried, by SPDX's names or, for those SPDX lacks, Debian's as
# LicenseRef-NAME, with the public domain and Keith Marshall's terms.
set(spdx_expat MIT)
set(spdx_ZPL-2.1 ZPL-2.1)
set(mingw_licences LicenseRef-public-domain LicenseRef-Keith-Marshall)
foreach(licence IN LISTS carried)
  if(DEFINED spdx_${licence})
    list(APPEND mingw_licences ${spdx_${licence}})
  else()
    list(APPEND mingw_licences LicenseRef-${licence})
  endif()
endforeach()
list(SORT mingw_licences)
list(JOIN mingw_licences " AND " mingw_licences)
# libstdc++'s demangler is libiberty's, under GPL-2+ with a linking exception.
set(gcc_licences "GPL-3.0-or-later WITH GCC-exception-3.1")
if(maps MATCHES "/libstdc\\+\\+\\.a\\(cp-demangle\\.o\\)")
  string(PREPEND gcc_licences "GPL-2.0-or-later WITH GCC-exception-2.0 AND ")
endif()
file(SHA256 "${zip}" zip_sha256)
file(STRINGS /etc/os-release os_id REGEX "^ID=")
file(STRINGS /etc/os-release os_version REGEX "^VERSION_ID=")
string(REGEX REPLACE "^ID=\"?([^\"]*)\"?$" "\\1" os_id "${os_id}")
string(REGEX REPLACE "^VERSION_ID=\"?([^\"]*)\"?$" "\\1" os_version "${os_version}")
# Made at the time of the release, its changelog entry's.
file(STRINGS "${CHANGELOG}" trailer REGEX "^ -- " LIMIT_COUNT 1)
string(REGEX REPLACE "^ -- .*>  " "" trailer "${trailer}")
execute_process(COMMAND date --utc "--date=${trailer}" +%FT%TZ OUTPUT_VARIABLE made
  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(expected "bom CycloneDX 1.5 1" "made ${made}"
  "artifact file ${ZIP_NAME} ${ZIP_NAME} ${VERSION} ${zip_sha256} MIT"
  "depends ${ZIP_NAME}: raisecompare largestofthree"
  "component operating-system os:${os_id}@${os_version} ${os_id} ${os_version} - - -")
set(purls "")
foreach(source IN LISTS sources)
  string(REPLACE " " ";" name_version "${source}")
  list(GET name_version 0 name)
  list(GET name_version 1 version)
  set(purl "pkg:deb/${os_id}/${name}@${version}?arch=source&distro=${os_id}-${os_version}")
  if(name STREQUAL "mingw-w64")
    set(licences "${mingw_licences}")
  else()
    set(licences "${gcc_licences}")
  endif()
  list(APPEND expected "component library ${purl} ${name} ${version} ${purl} - ${licences}"
    "depends ${purl}:")
  string(APPEND purls " ${purl}")
endforeach()
foreach(program raisecompare largestofthree)
  file(SHA256 "${top}/${program}.exe" program_sha256)
  list(APPEND expected
    "component application ${program} ${program} ${VERSION} - ${program_sha256} MIT"
    "depends ${program}:${purls}")
endforeach()
list(SORT expected)
execute_process(COMMAND "${CMAKE_COMMAND}" "-DSBOM=${WORK_DIR}/${sbom}"
  "-DOUT=${WORK_DIR}/sbom-facts" -P "${CMAKE_CURRENT_LIST_DIR}/../sbom_facts.cmake"
  COMMAND_ERROR_IS_FATAL ANY)
file(STRINGS "${WORK_DIR}/sbom-facts" facts)
list(SORT facts)
if(NOT facts STREQUAL expected)
  list(JOIN facts "\n  " facts)
  list(JOIN expected "\n  " expected)
  message(FATAL_ERROR "${sbom} says\n  ${facts}\nnot\n  ${expected}")
endif()
