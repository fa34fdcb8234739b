# ORV_SANITIZE=ON builds everything with AddressSanitizer and UndefinedBehaviorSanitizer.
option(ORV_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(ORV_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# ORV_FUZZ=ON (clang only) instruments everything for libFuzzer, with ASan and
# UBSan, and builds one fuzz_<target> executable per fuzz target.
option(ORV_FUZZ "Build the libFuzzer targets (clang)" OFF)
if(ORV_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "ORV_FUZZ needs clang (CC=clang CXX=clang++)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
