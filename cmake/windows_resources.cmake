# The icon and the version resource of both Windows programs, compiled with
# mingw-w64's resource compiler (packaging/windows/). The version is the one
# each program shows: the checker's is written by version_resource, built
# from the checker's own code and run at build time (under wine in a cross
# build); the converter's is the constant of report/version.h.
if(NOT WIN32)
  return()
endif()
enable_language(RC)
set(kavelo_resources ${CMAKE_CURRENT_BINARY_DIR}/resources)

add_executable(version_resource app/version_resource.cpp)
target_compile_definitions(version_resource PRIVATE KAVELO_BUILD_ID="${KAVELO_BUILD_ID}")
target_link_libraries(version_resource PRIVATE kavelo_core)
add_custom_command(
  OUTPUT ${kavelo_resources}/KaveloXmlCheck_version.h
  COMMAND ${CMAKE_COMMAND} -E make_directory ${kavelo_resources}
  COMMAND version_resource ${kavelo_resources}/KaveloXmlCheck_version.h
  DEPENDS version_resource
  COMMENT "Reading the version of KaveloXmlCheck")

file(STRINGS report/version.h kavelo_converter_version REGEX "kConverterVersion\\[\\] = \"[0-9.]+\"")
string(REGEX REPLACE ".*\"([0-9.]+)\".*" "\\1" kavelo_converter_version "${kavelo_converter_version}")
string(REPLACE "." "," kavelo_converter_numbers "${kavelo_converter_version},0")
file(WRITE ${kavelo_resources}/KaveloXmlReport_version.h.in
  "#define KAVELO_VERSION_NUMBERS ${kavelo_converter_numbers}\n"
  "#define KAVELO_VERSION_TEXT \"${kavelo_converter_version}\"\n"
  "#define KAVELO_PRERELEASE 0\n")
configure_file(${kavelo_resources}/KaveloXmlReport_version.h.in ${kavelo_resources}/KaveloXmlReport_version.h COPYONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS report/version.h)

foreach(program KaveloXmlCheck KaveloXmlReport)
  if(NOT TARGET ${program})
    continue()
  endif()
  set(rc ${CMAKE_CURRENT_SOURCE_DIR}/packaging/windows/${program}.rc)
  target_sources(${program} PRIVATE ${rc} ${kavelo_resources}/${program}_version.h)
  set_source_files_properties(${rc} PROPERTIES
    OBJECT_DEPENDS "${kavelo_resources}/${program}_version.h;${CMAKE_CURRENT_SOURCE_DIR}/packaging/windows/version_info.rc;${CMAKE_CURRENT_SOURCE_DIR}/packaging/windows/KaveloXmlCheck.ico")
  target_include_directories(${program} PRIVATE ${kavelo_resources} ${CMAKE_CURRENT_SOURCE_DIR}/packaging/windows)
endforeach()
