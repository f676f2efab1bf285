# Every target of the project builds with the same warning set. Warnings are
# kept at zero; CI builds with LUMORRA_WARNINGS_AS_ERRORS so a new one fails.
option(LUMORRA_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)

function(lumorra_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow)
  if(LUMORRA_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
