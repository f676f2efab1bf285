# The game as a web page (built by scripts/web with emcmake): lumorra.html,
# lumorra.js, lumorra.wasm and lumorra.data, the packed assets. Each level's
# pictures stay out of the pack: they are copied below deferred/ with a list
# of them (lumorra-deferred.json), and the page fetches a level's pictures
# when they are first needed.
set(web_dir ${CMAKE_CURRENT_LIST_DIR})
set(assets ${PROJECT_SOURCE_DIR}/assets)
set_target_properties(lumorra PROPERTIES SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

file(GLOB_RECURSE packed_files CONFIGURE_DEPENDS ${assets}/* ${web_dir}/scripts/* ${web_dir}/shell.html)
set_property(TARGET lumorra APPEND PROPERTY LINK_DEPENDS ${packed_files})

file(WRITE ${CMAKE_BINARY_DIR}/web-library-funcs.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
target_link_options(lumorra PRIVATE
  # Frames, fetches and saves wait for the browser without giving up the C++ stack.
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=131072
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=[\"FS\"]"
  # SDL_mixer's audio needs these JS helpers, which nothing else pulls in
  # (read from a file: build tools disagree on how to pass a "$" through).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web-library-funcs.json
  -sMINIFY_HTML=0
  "SHELL:--shell-file ${web_dir}/shell.html"
  "SHELL:--preload-file ${assets}@/assets"
  "SHELL:--exclude-file '*/content/level_*/image/*'"
  "SHELL:--preload-file ${web_dir}/scripts@/scripts")

file(GLOB deferred_files CONFIGURE_DEPENDS ${assets}/content/level_*/image/*)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/lumorra-deferred.json
  COMMAND ${CMAKE_COMMAND} -DASSETS=${assets} -DOUT=${CMAKE_BINARY_DIR} -P ${web_dir}/deferred.cmake
  DEPENDS ${deferred_files} ${web_dir}/deferred.cmake
  COMMENT "Copying the level pictures the page fetches when a level opens")
add_custom_target(lumorra_deferred ALL DEPENDS ${CMAKE_BINARY_DIR}/lumorra-deferred.json)
