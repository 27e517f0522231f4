# Installation in the usual places and the Debian package (cpack -G DEB):
# the programs, their man pages, the schemas, the problem reference, the
# pipelines' guide, the README for users, the copyright, the Debian changelog
# and the examples. The package's version is the program's own: it is read
# from KaveloXmlCheck --version --format json when the package is made.
include(GNUInstallDirs)

set(KAVELO_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/kavelo-xml-check)
set(KAVELO_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/kavelo-xml-check)

set(kavelo_man_pages "")
foreach(program KaveloXmlCheck KaveloXmlReport)
  add_custom_command(
    OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/docs/${program}.1.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/docs
    COMMAND gzip -9n -c ${CMAKE_CURRENT_SOURCE_DIR}/docs/${program}.1 > ${CMAKE_CURRENT_BINARY_DIR}/docs/${program}.1.gz
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/docs/${program}.1
    COMMENT "Compressing the man page of ${program}")
  list(APPEND kavelo_man_pages ${CMAKE_CURRENT_BINARY_DIR}/docs/${program}.1.gz)
endforeach()
add_custom_target(man_page ALL DEPENDS ${kavelo_man_pages})

install(FILES ${kavelo_man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The documents are installed from docs/, whose copies a test keeps equal to
# what the tables make.
install(FILES
    docs/schemas/hardware-sets.xsd
    docs/schemas/hardware-articles.xsd
    docs/schemas/catalog.xml
    docs/schemas/editor-settings.json
  DESTINATION ${KAVELO_SHARE_DIR}/schemas)
install(FILES docs/report.schema.json docs/version.schema.json DESTINATION ${KAVELO_SHARE_DIR})
install(FILES docs/problems.md DESTINATION ${KAVELO_DOC_DIR})
install(FILES docs/ci.md DESTINATION ${KAVELO_DOC_DIR})
# For users, not the developers' README of the repository.
install(FILES packaging/debian/README.md DESTINATION ${KAVELO_DOC_DIR})
install(FILES packaging/debian/copyright DESTINATION ${KAVELO_DOC_DIR})
install(FILES packaging/debian/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
  RENAME kavelo-xml-check)
# Written when the package is made, with the package's version (package_version.cmake).
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/debian/changelog.Debian.gz DESTINATION ${KAVELO_DOC_DIR} OPTIONAL)
install(FILES examples/articles.xml examples/sets.xml DESTINATION ${KAVELO_DOC_DIR}/examples)
# The page that checks files in the browser, one file opened by double-click:
# installed when scripts/build_web.sh has made it.
set(KAVELO_WEB_PAGE ${CMAKE_CURRENT_SOURCE_DIR}/dist/web/KaveloXmlCheck.html CACHE FILEPATH "the single page file")
install(FILES ${KAVELO_WEB_PAGE} DESTINATION ${KAVELO_SHARE_DIR} OPTIONAL)

set(CPACK_PACKAGE_NAME kavelo-xml-check)
set(CPACK_PACKAGE_VENDOR "Kavelo")
set(CPACK_PACKAGE_CONTACT "Kavelo hardware import <hardware-import@kavelo.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "checker of hardware XML files for the Kavelo import")
# The long description, after the summary: wrapped as Debian wants it, in
# lines of at most 80 characters.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "KaveloXmlCheck reads a hardware sets or hardware articles file of format 2
exactly as the Kavelo import does, and reports what the import would refuse,
what breaks the format, what it would change or ignore, and whether the file
cannot be imported at all. KaveloXmlReport converts its JSON report into SARIF,
JUnit XML, code-quality JSON, workflow annotations or compiler-style lines for
build pipelines.
.
The package also holds the XSD of the format, the JSON Schema of the JSON
report and a reference of every problem the checker reports.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# Re-parse deferral (XML_SetReparseDeferralEnabled) came with the security update 2.5.0-1+deb12u3.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libexpat1 (>= 2.5.0-1+deb12u3), libstdc++6 (>= 12), libgcc-s1, libc6 (>= 2.34)")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_FILE_NAME kavelo-xml-check)
set(KAVELO_PROGRAM_FOR_PACKAGE $<TARGET_FILE:KaveloXmlCheck>)
configure_file(cmake/package_version.cmake.in ${CMAKE_CURRENT_BINARY_DIR}/package_version.cmake.gen @ONLY)
file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/package_version.cmake
  INPUT ${CMAKE_CURRENT_BINARY_DIR}/package_version.cmake.gen)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/package_version.cmake)
include(CPack)
