# The web build: WebAssembly on WebGL 2 for phone browsers, made with emscripten by `make web`.
# SDL2, SDL2_mixer and Bullet come from scripts/web-deps.sh (built from Debian's source packages);
# header-only libraries by explicit paths, never through the host's pkg-config, which would hand
# the host's SDL and Bullet to this build.
set(DW_WEB_PREFIXES "" CACHE FILEPATH "The file scripts/web-deps.sh wrote: SDL2, SDL2_mixer, Bullet prefixes")
if(NOT EXISTS "${DW_WEB_PREFIXES}")
    message(FATAL_ERROR "DW_WEB_PREFIXES must name the prefix file of scripts/web-deps.sh (make web does this)")
endif()
file(STRINGS "${DW_WEB_PREFIXES}" dw_web_prefixes)
list(GET dw_web_prefixes 0 DW_WEB_SDL2)
list(GET dw_web_prefixes 1 DW_WEB_MIXER)
list(GET dw_web_prefixes 2 DW_WEB_BULLET)

# nlohmann/json and GLM live in the host's /usr/include beside its C library, so they are reached
# through a folder of links that holds only them.
set(dw_web_headers ${CMAKE_BINARY_DIR}/third-party-include)
file(MAKE_DIRECTORY ${dw_web_headers})
foreach(dir nlohmann glm)
    if(NOT EXISTS ${dw_web_headers}/${dir})
        file(CREATE_LINK /usr/include/${dir} ${dw_web_headers}/${dir} SYMBOLIC)
    endif()
endforeach()

# The web toolchain's C++ library has <experimental/coroutine> only, and loaders catch exceptions.
set(dw_web_flags -fexceptions -fcoroutines-ts)
add_compile_options(${dw_web_flags})
add_link_options(-fexceptions)

add_library(dw_thirdparty INTERFACE)
target_include_directories(dw_thirdparty SYSTEM INTERFACE ${dw_web_headers} /usr/include/stb
    ${DW_WEB_SDL2}/include/SDL2 ${DW_WEB_MIXER}/include/SDL2 ${DW_WEB_BULLET}/include/bullet)
target_link_libraries(dw_thirdparty INTERFACE ${DW_WEB_MIXER}/lib/libSDL2_mixer.a ${DW_WEB_SDL2}/lib/libSDL2.a
    ${DW_WEB_BULLET}/lib/libBulletDynamics.a ${DW_WEB_BULLET}/lib/libBulletCollision.a
    ${DW_WEB_BULLET}/lib/libLinearMath.a)
target_compile_definitions(dw_thirdparty INTERFACE GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL
    DW_SOURCE_DIR="/")

# clang (unlike GCC) reports a private field that only one platform uses; and clang 14 warns that
# it will stop taking the Coroutines TS names this toolchain's library has.
set(dw_web_warnings ${DW_WARNINGS} -Wno-unused-private-field -Wno-deprecated-experimental-coroutine)

file(GLOB_RECURSE DW_ENGINE_SOURCES CONFIGURE_DEPENDS engine/*.cpp)
add_library(dw_engine STATIC ${DW_ENGINE_SOURCES})
target_include_directories(dw_engine PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(dw_engine PUBLIC dw_thirdparty)
target_compile_options(dw_engine PRIVATE ${dw_web_warnings})

file(GLOB_RECURSE DW_GAME_SOURCES CONFIGURE_DEPENDS game/*.cpp tools/*.cpp)
add_library(dw_game STATIC ${DW_GAME_SOURCES})
target_link_libraries(dw_game PUBLIC dw_engine)
target_compile_options(dw_game PRIVATE ${dw_web_warnings})

file(GLOB DW_WEB_SOURCES CONFIGURE_DEPENDS web/*.cpp)
add_executable(dentwork ${DW_WEB_SOURCES})
target_link_libraries(dentwork PRIVATE dw_game)
target_compile_options(dentwork PRIVATE ${dw_web_warnings})
# The fonts ship at the path the desktop reads them from; the content folder at /content.
set(dw_web_fonts /usr/share/fonts/truetype/dejavu)
file(GLOB_RECURSE DW_CONTENT_FILES CONFIGURE_DEPENDS content/*)
set(dw_web_exports _main _dw_console_add _dw_console_state _dw_console_output _dw_screen_point
    _dw_set_safe_insets _dw_device_orientation _dw_page_hidden _malloc _free)
list(JOIN dw_web_exports "," dw_web_exports)
target_link_options(dentwork PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
    -sENVIRONMENT=web -sMINIFY_HTML=0 -sEXIT_RUNTIME=0 -sEXPORTED_FUNCTIONS=${dw_web_exports}
    -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString,FS,addRunDependency,removeRunDependency
    -sFORCE_FILESYSTEM=1 -lidbfs.js
    # The JavaScript helpers SDL2's browser code calls (audio resume on a tap, audio callbacks).
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-functions.json
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
    "SHELL:--preload-file ${dw_web_fonts}/DejaVuSans.ttf@${dw_web_fonts}/DejaVuSans.ttf"
    "SHELL:--preload-file ${dw_web_fonts}/DejaVuSans-Bold.ttf@${dw_web_fonts}/DejaVuSans-Bold.ttf")
set_target_properties(dentwork PROPERTIES SUFFIX ".js")
set_property(TARGET dentwork APPEND PROPERTY LINK_DEPENDS ${DW_CONTENT_FILES})

# The page, its script, the manifest, the service worker and the icon sit beside the binary.
file(GLOB DW_WEB_PAGE CONFIGURE_DEPENDS web/page/*)
add_custom_command(TARGET dentwork POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${DW_WEB_PAGE} ${CMAKE_BINARY_DIR}
    COMMAND python3 ${CMAKE_SOURCE_DIR}/web/stamp_cache.py ${CMAKE_BINARY_DIR}
    VERBATIM)
