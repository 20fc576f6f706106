# How the delivered programs are compiled and linked. They do a few microseconds of
# work, so what a user waits for is process start-up: optimised builds link them as
# static PIE, which skips loading and relocating the shared C++ runtime. Every
# optimised build is hardened as well.
include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)

option(STATIC_PIE "Link the programs as static PIE in optimised builds" ON)

add_library(program_options INTERFACE)

set(optimised "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
# Generator expressions that are 1 where the programs are hardened and where they are static.
set(hardened 0)
set(static 0)

if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  set(hardened "${optimised}")

  check_linker_flag(CXX -static-pie HAVE_STATIC_PIE)
  if(STATIC_PIE AND SANITIZE)
    message(STATUS "Static PIE: off, the sanitizers need the dynamic runtime")
  elseif(STATIC_PIE AND NOT HAVE_STATIC_PIE)
    message(STATUS "Static PIE: the toolchain cannot link it; linking dynamically")
  elseif(STATIC_PIE)
    message(STATUS "Static PIE: on in optimised builds")
  else()
    message(STATUS "Static PIE: off")
  endif()
  if(STATIC_PIE AND HAVE_STATIC_PIE AND NOT SANITIZE)
    set(programs_static ON)
  else()
    set(programs_static OFF)
  endif()
  set(static "$<AND:$<BOOL:${programs_static}>,${optimised}>")

  target_compile_options(program_options INTERFACE -fPIE)
  target_link_options(program_options INTERFACE "$<IF:${static},-static-pie,-pie>")

  target_compile_options(program_options INTERFACE
    "$<${optimised}:-fstack-protector-strong;-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  check_cxx_compiler_flag(-fcf-protection HAVE_CF_PROTECTION)
  if(HAVE_CF_PROTECTION)
    target_compile_options(program_options INTERFACE "$<${optimised}:-fcf-protection>")
  endif()
  target_link_options(program_options INTERFACE
    "$<${optimised}:LINKER:-z,relro,-z,now,-z,noexecstack>")

  # Fewer and packed relocations: less for a static PIE to fix up as it starts.
  target_compile_options(program_options INTERFACE
    "$<${optimised}:-ffunction-sections;-fdata-sections>")
  target_link_options(program_options INTERFACE "$<${optimised}:LINKER:--gc-sections>")
  check_linker_flag(CXX LINKER:-z,pack-relative-relocs HAVE_PACKED_RELOCATIONS)
  if(HAVE_PACKED_RELOCATIONS)
    target_link_options(program_options INTERFACE "$<${optimised}:LINKER:-z,pack-relative-relocs>")
  endif()
endif()

if(WIN32)
  # Self-contained programs: the C++ runtime, libgcc and winpthread linked in, no DLL beside them.
  target_link_options(program_options INTERFACE -static)
endif()
