# Compiler flags by compiler: warnings are errors everywhere; the sanitizer
# build in the spelling each compiler knows.
if(MSVC)
  add_compile_options(/W4 /WX /utf-8 /EHsc /permissive- /Zc:__cplusplus)
  # windows.h must not define min and max over the standard library's.
  add_compile_definitions(NOMINMAX)
  if(KAVELO_SANITIZE)
    # MSVC has AddressSanitizer only; it needs the debug information it reads.
    add_compile_options(/fsanitize=address /Zi)
  endif()
else()
  add_compile_options(-Wall -Wextra -Werror)
  # g++ 12 reports overlapping copies inside its own std::basic_string when
  # short strings are concatenated at -O2: false positives in library code.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    add_compile_options(-Wno-restrict)
  endif()
  if(KAVELO_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
  endif()
endif()
# The fuzz build instruments every target for libFuzzer's coverage; only the
# fuzz target itself links libFuzzer's main.
if(KAVELO_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "KAVELO_FUZZ needs clang (CXX=clang++)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
