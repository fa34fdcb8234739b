# Script mode: writes OUTPUT, a C++ source that defines one std::string_view
# per input file with the file's exact bytes.
#   cmake -DOUTPUT=out.cpp -DHEADER=inc.h -DNAMESPACE=ns -DENTRIES="name=path;..." -P EmbedText.cmake
set(_body "// Generated at build time from the files named below; do not edit.\n#include \"${HEADER}\"\n\nnamespace ${NAMESPACE} {\n")
foreach(_entry IN LISTS ENTRIES)
  string(FIND "${_entry}" "=" _eq)
  string(SUBSTRING "${_entry}" 0 ${_eq} _name)
  math(EXPR _from "${_eq} + 1")
  string(SUBSTRING "${_entry}" ${_from} -1 _path)
  file(READ "${_path}" _hex HEX)
  string(LENGTH "${_hex}" _hexlen)
  math(EXPR _size "${_hexlen} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," _bytes "${_hex}")
  get_filename_component(_file "${_path}" NAME)
  string(APPEND _body "\n// ${_file}\nstatic const char ${_name}Bytes[] = {${_bytes} 0};\n"
                      "const std::string_view ${_name}(${_name}Bytes, ${_size});\n")
endforeach()
string(APPEND _body "\n} // namespace ${NAMESPACE}\n")
file(WRITE "${OUTPUT}.tmp" "${_body}")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
