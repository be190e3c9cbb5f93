/*
 * Parses a comma-separated list of log directives and answers which level a target may log at.
 * parse() reduces the list to one directive per target and sorts it by target length, and
 * level_for() relies on that order to stop at the first match. A directive without a target is the
 * default for targets that no other one covers. Span filters are accepted in the syntax but never
 * match.
 */
#include "orvane/base/log_filter.hpp"

#include <algorithm>

namespace orvane::base {

namespace {

std::string_view trim_blanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

bool is_target_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == ':' || c == '-' || c == '.';
}

// "off" or a level name.
bool read_level(std::string_view text, std::optional<LogLevel>& out) {
    // Success with an empty out means "off", which differs from a failed read.
    if (text.size() == 3) {
        std::string lower;
        for (char c : text) lower.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
        if (lower == "off") {
            out = std::nullopt;
            return true;
        }
    }
    const auto level = log_level_from_name(text);
    if (!level) return false;
    out = level;
    return true;
}

// A directive's target covers `target` when equal or a parent module path.
bool covers(std::string_view directive_target, std::string_view target) {
    if (directive_target.empty()) return true;
    // "db" covers "db" and "db::pool" but not "dbx", because the rest must begin with "::".
    if (!target.starts_with(directive_target)) return false;
    return target.size() == directive_target.size() ||
           target.substr(directive_target.size()).starts_with("::");
}

}  // namespace

Result<LogFilter, Error> LogFilter::parse(std::string_view text) {
    LogFilter filter;
    std::size_t start = 0;
    // The last piece sets start to size() + 1, which ends the loop. Empty pieces are skipped, so a
    // trailing comma does no harm and empty text gives a filter without directives.
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) comma = text.size();
        const std::string_view raw = trim_blanks(text.substr(start, comma - start));
        start = comma + 1;
        if (raw.empty()) continue;

        const auto bad = [&](std::string_view why) {
            return std::unexpected(Error::invalid_argument("invalid log directive \"" + std::string(raw) +
                                                           "\": " + std::string(why)));
        };

        Directive d;
        std::string_view target = raw;
        std::string_view level_text;
        const std::size_t eq = raw.rfind('=');
        const std::size_t bracket = raw.find('[');
        // An '=' inside a span's field list is not the level separator.
        if (eq != std::string_view::npos && (bracket == std::string_view::npos || eq > raw.rfind(']'))) {
            // In "db[s{id=1}]=debug" the last '=' follows the ']' and splits off "debug". In
            // "db[s{id=1}]" it lies inside the brackets, so the text has no level.
            target = trim_blanks(raw.substr(0, eq));
            level_text = trim_blanks(raw.substr(eq + 1));
            if (level_text.empty()) return bad("missing level after '='");
        }
        if (bracket != std::string_view::npos) {
            // Searched in target, where the level is already cut off, so the ']' must be the last
            // character.
            const std::size_t close = target.rfind(']');
            if (close == std::string_view::npos || close + 1 != target.size() || close < bracket)
                return bad("unclosed span filter");
            d.never_matches = true;
            target = target.substr(0, bracket);
        }

        if (level_text.empty()) {
            // A bare word is a level when it names one, else a target at every level.
            std::optional<LogLevel> level;
            if (!d.never_matches && read_level(target, level)) {
                // The target stays empty, which makes this the default level.
                d.level = level;
                filter.directives_.push_back(std::move(d));
                continue;
            }
            d.level = LogLevel::trace;
        } else if (!read_level(level_text, d.level)) {
            return bad("unknown level \"" + std::string(level_text) + "\"");
        }
        // Rejects "=info"; a span filter may stand without a target.
        if (target.empty() && !d.never_matches) return bad("missing target before '='");
        if (!std::all_of(target.begin(), target.end(), is_target_char))
            return bad("a target is a module path such as orvane_db::pool");
        d.target = std::string(target);
        filter.directives_.push_back(std::move(d));
    }
    // A later directive for the same target replaces an earlier one; then
    // longest target first, so the first cover found is the most specific.
    std::vector<Directive> unique;
    for (auto& d : filter.directives_) {
        // Erasing before the push makes the last directive win: "db=info,db=debug" keeps only
        // debug. Span filters are compared apart, so one never displaces a plain directive for the
        // same target.
        std::erase_if(unique, [&](const Directive& u) {
            return u.target == d.target && u.never_matches == d.never_matches;
        });
        unique.push_back(std::move(d));
    }
    std::stable_sort(unique.begin(), unique.end(),
                     [](const Directive& a, const Directive& b) { return a.target.size() > b.target.size(); });
    filter.directives_ = std::move(unique);
    return filter;
}

LogFilter LogFilter::everything(LogLevel max) {
    LogFilter filter;
    filter.directives_.push_back(Directive{"", max, false});
    return filter;
}

std::optional<LogLevel> LogFilter::level_for(std::string_view target) const {
    for (const auto& d : directives_) {
        // Skipped here, so a span filter neither enables a target nor hides a shorter directive
        // that covers it.
        if (d.never_matches) continue;
        // An "off" directive returns an empty level and ends the search. With "info,db=off",
        // "db::pool" is silent although the default is info.
        if (covers(d.target, target)) return d.level;
    }
    return std::nullopt;
}

bool LogFilter::enabled(std::string_view target, LogLevel level) const {
    const auto max = level_for(target);
    // An empty level means nothing is logged. The comparison needs more verbose levels to have
    // greater enum values.
    return max && level <= *max;
}

}  // namespace orvane::base
