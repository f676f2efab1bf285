# LUMORRA_SANITIZE: a comma-separated list for -fsanitize= (for example
# "address,undefined"), applied to every target including the tests. An
# undefined-behaviour report stops the program, so a test cannot pass over one.
set(LUMORRA_SANITIZE "" CACHE STRING "Sanitizers to build with, as for -fsanitize= (empty: none)")

if(LUMORRA_SANITIZE)
  add_compile_options(-fsanitize=${LUMORRA_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${LUMORRA_SANITIZE})
endif()

# Tests that cap a program's address space cannot do so under AddressSanitizer,
# which reserves terabytes of it up front.
if(LUMORRA_SANITIZE MATCHES "address")
  set(LUMORRA_ASAN ON)
else()
  set(LUMORRA_ASAN OFF)
endif()

# What every test of a sanitized build runs with: the leak suppressions of
# tests/sanitizers/lsan.supp, stacks on undefined behaviour, and symbolized
# reports where llvm-symbolizer is installed.
set(LUMORRA_TEST_ENV "")
set(LUMORRA_WINDOW_TEST_ENV "")
if(LUMORRA_SANITIZE)
  list(APPEND LUMORRA_TEST_ENV
    "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/sanitizers/lsan.supp:print_suppressions=0"
    "UBSAN_OPTIONS=print_stacktrace=1")
  string(REGEX MATCH "[0-9]+" compiler_major "${CMAKE_CXX_COMPILER_VERSION}")
  find_program(LUMORRA_LLVM_SYMBOLIZER NAMES llvm-symbolizer-${compiler_major} llvm-symbolizer
               PATHS /usr/lib/llvm-${compiler_major}/bin)
  if(LUMORRA_LLVM_SYMBOLIZER)
    list(APPEND LUMORRA_TEST_ENV "ASAN_SYMBOLIZER_PATH=${LUMORRA_LLVM_SYMBOLIZER}")
  endif()
  # Tests that open a window load Mesa's software GL driver. It is kept
  # loaded to the end of the process, so that the leak report still knows
  # which library its leaks came from (see lsan.supp).
  set(LUMORRA_WINDOW_TEST_ENV ${LUMORRA_TEST_ENV})
  find_file(LUMORRA_GL_DRIVER swrast_dri.so PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/dri NO_DEFAULT_PATH)
  if(LUMORRA_GL_DRIVER)
    list(APPEND LUMORRA_WINDOW_TEST_ENV "LD_PRELOAD=${LUMORRA_GL_DRIVER}")
  endif()
endif()
