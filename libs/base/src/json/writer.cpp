/*
 * Builds JSON text by appending to a string. The free append functions turn single strings and
 * numbers into text; the Writer methods call them and put the commas, colons and brackets around
 * them. wrote_ holds one flag per open container, telling whether an item was already written
 * there, and after_key_ marks that the next value belongs to a key. Values and opening brackets go
 * through separate(), which reads both. The caller keeps the order: a key before each value in an
 * object, and one end call for each begin call.
 */
#include "orvane/base/json/writer.hpp"

#include <charconv>
#include <cmath>
#include <cstring>

#include "json/scan.hpp"
#include "json/utf8.hpp"

namespace orvane::base::json {
namespace {

constexpr char hex_digits[] = "0123456789abcdef";

// Lays out the shortest digits of a finite value: plain decimal while the
// value has at most `max_plain` integer digits or is at least 1e-5, else
// d.ddde<exp>.
template <class F>
void append_shortest(std::string& out, F value, int max_plain) {
    // JSON has no notation for NaN or infinity.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    if (value == 0) {
        // -0.0 compares equal to 0, so only signbit can tell the two apart.
        out += std::signbit(value) ? "-0.0" : "0.0";
        return;
    }
    char buf[64];
    // Without a precision, to_chars gives the fewest digits that read back as the same F, so a
    // float must not be widened to double first.
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string_view sci(buf, static_cast<std::size_t>(r.ptr - buf));
    bool negative = false;
    if (sci.front() == '-') {
        negative = true;
        sci.remove_prefix(1);
    }
    const auto epos = sci.find('e');
    std::string digits;
    digits += sci[0];
    // For 125 the text is "1.25e+02": epos is 4 and the two characters after the point are added,
    // giving digits "125". A single digit such as "5e+00" has epos 1 and no point to skip.
    if (epos > 1) digits.append(sci.substr(2, epos - 2));
    int exp10 = 0;
    {
        std::string_view e = sci.substr(epos + 1);
        bool eneg = false;
        // from_chars accepts no leading '+', so the sign is taken off by hand.
        if (!e.empty() && (e.front() == '+' || e.front() == '-')) {
            eneg = e.front() == '-';
            e.remove_prefix(1);
        }
        std::from_chars(e.data(), e.data() + e.size(), exp10);
        if (eneg) exp10 = -exp10;
    }
    const int length = static_cast<int>(digits.size());
    const int kk = exp10 + 1;  // 10^(kk-1) <= value < 10^kk
    // k is the number of zeros missing after the digits. For 1500 the digits are "15", kk is 4 and
    // k is 2, which gives "1500.0"; a negative k means that some digits fall behind the point.
    const int k = kk - length;
    if (negative) out += '-';
    if (k >= 0 && kk <= max_plain) {
        out += digits;
        out.append(static_cast<std::size_t>(k), '0');
        out += ".0";
    } else if (kk > 0 && kk <= max_plain) {
        // For 12.5 the digits are "125" and kk is 2, so the point goes after "12".
        out.append(digits, 0, static_cast<std::size_t>(kk));
        out += '.';
        out.append(digits, static_cast<std::size_t>(kk));
    } else if (kk > -5 && kk <= 0) {
        out += "0.";
        // For 0.00125 kk is -2, so two zeros come before "125". The smallest power of ten laid out
        // this way is 1e-5 with kk -4; 1e-6 has kk -5 and is written as "1e-6".
        out.append(static_cast<std::size_t>(-kk), '0');
        out += digits;
    } else {
        out += digits[0];
        if (length > 1) {
            out += '.';
            out.append(digits, 1);
        }
        out += 'e';
        out += std::to_string(kk - 1);
    }
}

}  // namespace

// Copies unchanged stretches in one piece: run marks the first byte not yet written and p the read
// position. Each escape or replacement first flushes run up to p, then moves run past the input it
// replaced; the last stretch is flushed after the loop.
void append_string(std::string& out, std::string_view text) {
    out += '"';
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    const auto* run = p;
    while (p < end) {
        p += detail::plain_run(p, end);
        if (p >= end) break;
        const unsigned char c = *p;
        if (c >= 0x80) {
            bool valid = false;
            const std::size_t len = detail::utf8_step(p, end, valid);
            if (valid) {
                // A valid multibyte sequence is not flushed here; it stays part of the pending
                // run.
                p += len;
                continue;
            }
            out.append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(p - run));
            // The bytes are U+FFFD in UTF-8, so malformed input still gives valid output.
            out += "\xEF\xBF\xBD";
            p += len;
            run = p;
            continue;
        }
        out.append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(p - run));
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                out += "\\u00";
                out += hex_digits[c >> 4];
                out += hex_digits[c & 0xf];
        }
        ++p;
        run = p;
    }
    out.append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(p - run));
    out += '"';
}

// With the limit of 16, 1e15 is written out in full and 1e16 becomes "1e16"; for floats the change
// comes at 1e13.
void append_f64(std::string& out, double value) { append_shortest(out, value, 16); }
void append_f32(std::string& out, float value) { append_shortest(out, value, 13); }

void append_unsigned(std::string& out, std::uint64_t value) {
    // The longest 64-bit value takes 20 characters, with or without a sign.
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, static_cast<std::size_t>(r.ptr - buf));
}
void append_signed(std::string& out, std::int64_t value) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, static_cast<std::size_t>(r.ptr - buf));
}

// Runs before each value. After a key it only clears the flag, as key() has already written the
// comma; otherwise it writes a comma unless this is the container's first item. At top level
// wrote_ is empty and nothing is written.
void Writer::separate() {
    if (after_key_) {
        after_key_ = false;
        return;
    }
    if (!wrote_.empty()) {
        if (wrote_.back()) out_ += ',';
        wrote_.back() = true;
    }
}

void Writer::append_bool(bool value) { out_ += value ? "true" : "false"; }

Writer& Writer::begin_object() {
    separate();
    out_ += '{';
    wrote_.push_back(false);
    return *this;
}
Writer& Writer::end_object() {
    out_ += '}';
    // The parent's flag was set when this container was opened, so the next sibling gets its
    // comma.
    if (!wrote_.empty()) wrote_.pop_back();
    return *this;
}
Writer& Writer::begin_array() {
    separate();
    out_ += '[';
    wrote_.push_back(false);
    return *this;
}
Writer& Writer::end_array() {
    out_ += ']';
    if (!wrote_.empty()) wrote_.pop_back();
    return *this;
}
Writer& Writer::key(std::string_view name) {
    bool comma = false;
    if (!wrote_.empty()) {
        comma = wrote_.back();
        wrote_.back() = true;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(name.data());
    // 60 name bytes plus comma, two quotes and colon fill buf's 64 bytes exactly; raising one
    // limit means raising the other.
    if (name.size() <= 60 && detail::plain_run(p, p + name.size()) == name.size()) {
        // Record keys are short plain ASCII: no escaping, and the comma,
        // quotes and colon go in with the name in one append.
        char buf[64];
        std::size_t n = 0;
        if (comma) buf[n++] = ',';
        buf[n++] = '"';
        std::memcpy(buf + n, name.data(), name.size());
        n += name.size();
        buf[n++] = '"';
        buf[n++] = ':';
        out_.append(buf, n);
    } else {
        if (comma) out_ += ',';
        append_string(out_, name);
        out_ += ':';
    }
    after_key_ = true;
    return *this;
}
Writer& Writer::null() {
    separate();
    out_ += "null";
    return *this;
}
Writer& Writer::boolean(bool value) {
    separate();
    append_bool(value);
    return *this;
}
Writer& Writer::string(std::string_view value) {
    separate();
    append_string(out_, value);
    return *this;
}
Writer& Writer::float32(float value) {
    separate();
    append_f32(out_, value);
    return *this;
}
Writer& Writer::float64(double value) {
    separate();
    append_f64(out_, value);
    return *this;
}
Writer& Writer::raw(std::string_view json) {
    separate();
    // The text goes in unchecked and unescaped, so it must be one complete JSON value.
    out_ += json;
    return *this;
}

}  // namespace orvane::base::json
