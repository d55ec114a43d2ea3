# The fuzz targets (preset fuzz): libFuzzer with AddressSanitizer and UBSan, built with clang
# against the fake desktop. Every fuzz/<target>.cpp is one target, fuzz_<target>, with its seed
# corpus in fuzz/corpus/<target>/; scripts/fuzz.sh runs them.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "The fuzz build needs clang with libFuzzer (preset fuzz: clang++-14)")
endif()

# The program's code carries the coverage the fuzzer steers by; a sanitizer finding aborts.
set(ORVANDEL_FUZZ_FLAGS -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                        -fno-omit-frame-pointer -g)
target_compile_options(orvandel_core PUBLIC ${ORVANDEL_FUZZ_FLAGS})
target_link_options(orvandel_core PUBLIC -fsanitize=address,undefined)

file(GLOB ORVANDEL_FAKE_SOURCES CONFIGURE_DEPENDS tests/fake/*.cpp)
add_library(orvandel_fake STATIC ${ORVANDEL_FAKE_SOURCES})
target_include_directories(orvandel_fake PUBLIC tests)
target_link_libraries(orvandel_fake PUBLIC orvandel_core)

file(GLOB ORVANDEL_FUZZ_SUPPORT_SOURCES CONFIGURE_DEPENDS fuzz/support/*.cpp)
add_library(orvandel_fuzz_support STATIC ${ORVANDEL_FUZZ_SUPPORT_SOURCES})
target_include_directories(orvandel_fuzz_support PUBLIC fuzz)
target_link_libraries(orvandel_fuzz_support PUBLIC orvandel_fake)

file(GLOB ORVANDEL_FUZZ_TARGETS CONFIGURE_DEPENDS fuzz/*.cpp)
foreach(source ${ORVANDEL_FUZZ_TARGETS})
  get_filename_component(target ${source} NAME_WE)
  add_executable(fuzz_${target} ${source})
  target_link_libraries(fuzz_${target} PRIVATE orvandel_fuzz_support)
  target_link_options(fuzz_${target} PRIVATE -fsanitize=fuzzer)
endforeach()
