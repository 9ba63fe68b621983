# One way to declare a test executable. Every test case becomes a CTest test
# (gtest_discover_tests, discovered when CTest runs, so building needs no display).
#
#   brisq_add_test(NAME test_preferences SOURCES PreferencesTest.cpp LIBS PlatformPlugins
#                  [BACKEND])
#
# BACKEND: the tests need the shared PostgreSQL cluster that CTest starts once per run
# (fixture "backend_cluster", declared in tests/support).
include(GoogleTest)
enable_testing()
find_package(GTest REQUIRED)

# Qt's test library tells every file that links it the folders of its target
# (QT_TESTCASE_BUILDDIR / QT_TESTCASE_SOURCEDIR, for QFINDTESTDATA, which no test here uses).
# Those absolute paths made each test object depend on the checkout's folder, so the compiler
# cache never served one checkout's tests to another; keep only the library's own define.
set_property(TARGET Qt6::Test PROPERTY INTERFACE_COMPILE_DEFINITIONS QT_TESTLIB_LIB)

function(brisq_add_test)
  cmake_parse_arguments(ARG "BACKEND" "NAME" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE TestSupport ${ARG_LIBS})
  # The tests' shared precompiled header (GoogleTest and Qt), built once for all of them.
  brisq_use_qt_pch(${ARG_NAME} TESTS)
  set_target_properties(${ARG_NAME} PROPERTIES AUTOMOC ON)
  set(props TIMEOUT 120)
  if(ARG_LABELS)
    list(APPEND props LABELS "${ARG_LABELS}")
  endif()
  if(ARG_BACKEND)
    list(APPEND props FIXTURES_REQUIRED backend_cluster)
  endif()
  # Parameterised cases are listed by the names their suite gives them (tests/support/
  # CaseNames.h), never by their value's bytes.
  gtest_discover_tests(${ARG_NAME}
    NO_PRETTY_VALUES
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ${props})
endfunction()
