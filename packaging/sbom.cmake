# SPDX-FileCopyrightText: 2026 Seed 165ac04d
# SPDX-License-Identifier: MIT
# Run by cpack after it packs: writes beside each artifact ARTIFACT.cdx.json, its CycloneDX
# SBOM, and ARTIFACT.cdx.json.sha256, as cpack writes the artifact's own checksum. The SBOM
# names the artifact with the SHA-256 of its bytes, and for a package the programs and the
# Debian sources of the code of others they hold, each at the version the programs were
# linked with, with its licences, on the operating system whose packages they are. The source
# archive links nothing: its SBOM is the project alone. Nothing in it changes from one packing
# of the same bytes to the next: its time is the release's, and its serial number is made
# from the artifact's hash.

# `value` as a JSON string. What the SBOM holds are names, versions, hashes and licences,
# printable ASCII all: anything else is a fault to stop at, not to escape.
function(json_string value out_json)
  if(NOT value MATCHES "^[ -~]*$")
    message(FATAL_ERROR "Not printable ASCII, for the SBOM: ${value}")
  endif()
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "\"" "\\\"" value "${value}")
  set(${out_json} "\"${value}\"" PARENT_SCOPE)
endfunction()

# A component of the SBOM, its lines at `indent`: its FIELDS (KEY=VALUE, a string each),
# who supplied it (SUPPLIER, a JSON object), the SHA256 of its bytes if given, and its
# LICENCE, an SPDX expression or MIT by SPDX's id; an operating system has none.
function(json_component indent out_json)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "SUPPLIER;SHA256;LICENCE" "FIELDS")
  set(json "{\n")
  if(arg_SUPPLIER)
    string(APPEND json "${indent}  \"supplier\": ${arg_SUPPLIER},\n")
  endif()
  foreach(field IN LISTS arg_FIELDS)
    string(FIND "${field}" "=" at)
    string(SUBSTRING "${field}" 0 ${at} key)
    math(EXPR at "${at} + 1")
    string(SUBSTRING "${field}" ${at} -1 value)
    json_string("${value}" value)
    string(APPEND json "${indent}  \"${key}\": ${value},\n")
  endforeach()
  if(arg_SHA256)
    string(APPEND json
      "${indent}  \"hashes\": [{\"alg\": \"SHA-256\", \"content\": \"${arg_SHA256}\"}],\n")
  endif()
  if(arg_LICENCE STREQUAL "MIT")
    string(APPEND json "${indent}  \"licenses\": [{\"license\": {\"id\": \"MIT\"}}]\n")
  elseif(arg_LICENCE)
    json_string("${arg_LICENCE}" licence)
    string(APPEND json "${indent}  \"licenses\": [{\"expression\": ${licence}}]\n")
  else()
    string(REGEX REPLACE ",\n$" "\n" json "${json}")
  endif()
  set(${out_json} "${json}${indent}}" PARENT_SCOPE)
endfunction()

# A list of JSON strings, on one line.
function(json_strings out_json)
  set(strings "")
  foreach(value IN LISTS ARGN)
    json_string("${value}" value)
    list(APPEND strings "${value}")
  endforeach()
  list(JOIN strings ", " strings)
  set(${out_json} "[${strings}]" PARENT_SCOPE)
endfunction()

# Who supplies what: the project's maintainers its artifacts and programs, and the operating
# system's makers its packages.
string(REGEX REPLACE " <.*" "" maintainers "${SBOM_MAINTAINER}")
string(REGEX REPLACE ".*<(.*)>.*" "\\1" maintainers_email "${SBOM_MAINTAINER}")
json_string("${maintainers}" maintainers)
json_string("${maintainers_email}" maintainers_email)
set(our_supplier "{\"name\": ${maintainers}, \"contact\": [{\"email\": ${maintainers_email}}]}")
json_string("${SBOM_OS_SUPPLIER}" os_supplier)
json_string("${SBOM_OS_URL}" os_url)
set(os_supplier "{\"name\": ${os_supplier}, \"url\": [${os_url}]}")

# The operating system whose source packages the programs hold code of, and those sources, as
# purl names them for scanners to find in that release's security data:
# pkg:deb/OS/NAME@VERSION?arch=source&distro=OS-RELEASE.
set(os_ref "os:${SBOM_OS}@${SBOM_OS_VERSION}")
json_component("    " os_component SUPPLIER "${os_supplier}"
  FIELDS type=operating-system bom-ref=${os_ref} name=${SBOM_OS} version=${SBOM_OS_VERSION})
set(components "")
set(linked_refs "")
set(linked_dependencies "")
foreach(linked IN LISTS SBOM_LINKED)
  string(REPLACE "|" ";" linked "${linked}")
  list(GET linked 0 name)
  list(GET linked 1 version)
  list(GET linked 2 expression)
  # purl, as packageurl-js and the scanners write it, escapes nothing a Debian version holds.
  if(NOT version MATCHES "^[A-Za-z0-9.+~:-]+$")
    message(FATAL_ERROR "Not a Debian version, for a purl: ${version}")
  endif()
  set(purl "pkg:deb/${SBOM_OS}/${name}@${version}")
  string(APPEND purl "?arch=source&distro=${SBOM_OS}-${SBOM_OS_VERSION}")
  json_component("    " component SUPPLIER "${os_supplier}" LICENCE "${expression}"
    FIELDS type=library bom-ref=${purl} name=${name} version=${version} purl=${purl})
  list(APPEND components "    ${component}")
  list(APPEND linked_refs "${purl}")
  json_string("${purl}" ref)
  list(APPEND linked_dependencies "    {\"ref\": ${ref}, \"dependsOn\": []}")
endforeach()
if(components)
  list(APPEND components "    ${os_component}")
endif()
json_strings(linked_dependency_refs ${linked_refs})

# An artifact of the programs is under the licence of all they hold, as its copyright file
# and RPM say; the source archive, the project's files alone, is under the project's.
set(whole_licence "${SBOM_LICENCE}")
if(CPACK_PACKAGE_FILE_NAME STREQUAL CPACK_SOURCE_PACKAGE_FILE_NAME)
  set(whole_licence MIT)
endif()
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  cmake_path(GET package FILENAME artifact)
  file(SHA256 "${package}" sha256)
  json_component("    " metadata SUPPLIER "${our_supplier}" SHA256 ${sha256}
    LICENCE "${whole_licence}"
    FIELDS type=file bom-ref=${artifact} name=${artifact} version=${SBOM_VERSION})
  # A name-based UUID (version 5, in the URL namespace) of the artifact's hash.
  string(UUID serial NAMESPACE 6ba7b811-9dad-11d1-80b4-00c04fd430c8 NAME "sha256:${sha256}"
    TYPE SHA1)
  json_string("${SBOM_TOOL}" tool)
  json_string("${SBOM_TOOL_VERSION}" tool_version)
  set(tool "{\"type\": \"application\", \"name\": ${tool}, \"version\": ${tool_version}}")
  set(bom "{
  \"$schema\": \"http://cyclonedx.org/schema/bom-1.5.schema.json\",
  \"bomFormat\": \"CycloneDX\",
  \"specVersion\": \"1.5\",
  \"serialNumber\": \"urn:uuid:${serial}\",
  \"version\": 1,
  \"metadata\": {
    \"timestamp\": \"${SBOM_TIMESTAMP}\",
    \"tools\": {\"components\": [${tool}]},
    \"authors\": [{\"name\": ${maintainers}, \"email\": ${maintainers_email}}],
    \"supplier\": ${our_supplier},
    \"component\": ${metadata}
  }")
  if(NOT CPACK_PACKAGE_FILE_NAME STREQUAL CPACK_SOURCE_PACKAGE_FILE_NAME)
    # Each program as packed: stripped, its bytes those the artifact holds.
    set(programs "")
    set(program_dependencies "")
    foreach(program IN LISTS SBOM_PROGRAMS)
      file(GLOB_RECURSE packed "${CPACK_TEMPORARY_DIRECTORY}/*/${program}"
        "${CPACK_TEMPORARY_DIRECTORY}/*/${program}.exe")
      list(LENGTH packed found)
      if(NOT found EQUAL 1)
        message(FATAL_ERROR "Not one ${program} packed into ${artifact}: ${packed}")
      endif()
      file(SHA256 "${packed}" program_sha256)
      json_component("    " component SUPPLIER "${our_supplier}" SHA256 ${program_sha256}
        LICENCE "${whole_licence}" FIELDS type=application bom-ref=${program} name=${program}
        version=${SBOM_VERSION})
      list(APPEND programs "    ${component}")
      json_string("${program}" ref)
      list(APPEND program_dependencies
        "    {\"ref\": ${ref}, \"dependsOn\": ${linked_dependency_refs}}")
    endforeach()
    json_strings(program_refs ${SBOM_PROGRAMS})
    json_string("${artifact}" ref)
    list(JOIN programs ",\n" listed)
    list(JOIN components ",\n" linked)
    if(linked)
      string(PREPEND linked ",\n")
    endif()
    list(JOIN program_dependencies ",\n" depends)
    list(JOIN linked_dependencies ",\n" linked_depends)
    if(linked_depends)
      string(PREPEND linked_depends ",\n")
    endif()
    string(APPEND bom ",
  \"components\": [
${listed}${linked}
  ],
  \"dependencies\": [
    {\"ref\": ${ref}, \"dependsOn\": ${program_refs}},
${depends}${linked_depends}
  ]")
  endif()
  string(APPEND bom "\n}\n")
  set(sbom "${CPACK_OUTPUT_FILE_PREFIX}/${artifact}.cdx.json")
  file(WRITE "${sbom}" "${bom}")
  file(SHA256 "${sbom}" sbom_sha256)
  file(WRITE "${sbom}.sha256" "${sbom_sha256}  ${artifact}.cdx.json\n")
endforeach()
