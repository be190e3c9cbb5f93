/*
 * Checks that TRY yields a result's value or returns its error from the enclosing function.
 */
#include "orvane/base/result.hpp"

#include <gtest/gtest.h>

namespace orvane::base {
namespace {

Result<int, Error> half(int n) {
    if (n % 2 != 0) return std::unexpected(Error::invalid_argument("odd"));
    return n / 2;
}

Result<int, Error> quarter(int n) {
    int h = TRY(half(n));
    return TRY(half(h));
}

TEST(Result, TryUnwrapsValuesAndPropagatesErrors) {
    EXPECT_EQ(quarter(8).value(), 2);
    // half(6) is 3, so the second half fails: the first success must not hide it.
    auto odd = quarter(6);
    ASSERT_FALSE(odd.has_value());
    EXPECT_EQ(odd.error(), Error::invalid_argument("odd"));
}

}  // namespace
}  // namespace orvane::base
