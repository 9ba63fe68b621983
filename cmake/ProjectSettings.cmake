# Compiler, warnings and build-speed settings shared by every target.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
# Static libraries are linked into the App shared library.
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

option(BRISQ_BUILD_TESTS "Build the tests" ON)
option(BRISQ_BUILD_BENCH "Build the benchmarks" OFF)
option(BRISQ_WERROR "Treat warnings as errors" OFF)
# Unity builds: each target compiles its sources in batches, one translation unit a batch.
# Most of a file's compile cost is per translation unit (loading the precompiled header,
# emitting the inline and template code every file uses), so batching cuts a cold build to
# a fraction. scripts/test (and so CI) turns it on; a developer's own tree may leave it off
# for quick rebuilds of a single file. A file that cannot share a unit is named with
# SKIP_UNITY_BUILD_INCLUSION beside its target.
option(BRISQ_UNITY "Compile each target's sources in unity batches" OFF)
set(BRISQ_UNITY_BATCH 16 CACHE STRING "Sources per unity batch")
set(CMAKE_UNITY_BUILD ${BRISQ_UNITY})
set(CMAKE_UNITY_BUILD_BATCH_SIZE ${BRISQ_UNITY_BATCH})
# Debug information costs about a fifth of each compile and most of each link; a run that only
# tests (CI) can go without it. Backtraces in crash reports keep their function names.
option(BRISQ_DEBUG_INFO "Emit debug information" ON)
if(NOT BRISQ_DEBUG_INFO)
  add_compile_options(-g0)
endif()
if(BRISQ_UNITY)
  # GCC takes a source included into a batch for a header and warns when a coroutine frame or
  # a class there holds a type from the file's anonymous namespace: true of every batch, and
  # harmless, since the batch is one translation unit.
  add_compile_options(-Wno-subobject-linkage)
endif()

# AddressSanitizer and UndefinedBehaviorSanitizer (scripts/test --sanitize): every undefined
# behaviour ends the program, as a memory fault does, so that no report passes unnoticed.
option(BRISQ_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(BRISQ_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE Debug CACHE STRING "Build type" FORCE)
endif()

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  # Precompiled headers need these sloppiness flags or ccache never hits. Paths below the
  # source folder are hashed relative to the build folder, and the build folder itself is left
  # out of the hash, so that two clones of the tree on one machine share their results.
  set(CMAKE_CXX_COMPILER_LAUNCHER
      env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      "CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}" CCACHE_NOHASHDIR=1
      "${CCACHE_PROGRAM}")
endif()

# mold links a test program in a fifth of the time GNU ld takes; there are a hundred of them.
# Each loadable segment starts a page of its own: without it mold 1.10 can start the read-only-
# after-relocation range (led by the thread-local template) in the page below the writable
# segment, an unmapped page, and the loader refuses the program ("cannot apply additional
# memory protection after relocation"). Whether that happens depends on the code's size, so
# on the length of the checkout's path compiled into it.
find_program(MOLD_PROGRAM mold)
if(MOLD_PROGRAM)
  add_link_options(-fuse-ld=mold LINKER:-z,separate-loadable-segments)
endif()

add_compile_options(-Wall -Wextra -Wpedantic)
if(BRISQ_WERROR)
  add_compile_options(-Werror)
endif()
# QCoro's coroutine headers need the coroutine switch on GCC 12.
add_compile_options(-fcoroutines)
add_compile_definitions(QT_NO_KEYWORDS)

# Precompiled headers: each set is built once, by an owner target made with
# brisq_add_pch_owner, and every other target reuses it (brisq_use_qt_pch). GCC takes a
# precompiled header only where the macros defined when it was built are defined alike and the
# position-independence matches, so an owner links only what all its users share: Qt Core for
# the code without widgets, Qt Widgets for the UI, Qt Widgets and GoogleTest for the tests
# (never Qt Test, whose macros name each test's folder). A mismatch shows as an -Winvalid-pch
# warning, an error in the test build.
set(BRISQ_PCH_CORE <QObject> <QString> <QStringList> <QList> <QHash> <QMap> <QVariant>
    <QVariantMap> <QDateTime> <QJsonObject> <QJsonArray> <QJsonDocument> <QPointer>
    <QTimer> <memory> <optional> <functional> <vector>)
set(BRISQ_PCH_WIDGETS ${BRISQ_PCH_CORE}
    <QWidget> <QPainter> <QLabel> <QBoxLayout> <QPushButton> <QEvent>)
# The tests' set carries the printers that make Qt values read as text in failure messages.
set(BRISQ_PCH_TESTS ${BRISQ_PCH_WIDGETS} <gtest/gtest.h>
    "${CMAKE_CURRENT_LIST_DIR}/../tests/support/QtPrinters.h")

#   brisq_add_pch_owner(NAME BrisqPchCore HEADERS ${BRISQ_PCH_CORE} LIBS Qt6::Core)
function(brisq_add_pch_owner)
  cmake_parse_arguments(ARG "" "NAME" "HEADERS;LIBS" ${ARGN})
  set(source "${CMAKE_CURRENT_BINARY_DIR}/${ARG_NAME}.cpp")
  file(CONFIGURE OUTPUT "${source}"
       CONTENT "// Only builds the precompiled headers of ${ARG_NAME}.\n")
  add_library(${ARG_NAME} OBJECT "${source}")
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS})
  target_precompile_headers(${ARG_NAME} PRIVATE ${ARG_HEADERS})
endfunction()

# The target reuses the core set, the widget set or the test set.
function(brisq_use_qt_pch target)
  cmake_parse_arguments(ARG "WIDGETS;TESTS" "" "" ${ARGN})
  if(ARG_TESTS)
    set(owner BrisqPchTests)
  elseif(ARG_WIDGETS)
    set(owner BrisqPchWidgets)
  else()
    set(owner BrisqPchCore)
  endif()
  target_precompile_headers(${target} REUSE_FROM ${owner})
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    # Executables compile -fPIE, the owners -fPIC; Qt's usage flags end in -fPIC anyway, this
    # keeps it so for any executable.
    target_compile_options(${target} PRIVATE -fPIC)
  endif()
endfunction()

# One static library per folder (SHARED for the application module). Includes are rooted at
# the repository: #include "platform/plugins/Preferences.h". Usage:
#   brisq_add_library(NAME SharedLib [SHARED] [WIDGETS] SOURCES ... PUBLIC_LIBS ... PRIVATE_LIBS ...)
function(brisq_add_library)
  cmake_parse_arguments(ARG "SHARED;WIDGETS" "NAME" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  if(ARG_SHARED)
    add_library(${ARG_NAME} SHARED ${ARG_SOURCES})
  else()
    add_library(${ARG_NAME} STATIC ${ARG_SOURCES})
  endif()
  target_link_libraries(${ARG_NAME} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
  target_include_directories(${ARG_NAME} PUBLIC "${PROJECT_SOURCE_DIR}")
  set_target_properties(${ARG_NAME} PROPERTIES AUTOMOC ON)
  if(ARG_WIDGETS)
    brisq_use_qt_pch(${ARG_NAME} WIDGETS)
  else()
    brisq_use_qt_pch(${ARG_NAME})
  endif()
endfunction()
