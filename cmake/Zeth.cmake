# Shared build conventions: one library per folder (a folder with a core half and a user-interface
# half has a subfolder with its own CMakeLists for the second target), one test binary per library,
# and a staged installation tree laid out like the real one.

set(ZETH_STAGE_DIR "${CMAKE_BINARY_DIR}/stage")
set(ZETH_SHARED_NAME "Zeth shared")
set(ZETH_STAGE_SHARED "${ZETH_STAGE_DIR}/share/${ZETH_SHARED_NAME}")
set(ZETH_STAGE_DLL "${ZETH_STAGE_SHARED}/Dll")
set(ZETH_STAGE_DATA "${ZETH_STAGE_SHARED}/Data")
file(MAKE_DIRECTORY "${ZETH_STAGE_DIR}/bin" "${ZETH_STAGE_DLL}" "${ZETH_STAGE_DATA}"
     "${ZETH_STAGE_SHARED}/Images" "${ZETH_STAGE_SHARED}/Products")
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${ZETH_STAGE_DIR}/bin")

# zeth_stage(<targets>...): targets that belong to the staged installation tree, the program and
# everything it loads or runs (modules, text modules, catalogs, the registration tool). The target
# zeth_stage builds exactly these, and what they link, and nothing else: no tests, benchmarks or
# developer tools.
set_property(GLOBAL PROPERTY ZETH_STAGE_TARGETS "")
function(zeth_stage)
  set_property(GLOBAL APPEND PROPERTY ZETH_STAGE_TARGETS ${ARGN})
endfunction()

# Called once at the end of the top-level CMakeLists, when every folder has named its targets.
function(zeth_add_stage_target)
  get_property(targets GLOBAL PROPERTY ZETH_STAGE_TARGETS)
  add_custom_target(zeth_stage)
  add_dependencies(zeth_stage ${targets})
endfunction()

# Targets that must stay free of Qt, OpenGL and GLU; zeth_check_core_targets() fails the
# configuration when one of them links any of those, directly or through another target.
set_property(GLOBAL PROPERTY ZETH_CORE_TARGETS "")

# zeth_library(<name> [CORE] [QT] [DEPS <targets>...])
# A static library from the folder's *.cpp (and *.qrc with QT); an interface library while the
# folder has no sources yet. The project root is the include root of every header (include as
# "objectstore/UniversalObject.h" or "cad/gl/GLRenderContext.h").
# CORE: the target belongs to the core and may not link Qt, GL or GLU.
# QT: runs moc and rcc over the folder's sources.
# The standard headers, and for targets that link Qt the common Qt headers, are precompiled.
function(zeth_library name)
  cmake_parse_arguments(ARG "CORE;QT" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(ARG_QT)
    file(GLOB headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
    file(GLOB resources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.qrc")
    list(APPEND sources ${headers} ${resources})
  endif()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    if(ARG_QT)
      set_target_properties(${name} PROPERTIES AUTOMOC ON AUTORCC ON)
    endif()
    zeth_precompiled_headers(${name} "${sources}")
    if(ZETH_UNITY)
      set_target_properties(${name} PROPERTIES UNITY_BUILD ON)
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
  if(ARG_CORE)
    set_property(GLOBAL APPEND PROPERTY ZETH_CORE_TARGETS ${name})
  endif()
endfunction()

# The headers nearly every source includes, parsed once per target instead of once per file:
# the standard library, GoogleTest for test binaries and, with clang, the Qt modules the target
# links. gcc gets no Qt headers: its precompiled header is read whole into every file, and one of
# the Qt Widgets headers (about 300 MB) costs more per file than parsing the few Qt headers a file
# includes. Only for targets of at least four sources; a smaller one would pay more than it saves.
set(ZETH_PCH_STANDARD <algorithm> <array> <cmath> <cstdint> <cstdlib> <cstring> <filesystem> <fstream>
    <functional> <limits> <map> <memory> <optional> <set> <stdexcept> <string> <string_view>
    <utility> <vector>)
function(zeth_precompiled_headers target sources)
  if(NOT ZETH_PCH)
    return()
  endif()
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  list(LENGTH sources count)
  if(count LESS 4)
    return()
  endif()
  set(headers ${ZETH_PCH_STANDARD})
  zeth_collect_links(${target} links)
  if("GTest::gtest" IN_LIST links)
    list(APPEND headers <gtest/gtest.h>)
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    foreach(module Core Gui Widgets Test)
      if("Qt6::${module}" IN_LIST links)
        list(APPEND headers <Qt${module}/Qt${module}>)
      endif()
    endforeach()
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# zeth_tests(<name> [DISPLAY offscreen|xvfb] [DEPS <targets>...])
# One GoogleTest binary <name>_tests from tests/*.cpp, registered with CTest as <name>.
# Tests run against the staged installation tree, in the C locale and UTC.
# DISPLAY offscreen: Qt widgets without OpenGL on Qt's offscreen platform; no X display is
#   passed on, so nothing reaches Mesa even when the run has a virtual screen.
# DISPLAY xvfb: OpenGL through Mesa's software renderer on a virtual X screen of the binary's own
#   (cmake/with-display.sh), never one shared with other tests running at the same time. Leak
#   checking is off there: Mesa unloads its driver at exit, so its allocations show as leaks of an
#   unknown module that no suppression can name.
function(zeth_tests name)
  if(NOT ZETH_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "DISPLAY" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp")
  if(NOT sources)
    return()
  endif()
  if(ARG_DISPLAY)
    file(GLOB headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tests/*.h")
    list(APPEND sources ${headers})
  endif()
  add_executable(${name}_tests ${sources})
  set_target_properties(${name}_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
  target_link_libraries(${name}_tests PRIVATE ${name} ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name}_tests PRIVATE
    ZETH_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests"
    ZETH_STAGE_DIR="${ZETH_STAGE_DIR}")
  # The user's own folders are never the tests': a test that reaches the per-user data or settings
  # folder without setting one of its own (or Qt's file dialog keeping its history) writes into a
  # folder of the build, not into the catalogs and settings of whoever runs the tests.
  set(home "${CMAKE_CURRENT_BINARY_DIR}/${name}_tests_home")
  set(env "ZETH_PREFIX=${ZETH_STAGE_DIR}" "LC_ALL=C" "TZ=UTC"
          "XDG_DATA_HOME=${home}/data" "XDG_CONFIG_HOME=${home}/config"
          "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp:print_suppressions=0")
  set(command ${name}_tests --gtest_brief=1)
  if(ARG_DISPLAY)
    set_target_properties(${name}_tests PROPERTIES AUTOMOC ON AUTORCC ON)
    target_link_libraries(${name}_tests PRIVATE Qt6::Test)
  endif()
  zeth_precompiled_headers(${name}_tests "${sources}")
  # The tests' own code is not optimised in any build: the code under test keeps its flags (and in
  # the test build every sanitizer), and the test files, half of the build, compile much faster.
  target_compile_options(${name}_tests PRIVATE -O0)
  if(ARG_DISPLAY STREQUAL "offscreen")
    list(APPEND env "QT_QPA_PLATFORM=offscreen" "DISPLAY=")
  elseif(ARG_DISPLAY STREQUAL "xvfb")
    list(APPEND env "QT_QPA_PLATFORM=xcb" "LIBGL_ALWAYS_SOFTWARE=1" "ASAN_OPTIONS=detect_leaks=0")
    set(command "${PROJECT_SOURCE_DIR}/cmake/with-display.sh" $<TARGET_FILE:${name}_tests> --gtest_brief=1)
  elseif(ARG_DISPLAY)
    message(FATAL_ERROR "zeth_tests(${name}): DISPLAY is offscreen or xvfb, not ${ARG_DISPLAY}")
  endif()
  add_test(NAME ${name} COMMAND ${command} WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}")
endfunction()

# zeth_fuzzer(<name> SOURCES <files>... DEPS <targets>... [SEEDS <dirs>...])
# A libFuzzer target, built when ZETH_FUZZ is on (clang; the whole build is then instrumented for
# coverage, so the fuzzers link the same libraries the tests use). test.sh runs every target
# briefly with the given seed folders.
function(zeth_fuzzer name)
  if(NOT ZETH_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;SEEDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/fuzz")
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  string(REPLACE ";" " " seeds "${ARG_SEEDS}")
  file(WRITE "${CMAKE_BINARY_DIR}/fuzz/${name}.seeds" "${seeds}")
endfunction()

# Walks the link libraries of a target, through other targets, and collects every name.
function(zeth_collect_links target out)
  set(seen "")
  set(todo ${target})
  while(todo)
    list(POP_FRONT todo current)
    if(current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    if(TARGET ${current})
      get_target_property(aliased ${current} ALIASED_TARGET)
      if(aliased)
        list(APPEND todo ${aliased})
      endif()
      get_target_property(type ${current} TYPE)
      set(links "")
      if(NOT type STREQUAL "INTERFACE_LIBRARY")
        get_target_property(direct ${current} LINK_LIBRARIES)
        if(direct)
          list(APPEND links ${direct})
        endif()
      endif()
      get_target_property(iface ${current} INTERFACE_LINK_LIBRARIES)
      if(iface)
        list(APPEND links ${iface})
      endif()
      foreach(l IN LISTS links)
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" l "${l}")
        list(APPEND todo ${l})
      endforeach()
    endif()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Fails the configuration when a core target links Qt, OpenGL or GLU.
function(zeth_check_core_targets)
  get_property(core GLOBAL PROPERTY ZETH_CORE_TARGETS)
  foreach(target IN LISTS core)
    zeth_collect_links(${target} links)
    foreach(l IN LISTS links)
      if(l MATCHES "^Qt[0-9]*::|^OpenGL::|(^|/)lib(GL|GLU|OpenGL|Qt6[A-Za-z]*)\\.(so|a)|^(GL|GLU|OpenGL)$|^Qt6?[A-Z]")
        message(FATAL_ERROR "The core target ${target} links ${l}: the core must stay free of Qt, OpenGL and GLU.")
      endif()
    endforeach()
  endforeach()
endfunction()
