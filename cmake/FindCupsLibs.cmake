# libcups and libcupsimage ship no pkg-config file on Debian: find them directly.
find_path(CUPS_INCLUDE_DIR cups/cups.h REQUIRED)
find_library(CUPS_LIBRARY cups REQUIRED)
find_library(CUPSIMAGE_LIBRARY cupsimage REQUIRED)

add_library(Cups::Cups UNKNOWN IMPORTED)
set_target_properties(Cups::Cups PROPERTIES
  IMPORTED_LOCATION "${CUPS_LIBRARY}"
  INTERFACE_INCLUDE_DIRECTORIES "${CUPS_INCLUDE_DIR}")

add_library(Cups::Image UNKNOWN IMPORTED)
set_target_properties(Cups::Image PROPERTIES
  IMPORTED_LOCATION "${CUPSIMAGE_LIBRARY}"
  INTERFACE_INCLUDE_DIRECTORIES "${CUPS_INCLUDE_DIR}"
  INTERFACE_LINK_LIBRARIES Cups::Cups)
