// Small readers shared by the capture readers: counts and day numbers from
// words, word-role checks, date boundaries and the civil-date helpers of the
// date readers. Pure functions; any thread.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

#include "orvane/domain/time/time_values.hpp"
#include "orvane/nlp/capture/note.hpp"
#include "orvane/nlp/token.hpp"

namespace orvane::nlp {

using domain::CivilDate;
using domain::CivilDateTime;
using domain::CivilTime;

// The result of the date scan and the numeric date reader.
struct DateMatch {
    std::uint64_t consumed = 1;
    CivilDate date;
    std::optional<CaptureAmbiguity> ambiguity;
};

// Tokens from a position on, up to an optional end; positions past the end
// read as no token.
class TokenView {
public:
    TokenView() = default;
    TokenView(const CaptureTokens& tokens, std::size_t from = 0)
        : tokens_(&tokens), from_(from), to_(tokens.size()) {}
    TokenView(const CaptureTokens& tokens, std::size_t from, std::size_t to)
        : tokens_(&tokens), from_(from), to_(std::min(to, tokens.size())) {}
    std::size_t size() const { return tokens_ && from_ < to_ ? to_ - from_ : 0; }
    bool empty() const { return size() == 0; }
    const CaptureToken* get(std::size_t i) const { return i < size() ? &(*tokens_)[from_ + i] : nullptr; }
    const CaptureToken& operator[](std::size_t i) const { return (*tokens_)[from_ + i]; }
    TokenView drop(std::size_t n) const { return tokens_ ? TokenView(*tokens_, from_ + n, to_) : TokenView(); }
    std::size_t offset() const { return from_; }
    std::size_t limit() const { return to_; }
    const CaptureTokens* all() const { return tokens_; }

private:
    const CaptureTokens* tokens_ = nullptr;
    std::size_t from_ = 0;
    std::size_t to_ = 0;
};

std::optional<std::uint32_t> number_word_value(Lexicons lexicons, std::string_view word);
std::optional<std::uint32_t> parse_count(Lexicons lexicons, std::string_view word);
// Unsigned decimal digits with one optional leading "+".
std::optional<std::uint32_t> parse_digits(std::string_view word);
std::optional<std::uint32_t> day_of_month_number(Lexicons lexicons, std::string_view text);
std::optional<std::uint32_t> suffixed_day_number(Lexicons lexicons, std::string_view text);

bool is_quantity_word(Lexicons lexicons, std::string_view word);
bool is_remind_connector(Lexicons lexicons, const CaptureToken& token);
bool is_oclock_at(Lexicons lexicons, TokenView tokens, std::size_t i);
bool is_at_word(Lexicons lexicons, const CaptureToken& token);
bool is_after_completion_at(Lexicons lexicons, TokenView tokens, std::size_t i);

bool is_date_boundary(Lexicons lexicons, const CaptureToken* token);
bool is_quantity_token(Lexicons lexicons, const CaptureToken* token);
bool is_minute_unit(Lexicons lexicons, std::string_view word);
bool is_folded_at_word(Lexicons lexicons, const CaptureToken& token);
bool at_word_of_dot_language(Lexicons lexicons, const CaptureToken& token);

// Weekday 1 = Monday .. 7 = Sunday.
std::uint8_t iso_weekday(CivilDate d);
std::optional<CivilDate> end_of_month(CivilDate d);
std::optional<CivilDate> saturday_of_week(CivilDate d);
std::optional<CivilDate> this_weekend(CivilDate today);
std::optional<CivilDate> end_of_work_week(CivilDate today);
CivilDate roll_to_coming_year(CivilDate date, CivilDate today);
std::optional<CivilDate> next_day_of_month(CivilDate today, std::uint32_t day);
std::optional<CivilDate> next_month_day(std::uint32_t month, std::uint32_t day, CivilDate today);

struct YearAfter {
    std::int32_t year;
    std::size_t consumed;
};
std::optional<YearAfter> read_year_after(TokenView tokens);

}  // namespace orvane::nlp
