# The game for the web (built by scripts/web with emcmake): lumorra.js,
# lumorra.wasm and lumorra.data, the packed assets; scripts/web makes the
# pages around them (make_site.py). The pack holds only what the first
# screens need, with the fonts cut to the glyphs the game's texts use. The
# pictures (each level's and the level list's) and the sounds stay out of it:
# they are copied below deferred/ with a list of them (lumorra-deferred.json);
# the page fetches the sounds and the level list's pictures after the first
# frame, and a level's pictures when the level first needs them. The
# texts only the content checker reads (picture names, credits, licences)
# stay out of the pack; the credits and licences are served beside the page.
set(web_dir ${CMAKE_CURRENT_LIST_DIR})
set(assets ${PROJECT_SOURCE_DIR}/assets)
set_target_properties(lumorra PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

file(GLOB_RECURSE packed_files CONFIGURE_DEPENDS ${assets}/*)
set_property(TARGET lumorra APPEND PROPERTY LINK_DEPENDS ${packed_files})

# The fonts, cut to every character of the game's texts (fonttools).
file(GLOB_RECURSE text_files CONFIGURE_DEPENDS ${assets}/*.json ${assets}/*.txt
     ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.hpp)
set(web_fonts ${CMAKE_BINARY_DIR}/web-fonts)
find_program(LUMORRA_WEB_PYTHON3 NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)  # Debian's, with fonttools
add_custom_command(
  OUTPUT ${web_fonts}/NotoSans-Regular.ttf ${web_fonts}/NotoSans-Bold.ttf
  COMMAND ${LUMORRA_WEB_PYTHON3} ${web_dir}/subset_fonts.py ${assets}/fonts ${web_fonts} ${assets} ${PROJECT_SOURCE_DIR}/src
  DEPENDS ${text_files} ${assets}/fonts/NotoSans-Regular.ttf ${assets}/fonts/NotoSans-Bold.ttf ${web_dir}/subset_fonts.py
  COMMENT "Cutting the fonts to the glyphs of the game's texts")
add_custom_target(lumorra_web_fonts DEPENDS ${web_fonts}/NotoSans-Regular.ttf ${web_fonts}/NotoSans-Bold.ttf)
add_dependencies(lumorra lumorra_web_fonts)
set_property(TARGET lumorra APPEND PROPERTY LINK_DEPENDS ${web_fonts}/NotoSans-Regular.ttf ${web_fonts}/NotoSans-Bold.ttf)

# FreeType with only the modules the game's fonts need (see the file).
target_sources(lumorra PRIVATE ${web_dir}/freetype_modules.cpp)
set_source_files_properties(${web_dir}/freetype_modules.cpp PROPERTIES
  INCLUDE_DIRECTORIES ${LUMORRA_WEB_DEPS}/include/freetype2)

file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/web-asyncify-remove.json @ONLY CONTENT
  "[\"FT_*\", \"ft_*\", \"tt_*\", \"af_*\", \"ps_*\", \"sfnt_*\", \"inflate*\", \"utf8proc_*\", \"TTF_*\", \"IMG_*\", \"Mix_*\", \"SDL_*\",
   \"nlohmann::*\", \"std::__2::time_get*\", \"std::__2::num_get*\", \"std::__2::num_put*\", \"std::__2::__num_get*\", \"std::__2::__num_put*\", \"std::__2::basic_streambuf*\", \"std::__2::__time_get_c_storage*\", \"std::__2::basic_ostream*\", \"std::__2::basic_istream*\", \"std::__2::basic_ios*\", \"std::__2::numpunct*\", \"std::__2::istreambuf_iterator*\", \"std::__2::ctype*\", \"std::__2::__stdinbuf*\", \"std::__2::__stdoutbuf*\", \"std::__2::moneypunct*\", \"std::__2::money_get*\", \"std::__2::money_put*\", \"std::__2::basic_filebuf*\", \"std::__2::codecvt*\", \"std::__2::locale*\", \"std::__2::basic_string*\",
   \"operator new*\", \"__dynamic_cast\",
   \"std::__2::__libcpp_allocate*\", \"std::__2::__libcpp_deallocate*\", \"std::__2::__shared_weak_count::__release_weak*\",
   \"std::__2::__function::__func*::__clone*\"]\n")
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/web-library-funcs.json @ONLY CONTENT "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
# Written only when they change: a change relinks.
set_property(TARGET lumorra APPEND PROPERTY LINK_DEPENDS ${CMAKE_BINARY_DIR}/web-asyncify-remove.json
             ${CMAKE_BINARY_DIR}/web-library-funcs.json)
target_link_options(lumorra PRIVATE
  # Frames, fetches and saves wait for the browser without giving up the C++ stack.
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=131072
  # The libraries never wait for the browser (SDL's own waiting is turned
  # off by SDL_HINT_EMSCRIPTEN_ASYNCIFY) and call nothing that does, so they
  # need no unwinding code: 10% less code to download. Only the C libraries,
  # the JSON reader and the standard library's strings, streams and locales,
  # none of which calls back into the game; not containers or smart pointers,
  # whose destructors run the game's. Also the allocator (whose new-handler
  # is called indirectly), dynamic casts, a weak pointer's release of its
  # count and a std::function's copy: they allocate, compare type data, free
  # and copy, never wait; without them a third fewer functions carry the
  # unwinding code (2010 to 1320). Names as the code's name section holds
  # them (unmangled), matched from their start. Read from a file (see below).
  -sASYNCIFY_REMOVE=@${CMAKE_BINARY_DIR}/web-asyncify-remove.json
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  # The code is most of the first download: optimised for size when linked.
  -Oz
  -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=[\"FS\"]"
  # SDL_mixer's audio needs these JS helpers, which nothing else pulls in
  # (read from a file: build tools disagree on how to pass a "$" through).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web-library-funcs.json
  "SHELL:--preload-file ${assets}@/assets"
  "SHELL:--preload-file ${web_fonts}@/assets/fonts"
  "SHELL:--exclude-file '*/content/level_*/image/*'"
  "SHELL:--exclude-file '*/assets/content/list/*'"
  "SHELL:--exclude-file '*/assets/sounds/*'"
  "SHELL:--exclude-file '*/assets/fonts/*'"
  "SHELL:--exclude-file '*/assets/content/*.md'"
  "SHELL:--exclude-file '*/assets/content/*.json'"
  "SHELL:--exclude-file '*/assets/content/LICENSES/*'")

file(GLOB deferred_files CONFIGURE_DEPENDS ${assets}/content/level_*/image/* ${assets}/content/list/* ${assets}/sounds/*)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/lumorra-deferred.json
  COMMAND ${CMAKE_COMMAND} -DASSETS=${assets} -DOUT=${CMAKE_BINARY_DIR} -P ${web_dir}/deferred.cmake
  DEPENDS ${deferred_files} ${web_dir}/deferred.cmake
  COMMENT "Copying the level pictures and sounds the page fetches later")
add_custom_target(lumorra_deferred ALL DEPENDS ${CMAKE_BINARY_DIR}/lumorra-deferred.json)
