# Everything comes from Debian's packages; nothing is fetched at build time.
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(PkgConfig REQUIRED)
# Exported screenshots are encoded with libjpeg.
find_package(JPEG REQUIRED)
find_package(PNG REQUIRED)
pkg_check_modules(SDL2 QUIET IMPORTED_TARGET sdl2)
# The OpenGL device: libepoxy resolves GL and EGL entry points at run time.
pkg_check_modules(EPOXY QUIET IMPORTED_TARGET epoxy)
find_library(SQUISH_LIBRARY squish)
# The commentary's made-up lines are spoken at build time.
find_program(KZ_ESPEAK_NG espeak-ng)
if(NOT KZ_ESPEAK_NG)
  message(FATAL_ERROR "espeak-ng was not found: the build speaks the commentary lines with it. "
                      "Install the Debian package espeak-ng (bash scripts/deps.sh does).")
endif()
if(KZ_TESTS)
  find_package(GTest REQUIRED)
endif()
if(KZ_BENCH)
  find_package(benchmark REQUIRED)
  # Reference libraries the benchmarks compare against.
  find_library(KZ_LZO2_LIBRARY lzo2)
  find_library(KZ_LZ4_LIBRARY lz4)
  find_library(KZ_NETTLE_LIBRARY nettle)
  find_package(fmt QUIET)
endif()
