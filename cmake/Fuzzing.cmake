# The fuzz targets (tests/fuzz) become libFuzzer programs when the compiler
# has libFuzzer and the build has AddressSanitizer: then every library is
# built with libFuzzer's coverage hooks (whose default bodies the sanitizer
# runtime holds, so the other programs link as usual). In every build each
# target is also a replayer of its seed corpus, run as a test.
include(CheckCXXSourceCompiles)

set(LUMORRA_FUZZERS OFF)
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang" AND LUMORRA_ASAN)
  set(CMAKE_REQUIRED_FLAGS "-fsanitize=fuzzer")
  set(CMAKE_REQUIRED_LINK_OPTIONS "-fsanitize=fuzzer")
  check_cxx_source_compiles([[
    #include <cstddef>
    #include <cstdint>
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }
  ]] LUMORRA_HAVE_LIBFUZZER)
  unset(CMAKE_REQUIRED_FLAGS)
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
  if(LUMORRA_HAVE_LIBFUZZER)
    set(LUMORRA_FUZZERS ON)
    add_compile_options(-fsanitize=fuzzer-no-link)
  endif()
endif()
