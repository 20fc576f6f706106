# How the shipped programs are compiled and linked. They do a few microseconds of
# work, so what a user waits for is process start-up: optimised builds link them as
# static PIE, which skips loading and relocating the shared C++ runtime. Every
# optimised build is hardened as well.
#
# Sets programs_hardened and programs_static, which the package and its tests follow.
include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)

add_library(shipping_flags INTERFACE)

if(CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  set(optimised ON)
else()
  set(optimised OFF)
endif()
set(programs_hardened OFF)
set(programs_static OFF)

if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  check_linker_flag(CXX -static-pie HAVE_STATIC_PIE)
  if(optimised AND STATIC_PIE AND HAVE_STATIC_PIE AND NOT SANITIZE)
    set(programs_static ON)
  endif()
  target_compile_options(shipping_flags INTERFACE -fPIE)
  if(programs_static)
    target_link_options(shipping_flags INTERFACE -static-pie)
  else()
    target_link_options(shipping_flags INTERFACE -pie)
  endif()

  if(optimised)
    set(programs_hardened ON)
    target_compile_options(shipping_flags INTERFACE
      -fstack-protector-strong -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2)
    check_cxx_compiler_flag(-fcf-protection HAVE_CF_PROTECTION)
    if(HAVE_CF_PROTECTION)
      target_compile_options(shipping_flags INTERFACE -fcf-protection)
    endif()
    target_link_options(shipping_flags INTERFACE LINKER:-z,relro,-z,now,-z,noexecstack)

    # Fewer and packed relocations: less for a static PIE to fix up as it starts.
    target_compile_options(shipping_flags INTERFACE -ffunction-sections -fdata-sections)
    target_link_options(shipping_flags INTERFACE LINKER:--gc-sections)
    check_linker_flag(CXX LINKER:-z,pack-relative-relocs HAVE_PACKED_RELOCATIONS)
    if(HAVE_PACKED_RELOCATIONS)
      target_link_options(shipping_flags INTERFACE LINKER:-z,pack-relative-relocs)
    endif()
  endif()
  message(STATUS "Programs: static PIE ${programs_static}, hardened ${programs_hardened}")
endif()

if(WIN32)
  # Self-contained programs: the C++ runtime, libgcc and winpthread linked in, no DLL beside them.
  target_link_options(shipping_flags INTERFACE -static)
endif()
