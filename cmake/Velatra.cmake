# Shared build helpers.

find_package(GTest REQUIRED)
find_package(Qt6 REQUIRED COMPONENTS Widgets PrintSupport)
include(GoogleTest)

# Qt tests run with a main() that creates an offscreen QApplication, gives
# the test its own drive C: and settings store, then runs GoogleTest.
add_library(velatra_qt_test_main STATIC ${CMAKE_SOURCE_DIR}/tests/support/qt_test_main.cpp)
target_link_libraries(velatra_qt_test_main PUBLIC Qt6::Widgets GTest::gtest velatra_platform)

# velatra_add_test(<name> [QT] SOURCES <files...> LIBS <targets...>)
# A GoogleTest executable whose tests are discovered when ctest runs
# (discovery at build time would need a display for Qt tests). Tests run
# without a display and know the program folder as VELATRA_BIN_DIR.
# QT: use velatra_qt_test_main instead of gtest_main (every test that
# touches Qt widgets, the platform layer or the application needs it).
function(velatra_add_test name)
  cmake_parse_arguments(ARG "QT" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_QT)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} velatra_qt_test_main GTest::gtest)
  else()
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_compile_definitions(${name} PRIVATE VELATRA_BIN_DIR="${VELATRA_BIN_DIR}"
                                            VELATRA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
endfunction()

# velatra_add_engine(<name> SOURCES <files...>)
# A console engine built as <name>.exe in the program folder, with 32-bit
# float arithmetic exactly as written: no fused multiply-add.
function(velatra_engine_options target)
  target_compile_options(${target} PRIVATE -ffp-contract=off -fno-fast-math)
endfunction()

function(velatra_add_engine name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  velatra_engine_options(${name})
  set_target_properties(${name} PROPERTIES SUFFIX ".exe")
endfunction()

# velatra_add_benchmark(<name> SOURCES <files...> LIBS <targets...>)
# A program that prints figures; never part of the test run.
function(velatra_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/benchmarks)
endfunction()
