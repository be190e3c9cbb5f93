# Writes OUTPUT, a C++ source holding the lexicon tables of LANGUAGES (in
# capture-language order) as byte arrays. Run at build time by the nlp
# library, the way the i18n library embeds its catalogues.
#   cmake -DROOT=<libs/nlp/lexicons> -DLANGUAGES=en;es;... -DOUTPUT=<file.cpp> -P embed_lexicons.cmake
set(out "// Generated from libs/nlp/lexicons; do not edit.\n")
string(APPEND out "#include \"lexicon/embedded_tables.hpp\"\n\nnamespace orvane::nlp::detail {\nnamespace {\n")
set(cases "")
set(index 0)
foreach(lang IN LISTS LANGUAGES)
  file(READ "${ROOT}/${lang}.tsv" hex HEX)
  string(LENGTH "${hex}" n)
  math(EXPR size "${n} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," body "${hex}")
  string(APPEND out "const char kTable${index}[] = {${body}'\\0'};\n")
  string(APPEND cases "        case ${index}: return {kTable${index}, ${size}};\n")
  math(EXPR index "${index} + 1")
endforeach()
string(APPEND out "}  // namespace\n\nstd::string_view embedded_lexicon_table(CaptureLanguage language) {\n    switch (language) {\n${cases}        default: return {};\n    }\n}\n")
string(APPEND out "}  // namespace orvane::nlp::detail\n")
file(WRITE "${OUTPUT}.tmp" "${out}")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
