# KALVO_SANITIZE: every target (libraries, programs, tests, benchmarks) built with
# AddressSanitizer and UndefinedBehaviorSanitizer. A finding stops the program (no recover),
# so a test that runs into one fails.
# KALVO_FUZZ (clang only, implies KALVO_SANITIZE): the code is also instrumented for libFuzzer
# and the fuzz targets of tests/fuzz are built. The tests of the same build run as well, so one
# sanitized build serves both the sanitized suite and the fuzzers.
option(KALVO_SANITIZE "Build with -fsanitize=address,undefined" OFF)
option(KALVO_FUZZ "Build the libFuzzer targets (clang; implies KALVO_SANITIZE)" OFF)

if(KALVO_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "KALVO_FUZZ needs clang (-DCMAKE_CXX_COMPILER=clang++)")
  endif()
  set(KALVO_SANITIZE ON CACHE BOOL "" FORCE)
endif()

if(KALVO_SANITIZE)
  set(_kalvo_sanitize -fsanitize=address,undefined -fno-sanitize-recover=all)
  add_compile_options(${_kalvo_sanitize} -fno-omit-frame-pointer)
  add_link_options(${_kalvo_sanitize})
  if(KALVO_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
  endif()
  # What the test programs run with; the suppressions name only reports from inside Qt, its
  # system libraries and SQLite (the file says why for each).
  set(KALVO_SANITIZER_ENV
    "ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:strict_init_order=1:check_initialization_order=1:abort_on_error=0:halt_on_error=1"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
    "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/sanitizers/lsan.supp:print_suppressions=0")
endif()
