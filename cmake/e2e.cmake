# End-to-end tests: a GoogleTest program, cross-built with the product, that starts the real
# Orvandel.exe under Wine (through CMAKE_CROSSCOMPILING_EMULATOR, scripts/wine-run.sh), drives
# its dialog with window messages and checks what a user would see. Also the timed run of the
# product with hundreds of real windows (bench/wine), which is not part of ctest.
if(NOT CMAKE_CROSSCOMPILING AND NOT WIN32)
  return()
endif()

# Debian ships GoogleTest's sources; build them with this toolchain, statically.
set(ORVANDEL_GTEST_SOURCE_DIR "/usr/src/googletest" CACHE PATH "GoogleTest sources")
if(NOT EXISTS "${ORVANDEL_GTEST_SOURCE_DIR}/CMakeLists.txt" AND NOT CMAKE_CROSSCOMPILING)
  # A native Windows build without GoogleTest's sources still builds the product.
  message(STATUS "GoogleTest sources not found in ${ORVANDEL_GTEST_SOURCE_DIR}: "
                 "building Orvandel.exe without the end-to-end tests")
  return()
endif()
if(NOT EXISTS "${ORVANDEL_GTEST_SOURCE_DIR}/CMakeLists.txt")
  message(FATAL_ERROR "GoogleTest sources not found in ${ORVANDEL_GTEST_SOURCE_DIR} "
                      "(install the googletest package: scripts/install-deps.sh)")
endif()
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
add_subdirectory(${ORVANDEL_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
# Third-party code: our warning flags are not its business.
if(NOT MSVC)
  target_compile_options(gtest PRIVATE -w)
endif()

enable_testing()

# The product as Wine sees it (drive Z: is the Unix root).
set(ORVANDEL_EXE_UNIX "${CMAKE_BINARY_DIR}/Orvandel.exe")
string(REPLACE "/" "\\" ORVANDEL_EXE_WINE "Z:${ORVANDEL_EXE_UNIX}")

set(ORVANDEL_E2E_DEFINITIONS UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
set(ORVANDEL_E2E_LIBS user32 gdi32 advapi32 shell32 kernel32)

# The census and grid-service cases run the program's own Win32 services and logic in the test
# process.
file(GLOB ORVANDEL_E2E_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/*.cpp
     ${CMAKE_SOURCE_DIR}/tests/e2e_census/*.cpp ${CMAKE_SOURCE_DIR}/tests/e2e_grid/*.cpp)
add_executable(orvandel_e2e_tests ${ORVANDEL_E2E_SOURCES})
target_include_directories(orvandel_e2e_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/e2e
                                                      ${CMAKE_SOURCE_DIR}/resources)
target_compile_definitions(orvandel_e2e_tests PRIVATE ${ORVANDEL_E2E_DEFINITIONS})
target_link_libraries(orvandel_e2e_tests PRIVATE gtest orvandel_win32 ${ORVANDEL_E2E_LIBS})
if(TARGET Orvandel)
  add_dependencies(orvandel_e2e_tests Orvandel)
endif()

# One ctest entry per test case (found in the sources, no run at build time); each runs the
# test program through the emulator with a filter for its case.
include(GoogleTest)
gtest_add_tests(TARGET orvandel_e2e_tests
                SOURCES ${ORVANDEL_E2E_SOURCES}
                EXTRA_ARGS "--orvandel=${ORVANDEL_EXE_WINE}"
                TEST_PREFIX "e2e."
                TEST_LIST ORVANDEL_E2E_TESTS)
set_tests_properties(${ORVANDEL_E2E_TESTS} PROPERTIES TIMEOUT 180 RUN_SERIAL ON
                     LABELS e2e)

# The timed run under Wine: bench/wine, run by scripts/bench-wine.sh.
# wine_bench.cpp holds main; each other file one part of the run or what the parts share.
if(EXISTS ${CMAKE_SOURCE_DIR}/bench/wine/wine_bench.cpp)
  set(ORVANDEL_WINE_BENCH_SOURCES wine_bench.cpp apply_scale_bench.cpp bare_registry.cpp
                                  bare_slots.cpp bare_snapshot.cpp posted_click.cpp
                                  round_trip_bench.cpp startup_bench.cpp window_host.cpp)
  list(TRANSFORM ORVANDEL_WINE_BENCH_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/bench/wine/)
  add_executable(orvandel_wine_bench ${ORVANDEL_WINE_BENCH_SOURCES}
                                     ${CMAKE_SOURCE_DIR}/tests/e2e/e2e_support.cpp
    ${CMAKE_SOURCE_DIR}/tests/e2e/witness_window.cpp ${CMAKE_SOURCE_DIR}/tests/e2e/window_flock.cpp)
  target_include_directories(orvandel_wine_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests/e2e)
  target_compile_definitions(orvandel_wine_bench PRIVATE ${ORVANDEL_E2E_DEFINITIONS})
  target_link_libraries(orvandel_wine_bench PRIVATE ${ORVANDEL_E2E_LIBS} ole32 oleaut32 uuid)
  if(TARGET Orvandel)
    add_dependencies(orvandel_wine_bench Orvandel)
  endif()

  # The yardsticks of the start-up figures: a dialog from an in-memory template with a caption
  # only, and Orvandel's own template 102 (same resource script and manifest) without logic.
  # Built and stripped as the product is.
  add_executable(orvandel_minimal_dialog WIN32 ${CMAKE_SOURCE_DIR}/bench/wine/startup_dialog.cpp)
  add_executable(orvandel_bare_dialog WIN32 ${CMAKE_SOURCE_DIR}/bench/wine/startup_dialog.cpp
                                            ${CMAKE_SOURCE_DIR}/resources/orvandel.rc)
  target_compile_definitions(orvandel_bare_dialog PRIVATE ORVANDEL_BARE_DIALOG)
  target_include_directories(orvandel_bare_dialog PRIVATE ${CMAKE_SOURCE_DIR}/resources)
  target_link_libraries(orvandel_bare_dialog PRIVATE comctl32)
  foreach(yardstick orvandel_minimal_dialog orvandel_bare_dialog)
    target_compile_definitions(${yardstick} PRIVATE ${ORVANDEL_E2E_DEFINITIONS})
    target_link_libraries(${yardstick} PRIVATE user32)
    if(NOT MSVC)
      target_link_options(${yardstick} PRIVATE -municode $<$<CONFIG:Release,MinSizeRel>:-s>)
    endif()
  endforeach()
  add_dependencies(orvandel_wine_bench orvandel_minimal_dialog orvandel_bare_dialog)
endif()

# How long the dialog leaves a caller waiting during its long commands, two builds side by side
# (orvandel_wine_freeze_bench.exe --old=... --new=...).
if(EXISTS ${CMAKE_SOURCE_DIR}/bench/wine/freeze_bench.cpp)
  add_executable(orvandel_wine_freeze_bench ${CMAKE_SOURCE_DIR}/bench/wine/freeze_bench.cpp
                                            ${CMAKE_SOURCE_DIR}/bench/wine/window_host.cpp
                                            ${CMAKE_SOURCE_DIR}/tests/e2e/e2e_support.cpp
    ${CMAKE_SOURCE_DIR}/tests/e2e/witness_window.cpp ${CMAKE_SOURCE_DIR}/tests/e2e/window_flock.cpp)
  target_include_directories(orvandel_wine_freeze_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests/e2e)
  target_compile_definitions(orvandel_wine_freeze_bench PRIVATE ${ORVANDEL_E2E_DEFINITIONS})
  target_link_libraries(orvandel_wine_freeze_bench PRIVATE ${ORVANDEL_E2E_LIBS} ole32 oleaut32
                                                           uuid)
endif()

# The scripts' helper that waits for the dialog inside the virtual desktop (scripts/run.sh).
add_executable(orvandel_window_tool ${CMAKE_SOURCE_DIR}/tests/e2e/tools/window_tool.cpp)
target_compile_definitions(orvandel_window_tool PRIVATE ${ORVANDEL_E2E_DEFINITIONS})
if(NOT MSVC)
  target_link_options(orvandel_window_tool PRIVATE -municode)
endif()
target_link_libraries(orvandel_window_tool PRIVATE user32)

# The census timed on the real window system, through the program's own Win32 services.
add_executable(orvandel_wine_census_bench ${CMAKE_SOURCE_DIR}/bench/wine/census_bench.cpp)
target_compile_definitions(orvandel_wine_census_bench PRIVATE ${ORVANDEL_E2E_DEFINITIONS})
target_link_libraries(orvandel_wine_census_bench PRIVATE orvandel_win32)
if(NOT MSVC)
  target_link_options(orvandel_wine_census_bench PRIVATE -municode)
endif()

# The restore when the monitors come back, timed on the three monitors of
# scripts/monitors-env.sh (bash scripts/bench-wine.sh --monitors runs it).
add_executable(orvandel_wine_return_bench ${CMAKE_SOURCE_DIR}/bench/wine/display_return_bench.cpp
                                          ${CMAKE_SOURCE_DIR}/tests/e2e/e2e_support.cpp
    ${CMAKE_SOURCE_DIR}/tests/e2e/witness_window.cpp ${CMAKE_SOURCE_DIR}/tests/e2e/window_flock.cpp
                                          ${CMAKE_SOURCE_DIR}/tests/e2e/screen_pixels.cpp
                                          ${CMAKE_SOURCE_DIR}/tests/e2e_monitors/monitors_support.cpp)
target_include_directories(orvandel_wine_return_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests/e2e
                           ${CMAKE_SOURCE_DIR}/tests/e2e_monitors ${CMAKE_SOURCE_DIR}/resources)
target_compile_definitions(orvandel_wine_return_bench PRIVATE ${ORVANDEL_E2E_DEFINITIONS})
target_link_libraries(orvandel_wine_return_bench PRIVATE gtest ${ORVANDEL_E2E_LIBS})
if(NOT MSVC)
  target_link_options(orvandel_wine_return_bench PRIVATE -municode)
endif()
if(TARGET Orvandel)
  add_dependencies(orvandel_wine_return_bench Orvandel)
endif()

# The grid's drawing timed on the real window system, through the program's own Win32 services.
add_executable(orvandel_wine_grid_bench ${CMAKE_SOURCE_DIR}/bench/wine/grid_draw_bench.cpp)
target_compile_definitions(orvandel_wine_grid_bench PRIVATE ${ORVANDEL_E2E_DEFINITIONS})
target_link_libraries(orvandel_wine_grid_bench PRIVATE orvandel_win32)
if(NOT MSVC)
  target_link_options(orvandel_wine_grid_bench PRIVATE -municode)
endif()

# The scenes on three monitors (tests/e2e_monitors): the same kind of test program, run only by
# the three-monitor set-up (scripts/monitors-env.sh, `bash scripts/test-monitors.sh`), which
# gives Wine the layout. Label "monitors"; the win64 test preset leaves them out.
file(GLOB ORVANDEL_E2E_MONITOR_SOURCES CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/tests/e2e_monitors/*.cpp)
if(ORVANDEL_E2E_MONITOR_SOURCES)
  add_executable(orvandel_e2e_monitor_tests ${ORVANDEL_E2E_MONITOR_SOURCES}
                                            ${CMAKE_SOURCE_DIR}/tests/e2e/e2e_support.cpp
    ${CMAKE_SOURCE_DIR}/tests/e2e/witness_window.cpp ${CMAKE_SOURCE_DIR}/tests/e2e/window_flock.cpp
                                            ${CMAKE_SOURCE_DIR}/tests/e2e/screen_pixels.cpp)
  target_include_directories(orvandel_e2e_monitor_tests PRIVATE
                             ${CMAKE_SOURCE_DIR}/tests/e2e ${CMAKE_SOURCE_DIR}/resources)
  target_compile_definitions(orvandel_e2e_monitor_tests PRIVATE ${ORVANDEL_E2E_DEFINITIONS})
  target_link_libraries(orvandel_e2e_monitor_tests PRIVATE gtest ${ORVANDEL_E2E_LIBS})
  if(TARGET Orvandel)
    add_dependencies(orvandel_e2e_monitor_tests Orvandel)
  endif()
  gtest_add_tests(TARGET orvandel_e2e_monitor_tests
                  SOURCES ${ORVANDEL_E2E_MONITOR_SOURCES}
                  EXTRA_ARGS "--orvandel=${ORVANDEL_EXE_WINE}"
                  TEST_PREFIX "monitors."
                  TEST_LIST ORVANDEL_E2E_MONITOR_TESTS)
  set_tests_properties(${ORVANDEL_E2E_MONITOR_TESTS} PROPERTIES TIMEOUT 180 RUN_SERIAL ON
                       LABELS monitors)
endif()
