# The browser build's libraries: SDL2, SDL2_image, SDL2_ttf with FreeType,
# SDL2_mixer and utf8proc as built by scripts/web-deps into LUMORRA_WEB_DEPS.
# They are linked as archive files by path: emcc reads -lSDL2_mixer and the
# like as requests for its own downloadable ports. The imported targets carry
# the names the desktop build gets from pkg-config, so nothing else differs.
set(LUMORRA_WEB_DEPS "$ENV{HOME}/.cache/lumorra-web-deps/prefix" CACHE PATH
    "install prefix of the browser build's libraries (scripts/web-deps)")
set(web_lib ${LUMORRA_WEB_DEPS}/lib)
foreach(archive SDL2_mixer SDL2_ttf SDL2_image SDL2 freetype utf8proc)
  if(NOT EXISTS ${web_lib}/lib${archive}.a)
    message(FATAL_ERROR "${web_lib}/lib${archive}.a is missing: run scripts/web-deps first")
  endif()
endforeach()

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE ${LUMORRA_WEB_DEPS}/include/SDL2)
# Dependents after what they need, SDL2 last.
target_link_libraries(PkgConfig::SDL2 INTERFACE
  ${web_lib}/libSDL2_mixer.a ${web_lib}/libSDL2_ttf.a ${web_lib}/libfreetype.a
  ${web_lib}/libSDL2_image.a ${web_lib}/libSDL2.a)

add_library(PkgConfig::UTF8PROC INTERFACE IMPORTED)
target_include_directories(PkgConfig::UTF8PROC INTERFACE ${LUMORRA_WEB_DEPS}/include)
target_compile_definitions(PkgConfig::UTF8PROC INTERFACE UTF8PROC_STATIC)
target_link_libraries(PkgConfig::UTF8PROC INTERFACE ${web_lib}/libutf8proc.a)

# nlohmann-json is header-only: the system's copy, with only its own folder on
# the include path so no other desktop header is seen by the browser build.
find_path(NLOHMANN_JSON_HEADERS nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(web_json ${CMAKE_BINARY_DIR}/web-json-include)
file(MAKE_DIRECTORY ${web_json})
file(CREATE_LINK ${NLOHMANN_JSON_HEADERS}/nlohmann ${web_json}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${web_json})
