# Libraries from Debian and the two C source packages that scripts/setup fetches.
find_package(PkgConfig REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(Threads REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n data)
find_package(nlohmann_json 3 REQUIRED)
find_package(fmt REQUIRED)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
pkg_check_modules(UUID REQUIRED IMPORTED_TARGET uuid)
pkg_check_modules(QRCODEGEN REQUIRED IMPORTED_TARGET qrcodegencpp)

# Howard Hinnant's date/tz, built by Debian against the system tz database.
find_package(date REQUIRED)
add_library(orvane_date_tz INTERFACE)
target_link_libraries(orvane_date_tz INTERFACE date::date-tz)

# The build names the fetched sources through links in the build folder, so
# that a set-up under another HOME (another cache) changes no compile flag and
# rebuilds nothing; each configure points the links at the latest cache. The
# node packages the tests use as references sit beside the C sources.
get_filename_component(orvane_deps_target "${ORVANE_DEPS_DIR}" ABSOLUTE)
get_filename_component(orvane_cache_target "${ORVANE_DEPS_DIR}/.." ABSOLUTE)
set(orvane_deps "${CMAKE_BINARY_DIR}/orvane-deps")
set(ORVANE_NODE_TOOLS_DIR "${CMAKE_BINARY_DIR}/orvane-cache")
foreach(pair "${orvane_deps_target}|${orvane_deps}" "${orvane_cache_target}|${ORVANE_NODE_TOOLS_DIR}")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 target)
  list(GET pair 1 link)
  file(REMOVE "${link}")
  file(CREATE_LINK "${target}" "${link}" SYMBOLIC)
endforeach()

set(ORVANE_SQLCIPHER_DIR "${orvane_deps}/sqlcipher-4.5.5")
if(NOT EXISTS "${ORVANE_SQLCIPHER_DIR}/src/sqlite3.c")
  message(FATAL_ERROR "SQLCipher amalgamation not found in ${ORVANE_SQLCIPHER_DIR}: run scripts/setup")
endif()
add_library(orvane_sqlcipher STATIC "${ORVANE_SQLCIPHER_DIR}/src/sqlite3.c")
target_include_directories(orvane_sqlcipher SYSTEM PUBLIC "${ORVANE_SQLCIPHER_DIR}/src")
target_compile_definitions(orvane_sqlcipher PUBLIC
  SQLITE_HAS_CODEC SQLCIPHER_CRYPTO_OPENSSL SQLITE_TEMP_STORE=2 SQLITE_ENABLE_FTS5 SQLITE_ENABLE_DBSTAT_VTAB
  SQLITE_THREADSAFE=1 SQLITE_OMIT_LOAD_EXTENSION)
# The amalgamation's busy wait sleeps in whole seconds unless told that usleep
# is there: a writer behind a short transaction slept a second, and one behind
# a stream of them could miss every one of its five looks at the lock.
target_compile_definitions(orvane_sqlcipher PRIVATE HAVE_USLEEP=1)
target_compile_options(orvane_sqlcipher PRIVATE -w -O2)
target_link_libraries(orvane_sqlcipher PUBLIC OpenSSL::Crypto Threads::Threads ${CMAKE_DL_LIBS} m)
set_target_properties(orvane_sqlcipher PROPERTIES POSITION_INDEPENDENT_CODE ON)

set(ORVANE_PQCLEAN_DIR "${orvane_deps}/pqclean-0.8.1/deps/PQClean")
if(NOT EXISTS "${ORVANE_PQCLEAN_DIR}/crypto_kem/ml-kem-1024/clean/kem.c")
  message(FATAL_ERROR "PQClean not found in ${ORVANE_PQCLEAN_DIR}: run scripts/setup")
endif()
file(GLOB ORVANE_MLKEM_SOURCES "${ORVANE_PQCLEAN_DIR}/crypto_kem/ml-kem-1024/clean/*.c")
add_library(orvane_mlkem STATIC ${ORVANE_MLKEM_SOURCES} "${ORVANE_PQCLEAN_DIR}/common/fips202.c")
target_include_directories(orvane_mlkem SYSTEM PUBLIC
  "${ORVANE_PQCLEAN_DIR}/crypto_kem/ml-kem-1024/clean" "${ORVANE_PQCLEAN_DIR}/common")
target_compile_options(orvane_mlkem PRIVATE -w -O2)
