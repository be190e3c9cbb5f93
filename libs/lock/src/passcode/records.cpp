/*
 * Reads and writes the small JSON texts behind the passcode: the saved kind and hash, the record
 * of attempts, and the status. The writers build their text by hand in a fixed key order, and the
 * parsers answer nullopt for text they do not accept. Two helpers turn an attempt count into a
 * wait and the time left into whole seconds.
 */
#include <nlohmann/json.hpp>

#include "orvane/base/secret.hpp"
#include "orvane/ipc/db_errors.hpp"
#include "orvane/lock/passcode/passcode.hpp"

namespace orvane::lock {

namespace {

std::optional<nlohmann::json> parse_json(std::string_view text) {
    // The `false` turns parse exceptions off, so bad text comes back as a discarded value.
    auto value = nlohmann::json::parse(text, nullptr, false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

std::optional<PasscodeKind> kind_of(const nlohmann::json& v) {
    if (!v.is_string()) return std::nullopt;
    const auto& s = v.get_ref<const std::string&>();
    if (s == "pin") return PasscodeKind::pin;
    if (s == "password") return PasscodeKind::password;
    return std::nullopt;
}

std::string text_of(const base::SecretBuffer& buffer) {
    return std::string(reinterpret_cast<const char*>(buffer.data()), buffer.size());
}

}  // namespace

// The hash text gets its quotes and escapes from dump(), while the kind name goes in as it is and
// so must need no escaping.
std::string write_saved_passcode(const SavedPasscode& saved) {
    return "{\"kind\":\"" + std::string(passcode_kind_name(saved.kind)) + "\",\"phc\":" + nlohmann::json(saved.phc).dump() +
           "}";
}

// Accepts an object, whose other keys are ignored, or an array of exactly two items in the order
// kind, phc. The hash text is not examined here; passcode_matches parses it.
std::optional<SavedPasscode> parse_saved_passcode(std::string_view text) {
    auto value = parse_json(text);
    if (!value) return std::nullopt;
    const nlohmann::json *kind = nullptr, *phc = nullptr;
    if (value->is_object()) {
        auto k = value->find("kind");
        auto p = value->find("phc");
        if (k == value->end() || p == value->end()) return std::nullopt;
        kind = &*k;
        phc = &*p;
    } else if (value->is_array() && value->size() == 2) {
        kind = &(*value)[0];
        phc = &(*value)[1];
    } else {
        return std::nullopt;
    }
    auto k = kind_of(*kind);
    if (!k || !phc->is_string()) return std::nullopt;
    return SavedPasscode{*k, phc->get<std::string>()};
}

// A missing passcode and an unreadable one are separate answers, so a caller can avoid treating
// damaged data as no passcode.
ipc::Outcome<PasscodeRead> read_saved_passcode(const db::Database& database, const base::Logger& log) {
    auto row = database.get_secret(kPasscodeSecret);
    if (!row) return std::unexpected(ipc::db_error_failure(std::move(row.error())));
    if (!*row) return PasscodeRead{NoPasscode{}};
    std::string text = text_of(**row);
    auto saved = parse_saved_passcode(text);
    base::secure_wipe(text);
    if (!saved) {
        log.warn("the saved passcode is unreadable");
        return PasscodeRead{UnreadablePasscode{}};
    }
    return PasscodeRead{std::move(*saved)};
}

// Looks only at whether a row exists, so an unreadable passcode also counts as set.
ipc::Outcome<bool> passcode_is_set(const db::Database& database) {
    auto row = database.get_secret(kPasscodeSecret);
    if (!row) return std::unexpected(ipc::db_error_failure(std::move(row.error())));
    return row->has_value();
}

std::string write_passcode_attempts(const PasscodeAttempts& a) {
    return "{\"count\":" + std::to_string(a.count) + ",\"last_ms\":" + std::to_string(a.last_ms) +
           ",\"up_ms\":" + (a.up_ms ? std::to_string(*a.up_ms) : std::string("null")) + "}";
}

// The count must fit 32 unsigned bits, so -1, 2.5 and 4294967296 are refused, while last_ms may be
// negative. A missing up_ms means the same as null.
std::optional<PasscodeAttempts> parse_passcode_attempts(std::string_view text) {
    auto value = parse_json(text);
    if (!value || !value->is_object()) return std::nullopt;
    auto count = value->find("count");
    auto last = value->find("last_ms");
    if (count == value->end() || last == value->end()) return std::nullopt;
    if (!count->is_number_unsigned() || count->get<std::uint64_t>() > UINT32_MAX) return std::nullopt;
    if (!last->is_number_integer()) return std::nullopt;
    PasscodeAttempts a;
    a.count = std::uint32_t(count->get<std::uint64_t>());
    a.last_ms = last->get<std::int64_t>();
    if (auto up = value->find("up_ms"); up != value->end() && !up->is_null()) {
        if (!up->is_number_unsigned()) return std::nullopt;
        a.up_ms = up->get<std::uint64_t>();
    }
    return a;
}

// Counts up to 3 wait nothing. From 4 to 9 the wait doubles from 1 to 32 seconds, and from 10 on
// it is 60, where 64 is cut. Capping the exponent at 6 keeps the shift in range for large counts.
std::chrono::seconds full_wait(std::uint32_t count) {
    if (count < 4) return std::chrono::seconds(0);
    const std::uint32_t exponent = std::min<std::uint32_t>(count - 4, 6);
    return std::chrono::seconds(std::min<std::int64_t>(std::int64_t(1) << exponent, 60));
}

// Rounds up, so that time still left does not show as zero: 1 ms gives 1, 1000 ms gives 1 and 1001
// ms gives 2.
std::uint64_t wait_seconds_of(std::chrono::milliseconds left) {
    if (left.count() <= 0) return 0;
    return std::uint64_t((left.count() + 999) / 1000);
}

std::string write_passcode_status(const PasscodeStatus& s) {
    std::string out = "{\"set\":";
    out += s.set ? "true" : "false";
    out += ",\"kind\":";
    out += s.kind ? "\"" + std::string(passcode_kind_name(*s.kind)) + "\"" : std::string("null");
    out += ",\"attempts_left\":" + std::to_string(s.attempts_left);
    out += ",\"wait_seconds\":" + std::to_string(s.wait_seconds) + "}";
    return out;
}

}  // namespace orvane::lock
