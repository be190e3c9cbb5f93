// Numbers in capture lines read the same whatever the process locale: the
// shell calls setlocale, and a decimal-comma locale must not turn "1.5"
// into 1.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <optional>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "test_support.hpp"

using namespace orvane::nlp;
using nlp_test::lexicons;
using nlp_test::time;
using nlp_test::ymd;

namespace {

#if defined(__SANITIZE_ADDRESS__)
struct LeakCheckPause {
    LeakCheckPause() { __lsan_disable(); }
    ~LeakCheckPause() { __lsan_enable(); }
};
#else
struct LeakCheckPause {};
#endif

// Makes a decimal-comma LC_NUMERIC current on this thread for its lifetime:
// an installed one, else the one the build made.
class DecimalCommaLocale {
public:
    DecimalCommaLocale() {
        for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "pt_BR.UTF-8", "es_ES.UTF-8"})
            if ((locale_ = newlocale(LC_NUMERIC_MASK, name, locale_t{}))) break;
#ifdef ORVANE_NLP_TEST_LOCALE_DIR
        if (!locale_) {
            const char* old = std::getenv("LOCPATH");
            if (old) old_locpath_ = old;
            setenv("LOCPATH", ORVANE_NLP_TEST_LOCALE_DIR, 1);
            {
                // glibc keeps the LOCPATH list newlocale splits; not ours to free.
                LeakCheckPause pause;
                locale_ = newlocale(LC_NUMERIC_MASK, "decimal_comma.UTF-8", locale_t{});
            }
            if (old_locpath_) setenv("LOCPATH", old_locpath_->c_str(), 1);
            else unsetenv("LOCPATH");
        }
#endif
        if (locale_) previous_ = uselocale(locale_);
    }
    ~DecimalCommaLocale() {
        if (!locale_) return;
        uselocale(previous_);
        freelocale(locale_);
    }
    DecimalCommaLocale(const DecimalCommaLocale&) = delete;
    DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;
    explicit operator bool() const { return locale_ != locale_t{}; }

private:
    locale_t locale_{};
    locale_t previous_{};
    std::optional<std::string> old_locpath_;
};

}  // namespace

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
