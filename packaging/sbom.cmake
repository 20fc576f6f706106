# SPDX-FileCopyrightText: 2026 Seed 165ac04d
# SPDX-License-Identifier: MIT
# Run by cpack after it packs: writes beside each artifact ARTIFACT.cdx.json, its CycloneDX
# SBOM, and ARTIFACT.cdx.json.sha256, as cpack writes the artifact's own checksum. The SBOM
# names the artifact with the SHA-256 of its bytes, and for a package the programs and the
# Debian sources of the code of others they hold, each at the version the programs were
# linked with, with its licences. The source archive links nothing: its SBOM is the project
# alone. Nothing in it changes from one packing to the next: no time, no serial number.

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
# the SHA256 of its bytes if given, and its LICENCE, an SPDX expression or MIT by SPDX's id.
function(json_component indent out_json)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "SHA256;LICENCE" "FIELDS")
  set(json "{\n")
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
  else()
    json_string("${arg_LICENCE}" licence)
    string(APPEND json "${indent}  \"licenses\": [{\"expression\": ${licence}}]\n")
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

# The Debian sources linked in, as purl names them: pkg:deb/debian/NAME@VERSION for a source
# package, its version's "+" and ":" escaped.
set(components "")
set(linked_refs "")
set(linked_dependencies "")
foreach(linked IN LISTS SBOM_LINKED)
  string(REPLACE "|" ";" linked "${linked}")
  list(GET linked 0 name)
  list(GET linked 1 version)
  list(GET linked 2 expression)
  string(REPLACE "+" "%2B" escaped "${version}")
  string(REPLACE ":" "%3A" escaped "${escaped}")
  set(purl "pkg:deb/debian/${name}@${escaped}?arch=source")
  json_component("    " component LICENCE "${expression}"
    FIELDS type=library bom-ref=${purl} name=${name} version=${version} purl=${purl})
  list(APPEND components "    ${component}")
  list(APPEND linked_refs "${purl}")
  json_string("${purl}" ref)
  list(APPEND linked_dependencies "    {\"ref\": ${ref}, \"dependsOn\": []}")
endforeach()
json_strings(linked_dependency_refs ${linked_refs})

set(programs "")
set(program_dependencies "")
foreach(program IN LISTS SBOM_PROGRAMS)
  json_component("    " component LICENCE MIT
    FIELDS type=application bom-ref=${program} name=${program} version=${SBOM_VERSION})
  list(APPEND programs "    ${component}")
  json_string("${program}" ref)
  list(APPEND program_dependencies
    "    {\"ref\": ${ref}, \"dependsOn\": ${linked_dependency_refs}}")
endforeach()

foreach(package IN LISTS CPACK_PACKAGE_FILES)
  cmake_path(GET package FILENAME artifact)
  file(SHA256 "${package}" sha256)
  json_component("    " metadata SHA256 ${sha256} LICENCE MIT
    FIELDS type=file bom-ref=${artifact} name=${artifact} version=${SBOM_VERSION})
  set(bom "{
  \"$schema\": \"http://cyclonedx.org/schema/bom-1.5.schema.json\",
  \"bomFormat\": \"CycloneDX\",
  \"specVersion\": \"1.5\",
  \"version\": 1,
  \"metadata\": {
    \"component\": ${metadata}
  }")
  if(NOT CPACK_PACKAGE_FILE_NAME STREQUAL CPACK_SOURCE_PACKAGE_FILE_NAME)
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
