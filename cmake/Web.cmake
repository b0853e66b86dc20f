# The web build: the game for WebAssembly and WebGL 2, compiled by emscripten from the same
# sources. Configure with
#   emcmake cmake -S . -B build-web -G Ninja -DSTOMP_WEB_PREFIX=<prefix of tools/web_deps.sh>
# SDL2, SDL2_ttf, SDL2_mixer, freetype, Bullet and SQLite come from that prefix; the header-only
# libraries from the desktop's -dev packages. No curl (the browser fetches), no threads, no epoxy,
# no pkg-config. Makes web/stomp.{html,js,wasm,data} for the browser and stomp_node.js for node.

set(STOMP_WEB_PREFIX "" CACHE PATH "Where tools/web_deps.sh installed the web libraries")
if(NOT STOMP_WEB_PREFIX OR NOT EXISTS "${STOMP_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "STOMP_WEB_PREFIX must name the prefix tools/web_deps.sh built (got '${STOMP_WEB_PREFIX}')")
endif()
option(STOMP_WEB_ASYNCIFY "Let scripted sessions wait for the browser between frames (Asyncify)" ON)

include(cmake/Type_Registration.cmake)

# The header-only libraries, each alone: the system's include folder as a whole would put the
# desktop C library's headers in front of emscripten's.
set(web_include "${CMAKE_BINARY_DIR}/web_include")
file(MAKE_DIRECTORY "${web_include}")
foreach(library nlohmann rapidjson spdlog fmt CLI glm stb)
  if(NOT EXISTS "/usr/include/${library}")
    message(FATAL_ERROR "/usr/include/${library} is missing: run tools/setup.sh")
  endif()
  if(NOT EXISTS "${web_include}/${library}")
    file(CREATE_LINK "/usr/include/${library}" "${web_include}/${library}" SYMBOLIC)
  endif()
endforeach()

# Exceptions are caught (JavaScript-based); without this every throw aborts.
set(web_compile -sDISABLE_EXCEPTION_CATCHING=0)
add_compile_options(${web_compile})
# Its standard library has coroutines only in their experimental form; clang 14 takes them.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_compile_definitions(FMT_HEADER_ONLY=1)
# SDL2's own headers first: emscripten's SDL 1.2 headers are on the default path.
include_directories(BEFORE SYSTEM "${STOMP_WEB_PREFIX}/include/SDL2")
include_directories(SYSTEM "${STOMP_WEB_PREFIX}/include" "${STOMP_WEB_PREFIX}/include/bullet"
                    "${web_include}" "${web_include}/stb")

file(GLOB_RECURSE PLATFORM_SOURCES CONFIGURE_DEPENDS src/platform/*.cpp)
list(FILTER PLATFORM_SOURCES EXCLUDE REGEX
     ".*/(backend/common/Posix_Host|external/Web_Request|backend/sdl/Gl_Call_Counter)\\.cpp$")
add_library(stomp_platform STATIC ${PLATFORM_SOURCES})
target_include_directories(stomp_platform PUBLIC src)
target_compile_definitions(stomp_platform PUBLIC STOMP_CONTENT_DIR="/content")
stomp_type_registration(stomp_platform Register_Platform_Types)

file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS
  src/core/*.cpp src/progression/*.cpp src/gameplay/*.cpp
  src/shop/*.cpp src/missions/*.cpp src/services/*.cpp)
add_library(stomp_game STATIC ${GAME_SOURCES})
target_link_libraries(stomp_game PUBLIC stomp_platform)
stomp_type_registration(stomp_game Register_Game_Types)

file(GLOB_RECURSE APP_SOURCES CONFIGURE_DEPENDS src/app/*.cpp)
list(FILTER APP_SOURCES EXCLUDE REGEX ".*/(main|Render_Bench_Runner)\\.cpp$")
add_library(stomp_app STATIC ${APP_SOURCES})
target_link_libraries(stomp_app PUBLIC stomp_game)
target_compile_definitions(stomp_app PUBLIC STOMP_HAVE_SDL=1)
set_source_files_properties(src/app/Bench_Level.cpp PROPERTIES
  COMPILE_DEFINITIONS STOMP_BENCH_CONTENT_DIR="/bench/content")
set_property(SOURCE src/app/Command_Line.cpp APPEND PROPERTY COMPILE_DEFINITIONS "STOMP_VERSION=\"${PROJECT_VERSION} (web)\"")

set(web_libraries
  "${STOMP_WEB_PREFIX}/lib/libSDL2_ttf.a" "${STOMP_WEB_PREFIX}/lib/libfreetype.a"
  "${STOMP_WEB_PREFIX}/lib/libSDL2_mixer.a" "${STOMP_WEB_PREFIX}/lib/libSDL2.a"
  "${STOMP_WEB_PREFIX}/lib/libBulletDynamics.a" "${STOMP_WEB_PREFIX}/lib/libBulletCollision.a"
  "${STOMP_WEB_PREFIX}/lib/libLinearMath.a" "${STOMP_WEB_PREFIX}/lib/libsqlite3.a")
# Lists go through files: a '$' in a flag would meet Ninja and the shell on its way.
file(WRITE "${CMAKE_BINARY_DIR}/web_runtime_methods.json" "[\"FS\",\"ccall\",\"callMain\"]")
# SDL's audio needs these, and without them the page stops at its first sound.
file(WRITE "${CMAKE_BINARY_DIR}/web_library_funcs.json" "[\"$autoResumeAudioContext\",\"$dynCall\"]")
set(web_link ${web_compile} -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  "-sEXPORTED_RUNTIME_METHODS=@${CMAKE_BINARY_DIR}/web_runtime_methods.json"
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web_library_funcs.json"
  -sUSE_WEBGL2=1 -sFULL_ES3=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFETCH=1)

# The browser's build: WebGL 2, the content packed into stomp.data, the save on IndexedDB.
add_executable(stomp src/app/main.cpp)
target_link_libraries(stomp PRIVATE stomp_app ${web_libraries})
target_link_options(stomp PRIVATE ${web_link}
  -lidbfs.js -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sINVOKE_RUN=0
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content")
# The project's scenarios, for stomp.html?--script&/scenarios/NAME.json&--window.
file(GLOB web_scenarios CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/cli/*.json")
foreach(scenario ${web_scenarios})
  get_filename_component(name "${scenario}" NAME)
  target_link_options(stomp PRIVATE "SHELL:--preload-file ${scenario}@/scenarios/${name}")
  set_property(TARGET stomp APPEND PROPERTY LINK_DEPENDS "${scenario}")
endforeach()
if(STOMP_WEB_ASYNCIFY)
  target_link_options(stomp PRIVATE -sASYNCIFY=1 -sASYNCIFY_STACK_SIZE=65536)
  # Only the browser's link is transformed: the node form's headless runs never wait.
  set_property(SOURCE src/app/Windowed_Runner.cpp APPEND PROPERTY COMPILE_DEFINITIONS STOMP_WEB_ASYNCIFY=1)
endif()
set_target_properties(stomp PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/web" SUFFIX ".js")
set_property(TARGET stomp APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/packaging/web/stomp.html"
  "${CMAKE_BINARY_DIR}/web_runtime_methods.json" "${CMAKE_BINARY_DIR}/web_library_funcs.json")
add_custom_command(TARGET stomp POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_SOURCE_DIR}/packaging/web/stomp.html" "${CMAKE_BINARY_DIR}/web/stomp.html"
  VERBATIM)

# The same objects for node: headless runs read and write the real file system, so their output
# and save.db can be held against the desktop program's.
add_executable(stomp_node src/app/main.cpp)
target_link_libraries(stomp_node PRIVATE stomp_app ${web_libraries})
target_link_options(stomp_node PRIVATE ${web_link} -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1)
set_target_properties(stomp_node PROPERTIES SUFFIX ".js")
