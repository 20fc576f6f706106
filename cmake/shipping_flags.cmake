# SPDX-FileCopyrightText: 2026 Seed 165ac04d
# SPDX-License-Identifier: MIT
# How the shipped programs are compiled and linked. They do a few microseconds of
# work, so what a user waits for is process start-up: optimised builds link them as
# static PIE, which skips loading and relocating the shared C++ runtime. Every
# optimised build is hardened as well, on Linux and on Windows.
#
# Sets programs_static and programs_pie, which the package follows, and programs_hardened;
# configuring reports all three.
include(CheckCXXCompilerFlag)
include(CheckCXXSourceCompiles)
include(CheckLinkerFlag)
include(CheckPIESupported)

add_library(shipping_flags INTERFACE)

# The optimised build types are the project's own. Other build types, Debug and a
# distribution's None among them, get the flags the builder and the compiler give: Debian's
# compilers make PIE, RELRO and a non-executable stack by default, and its packages' build
# flags add the rest.
if(CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  set(optimised ON)
else()
  set(optimised OFF)
endif()
set(programs_hardened OFF)
set(programs_static OFF)
set(programs_pie ON)

if(optimised AND (CMAKE_SYSTEM_NAME STREQUAL "Linux" OR WIN32))
  set(programs_hardened ON)
  # Every function, not only those with arrays (-strong): the compilers keep these programs'
  # few locals in registers, where -strong guards nothing, and a guard costs a few
  # instructions a run. Linking with the flag links the guard's library where the target
  # needs one: MinGW-w64's libssp, statically.
  target_compile_options(shipping_flags INTERFACE -fstack-protector-all)
  target_link_options(shipping_flags INTERFACE -fstack-protector-all)
  # Level 2 unless the builder's flags or the compiler already choose one, which may be higher.
  string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type)
  if(NOT "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${build_type}}" MATCHES "_FORTIFY_SOURCE")
    set(CMAKE_REQUIRED_FLAGS "${CMAKE_CXX_FLAGS_${build_type}}")
    check_cxx_source_compiles("#ifdef _FORTIFY_SOURCE\n#error\n#endif\nint main() {}"
      FORTIFY_SOURCE_UNSET)
    unset(CMAKE_REQUIRED_FLAGS)
    if(FORTIFY_SOURCE_UNSET)
      target_compile_definitions(shipping_flags INTERFACE _FORTIFY_SOURCE=2)
    endif()
  endif()
endif()

if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND optimised)
  check_linker_flag(CXX -static-pie HAVE_STATIC_PIE)
  if(STATIC_PIE AND HAVE_STATIC_PIE AND NOT SANITIZE)
    set(programs_static ON)
    # Not CMake's PIE property: the -pie it puts last on the link line undoes -static-pie.
    target_compile_options(shipping_flags INTERFACE -fPIE)
    target_link_options(shipping_flags INTERFACE -static-pie)
  elseif(STATIC_PIE AND NOT SANITIZE)
    # A C library with no static PIE start-up (rcrt1.o), as Debian 12's for armhf and
    # ppc64el: static still, at a fixed address, since a dynamic program would load a
    # runtime that other systems have older or not at all, and start slower.
    set(programs_static ON)
    set(programs_pie OFF)
    target_compile_options(shipping_flags INTERFACE -fno-pie)
    target_link_options(shipping_flags INTERFACE -static)
  else()
    check_pie_supported(LANGUAGES CXX)
    set_target_properties(shipping_flags PROPERTIES INTERFACE_POSITION_INDEPENDENT_CODE ON)
  endif()

  # clang takes a protection it lacks for the target with a warning alone: those count as
  # missing (BUILDING.md names them).
  set(CMAKE_REQUIRED_FLAGS -Werror)
  check_cxx_compiler_flag(-fstack-clash-protection HAVE_STACK_CLASH_PROTECTION)
  if(HAVE_STACK_CLASH_PROTECTION)
    target_compile_options(shipping_flags INTERFACE -fstack-clash-protection)
  endif()
  # Kept for toolchains whose start-up objects carry the CET marking; with Debian 12's
  # the linker drops it from the programs, so nothing claims it.
  check_cxx_compiler_flag(-fcf-protection HAVE_CF_PROTECTION)
  if(HAVE_CF_PROTECTION)
    target_compile_options(shipping_flags INTERFACE -fcf-protection)
  endif()
  unset(CMAKE_REQUIRED_FLAGS)
  target_link_options(shipping_flags INTERFACE LINKER:-z,relro,-z,now,-z,noexecstack)

  # Fewer and packed relocations: less for a static PIE to fix up as it starts.
  target_compile_options(shipping_flags INTERFACE -ffunction-sections -fdata-sections)
  target_link_options(shipping_flags INTERFACE LINKER:--gc-sections)
  # Some linkers (arm64's in Debian 12) take the flag with a warning and do nothing.
  check_linker_flag(CXX LINKER:--fatal-warnings,-z,pack-relative-relocs HAVE_PACKED_RELOCATIONS)
  if(HAVE_PACKED_RELOCATIONS)
    target_link_options(shipping_flags INTERFACE LINKER:-z,pack-relative-relocs)
  endif()
endif()
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  message(STATUS
    "Programs: static ${programs_static}, PIE ${programs_pie}, hardened ${programs_hardened}")
endif()

if(WIN32)
  # Self-contained programs: the C++ runtime, libgcc and winpthread linked in, no DLL beside
  # them. No link time in the header, so that the same sources link to the same bytes.
  target_link_options(shipping_flags INTERFACE -static LINKER:--no-insert-timestamp)
  if(optimised)
    # ASLR and DEP, asked for rather than left to the linker's defaults; 64-bit programs may
    # be placed anywhere in their address space. GNU ld makes no Control Flow Guard or CET
    # tables, nor SafeSEH ones for 32-bit programs, so those stay off.
    target_link_options(shipping_flags INTERFACE LINKER:--dynamicbase,--nxcompat)
    if(CMAKE_SIZEOF_VOID_P EQUAL 8)
      target_link_options(shipping_flags INTERFACE LINKER:--high-entropy-va)
    endif()
  endif()
  message(STATUS "Programs: hardened ${programs_hardened}")
endif()
