/*
 * Parses the tab-separated lexicon tables. read_lexicon_table walks the text line by line, and the
 * first field decides whether a line names the language, sets a flag, fills a list or adds an
 * entry of words. Any name it does not know stops the read with an error that carries the line
 * number. Fields are cut as views, so no word text is copied.
 */
#include "lexicon/lexicon_table.hpp"

#include <array>
#include <charconv>
#include <vector>

namespace orvane::nlp {

namespace {

// The one table of kind names every language shares, by tag value.
constexpr std::array<std::string_view, kLexTagCount> kTagNames = {
    "Today",
    "Tomorrow",
    "Yesterday",
    "DayAfterTomorrow",
    "LaterToday",
    "EndOfWeek",
    "EndOfMonth",
    "EndOfYear",
    "EndOfDay",
    "CloseOfBusiness",
    "EndOf",
    "MidOf",
    "Weekday",
    "WeekdayFull",
    "Month",
    "Unit",
    "Weekend",
    "Weekends",
    "WorkingDay",
    "WorkingDays",
    "Workday",
    "Workdays",
    "Work",
    "Business",
    "NumberWord",
    "Ordinal",
    "DayPart",
    "Am",
    "Pm",
    "At",
    "On",
    "By",
    "In",
    "InThe",
    "Article",
    "Of",
    "This",
    "Next",
    "Before",
    "After",
    "Other",
    "And",
    "For",
    "Until",
    "Times",
    "Half",
    "IndefiniteArticle",
    "DueLead",
    "DoLead",
    "PlanFor",
    "DateLead",
    "Every",
    "Daily",
    "Weekly",
    "Biweekly",
    "Monthly",
    "Quarterly",
    "Yearly",
    "Completion",
    "MeasureUnit",
    "CountNoun",
    "ReferenceNoun",
    "RatioNoun",
    "NumberSign",
    "MoneyWord",
    "NotInfinitive",
    "DateCue",
    "ScheduleLead",
    "RemindMe",
    "Early",
    "DayBefore",
    "RemindConnector",
    "ReminderLead",
    "EstimateLead",
    "Someday",
    "Later",
    "Soon",
    "TagKeyword",
    "EnergyWord",
    "EveningCue",
    "MorningCue",
    "StandupCue",
    "AlarmWord",
    "LunchCue",
    "Abbreviation",
    "DayArticle",
    "DayNumberLead",
    "NextAfter",
    "PluralArticle",
    "AmPhrase",
    "PmPhrase",
    "AndHalf",
    "DayOrdinal",
    "OClock",
    "HalfBefore",
    "QuarterPast",
    "QuarterTo",
    "AtTheLatest",
    "WeekdayEvery",
    "HalfHour",
    "OneHour",
    "StopWord",
    "EnergyTopic",
};

using Fields = std::vector<std::string_view>;

// Returns at least one field, so f[0] exists for any line. A trailing tab adds an empty last
// field.
Fields split_fields(std::string_view line) {
    Fields fields;
    std::size_t from = 0;
    while (true) {
        std::size_t tab = line.find('\t', from);
        std::string_view f = line.substr(from, tab == std::string_view::npos ? std::string_view::npos : tab - from);
        // Strips one outer pair of quotes, which lets a field keep spaces at its ends visible. The
        // size test leaves a lone quote as it is.
        if (f.size() >= 2 && f.front() == '"' && f.back() == '"') f = f.substr(1, f.size() - 2);
        fields.push_back(f);
        if (tab == std::string_view::npos) break;
        from = tab + 1;
    }
    return fields;
}

// The whole text must be a number that fits 32 bits: empty text, "-1", "12x" and an overflowing
// value all give nothing.
std::optional<std::uint32_t> number(std::string_view s) {
    std::uint32_t v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || p != s.data() + s.size()) return std::nullopt;
    return v;
}

// Maps the name after "@" to its list. Null makes the reader fail, so a misspelt list name cannot
// go unnoticed.
std::vector<std::string_view>* list_named(LexiconData& d, std::string_view name) {
    if (name == "exclusive_words") return &d.exclusive_words;
    if (name == "ordinal_suffixes") return &d.ordinal_suffixes;
    if (name == "plural_suffixes") return &d.plural_suffixes;
    if (name == "infinitive_endings") return &d.infinitive_endings;
    if (name == "clitic_pronouns") return &d.clitic_pronouns;
    if (name == "hour_suffixes") return &d.hour_suffixes;
    if (name == "minute_suffixes") return &d.minute_suffixes;
    if (name == "am_suffixes") return &d.am_suffixes;
    if (name == "pm_suffixes") return &d.pm_suffixes;
    if (name == "inline_separators") return &d.inline_separators;
    if (name == "leading_separators") return &d.leading_separators;
    if (name == "cancel_phrases") return &d.cancel_phrases;
    if (name == "correction_phrases") return &d.correction_phrases;
    return nullptr;
}

// Null for an unknown name, which the reader reports as an error. A table can only turn flags on.
bool* flag_named(LexiconData& d, std::string_view name) {
    if (name == "split_compounds") return &d.split_compounds;
    if (name == "fold_accents") return &d.fold_accents;
    if (name == "merge_phrases") return &d.merge_phrases;
    if (name == "hour_letter_times") return &d.hour_letter_times;
    if (name == "decimal_comma") return &d.decimal_comma;
    if (name == "ordinal_dot") return &d.ordinal_dot;
    return nullptr;
}

// The position is the CaptureLanguage value, so the order must follow the language constants.
constexpr std::string_view kLanguageIds[kLanguageCount] = {"en", "es", "fr", "de", "pt"};

}  // namespace

// Reads up to three parts separated by single spaces. "Unit 0 3" gives the tag Unit, value 0 and
// form 3; "Today" stops after the tag and leaves value and form at their defaults. A trailing
// space fails, because the empty part after it is no number.
std::optional<LexKind> lex_kind_named(std::string_view name) {
    std::size_t sp = name.find(' ');
    std::string_view tag = name.substr(0, sp);
    LexKind kind;
    // The position in kTagNames becomes the tag value, so a new LexTag needs its name at the same
    // place in that list.
    std::size_t t = 0;
    while (t < kTagNames.size() && kTagNames[t] != tag) ++t;
    if (t == kTagNames.size()) return std::nullopt;
    kind.tag = static_cast<LexTag>(t);
    if (sp == std::string_view::npos) return kind;
    std::string_view rest = name.substr(sp + 1);
    std::size_t sp2 = rest.find(' ');
    auto value = number(rest.substr(0, sp2));
    if (!value) return std::nullopt;
    kind.value = *value;
    if (sp2 == std::string_view::npos) return kind;
    auto form = number(rest.substr(sp2 + 1));
    // The form is stored in one byte, so a larger number is refused rather than cut down.
    if (!form || *form > 255) return std::nullopt;
    kind.form = static_cast<std::uint8_t>(*form);
    return kind;
}

// Stops at the first bad line and returns no partial result. Blank lines and "#" lines are skipped
// but still counted, so the number in an error is the line's place in the table, from 1.
base::Result<LexiconData, base::Error> read_lexicon_table(std::string_view table) {
    LexiconData data;
    bool named = false;
    std::size_t line_no = 0;
    auto fail = [&](std::string_view why) {
        return std::unexpected(base::Error::invalid_argument("lexicon table line " + std::to_string(line_no) + ": " +
                                                             std::string(why)));
    };
    std::size_t from = 0;
    while (from < table.size()) {
        std::size_t nl = table.find('\n', from);
        std::string_view line = table.substr(from, nl == std::string_view::npos ? std::string_view::npos : nl - from);
        // A last line without a newline moves `from` to the end, which finishes the loop.
        from = nl == std::string_view::npos ? table.size() : nl + 1;
        ++line_no;
        if (line.empty() || line.front() == '#') continue;
        Fields f = split_fields(line);
        if (f[0] == "language") {
            std::size_t id = 0;
            while (id < kLanguageCount && (f.size() != 2 || kLanguageIds[id] != f[1])) ++id;
            if (id == kLanguageCount) return fail("unknown language");
            data.language = static_cast<CaptureLanguage>(id);
            named = true;
        } else if (f[0] == "set") {
            bool* flag = f.size() == 2 ? flag_named(data, f[1]) : nullptr;
            if (!flag) return fail("unknown rule");
            *flag = true;
        } else if (f[0].starts_with('@')) {
            auto* list = list_named(data, f[0].substr(1));
            if (!list) return fail("unknown list");
            // A second line for the same list replaces the first, unlike entry lines, which add
            // up. A list name alone leaves the list empty.
            list->assign(f.begin() + 1, f.end());
        } else {
            auto kind = lex_kind_named(f[0]);
            if (!kind) return fail("unknown word kind");
            if (f.size() < 2) return fail("a word kind without words");
            // Entries keep table order, which later decides the first word of a kind and the order
            // of equally long phrases.
            data.entries.push_back({*kind, {f.begin() + 1, f.end()}});
        }
    }
    // Reached only after all lines are read, so the language line may stand anywhere. An empty
    // table fails here with line number 0.
    if (!named) return fail("no language line");
    return data;
}

}  // namespace orvane::nlp
