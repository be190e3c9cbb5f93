// The word kinds of the capture lexicons: a tag and, for some tags, a payload
// (a day, month, number, part of day, tag word, energy weight or unit).
// Plain values; safe from any thread.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace orvane::nlp {

enum class LexTag : std::uint8_t {
    Today = 0,
    Tomorrow = 1,
    Yesterday = 2,
    DayAfterTomorrow = 3,
    LaterToday = 4,
    EndOfWeek = 5,
    EndOfMonth = 6,
    EndOfYear = 7,
    EndOfDay = 8,
    CloseOfBusiness = 9,
    EndOf = 10,
    MidOf = 11,
    Weekday = 12,
    WeekdayFull = 13,
    Month = 14,
    Unit = 15,
    Weekend = 16,
    Weekends = 17,
    WorkingDay = 18,
    WorkingDays = 19,
    Workday = 20,
    Workdays = 21,
    Work = 22,
    Business = 23,
    NumberWord = 24,
    Ordinal = 25,
    DayPart = 26,
    Am = 27,
    Pm = 28,
    At = 29,
    On = 30,
    By = 31,
    In = 32,
    InThe = 33,
    Article = 34,
    Of = 35,
    This = 36,
    Next = 37,
    Before = 38,
    After = 39,
    Other = 40,
    And = 41,
    For = 42,
    Until = 43,
    Times = 44,
    Half = 45,
    IndefiniteArticle = 46,
    DueLead = 47,
    DoLead = 48,
    PlanFor = 49,
    DateLead = 50,
    Every = 51,
    Daily = 52,
    Weekly = 53,
    Biweekly = 54,
    Monthly = 55,
    Quarterly = 56,
    Yearly = 57,
    Completion = 58,
    MeasureUnit = 59,
    CountNoun = 60,
    ReferenceNoun = 61,
    RatioNoun = 62,
    NumberSign = 63,
    MoneyWord = 64,
    NotInfinitive = 65,
    DateCue = 66,
    ScheduleLead = 67,
    RemindMe = 68,
    Early = 69,
    DayBefore = 70,
    RemindConnector = 71,
    ReminderLead = 72,
    EstimateLead = 73,
    Someday = 74,
    Later = 75,
    Soon = 76,
    TagKeyword = 77,
    EnergyWord = 78,
    EveningCue = 79,
    MorningCue = 80,
    StandupCue = 81,
    AlarmWord = 82,
    LunchCue = 83,
    Abbreviation = 84,
    DayArticle = 85,
    DayNumberLead = 86,
    NextAfter = 87,
    PluralArticle = 88,
    AmPhrase = 89,
    PmPhrase = 90,
    AndHalf = 91,
    DayOrdinal = 92,
    OClock = 93,
    HalfBefore = 94,
    QuarterPast = 95,
    QuarterTo = 96,
    AtTheLatest = 97,
    WeekdayEvery = 98,
    HalfHour = 99,
    OneHour = 100,
    StopWord = 101,
    EnergyTopic = 102,
};

inline constexpr std::size_t kLexTagCount = 103;

// Units of duration and the form in which a unit word is written.
enum class UnitCode : std::uint8_t { minute = 0, hour = 1, day = 2, week = 3, month = 4, quarter = 5, year = 6 };
enum class UnitForm : std::uint8_t { singular = 0, plural = 1, abbreviation = 2, letter = 3 };

// Parts of the day carried by DayPart.
enum class DayPartCode : std::uint8_t {
    morning = 0, afternoon = 1, evening = 2, night = 3, tonight = 4,
    noon = 5, midday = 6, lunch = 7, midnight = 8,
};

// Tag words carried by TagKeyword.
enum class TagWord : std::uint8_t { remind = 0, urgent = 1, someday = 2, later = 3, today = 4, inbox = 5 };

// The emotional weight carried by EnergyWord and EnergyTopic.
enum class Weight : std::uint8_t { quick_win = 0, low_energy = 1, medium_energy = 2, high_energy = 3, heavy_admin = 4 };

inline constexpr std::uint8_t kOrdinalLast = 255;

// A lexicon kind. `value` holds the payload of every kind that has one (for
// Unit: the unit code) and `form` the unit form; both stay 0 otherwise, so
// plain member-wise equality is the kind equality.
struct LexKind {
    LexTag tag = LexTag::Today;
    std::uint32_t value = 0;
    std::uint8_t form = 0;

    constexpr LexKind() = default;
    constexpr LexKind(LexTag t) : tag(t) {}  // NOLINT: kinds without payload read naturally
    constexpr LexKind(LexTag t, std::uint32_t v, std::uint8_t f = 0) : tag(t), value(v), form(f) {}

    static constexpr LexKind unit(UnitCode u, UnitForm f) {
        return {LexTag::Unit, static_cast<std::uint32_t>(u), static_cast<std::uint8_t>(f)};
    }
    static constexpr LexKind day_part(DayPartCode p) { return {LexTag::DayPart, static_cast<std::uint32_t>(p)}; }
    static constexpr LexKind energy_topic(Weight w) { return {LexTag::EnergyTopic, static_cast<std::uint32_t>(w)}; }

    friend constexpr bool operator==(const LexKind&, const LexKind&) = default;
};

// True when both kinds have the same tag and, where the tag carries one, the
// same payload.
constexpr bool lexicon_entry_equals(const LexKind& a, const LexKind& b) { return a == b; }

struct LexKindHash {
    std::size_t operator()(const LexKind& k) const noexcept {
        return (static_cast<std::size_t>(k.tag) << 40) ^ (static_cast<std::size_t>(k.form) << 32) ^ k.value;
    }
};

}  // namespace orvane::nlp
