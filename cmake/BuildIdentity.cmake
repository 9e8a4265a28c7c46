# Writes OUTPUT, a header defining ORCHARD_BUILD_ID: VERSION and a hash of BUILD (the
# compiler and flags) and of the files listed in SOURCES_LIST, so an executable and a
# window module made from other sources or another build can tell each other apart.
# The header is left untouched while its text stays the same.
# cmake -DOUTPUT=... -DVERSION=... -DBUILD=... -DSOURCE_DIR=... -DSOURCES_LIST=... -P BuildIdentity.cmake
file(STRINGS ${SOURCES_LIST} sources)
set(digest "${BUILD}")
foreach(source ${sources})
  file(SHA256 ${source} hash)
  file(RELATIVE_PATH name ${SOURCE_DIR} ${source})
  string(APPEND digest "\n${name} ${hash}")
endforeach()
string(SHA256 digest "${digest}")
string(SUBSTRING ${digest} 0 16 digest)
set(text "#pragma once\n#define ORCHARD_BUILD_ID \"${VERSION}+${digest}\"\n")
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} old)
endif()
if(NOT old STREQUAL text)
  file(WRITE ${OUTPUT} "${text}")
endif()
