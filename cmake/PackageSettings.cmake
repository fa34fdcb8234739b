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

# Stored-password cipher: the pass phrase and the 8-byte salt are shared by the
# filters and the settings application; a stored field can only be read with the
# values it was written with.
set(ORV_CIPHER_PASSPHRASE "QUILLBARN" CACHE STRING
    "Pass phrase of the stored-password cipher (printable ASCII, no quotes or backslashes)")
set(ORV_CIPHER_SALT "5e0b7a93c1d2486f" CACHE STRING
    "Salt of the stored-password cipher: 8 bytes as 16 hexadecimal digits")
if(NOT ORV_CIPHER_PASSPHRASE MATCHES "^[]!#-[^-~]+$")
  message(FATAL_ERROR "ORV_CIPHER_PASSPHRASE must be non-empty printable ASCII without blanks, "
                      "quotes or backslashes, got '${ORV_CIPHER_PASSPHRASE}'")
endif()
if(NOT ORV_CIPHER_SALT MATCHES "^[0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f]$")
  message(FATAL_ERROR "ORV_CIPHER_SALT must be exactly 16 hexadecimal digits (8 bytes), got '${ORV_CIPHER_SALT}'")
endif()
string(REGEX REPLACE "([0-9A-Fa-f][0-9A-Fa-f])" "0x\\1, " ORV_CIPHER_SALT_BYTES "${ORV_CIPHER_SALT}")
string(REGEX REPLACE ", $" "" ORV_CIPHER_SALT_BYTES "${ORV_CIPHER_SALT_BYTES}")

# Usage statistics. A test build posts to a closed port on the loopback address
# by default, so no test ever reaches the network; tests that post configure
# their own endpoint.
if(ORV_BUILD_TESTS)
  set(_default_endpoint "https://127.0.0.1:1/batch")
else()
  set(_default_endpoint "https://www.google-analytics.com/batch")
endif()
set(ORV_USAGE_ENDPOINT "${_default_endpoint}" CACHE STRING
    "Batch endpoint of the usage statistics (https URL whose path is /batch)")
set(ORV_USAGE_PROPERTY_ID "UA-00000000-00" CACHE STRING
    "Analytics property identifier of the usage statistics (UA-########-##)")
set(ORV_CA_BUNDLES "/etc/ssl/ca-bundle.pem;/etc/pki/tls/certs/ca-bundle.crt;/etc/ssl/certs/ca-certificates.crt"
    CACHE STRING "Certificate bundles for the usage-statistics POST; the first that exists is used")
set(ORV_NET_ADDRESS_FILE "/sys/class/net/eth0/address" CACHE FILEPATH
    "Network-address file that enters the usage-statistics client identifier")
set(ORV_USAGE_CONNECT_TIMEOUT 10 CACHE STRING "Connect time limit of the usage-statistics POST, seconds")
set(ORV_USAGE_TOTAL_TIMEOUT 30 CACHE STRING "Total time limit of the usage-statistics POST, seconds")

if(NOT ORV_USAGE_ENDPOINT MATCHES "^https://[^/?#\"\\\\ ]+/batch$")
  message(FATAL_ERROR "ORV_USAGE_ENDPOINT must be an https URL whose path is /batch, got '${ORV_USAGE_ENDPOINT}'")
endif()
if(NOT ORV_USAGE_PROPERTY_ID MATCHES "^UA-[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]-[0-9][0-9]$")
  message(FATAL_ERROR "ORV_USAGE_PROPERTY_ID must be UA-, eight digits, -, two digits, got '${ORV_USAGE_PROPERTY_ID}'")
endif()
if(ORV_CA_BUNDLES STREQUAL "")
  message(FATAL_ERROR "ORV_CA_BUNDLES must name at least one certificate bundle")
endif()
set(ORV_CA_BUNDLES_INIT "")
foreach(_bundle IN LISTS ORV_CA_BUNDLES)
  if(NOT _bundle MATCHES "^/[^\"\\\\]*$")
    message(FATAL_ERROR "ORV_CA_BUNDLES entries must be absolute paths without quotes or backslashes, got '${_bundle}'")
  endif()
  string(APPEND ORV_CA_BUNDLES_INIT "\"${_bundle}\", ")
endforeach()
string(REGEX REPLACE ", $" "" ORV_CA_BUNDLES_INIT "${ORV_CA_BUNDLES_INIT}")
if(NOT ORV_NET_ADDRESS_FILE MATCHES "^/[^\"\\\\]*$")
  message(FATAL_ERROR "ORV_NET_ADDRESS_FILE must be an absolute path without quotes or backslashes, got '${ORV_NET_ADDRESS_FILE}'")
endif()
foreach(_limit ORV_USAGE_CONNECT_TIMEOUT ORV_USAGE_TOTAL_TIMEOUT)
  if(NOT ${_limit} MATCHES "^[1-9][0-9]?[0-9]?$")
    message(FATAL_ERROR "${_limit} must be a whole number of seconds from 1 to 999, got '${${_limit}}'")
  endif()
endforeach()

# Key and initialisation vector of the DES-CBC scheme that an outside program uses
# to encipher login job options for the raster filter (8 bytes each, 16 hex digits).
# They must match that program's values.
set(ORV_LOGIN_DES_KEY "5e2a91c7d04b3f68" CACHE STRING
    "DES key for login job options of the raster filter (16 hex digits)")
set(ORV_LOGIN_DES_IV "a13c5e7f9b2d4608" CACHE STRING
    "DES initialisation vector for login job options of the raster filter (16 hex digits)")
foreach(_des_setting ORV_LOGIN_DES_KEY ORV_LOGIN_DES_IV)
  string(LENGTH "${${_des_setting}}" _des_len)
  if(NOT _des_len EQUAL 16 OR NOT "${${_des_setting}}" MATCHES "^[0-9a-fA-F]+$")
    message(FATAL_ERROR "${_des_setting} must be 16 hexadecimal digits, got '${${_des_setting}}'")
  endif()
endforeach()

# The privileged PPD writer: the application starts it through sudo or su by
# this absolute path, never by a search path; and the writer runs lpadmin by
# its absolute path, since it runs as the superuser.
set(ORV_PPD_WRITER "${CMAKE_INSTALL_FULL_SBINDIR}/orvPPDWrite_E" CACHE STRING
    "Absolute path the privileged PPD writer is installed at and started by")
find_program(ORV_LPADMIN_FOUND lpadmin PATHS /usr/sbin /usr/bin /sbin /bin NO_DEFAULT_PATH)
if(ORV_LPADMIN_FOUND)
  set(_default_lpadmin "${ORV_LPADMIN_FOUND}")
else()
  set(_default_lpadmin "/usr/sbin/lpadmin")
endif()
set(ORV_LPADMIN "${_default_lpadmin}" CACHE STRING "Absolute path of CUPS's lpadmin, run by the privileged PPD writer")
foreach(_program ORV_PPD_WRITER ORV_LPADMIN)
  if(NOT ${_program} MATCHES "^/[^\"\\\\]*[^/]$")
    message(FATAL_ERROR "${_program} must be an absolute path of a file without quotes or backslashes, got '${${_program}}'")
  endif()
endforeach()
get_filename_component(ORV_PPD_WRITER_DIR "${ORV_PPD_WRITER}" DIRECTORY)
get_filename_component(ORV_PPD_WRITER_NAME "${ORV_PPD_WRITER}" NAME)

configure_file(${CMAKE_SOURCE_DIR}/common/BuildConfig.h.in
               ${CMAKE_BINARY_DIR}/generated/orv/BuildConfig.h @ONLY)
