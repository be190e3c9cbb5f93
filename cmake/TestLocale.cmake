# Tests that read numbers under a decimal-comma locale use one the build makes
# from testing/decimal_comma.def, because few machines carry one.
find_program(ORVANE_LOCALEDEF localedef)
set(ORVANE_TEST_LOCALE_DIR "${CMAKE_BINARY_DIR}/test-locales")
if(ORVANE_LOCALEDEF)
  set(def "${CMAKE_SOURCE_DIR}/testing/decimal_comma.def")
  add_custom_command(
    OUTPUT "${ORVANE_TEST_LOCALE_DIR}/decimal_comma.stamp"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${ORVANE_TEST_LOCALE_DIR}"
    # localedef warns about the categories left out and exits non-zero.
    COMMAND sh -c "'${ORVANE_LOCALEDEF}' -c -i '${def}' -f UTF-8 '${ORVANE_TEST_LOCALE_DIR}/decimal_comma.UTF-8' >/dev/null 2>&1; true"
    COMMAND ${CMAKE_COMMAND} -E touch "${ORVANE_TEST_LOCALE_DIR}/decimal_comma.stamp"
    DEPENDS "${def}"
    VERBATIM)
  add_custom_target(orvane_test_locale DEPENDS "${ORVANE_TEST_LOCALE_DIR}/decimal_comma.stamp")
endif()
