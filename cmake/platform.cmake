# The platform layer: portable files, and for each service that differs by
# system one file of the system's side, <service>_posix.cpp or
# <service>_windows.cpp. This is the one place that chooses between them.
set(KAVELO_PLATFORM_SOURCES
  platform/utf.cpp
  platform/ascii.cpp
  platform/text_format.cpp
  platform/exception.cpp
  platform/output_channel.cpp
  platform/files.cpp
  platform/saved_table.cpp
  platform/input_stream.cpp
  platform/code_pages.cpp
  platform/memory_table.cpp
  platform/numbers.cpp
  platform/decimal_text.cpp
  platform/iso_date.cpp
  platform/threads.cpp
)

# The services with a side of their own on each system.
set(KAVELO_SYSTEM_SERVICES
  console
  files
  input_stream
  output_stream
  system_error
  system_code_page
  local_time
)

if(WIN32)
  set(KAVELO_SYSTEM windows)
else()
  set(KAVELO_SYSTEM posix)
endif()
foreach(service IN LISTS KAVELO_SYSTEM_SERVICES)
  list(APPEND KAVELO_PLATFORM_SOURCES platform/${service}_${KAVELO_SYSTEM}.cpp)
endforeach()

# The entry the system calls (main, or wmain with UTF-16 arguments on
# Windows): part of the program only, since the tests have entries of their own.
set(KAVELO_ENTRY_SOURCE platform/entry_${KAVELO_SYSTEM}.cpp)
