# KaveloXmlReport: the converter of JSON reports, a program of its own that
# shares nothing with the checker but the problem codes it reads.
find_package(nlohmann_json 3 QUIET)
if(NOT nlohmann_json_FOUND)
  # A cross build searches only its target's root; the header-only library of
  # the build machine serves every target. Only its own folder is copied, so
  # that no other header of the build machine comes into the target's build.
  find_path(KAVELO_NLOHMANN_JSON_HEADERS nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH)
  if(NOT KAVELO_NLOHMANN_JSON_HEADERS)
    message(STATUS "KaveloXmlReport is not built: the headers of nlohmann-json3-dev are missing")
    return()
  endif()
  file(COPY ${KAVELO_NLOHMANN_JSON_HEADERS}/nlohmann DESTINATION ${CMAKE_BINARY_DIR}/nlohmann_json)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${CMAKE_BINARY_DIR}/nlohmann_json)
endif()

add_library(kavelo_report STATIC
  report/problem_codes.cpp
  report/report_reader.cpp
  report/problem_text.cpp
  report/sha256.cpp
  report/fingerprint.cpp
  report/sarif_writer.cpp
  report/junit_writer.cpp
  report/code_quality_writer.cpp
  report/annotations_writer.cpp
  report/lines_writer.cpp
  report/unit_keys.cpp
  report/converter.cpp
)
target_include_directories(kavelo_report PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(kavelo_report PUBLIC nlohmann_json::nlohmann_json)

# Its pieces of the platform layer: standard streams that pass bytes unchanged,
# and the entry that takes the arguments as UTF-8.
add_executable(KaveloXmlReport report/main.cpp platform/binary_streams_${KAVELO_SYSTEM}.cpp
  platform/utf8_entry_${KAVELO_SYSTEM}.cpp)
if(MINGW)
  target_link_options(KaveloXmlReport PRIVATE -municode)
endif()
target_include_directories(KaveloXmlReport PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(KaveloXmlReport PRIVATE kavelo_report)
install(TARGETS KaveloXmlReport RUNTIME DESTINATION bin)

if(KAVELO_TESTS)
  add_executable(report_unit_tests
    report/problem_codes_test.cpp
    report/report_reader_test.cpp
    report/sha256_test.cpp
    report/fingerprint_test.cpp
    report/sarif_writer_test.cpp
    report/junit_writer_test.cpp
    report/code_quality_writer_test.cpp
    report/annotations_writer_test.cpp
    report/lines_writer_test.cpp
    report/unit_keys_test.cpp
    report/converter_test.cpp
  )
  target_link_libraries(report_unit_tests PRIVATE kavelo_report GTest::gtest GTest::gtest_main)
  add_test(NAME report_unit COMMAND report_unit_tests)
  if(NOT CMAKE_CROSSCOMPILING)
    add_test(NAME report_end_to_end
      COMMAND e2e_runner $<TARGET_FILE:KaveloXmlReport> ${CMAKE_CURRENT_SOURCE_DIR}/report/cases)
  endif()
endif()
