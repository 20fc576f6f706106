# SPDX-FileCopyrightText: 2026 Seed 165ac04d
# SPDX-License-Identifier: MIT
# Writes to OUT what the CycloneDX SBOM at SBOM says, a fact a line, for a test to compare
# with what it expects:
#   bom FORMAT CYCLONEDX-VERSION VERSION
#   made TIMESTAMP
#   artifact TYPE BOM-REF NAME VERSION SHA-256 LICENCES
#   component TYPE BOM-REF NAME VERSION PURL SHA-256 LICENCES
#   depends REF: REF...
# LICENCES are each licence's SPDX id, or its expression's terms sorted, joined by " AND ";
# what the SBOM lacks is "-". Fields not read here are the schema check's to judge.
#   cmake -DSBOM=FILE.cdx.json -DOUT=FILE -P sbom_facts.cmake
cmake_policy(VERSION 3.25)
file(READ "${SBOM}" bom)

# The string at `path` of `json`, or "-".
function(field json out)
  string(JSON value ERROR_VARIABLE missing GET "${json}" ${ARGN})
  if(missing)
    set(value "-")
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

function(licences_of component out)
  string(JSON count ERROR_VARIABLE missing LENGTH "${component}" licenses)
  set(terms "")
  if(NOT missing)
    math(EXPR last "${count} - 1")
    foreach(at RANGE ${last})
      field("${component}" id licenses ${at} license id)
      field("${component}" expression licenses ${at} expression)
      if(NOT id STREQUAL "-")
        list(APPEND terms "${id}")
      else()
        string(REPLACE " AND " ";" expression "${expression}")
        list(APPEND terms ${expression})
      endif()
    endforeach()
  endif()
  list(SORT terms)
  list(JOIN terms " AND " terms)
  if(terms STREQUAL "")
    set(terms "-")
  endif()
  set(${out} "${terms}" PARENT_SCOPE)
endfunction()

field("${bom}" format bomFormat)
field("${bom}" cyclonedx_version specVersion)
field("${bom}" version version)
field("${bom}" timestamp metadata timestamp)
set(facts "bom ${format} ${cyclonedx_version} ${version}\nmade ${timestamp}\n")

# A component's SHA-256, or "-".
function(sha256_of component out)
  field("${component}" algorithm hashes 0 alg)
  field("${component}" sha256 hashes 0 content)
  if(NOT algorithm STREQUAL "SHA-256")
    set(sha256 "-")
  endif()
  set(${out} "${sha256}" PARENT_SCOPE)
endfunction()

field("${bom}" artifact metadata component)
foreach(key type bom-ref name version)
  field("${artifact}" ${key}_value ${key})
endforeach()
sha256_of("${artifact}" sha256)
licences_of("${artifact}" licences)
string(APPEND facts
  "artifact ${type_value} ${bom-ref_value} ${name_value} ${version_value} ${sha256} ${licences}\n")

foreach(list components dependencies)
  string(JSON ${list}_count ERROR_VARIABLE missing LENGTH "${bom}" ${list})
  if(missing)
    set(${list}_count 0)
  endif()
endforeach()
if(components_count GREATER 0)
  math(EXPR last "${components_count} - 1")
  foreach(at RANGE ${last})
    string(JSON component GET "${bom}" components ${at})
    foreach(key type bom-ref name version purl)
      field("${component}" ${key}_value ${key})
    endforeach()
    sha256_of("${component}" sha256)
    licences_of("${component}" licences)
    string(APPEND facts "component ${type_value} ${bom-ref_value} ${name_value} "
      "${version_value} ${purl_value} ${sha256} ${licences}\n")
  endforeach()
endif()
if(dependencies_count GREATER 0)
  math(EXPR last "${dependencies_count} - 1")
  foreach(at RANGE ${last})
    field("${bom}" ref dependencies ${at} ref)
    string(APPEND facts "depends ${ref}:")
    string(JSON count ERROR_VARIABLE missing LENGTH "${bom}" dependencies ${at} dependsOn)
    if(NOT missing AND count GREATER 0)
      math(EXPR end "${count} - 1")
      foreach(on RANGE ${end})
        field("${bom}" depends_on dependencies ${at} dependsOn ${on})
        string(APPEND facts " ${depends_on}")
      endforeach()
    endif()
    string(APPEND facts "\n")
  endforeach()
endif()
file(WRITE "${OUT}" "${facts}")
