# Windows (native or cross): the product Orvandel.exe and the end-to-end tests.
enable_language(C RC)

# The product: the portable core, the Win32 services and dialog host, the resources.
file(GLOB ORVANDEL_WIN32_SOURCES CONFIGURE_DEPENDS src/platform/win32/*.cpp)
add_library(orvandel_win32 STATIC ${ORVANDEL_WIN32_SOURCES})
target_link_libraries(orvandel_win32 PUBLIC orvandel_core user32 gdi32 comctl32 ole32 oleaut32
                                            shell32 wtsapi32 advapi32 uuid)
# The Win32 layer loads the templates of the resource script by the script's own ids.
target_include_directories(orvandel_win32 PRIVATE resources)
target_compile_definitions(orvandel_win32 PUBLIC UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX
                                                 _WIN32_WINNT=0x0601)

file(GLOB ORVANDEL_APP_SOURCES CONFIGURE_DEPENDS src/app/*.cpp)
add_executable(Orvandel WIN32 ${ORVANDEL_APP_SOURCES} resources/orvandel.rc)
target_link_libraries(Orvandel PRIVATE orvandel_win32)
# The resource compiler's dependency scan does not see the files the script pulls in.
set_source_files_properties(resources/orvandel.rc PROPERTIES OBJECT_DEPENDS
  "${CMAKE_SOURCE_DIR}/resources/orvandel.ico;${CMAKE_SOURCE_DIR}/resources/orvandel.manifest;${CMAKE_SOURCE_DIR}/resources/resource_ids.h")
if(MSVC)
  # The resource script carries its own manifest (common controls 6, DPI awareness).
  target_link_options(Orvandel PRIVATE /MANIFEST:NO)
else()
  target_link_options(Orvandel PRIVATE -municode)
  # The released file carries no symbols or debug sections (those of the static runtime
  # included); other builds keep them for the debugger.
  target_link_options(Orvandel PRIVATE $<$<CONFIG:Release,MinSizeRel>:-s>)
  set(CMAKE_RC_FLAGS "${CMAKE_RC_FLAGS} -c 65001")
endif()
set_target_properties(Orvandel PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

include(cmake/e2e.cmake OPTIONAL)
