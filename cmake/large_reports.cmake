# The reports of large generated files of both kinds, compared with digests of
# a known good build (tests/large_reports.sh).
if(KAVELO_TESTS AND KAVELO_BENCH)
  add_test(NAME large_reports
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/large_reports.sh $<TARGET_FILE:KaveloXmlCheck>
      $<TARGET_FILE:generate_articles> $<TARGET_FILE:generate_sets>)
endif()
