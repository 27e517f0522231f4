# The published documents made from the program's tables: the XSD of each
# kind of file and the reference of the problems. They are generated at build time into the build folder; the
# copies committed under docs/ are compared with them by a test, and the
# target update_docs writes them back into the source folder. A cross build
# (one whose programs do not run here) makes none of them.
if(CMAKE_CROSSCOMPILING)
  return()
endif()

add_library(kavelo_docs_core STATIC
  format/xsd_schema.cpp
  app/problem_reference.cpp
)
target_link_libraries(kavelo_docs_core PUBLIC kavelo_core)

add_executable(kavelo_docs app/docs_generator.cpp)
target_link_libraries(kavelo_docs PRIVATE kavelo_docs_core)

set(KAVELO_GENERATED_DOCS "")
foreach(xsd hardware-sets.xsd hardware-articles.xsd)
  add_custom_command(
    OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/docs/schemas/${xsd}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/docs/schemas
    COMMAND kavelo_docs ${xsd} ${CMAKE_CURRENT_BINARY_DIR}/docs/schemas/${xsd}
    DEPENDS kavelo_docs
    COMMENT "Generating ${xsd}")
  list(APPEND KAVELO_GENERATED_DOCS docs/schemas/${xsd})
endforeach()
add_custom_command(
  OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/docs/problems.md
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/docs
  COMMAND kavelo_docs problems.md ${CMAKE_CURRENT_BINARY_DIR}/docs/problems.md
  DEPENDS kavelo_docs
  COMMENT "Generating problems.md")
list(APPEND KAVELO_GENERATED_DOCS docs/problems.md)
list(TRANSFORM KAVELO_GENERATED_DOCS PREPEND ${CMAKE_CURRENT_BINARY_DIR}/ OUTPUT_VARIABLE kavelo_generated_paths)
add_custom_target(generated_docs ALL DEPENDS ${kavelo_generated_paths})

set(kavelo_update_commands "")
foreach(doc ${KAVELO_GENERATED_DOCS})
  list(APPEND kavelo_update_commands
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_BINARY_DIR}/${doc} ${CMAKE_CURRENT_SOURCE_DIR}/${doc})
endforeach()
add_custom_target(update_docs ${kavelo_update_commands} DEPENDS generated_docs
  COMMENT "Copying the generated documents into docs/")

if(KAVELO_TESTS)
  target_sources(unit_tests PRIVATE format/xsd_schema_test.cpp app/problem_reference_test.cpp)
  target_link_libraries(unit_tests PRIVATE kavelo_docs_core)
  foreach(doc ${KAVELO_GENERATED_DOCS})
    add_test(NAME "committed_${doc}"
      COMMAND ${CMAKE_COMMAND} -E compare_files ${CMAKE_CURRENT_BINARY_DIR}/${doc} ${CMAKE_CURRENT_SOURCE_DIR}/${doc})
  endforeach()
endif()
