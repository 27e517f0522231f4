# The WebAssembly build (emcmake): the unchanged program, linked as a module
# that the page's worker instantiates once per check and runs with the command
# line a user would type. The files come from the browser through the worker
# file system, read in slices; nothing is fetched but the module itself.
# Included before any target is made, so the flags reach every one of them.

# The engine throws and catches C++ exceptions (never across expat's frames):
# WebAssembly's own exceptions, which cost nothing until one is thrown,
# where emulated ones call out of the module around every call that may throw.
add_compile_options(-fwasm-exceptions)
add_link_options(
  -fwasm-exceptions
  -sMODULARIZE=1
  -sEXPORT_NAME=KaveloXmlCheckModule
  -sENVIRONMENT=worker
  -sINVOKE_RUN=0
  -sEXIT_RUNTIME=1
  -sALLOW_MEMORY_GROWTH=1
  -sMAXIMUM_MEMORY=4GB
  -sFORCE_FILESYSTEM=1
  -lworkerfs.js
  "-sEXPORTED_RUNTIME_METHODS=['callMain','FS']"
)
