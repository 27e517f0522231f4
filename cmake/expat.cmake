# The expat library the XML reader parses with. Only an expat with re-parse
# deferral reads a long start tag or comment in linear time (an older one
# parses an unfinished token again with every chunk of input), so the build
# refuses an expat without it.
find_package(EXPAT REQUIRED)
include(CheckCXXSymbolExists)
set(CMAKE_REQUIRED_LIBRARIES EXPAT::EXPAT)
if(WIN32)
  set(CMAKE_REQUIRED_DEFINITIONS -DXML_STATIC)  # the Windows build links expat statically
endif()
check_cxx_symbol_exists(XML_SetReparseDeferralEnabled expat.h KAVELO_EXPAT_REPARSE_DEFERRAL)
unset(CMAKE_REQUIRED_LIBRARIES)
unset(CMAKE_REQUIRED_DEFINITIONS)
if(NOT KAVELO_EXPAT_REPARSE_DEFERRAL)
  unset(KAVELO_EXPAT_REPARSE_DEFERRAL CACHE)  # checked again at the next configure
  message(FATAL_ERROR
    "The expat found (${EXPAT_INCLUDE_DIRS}, version ${EXPAT_VERSION_STRING}) has no re-parse deferral "
    "(XML_SetReparseDeferralEnabled), without which the checker takes time with the square of a token's length. "
    "Run scripts/install_dependencies.sh, which upgrades Debian's libexpat1-dev to a security update that has it "
    "(2.5.0-1+deb12u3 or later), or build expat from scripts/expat_source.sh.")
endif()
