/*
 * Checks how free text from an import becomes an estimate in whole minutes or an emotional weight,
 * with no value when the text isn't understood.
 */
#include "orvane/archive/import/amounts.hpp"

#include <gtest/gtest.h>

namespace orvane::archive {
namespace {

TEST(ImportAmounts, EstimatesInMinutes) {
    // A bare fraction is read only with decimal_comma set and rounds half up, so "2,5" gives 3;
    // with an hour unit, "1.5h" is 90 either way. "0" is a valid estimate but "0h" is not. Past 32
    // bits, bare minutes are refused while hours are held at 4294967295.
    struct Case {
        std::string_view text;
        bool decimal_comma;
        std::optional<std::uint32_t> minutes;
    } cases[] = {
        {"45", false, 45},           {"+45", false, 45},          {"-45", false, std::nullopt},
        {"0", false, 0},             {" ~~ 30 ", false, 30},      {"30m", false, 30},
        {"30 min", false, 30},       {"30 mins", false, 30},      {"30 minute", false, 30},
        {"30 Minutes", false, 30},   {"1h", false, 60},           {"1.5h", false, 90},
        {"1 h 30", false, 90},       {"1h30m", false, 90},        {"1hr 30min", false, 90},
        {"1 hrs 30 mins", false, 90}, {"2 hours", false, 120},    {"0h", false, std::nullopt},
        {"1.5", false, std::nullopt}, {"1.5", true, 2},           {"1,5", true, 2},
        {"1,5h", true, 90},          {"2,5", true, 3},            {"min", false, std::nullopt},
        {"", false, std::nullopt},   {"4294967295", false, 4294967295u}, {"4294967296", false, std::nullopt},
        {"99999999999h", false, 4294967295u}, {"soon", false, std::nullopt}, {"inf", true, std::nullopt},
    };
    for (const auto& k : cases) {
        ImportLocaleHints hints;
        hints.decimal_comma = k.decimal_comma;
        EXPECT_EQ(parse_estimate_minutes(k.text, hints), k.minutes) << k.text << " comma " << k.decimal_comma;
    }
}

TEST(ImportAmounts, WeightsInFiveLanguages) {
    using W = domain::EmotionalWeight;
    // Digits work with or without the P, and "6" is out of range. Case is ignored for accented
    // letters too, as "Élevée" shows, but the hyphen in "Quick-Win" isn't treated as a blank.
    struct Case {
        std::string_view text;
        std::optional<W> weight;
    } cases[] = {
        {"P1", W::heavy_admin},      {"Urgent", W::heavy_admin},   {"HIGH ENERGY", W::high_energy},
        {"Quick-Win", std::nullopt}, {"6", std::nullopt},          {"0", W::quick_win},
        {" p4 ", W::low_energy},     {"Élevée", W::high_energy},   {"Média", W::medium_energy},
        {"Niedrig", W::low_energy},  {"dringend", W::heavy_admin}, {"normal", W::medium_energy},
        {"", std::nullopt},
    };
    for (const auto& k : cases) EXPECT_EQ(parse_import_weight(k.text), k.weight) << k.text;
}

}  // namespace
}  // namespace orvane::archive
