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
