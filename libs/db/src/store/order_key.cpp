/*
 * Makes the next key by adding one to the largest key as base-36 text, carrying from its last
 * digit; a text outside the head-and-digits form gives "n0" or itself with a "0" added, whichever
 * sorts after it.
 */
#include "store/order_key.hpp"

namespace orvane::db {

namespace {

constexpr std::string_view kDigits = "0123456789abcdefghijklmnopqrstuvwxyz";

int digit_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    return -1;
}

// Head n..z fixes the digit count: n one digit, ..., z thirteen.
bool well_formed(std::string_view key) {
    if (key.empty() || key[0] < 'n' || key[0] > 'z') return false;
    // The size counts the head too: 'n' is 110, so it needs 2 characters, and 'z' needs 14.
    if (key.size() != static_cast<std::size_t>(key[0] - 108)) return false;
    for (std::size_t i = 1; i < key.size(); ++i)
        if (digit_value(key[i]) < 0) return false;
    return true;
}

std::string fallback(std::string_view key) {
    if (key < kFirstOrderKey) return std::string(kFirstOrderKey);
    std::string out(key);
    out += '0';
    return out;
}

}  // namespace

std::string order_key_after(std::optional<std::string_view> largest) {
    if (!largest) return std::string(kFirstOrderKey);
    const std::string_view key = *largest;
    if (!well_formed(key)) return fallback(key);
    std::string out(key);
    // "n9" becomes "na"; "nz" carries out to "o00" below. A well-formed key has at least two
    // characters, so the index starts at 1 or more.
    for (std::size_t i = out.size() - 1; i >= 1; --i) {
        const int v = digit_value(out[i]);
        if (v < 35) {
            out[i] = kDigits.at(static_cast<std::size_t>(v + 1));
            return out;
        }
        out[i] = '0';
    }
    // Every digit was the last one: one more digit under the next head.
    if (key[0] == 'z') return fallback(key);
    std::string longer(1, static_cast<char>(key[0] + 1));
    longer.append(key.size(), '0');
    return longer;
}

}  // namespace orvane::db
