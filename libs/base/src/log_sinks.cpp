/*
 * Formats a log record as one line of text and hands it to a callback. The line holds the UTC
 * time, level label, target, message and then the fields as name=value, with text values quoted
 * and escaped.
 */
#include "orvane/base/log_sinks.hpp"

#include <chrono>
#include <cstdio>

namespace orvane::base {

namespace {

void append_time(std::string& out, std::chrono::system_clock::time_point t) {
    using namespace std::chrono;
    const auto us = floor<microseconds>(t);
    // floor rounds towards the past, so times before 1970 also get a non-negative time of day.
    const auto day = floor<days>(us);
    const year_month_day ymd{day};
    const auto in_day = us - day;
    const long long total_us = in_day.count();
    // For 3661.5 seconds into the day, secs is 3661 and the time reads 01:01:01.500000.
    const long long secs = total_us / 1'000'000;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02lld:%02lld:%02lld.%06lldZ", int(ymd.year()),
                  unsigned(ymd.month()), unsigned(ymd.day()), secs / 3600, secs / 60 % 60, secs % 60,
                  total_us % 1'000'000);
    out += buf;
}

void append_quoted(std::string& out, std::string_view text) {
    out.push_back('"');
    for (char c : text) {
        // Unsigned, so that bytes from 0x80 up are not taken for control characters; they pass
        // through unchanged.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (u < 0x20 || u == 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u{%x}", u);
            out += buf;
        } else {
            out.push_back(c);
        }
    }
    out.push_back('"');
}

}  // namespace

std::string format_log_line(const LogRecord& record) {
    std::string out;
    // An estimate that saves reallocations; longer lines still grow.
    out.reserve(64 + record.target.size() + record.message.size() + record.fields.size() * 24);
    append_time(out, record.time);
    out.push_back(' ');
    out += log_level_label(record.level);
    out.push_back(' ');
    out += record.target;
    out += ": ";
    out += record.message;
    for (const auto& f : record.fields) {
        out.push_back(' ');
        out += f.name;
        out.push_back('=');
        if (f.is_text)
            append_quoted(out, f.value);
        else
            out += f.value;
    }
    out.push_back('\n');
    return out;
}

void LogLineSink::write(const LogRecord& record) noexcept {
    try {
        if (write_) write_(format_log_line(record));
    } catch (...) {
    }
}

}  // namespace orvane::base
