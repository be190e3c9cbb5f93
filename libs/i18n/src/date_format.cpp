#include "orvane/i18n/date_format.hpp"

#include <unicode/dtptngen.h>
#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <memory>
#include <vector>

#include "orvane/i18n/tags.hpp"

namespace orvane::i18n {
namespace {

// Only well-formed tags reach ICU, which would otherwise guess.
std::optional<icu::Locale> locale_from(std::string_view tag) {
    auto parts = split_unicode_extension(tag);
    auto id = parse_language_id(parts.base);
    if (!id) return std::nullopt;
    std::string text = id->to_string();
    if (parts.extension && !parts.extension->empty()) text += "-u-" + std::string(*parts.extension);
    UErrorCode st = U_ZERO_ERROR;
    icu::Locale loc = icu::Locale::forLanguageTag(text, st);
    if (U_FAILURE(st) || loc.isBogus()) return std::nullopt;
    return loc;
}

}  // namespace

bool is_valid_civil_date(int year, int month, int day) {
    if (year < -9999 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int length = month == 2 && leap ? 29 : kDays[month - 1];
    return day <= length;
}

namespace {

// What one locale, length and era need to write a day: the ICU pattern
// generator and formatter cost far more to build than to use.
struct DayWriter {
    std::unique_ptr<icu::GregorianCalendar> calendar;
    std::unique_ptr<icu::SimpleDateFormat> format;
};

std::unique_ptr<DayWriter> make_day_writer(std::string_view tag, DateLength length, bool before_common_era) {
    std::optional<icu::Locale> loc = locale_from(tag);
    if (!loc)
        if (auto norm = normalize_locale_tag(tag)) loc = locale_from(*norm);
    icu::Locale locale = loc.value_or(icu::Locale::getRoot());
    UErrorCode st = U_ZERO_ERROR;
    locale.setKeywordValue("calendar", "gregorian", st);
    if (U_FAILURE(st)) return nullptr;

    icu::UnicodeString skeleton = length == DateLength::long_ ? u"yMMMMd" : length == DateLength::medium ? u"yMMMd" : u"yMd";
    if (before_common_era) skeleton = icu::UnicodeString(u"G") + skeleton;
    std::unique_ptr<icu::DateTimePatternGenerator> gen(icu::DateTimePatternGenerator::createInstance(locale, st));
    if (U_FAILURE(st)) return nullptr;
    icu::UnicodeString pattern = gen->getBestPattern(skeleton, st);
    if (U_FAILURE(st)) return nullptr;

    std::unique_ptr<icu::TimeZone> utc(icu::TimeZone::createTimeZone(u"Etc/UTC"));
    auto writer = std::make_unique<DayWriter>();
    writer->calendar = std::make_unique<icu::GregorianCalendar>(*utc, locale, st);
    if (U_FAILURE(st)) return nullptr;
    // Proleptic: Gregorian rules for every year, no switch to Julian in 1582.
    writer->calendar->setGregorianChange(-1e17, st);
    writer->format = std::make_unique<icu::SimpleDateFormat>(pattern, locale, st);
    if (U_FAILURE(st)) return nullptr;
    writer->format->setCalendar(*writer->calendar);
    return writer;
}

// ICU formatters are not safe to share between threads, so each thread keeps
// its own, one per locale tag, length and era asked for. A program asks for
// few tags; the cache is emptied if a caller ever cycles through many.
DayWriter* day_writer(std::string_view tag, DateLength length, bool before_common_era) {
    struct Entry {
        std::string tag;
        DateLength length;
        bool before_common_era;
        std::unique_ptr<DayWriter> writer;  // null: no formatter for this tag
    };
    constexpr std::size_t kMaxEntries = 64;
    thread_local std::vector<Entry> cache;
    for (auto& e : cache)
        if (e.length == length && e.before_common_era == before_common_era && e.tag == tag) return e.writer.get();
    if (cache.size() >= kMaxEntries) cache.clear();
    cache.push_back({std::string(tag), length, before_common_era, make_day_writer(tag, length, before_common_era)});
    return cache.back().writer.get();
}

}  // namespace

std::optional<std::string> format_date_in_locale(std::string_view tag, int16_t year, uint8_t month, uint8_t day,
                                                 DateLength length) {
    if (!is_valid_civil_date(year, month, day)) return std::nullopt;
    const bool before_common_era = year < 1;
    DayWriter* writer = day_writer(tag, length, before_common_era);
    if (!writer) return std::nullopt;
    icu::GregorianCalendar& cal = *writer->calendar;
    cal.clear();
    cal.set(UCAL_ERA, before_common_era ? icu::GregorianCalendar::BC : icu::GregorianCalendar::AD);
    cal.set(UCAL_YEAR, before_common_era ? 1 - year : year);
    cal.set(UCAL_MONTH, month - 1);
    cal.set(UCAL_DATE, day);
    cal.set(UCAL_HOUR_OF_DAY, 12);
    icu::UnicodeString out;
    icu::FieldPosition pos;
    writer->format->format(cal, out, pos);
    std::string text;
    out.toUTF8String(text);
    return text;
}

}  // namespace orvane::i18n
