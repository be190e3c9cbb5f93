# Run with cmake -P. From the page folder and the command list, writes
#   commands.js            the page's list of command names
#   vendor/fluent-bundle.js, i18n/...   the message library and the catalogues
#   third-party-notices.txt             their licences and the fonts'
#   assets.gresource.xml   every page file, compressed, for glib-compile-resources
#   script_hashes.cpp      the policy hash of every script the page serves
# into OUT_DIR. Inputs: WEB_DIR, COMMAND_LIST, OUT_DIR, FLUENT_DIR (the
# @fluent/bundle package), CATALOGUE_DIR, LANGUAGE_LIST, FONTS (files made
# in OUT_DIR before this runs) and NOTICES (licence files to gather), both
# joined with "|".

cmake_policy(VERSION 3.25)

function(hex_to_base64 hex out)
  set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
  string(LENGTH "${hex}" n)
  set(result "")
  set(i 0)
  while(i LESS n)
    math(EXPR left "${n} - ${i}")
    if(left GREATER_EQUAL 6)
      string(SUBSTRING "${hex}" ${i} 6 chunk)
      set(pad "")
    elseif(left EQUAL 4)
      string(SUBSTRING "${hex}" ${i} 4 chunk)
      string(APPEND chunk "00")
      set(pad "=")
    else()
      string(SUBSTRING "${hex}" ${i} 2 chunk)
      string(APPEND chunk "0000")
      set(pad "==")
    endif()
    math(EXPR v "0x${chunk}")
    set(k 18)
    set(chars "")
    foreach(shift 18 12 6 0)
      math(EXPR idx "(${v} >> ${shift}) & 63")
      string(SUBSTRING "${alphabet}" ${idx} 1 c)
      string(APPEND chars "${c}")
    endforeach()
    if(pad STREQUAL "=")
      string(SUBSTRING "${chars}" 0 3 chars)
    elseif(pad STREQUAL "==")
      string(SUBSTRING "${chars}" 0 2 chars)
    endif()
    string(APPEND result "${chars}${pad}")
    math(EXPR i "${i} + 6")
  endwhile()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

file(STRINGS "${COMMAND_LIST}" lines REGEX "^ORVANE_COMMAND\\(")
set(names "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^ORVANE_COMMAND\\(([a-z_]+),.*" "\\1" name "${line}")
  string(APPEND names "  \"${name}\",\n")
endforeach()
file(WRITE "${OUT_DIR}/commands.js.new"
  "// Made from the program's command list when it is built; do not edit.\n"
  "export const OrvaneCommands = Object.freeze([\n${names}]);\nwindow.OrvaneCommands = OrvaneCommands;\n")
file(COPY_FILE "${OUT_DIR}/commands.js.new" "${OUT_DIR}/commands.js" ONLY_IF_DIFFERENT)

function(copy_generated from to)
  get_filename_component(dir "${OUT_DIR}/${to}" DIRECTORY)
  file(MAKE_DIRECTORY "${dir}")
  file(COPY_FILE "${from}" "${OUT_DIR}/${to}" ONLY_IF_DIFFERENT)
endfunction()

# Lists arrive joined with "|".
string(REPLACE "|" ";" FONTS "${FONTS}")
string(REPLACE "|" ";" NOTICES "${NOTICES}")

set(generated commands.js)
if(NOT EXISTS "${FLUENT_DIR}/index.js")
  message(FATAL_ERROR "@fluent/bundle not found in ${FLUENT_DIR}: run scripts/setup")
endif()
copy_generated("${FLUENT_DIR}/index.js" vendor/fluent-bundle.js)
list(APPEND generated vendor/fluent-bundle.js)

# The page loads five resources per language; "files" is the back end's.
file(GLOB catalogues RELATIVE "${CATALOGUE_DIR}" "${CATALOGUE_DIR}/*/*.ftl")
list(FILTER catalogues EXCLUDE REGEX "/files\\.ftl$")
foreach(f IN LISTS catalogues)
  copy_generated("${CATALOGUE_DIR}/${f}" "i18n/${f}")
  list(APPEND generated "i18n/${f}")
endforeach()
copy_generated("${LANGUAGE_LIST}" i18n/status.json)
list(APPEND generated i18n/status.json)
if(EXISTS "${CATALOGUE_DIR}/.en-hashes.json")
  copy_generated("${CATALOGUE_DIR}/.en-hashes.json" i18n/.en-hashes.json)
  list(APPEND generated i18n/.en-hashes.json)
endif()
list(APPEND generated ${FONTS})

file(READ "${FLUENT_DIR}/package.json" fluent_package)
string(JSON fluent_version GET "${fluent_package}" version)
string(JSON fluent_licence GET "${fluent_package}" license)
set(notices "Third-party parts of the Orvane page\n====================================\n\n")
string(APPEND notices "@fluent/bundle ${fluent_version} (the page's message library), licence ${fluent_licence}\n\n")
foreach(n IN LISTS NOTICES)
  file(READ "${n}" text)
  string(APPEND notices "----------------------------------------------------------------\n${n}\n\n${text}\n")
endforeach()
file(WRITE "${OUT_DIR}/third-party-notices.txt.new" "${notices}")
file(COPY_FILE "${OUT_DIR}/third-party-notices.txt.new" "${OUT_DIR}/third-party-notices.txt" ONLY_IF_DIFFERENT)
list(APPEND generated third-party-notices.txt)

file(GLOB_RECURSE files RELATIVE "${WEB_DIR}" "${WEB_DIR}/*")
list(FILTER files EXCLUDE REGEX "^tests/")
list(APPEND files ${generated})
list(SORT files)
set(xml "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gresources>\n  <gresource prefix=\"/com/orvane/todo/web\">\n")
set(hashes "")
foreach(f IN LISTS files)
  string(APPEND xml "    <file compressed=\"true\">${f}</file>\n")
  if(f MATCHES "\\.js$")
    if(f IN_LIST generated)
      file(READ "${OUT_DIR}/${f}" text)
    else()
      file(READ "${WEB_DIR}/${f}" text)
    endif()
    string(REPLACE "\r\n" "\n" text "${text}")
    string(REPLACE "\r" "\n" text "${text}")
    string(SHA256 digest "${text}")
    hex_to_base64("${digest}" b64)
    string(APPEND hashes "    \"'sha256-${b64}'\",  // ${f}\n")
  endif()
endforeach()
string(APPEND xml "  </gresource>\n</gresources>\n")
file(WRITE "${OUT_DIR}/assets.gresource.xml.new" "${xml}")
file(COPY_FILE "${OUT_DIR}/assets.gresource.xml.new" "${OUT_DIR}/assets.gresource.xml" ONLY_IF_DIFFERENT)

file(WRITE "${OUT_DIR}/script_hashes.cpp.new"
  "// Made from the page's scripts when the program is built; do not edit.\n"
  "#include \"orvane/shell/windows/asset_store.hpp\"\n\n"
  "namespace orvane::shell {\n\n"
  "std::span<const std::string_view> embedded_script_hashes() {\n"
  "    static constexpr std::string_view kHashes[] = {\n${hashes}    };\n"
  "    return kHashes;\n}\n\n}  // namespace orvane::shell\n")
file(COPY_FILE "${OUT_DIR}/script_hashes.cpp.new" "${OUT_DIR}/script_hashes.cpp" ONLY_IF_DIFFERENT)
