# Helpers shared by every folder.
#
#   kv_add_library(<target> [SOURCES ...] [LIBS ...] [PUBLIC_LIBS ...])
#     A static library of the folder. Without SOURCES, every .cpp/.h below the
#     folder's CMakeLists.txt is taken. LIBS are linked PRIVATE, PUBLIC_LIBS only
#     where the library's own headers include them. The library publishes its
#     own folder (kv_publish_folder), so headers are included as
#     "core/readini.h" by the library itself and by the targets that link it,
#     and by no other.
#
#   kv_publish_folder(<target> <PUBLIC|INTERFACE>)
#     Puts <build>/include/<target> on the target's include path, a folder that
#     holds one link, <folder> -> the source folder of the calling CMakeLists.txt.
#     "<folder>/x.h" then resolves for the target and what links it; the
#     repository root is on no library's include path.
#
#   kv_publish_headers(<target> <PUBLIC|INTERFACE> <header> ...)
#     The same for a few headers of the calling folder only (links to files), so
#     that a target can hand out a folder's interfaces without the rest of it.
#
#   kv_write_if_changed(<path> <content>)
#     Writes a generated file only when its content differs from the file's.
#
#   kv_add_subdirs()
#     Adds every subfolder with a CMakeLists.txt (tests/<folder>/<suite>/...).
#
#   kv_add_test(<target> [SOURCES ...] [LIBS ...] [ENV VAR=VALUE] [WRAPPER ...]
#               [LABELS ...] [SERIAL])
#     A GoogleTest executable linked with kv_test_main (which creates a
#     QApplication, offscreen unless a platform was chosen, and carries the
#     sanitizer suppressions). Without SOURCES, every .cpp in the folder is
#     taken. Each test case becomes one CTest test. KV_SOURCE_DIR and
#     KV_TEST_DATA_DIR (the folder's data/ fixtures) are compile definitions.
#     WRAPPER runs each case under a command (for example umockdev-wrapper).
#     The binary is a CTest test once more, <target>.whole (label "whole"): all
#     its cases in one process, so that a case that passes alone but leaves the
#     process changed for the next one fails the suite.
#
#   kv_add_benchmark(<target> SOURCES ... LIBS ...)
#     A Google Benchmark executable; not run by CTest.

# A table row short of its last columns does not build (the rows of core/ are
# aggregates: a missing column would take a default unseen).
set(KV_WARNINGS -Wall -Wextra -Werror=missing-field-initializers)

# How the build runs its drawing tools (Qt programs, offscreen): a runtime
# folder of the build's own (mode 0700, as Qt wants it), so that a build
# without a session's XDG_RUNTIME_DIR prints nothing; and, under the
# sanitizers, Qt's process-wide allocations do not fail the build. Each
# command that draws starts with KV_DRAWING_FOLDER, then runs its tool after
# KV_DRAWING_ENV.
set(KV_DRAWING_RUNTIME_DIR ${CMAKE_BINARY_DIR}/drawing-runtime)
set(KV_DRAWING_FOLDER install -d -m 0700 ${KV_DRAWING_RUNTIME_DIR})
set(KV_DRAWING_ENV ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
    XDG_RUNTIME_DIR=${KV_DRAWING_RUNTIME_DIR})

# Writes a file that configure generates only when its content changes, so that
# running configure again leaves the build with nothing to do.
function(kv_write_if_changed path content)
  if(EXISTS "${path}")
    file(READ "${path}" current)
    if(current STREQUAL content)
      return()
    endif()
  endif()
  file(WRITE "${path}" "${content}")
endfunction()

# With Ninja, moc does not look at a file that a glob has just added to a
# target: when the target's file list changes, its autogen step runs again.
function(kv_autogen_follows_sources target)
  string(SHA1 sources_hash "${ARGN}")
  if(NOT "${sources_hash}" STREQUAL "${KV_AUTOGEN_SOURCES_${target}}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
    set(KV_AUTOGEN_SOURCES_${target} "${sources_hash}" CACHE INTERNAL "")
  endif()
endfunction()

function(kv_publish_folder target scope)
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  target_include_directories(${target} ${scope} $<BUILD_INTERFACE:${root}>)
endfunction()

function(kv_publish_headers target scope)
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  file(MAKE_DIRECTORY ${root}/${folder})
  # A header taken off the list goes from the folder too.
  file(GLOB published LIST_DIRECTORIES true RELATIVE ${root}/${folder} ${root}/${folder}/*)
  foreach(old ${published})
    if(NOT old IN_LIST ARGN)
      file(REMOVE ${root}/${folder}/${old})
    endif()
  endforeach()
  foreach(header ${ARGN})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${header} ${root}/${folder}/${header} SYMBOLIC)
  endforeach()
  target_include_directories(${target} ${scope} $<BUILD_INTERFACE:${root}>)
endfunction()

function(kv_add_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;PUBLIC_LIBS" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB_RECURSE ARG_SOURCES CONFIGURE_DEPENDS
      ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  endif()
  list(FILTER ARG_SOURCES EXCLUDE REGEX "/CMakeFiles/")
  set(compiled ${ARG_SOURCES})
  list(FILTER compiled INCLUDE REGEX "\\.cpp$")
  if(NOT compiled)
    # Headers only (or a folder whose code has not landed yet): nothing to
    # compile, same name to link.
    add_library(${target} INTERFACE)
    kv_publish_folder(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE ${ARG_PUBLIC_LIBS} ${ARG_LIBS})
    return()
  endif()
  add_library(${target} STATIC ${ARG_SOURCES})
  kv_autogen_follows_sources(${target} ${ARG_SOURCES})
  kv_publish_folder(${target} PUBLIC)
  target_compile_options(${target} PRIVATE ${KV_WARNINGS})
  target_link_libraries(${target} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_LIBS})
endfunction()

# Adds every immediate subfolder that has a CMakeLists.txt, in name order, so that
# several suites or libraries can share a folder without editing one list.
function(kv_add_subdirs)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

function(kv_add_test target)
  cmake_parse_arguments(ARG "SERIAL" "" "SOURCES;LIBS;ENV;WRAPPER;LABELS" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  endif()
  add_executable(${target} ${ARG_SOURCES})
  kv_autogen_follows_sources(${target} ${ARG_SOURCES})
  target_compile_options(${target} PRIVATE ${KV_WARNINGS})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} kv_test_main GTest::gtest GTest::gmock Qt5::Test)
  target_compile_definitions(${target} PRIVATE KV_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    KV_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data")
  set(props TIMEOUT 120)
  if(ARG_ENV)
    # One variable only: a list does not survive gtest_discover_tests' PROPERTIES.
    list(APPEND props ENVIRONMENT "${ARG_ENV}")
  endif()
  if(ARG_LABELS)
    list(APPEND props LABELS "${ARG_LABELS}")
  endif()
  if(ARG_SERIAL)
    list(APPEND props RUN_SERIAL TRUE)
  endif()
  if(ARG_WRAPPER)
    # gtest_discover_tests runs discovery and every case through this property.
    set_property(TARGET ${target} PROPERTY CROSSCOMPILING_EMULATOR ${ARG_WRAPPER})
  endif()
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES ${props})
  # Whole: the cases one after another, so longer; started among the first.
  add_test(NAME ${target}.whole
    COMMAND ${CMAKE_SOURCE_DIR}/tests/support/run-whole.sh ${ARG_WRAPPER} $<TARGET_FILE:${target}>)
  set_tests_properties(${target}.whole PROPERTIES TIMEOUT 900 COST 10000 LABELS "whole;${ARG_LABELS}")
  if(ARG_ENV)
    set_tests_properties(${target}.whole PROPERTIES ENVIRONMENT "${ARG_ENV}")
  endif()
  if(ARG_SERIAL)
    set_tests_properties(${target}.whole PROPERTIES RUN_SERIAL TRUE)
  endif()
endfunction()

function(kv_add_benchmark target)
  if(NOT benchmark_FOUND)
    return()
  endif()
  # QT_MAIN: linked with kv_bench_main, which makes the offscreen QApplication
  # and runs the benchmarks; otherwise the sources bring their own main().
  cmake_parse_arguments(ARG "QT_MAIN" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_compile_options(${target} PRIVATE ${KV_WARNINGS})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
  if(ARG_QT_MAIN)
    target_link_libraries(${target} PRIVATE kv_bench_main)
  endif()
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} benchmark::benchmark)
endfunction()
