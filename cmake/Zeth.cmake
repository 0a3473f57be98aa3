# Shared build conventions: one library per folder, one test binary per folder,
# and a staged installation tree laid out like the real one.

set(ZETH_STAGE_DIR "${CMAKE_BINARY_DIR}/stage")
set(ZETH_SHARED_NAME "Zeth shared")
set(ZETH_STAGE_SHARED "${ZETH_STAGE_DIR}/share/${ZETH_SHARED_NAME}")
set(ZETH_STAGE_DLL "${ZETH_STAGE_SHARED}/Dll")
set(ZETH_STAGE_DATA "${ZETH_STAGE_SHARED}/Data")
file(MAKE_DIRECTORY "${ZETH_STAGE_DIR}/bin" "${ZETH_STAGE_DLL}" "${ZETH_STAGE_DATA}"
     "${ZETH_STAGE_SHARED}/Images" "${ZETH_STAGE_SHARED}/Products")
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${ZETH_STAGE_DIR}/bin")

# zeth_library(<name> [DEPS <targets>...])
# A static library from the folder's *.cpp; an interface library while the
# folder has no sources yet. The folder itself is the include root of its headers
# (include as "objectstore/UniversalObject.h" from the project root).
function(zeth_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# zeth_tests(<name> [DEPS <targets>...])
# One GoogleTest binary <name>_tests from tests/*.cpp, registered with CTest as <name>.
# Tests run against the staged installation tree.
function(zeth_tests name)
  if(ZETH_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name}_tests ${sources})
  set_target_properties(${name}_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
  target_link_libraries(${name}_tests PRIVATE ${name} ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name}_tests PRIVATE
    ZETH_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests"
    ZETH_STAGE_DIR="${ZETH_STAGE_DIR}")
  add_test(NAME ${name} COMMAND ${name}_tests --gtest_brief=1
           WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "ZETH_PREFIX=${ZETH_STAGE_DIR};LC_ALL=C;TZ=UTC")
endfunction()

# zeth_fuzzer(<name> SOURCES <files>... DEPS <targets>... [SEEDS <dirs>...])
# A libFuzzer target, built only when ZETH_FUZZ is on (clang). test.sh runs every
# target briefly with the given seed folders.
function(zeth_fuzzer name)
  if(NOT ZETH_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;SEEDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/fuzz")
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  string(REPLACE ";" " " seeds "${ARG_SEEDS}")
  file(WRITE "${CMAKE_BINARY_DIR}/fuzz/${name}.seeds" "${seeds}")
endfunction()

if(ZETH_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address)
endif()
