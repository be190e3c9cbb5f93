// How a locale reads numeric dates (month or day first, year first, dotted
// dates), and the user's capture date-order choice on top of it.
// Pure functions; the choice itself is kept by `Localisation`.
#pragma once

#include <cstdint>
#include <string_view>

namespace orvane::i18n {

enum class CaptureDateOrder : uint8_t { day_first = 0, month_first = 1, automatic = 2 };

// "month_first", "day_first", anything else automatic.
CaptureDateOrder capture_date_order_from_setting(std::string_view text);

struct NumericDateOrder {
    uint8_t month_first = 0;   // 0 or 1
    uint8_t year_first = 0;    // 0 or 1
    uint8_t dotted_order = 2;  // 0 day first, 1 month first, 2 no dotted convention

    friend bool operator==(const NumericDateOrder&, const NumericDateOrder&) = default;
};

NumericDateOrder locale_date_order(std::string_view tag);

// The user's choice applied over the locale's own order.
NumericDateOrder apply_capture_date_order(CaptureDateOrder choice, NumericDateOrder locale);

}  // namespace orvane::i18n
