# orvane_library(<name> DEPS <targets...>)
# Builds libs/<name> as the static library orvane_<name> from src/*.cpp, with
# include/ public, and its GoogleTest suite from tests/*.cpp when present and
# the tests are configured.
# Designated initializers leave members with defaults out on purpose.
set(ORVANE_WARNINGS -Wall -Wextra -Wno-missing-field-initializers)
# g++ 12 at -O2 reports std::string and std::vector copies inside libstdc++
# as overlapping or out of bounds (GCC bugs 105329, 105651); the sanitizer
# build checks real bounds faults instead.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND ORVANE_WARNINGS -Wno-restrict -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
endif()
if(ORVANE_SANITIZE)
  # No vptr check: WebKit's JavaScriptCore releases its own reference counts through
  # our instrumented copy of the standard library, whose check cannot know its types.
  set(ORVANE_SANITIZE_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined
    -fno-sanitize=vptr)
endif()

function(orvane_apply_flags target)
  target_compile_options(${target} PRIVATE ${ORVANE_WARNINGS} ${ORVANE_SANITIZE_FLAGS})
  target_link_options(${target} PRIVATE ${ORVANE_SANITIZE_FLAGS})
endfunction()

function(orvane_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;TEST_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp")
  add_library(orvane_${name} STATIC ${sources})
  target_include_directories(orvane_${name} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}/include"
    PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/src")
  target_link_libraries(orvane_${name} PUBLIC ${ARG_DEPS})
  orvane_apply_flags(orvane_${name})
  # Sanitizer runtime must reach everything that links this library.
  target_link_options(orvane_${name} INTERFACE ${ORVANE_SANITIZE_FLAGS})

  file(GLOB_RECURSE tests CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp")
  # tests/programs/ holds test programs with a main of their own, built by the library's own list file.
  list(FILTER tests EXCLUDE REGEX "/tests/programs/")
  if(tests AND ORVANE_BUILD_TESTS)
    add_executable(orvane_${name}_tests ${tests})
    # Tests may reach the library's internals; nothing else may.
    target_include_directories(orvane_${name}_tests PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/tests" "${CMAKE_CURRENT_SOURCE_DIR}/src"
      "${PROJECT_SOURCE_DIR}/testing/include")
    if(TARGET orvane_test_locale)
      add_dependencies(orvane_${name}_tests orvane_test_locale)
      target_compile_definitions(orvane_${name}_tests PRIVATE ORVANE_TEST_LOCALE_DIR="${ORVANE_TEST_LOCALE_DIR}")
    endif()
    target_link_libraries(orvane_${name}_tests PRIVATE orvane_${name} ${ARG_TEST_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
    orvane_apply_flags(orvane_${name}_tests)
    target_compile_definitions(orvane_${name}_tests PRIVATE
      ORVANE_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
    gtest_discover_tests(orvane_${name}_tests DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
