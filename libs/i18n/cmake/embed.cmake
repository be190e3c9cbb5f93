# Writes OUTPUT, a C++ source holding the language list and every catalogue
# resource as byte arrays. Run at build time by the i18n library.
#   cmake -DROOT=<libs/i18n> -DOUTPUT=<file.cpp> -P embed.cmake
# The page's own resources share the folder; the library needs only these.
file(GLOB ftl_files RELATIVE "${ROOT}/catalogues" "${ROOT}/catalogues/*/native.ftl"
  "${ROOT}/catalogues/*/errors.ftl" "${ROOT}/catalogues/*/files.ftl")
list(SORT ftl_files)

function(bytes_of path var)
  file(READ "${path}" hex HEX)
  string(LENGTH "${hex}" n)
  math(EXPR count "${n} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," body "${hex}")
  set(${var} "${body}" PARENT_SCOPE)
  set(${var}_size "${count}" PARENT_SCOPE)
endfunction()

set(out "// Generated from libs/i18n/data and libs/i18n/catalogues; do not edit.\n")
string(APPEND out "#include \"embedded_data.hpp\"\n\nnamespace orvane::i18n::detail {\nnamespace {\n")
bytes_of("${ROOT}/data/languages.json" list_bytes)
string(APPEND out "const char kLanguages[] = {${list_bytes}'\\0'};\n")
set(index 0)
set(table "")
foreach(f IN LISTS ftl_files)
  bytes_of("${ROOT}/catalogues/${f}" res)
  string(APPEND out "const char kRes${index}[] = {${res}'\\0'};\n")
  get_filename_component(lang "${f}" DIRECTORY)
  get_filename_component(name "${f}" NAME_WE)
  string(APPEND table "    {\"${lang}\", \"${name}\", {kRes${index}, ${res_size}}},\n")
  math(EXPR index "${index} + 1")
endforeach()
string(APPEND out "const EmbeddedResource kResources[] = {\n${table}    {\"\", \"\", {}},\n};\n}  // namespace\n\n")
string(APPEND out "std::string_view embedded_language_list() { return {kLanguages, ${list_bytes_size}}; }\n")
string(APPEND out "std::span<const EmbeddedResource> embedded_resources() { return {kResources, ${index}}; }\n")
string(APPEND out "}  // namespace orvane::i18n::detail\n")
file(WRITE "${OUTPUT}.tmp" "${out}")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
