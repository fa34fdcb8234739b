# Package settings: compiled into the generated header orv/BuildConfig.h.
# Installed binaries take their roots and endpoints from here, never from the
# environment; test builds configure their own values.

option(ORV_BUILD_TESTS "Build the test suite (needs a data root of its own)" OFF)

# A test build gets a data root under /tmp of its own, so no test ever writes
# to the machine's /usr/share; the scheduler's filter user must be able to read it.
if(ORV_BUILD_TESTS)
  string(SHA1 _bin_hash "${CMAKE_BINARY_DIR}")
  string(SUBSTRING "${_bin_hash}" 0 10 _bin_hash)
  set(_default_root "/tmp/orvalin-test-${_bin_hash}")
else()
  set(_default_root "/usr/share/orvalin")
endif()
set(ORV_DATA_ROOT "${_default_root}" CACHE PATH
    "Root of the per-user settings directories (<root>/<user>/<queue>.cfg)")

string(REGEX REPLACE "/+$" "" _root "${ORV_DATA_ROOT}")
if(NOT _root MATCHES "^/")
  message(FATAL_ERROR "ORV_DATA_ROOT must be an absolute path, got '${ORV_DATA_ROOT}'")
endif()
set(ORV_DATA_ROOT_NORMALISED "${_root}")
if(ORV_BUILD_TESTS AND _root MATCHES "^/(usr|etc|var|opt)(/|$)")
  message(FATAL_ERROR "A test build must not use the system data root ${_root}; "
                      "leave ORV_DATA_ROOT unset or point it to a temporary directory")
endif()

configure_file(${CMAKE_SOURCE_DIR}/common/BuildConfig.h.in
               ${CMAKE_BINARY_DIR}/generated/orv/BuildConfig.h @ONLY)
