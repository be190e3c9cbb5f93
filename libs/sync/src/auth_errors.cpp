/*
 * Turns a failed answer's status and JSON into one error string, either a coded text built through
 * ipc or the server's own message. map_auth_error tries its cases in order and the first match
 * wins, so narrow cases stand ahead of broad ones. map_rest_error takes 429 for itself and hands
 * the rest to map_auth_error. The JSON helpers accept an answer that is not an object and treat it
 * as having no message or code, which lets callers pass null for an unreadable body. Two text
 * helpers prepare a redirect query and a first name.
 */
#include "orvane/sync/auth_errors.hpp"

#include <array>

#include "orvane/base/unicode.hpp"
#include "orvane/ipc/invoke_error.hpp"
#include "orvane/net/http_client.hpp"

namespace orvane::sync {

namespace {

std::string coded(std::string_view code) { return ipc::invoke_error_text(code); }

bool has(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

std::string message_of(const nlohmann::json& answer) {
    if (!answer.is_object()) return {};
    // The first key holding a string wins, even an empty one; a key with another type is skipped.
    // {"msg": 5, "error": "x"} gives "x".
    for (const char* key : {"msg", "message", "error_description", "error"}) {
        auto it = answer.find(key);
        if (it != answer.end() && it->is_string()) return it->get<std::string>();
    }
    return {};
}

bool has_error_code(const nlohmann::json& answer, std::string_view wanted) {
    if (!answer.is_object()) return false;
    auto code = answer.find("error_code");
    return code != answer.end() && code->is_string() && code->get_ref<const std::string&>() == wanted;
}

bool weak_password_rule(const nlohmann::json& answer, std::string_view lower) {
    return has_error_code(answer, "weak_password") || has(lower, "password should be") || has(lower, "weak");
}

// Several reasons can come at once, so they are gathered first and ranked after: ["length",
// "pwned"] gives PASSWORD_PWNED. When characters is the reason, the server's message is passed on,
// since it can say which characters are wanted; without a message the result falls back to
// PASSWORD_WEAK.
std::string password_result(const nlohmann::json& answer, const std::string& message) {
    bool pwned = false, length = false, characters = false;
    if (answer.is_object()) {
        auto weak = answer.find("weak_password");
        if (weak != answer.end() && weak->is_object()) {
            auto reasons = weak->find("reasons");
            if (reasons != weak->end() && reasons->is_array())
                for (const auto& r : *reasons) {
                    if (!r.is_string()) continue;
                    const auto& text = r.get_ref<const std::string&>();
                    pwned = pwned || text == "pwned";
                    length = length || text == "length";
                    characters = characters || text == "characters";
                }
        }
    }
    if (pwned) return coded("PASSWORD_PWNED");
    if (length) return coded("PASSWORD_TOO_SHORT_ACCOUNT");
    if (characters && !message.empty()) return message;
    return coded("PASSWORD_WEAK");
}

// A spent guess budget names how long it lasts (`retry_after`, seconds); the lock is told in
// whole hours, or in minutes when it ends within the hour, rounded up.
std::optional<std::string> guess_lock(long status, const nlohmann::json& answer) {
    if (status != 429 || !answer.is_object()) return std::nullopt;
    auto code = answer.find("error_code");
    auto wait = answer.find("retry_after");
    if (code == answer.end() || !code->is_string() || code->get_ref<const std::string&>() != "over_guess_limit" ||
        wait == answer.end() || !wait->is_number_integer() || wait->get<std::int64_t>() <= 0)
        return std::nullopt;
    const auto seconds = static_cast<std::uint64_t>(wait->get<std::int64_t>());
    // Adding one less than the divisor rounds up: 3600 s is 1 hour, 3601 s is 2, and 61 s is 2
    // minutes. One of the two counts is always 0. Just under the hour, 3599 s reads as 60 minutes.
    const std::uint64_t hours = seconds >= 3600 ? (seconds + 3599) / 3600 : 0;
    const std::uint64_t minutes = hours == 0 ? (seconds + 59) / 60 : 0;
    return ipc::invoke_error_into_string(
        ipc::InvokeError("SIGN_IN_LOCKED").with_count("hours", hours).with_count("minutes", minutes));
}

}  // namespace

std::string status_text(long status) { return std::to_string(status) + " " + std::string(net::reason_phrase(status)); }

std::string unreachable_text(long status) {
    return ipc::invoke_error_into_string(ipc::InvokeError("ACCOUNT_UNREACHABLE").with_arg("status", status_text(status)));
}

// The message tests are made on a lowercased copy, while the message returned keeps its case. With
// no match and no message, the text is built from the status.
std::string map_auth_error(long status, const nlohmann::json& answer) {
    const std::string message = message_of(answer);
    const std::string lower = base::to_lower(message);
    if (has(lower, "invalid login credentials")) return coded("SIGN_IN_WRONG_PASSWORD");
    if (has(lower, "token has expired") || (has(lower, "otp") && has(lower, "invalid")))
        return coded("SIGN_IN_WRONG_CODE");
    // Must come before the general 429 test below, which would otherwise swallow the lock and lose
    // its duration.
    if (auto locked = guess_lock(status, answer)) return *locked;
    // Too many wrong passwords from everywhere: the password alone signs in no more for now.
    if (has_error_code(answer, "mailed_code_needed")) return coded("SIGN_IN_CODE_NEEDED");
    // Too many codes asked for the address: a computer or network that signed in before still gets in.
    if (has_error_code(answer, "over_email_send_rate_limit")) return coded("SIGN_IN_CODE_NOT_SENT");
    if (status == 429 || has(lower, "rate limit")) return coded("SIGN_IN_TOO_MANY_TRIES");
    // The server's own words are English; the user needs to know to prove it is them again.
    if (has_error_code(answer, "reauthentication_needed")) return coded("PASSWORD_PROOF_EXPIRED");
    if (weak_password_rule(answer, lower)) return password_result(answer, message);
    if (has(lower, "missing email") || has(lower, "missing password")) return coded("SIGN_IN_MISSING");
    if (has(lower, "not available")) return coded("ACCOUNT_NOT_IN_COUNTRY");
    if (!message.empty()) return message;
    return unreachable_text(status);
}

// The 429 test has to come first, because map_auth_error would word it as too many sign-in tries.
std::string map_rest_error(long status, const nlohmann::json& answer) {
    // The data routes' rate is the account's requests a minute, not its sign-in tries.
    if (status == 429) return coded("SYNC_BUSY");
    return map_auth_error(status, answer);
}

std::string percent_encode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // The bytes are read as unsigned: with a signed char, a byte from 0x80 up would give a
    // negative index into kHex. '/' is 0x2F, so it becomes %2F, and a multi-byte UTF-8 character
    // is escaped byte by byte.
    for (unsigned char c : text) {
        const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '.' || c == '_' || c == '~';
        if (keep) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out;
}

std::string redirect_query(std::string_view site_url) {
    return "redirect_to=" + percent_encode(std::string(site_url) + "/auth");
}

// Works on decoded code points, so the cap of 60 cannot split a UTF-8 sequence. Two spaces
// followed by "Ada B" give i = 2, end = 5 and "Ada"; empty or all-blank input gives nullopt.
std::optional<std::string> first_name_of(std::string_view full_name) {
    const std::u32string scalars = base::decode_utf8(full_name);
    std::size_t i = 0;
    while (i < scalars.size() && base::is_white_space(scalars[i])) ++i;
    std::size_t end = i;
    while (end < scalars.size() && !base::is_white_space(scalars[end]) && end - i < 60) ++end;
    if (end == i) return std::nullopt;
    return base::encode_utf8(std::u32string_view(scalars).substr(i, end - i));
}

}  // namespace orvane::sync
