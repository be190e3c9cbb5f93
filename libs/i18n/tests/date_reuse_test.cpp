#include <gtest/gtest.h>

#include <thread>

#include "orvane/i18n/date_format.hpp"

using namespace orvane::i18n;

// One locale and length asked for again and again, with other tags between,
// writes each day as if it were the first, on any thread.
TEST(LocaleDates, SameAnswersWhenAskedAgain) {
    struct Case {
        const char* tag;
        int y, m, d;
        DateLength len;
        const char* out;
    };
    const Case cases[] = {
        {"de", 2024, 2, 29, DateLength::long_, "29. Februar 2024"},
        {"en", 2024, 2, 29, DateLength::long_, "February 29, 2024"},
        {"de", 2025, 3, 1, DateLength::long_, "1. März 2025"},
        {"de", 2025, 3, 1, DateLength::medium, "1. März 2025"},
        {"en", -43, 3, 15, DateLength::long_, "March 15, 44 BC"},
        {"en", 1999, 12, 31, DateLength::long_, "December 31, 1999"},
        {"de", 2024, 2, 29, DateLength::long_, "29. Februar 2024"},
    };
    const auto run = [&] {
        for (int round = 0; round < 2; ++round)
            for (const auto& c : cases)
                EXPECT_EQ(format_date_in_locale(c.tag, int16_t(c.y), uint8_t(c.m), uint8_t(c.d), c.len), c.out)
                    << c.tag << " " << c.y << "-" << c.m << "-" << c.d;
    };
    run();
    std::thread other(run);
    other.join();
}
