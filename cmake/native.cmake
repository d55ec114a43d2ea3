# Linux: unit tests on the fake desktop with AddressSanitizer and UBSan, and the benchmarks.
option(ORVANDEL_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" ON)
if(ORVANDEL_SANITIZE)
  set(ORVANDEL_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all
                               -fno-omit-frame-pointer)
  target_compile_options(orvandel_core PUBLIC ${ORVANDEL_SANITIZER_FLAGS})
  target_link_options(orvandel_core PUBLIC ${ORVANDEL_SANITIZER_FLAGS})
endif()

find_package(GTest REQUIRED)
include(GoogleTest)
enable_testing()

file(GLOB ORVANDEL_FAKE_SOURCES CONFIGURE_DEPENDS tests/fake/*.cpp)
add_library(orvandel_fake STATIC ${ORVANDEL_FAKE_SOURCES})
target_include_directories(orvandel_fake PUBLIC tests)
target_link_libraries(orvandel_fake PUBLIC orvandel_core)

file(GLOB ORVANDEL_UNIT_SOURCES CONFIGURE_DEPENDS tests/unit/*.cpp)
add_executable(orvandel_unit_tests ${ORVANDEL_UNIT_SOURCES})
target_link_libraries(orvandel_unit_tests PRIVATE orvandel_fake GTest::gtest GTest::gmock
                                                  GTest::gtest_main)
# The template check and the documents check read the resource script, the sources and the
# documents where they lie.
target_compile_definitions(orvandel_unit_tests PRIVATE
                           ORVANDEL_RESOURCE_DIR="${CMAKE_SOURCE_DIR}/resources"
                           ORVANDEL_SOURCE_ROOT="${CMAKE_SOURCE_DIR}")
gtest_discover_tests(orvandel_unit_tests DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)

find_package(benchmark QUIET)
if(benchmark_FOUND)
  file(GLOB ORVANDEL_BENCH_SOURCES CONFIGURE_DEPENDS bench/fake/*.cpp)
  if(ORVANDEL_BENCH_SOURCES)
    add_executable(orvandel_bench ${ORVANDEL_BENCH_SOURCES})
    target_link_libraries(orvandel_bench PRIVATE orvandel_fake benchmark::benchmark)
  endif()
endif()
