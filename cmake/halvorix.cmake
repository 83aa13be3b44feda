# Helpers shared by every folder.

# halvorix_library(NAME SOURCES ... LIBS ...): a static library with the repository root on its include path.
function(halvorix_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS} PRIVATE halvorix_warnings)
endfunction()

# halvorix_gtest(NAME SOURCES ... LIBS ...): a GoogleTest binary registered with CTest.
function(halvorix_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock
                                        halvorix_warnings)
  target_compile_definitions(${name} PRIVATE HALVORIX_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT 600)
endfunction()

# halvorix_qttest(NAME SOURCES ... LIBS ...): a Qt Test binary run offscreen under CTest.
function(halvorix_qttest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Test Qt6::Widgets halvorix_warnings)
  target_compile_definitions(${name} PRIVATE HALVORIX_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT 600
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_RUNTIME_DIR=${HALVORIX_TEST_RUNTIME_DIR}")
endfunction()

# Qt's runtime folder for the window tests, inside the build tree: without one Qt makes
# /tmp/runtime-<user>, which outlives the test run.
set(HALVORIX_TEST_RUNTIME_DIR ${CMAKE_BINARY_DIR}/xdg-runtime)
file(MAKE_DIRECTORY ${HALVORIX_TEST_RUNTIME_DIR})
file(CHMOD ${HALVORIX_TEST_RUNTIME_DIR} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
