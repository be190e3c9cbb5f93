// Numbers in capture lines read the same whatever the process locale: the
// shell calls setlocale, and a decimal-comma locale must not turn "1.5"
// into 1.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "orvane/testing/decimal_comma_locale.hpp"
#include "test_support.hpp"

using namespace orvane::nlp;
using nlp_test::lexicons;
using nlp_test::time;
using nlp_test::ymd;

using orvane::testing::DecimalCommaLocale;

TEST(DecimalLocale, NumbersReadTheSameUnderADecimalComma) {
    DecimalCommaLocale comma;
    if (!comma) GTEST_SKIP() << "no decimal-comma locale is installed and localedef could not build one";
    ASSERT_EQ(std::strtod("1.5", nullptr), 1.0) << "the locale in use does not have a decimal comma";

    auto en = lexicons({kLanguageEn});
    auto es = lexicons({kLanguageEs});
    EXPECT_EQ(read_decimal("1.5", en), 1.5f);
    EXPECT_EQ(read_decimal("2,5", es), 2.5f);
    EXPECT_EQ(read_compact_duration("1.5h", en), 90u);

    const CivilDateTime now{ymd(2026, 3, 5), time(10, 7)};
    auto tokens = preprocess_tokens(en, tokenize_capture("in 1.5 hours"));
    auto m = parse_date_mention(tokens, now, DateOrderContext{true, false, DottedOrder::none}, en);
    ASSERT_TRUE(m && m->time);
    EXPECT_EQ(*m->time, time(11, 40));  // 10:07 and 90 minutes, to the next 5
}
