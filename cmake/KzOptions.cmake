# Compiler flags shared by every target.
# Bit-identical floating point across builds: SSE2, no contraction, no fast-math.
add_compile_options(-Wall -Wextra -ffp-contract=off -fno-exceptions)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64|i.86")
  add_compile_options(-msse2 -mfpmath=sse)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # Records with 32-bit window pointers are copied with memcpy on purpose.
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-class-memaccess>)
  # Copies and clears of known size past the few words GCC moves inline go
  # to the C library: its vector loops beat the string instructions GCC
  # otherwise picks for them (a pose's 1344 bytes took three times as long).
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64|i.86")
    add_compile_options(-mmemcpy-strategy=libcall:-1:noalign -mmemset-strategy=libcall:-1:noalign)
  endif()
endif()

# Link-time optimisation for the programs that ask for it (kz_whole_program):
# the game's frame is spread over hundreds of small functions in forty
# libraries, and inlining across them cuts a quarter of its time. The
# libraries keep their ordinary code beside GCC's intermediate form, so
# every other program links as before, and fast. GCC's LTO needs its
# linker plugin, which lld lacks: those programs link with bfd.
set(KZ_LTO_ACTIVE OFF)
if(KZ_LTO AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(KZ_LTO_ACTIVE ON)
  add_compile_options(-flto -ffat-lto-objects)
endif()
function(kz_whole_program target)
  if(KZ_LTO_ACTIVE)
    # Four link jobs, as the builds on the shared machine take.
    target_link_options(${target} PRIVATE -flto=4 -fuse-ld=bfd)
  endif()
endfunction()

# lld links the large sanitizer binaries several times faster than ld.bfd.
find_program(KZ_LLD ld.lld)
if(KZ_LLD)
  add_link_options(-fuse-ld=lld)
endif()

if(KZ_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  add_compile_definitions(KZ_ASAN=1)
endif()
if(KZ_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
  add_compile_definitions(KZ_TSAN=1)
endif()
if(KZ_FUZZ)
  # Coverage for libFuzzer in every library; the targets link the fuzzer main.
  add_compile_options(-fsanitize=fuzzer-no-link)
  add_compile_definitions(KZ_FUZZ=1)
endif()
