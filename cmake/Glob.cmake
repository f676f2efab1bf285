# Libraries and test binaries take every .cpp below their folder, so adding a
# file never means editing a shared list.
function(lumorra_sources out dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# A static library of every .cpp below `dir`, with `include_dir` public.
function(lumorra_library name dir include_dir)
  lumorra_sources(sources ${dir})
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${include_dir})
  lumorra_warnings(${name})
endfunction()
