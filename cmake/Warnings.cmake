# Every target of the project builds with the same warning set; warnings are
# kept at zero, so CI treats them as errors.
function(lumorra_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow)
  if(DEFINED ENV{CI})
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
