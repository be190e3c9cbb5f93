/*
 * Turns a settings file into a Config, and a secret file into a string. read_config goes through
 * the lines once, cuts each at its first equals sign, stores the settings it knows itself and
 * hands the remaining keys to read_limit, which fills config.limits. What one setting demands of
 * another is checked after the last line, because keys may come in any order and those left out
 * keep their defaults. Failures travel back as messages in std::unexpected, and the first one ends
 * the reading, so a caller gets a complete Config or none.
 */
#include "config.hpp"

#include <charconv>
#include <fstream>
#include <sstream>

namespace orvane::server {
namespace {

// Carriage returns are stripped along with spaces and tabs because std::getline leaves one at the
// end of each line of a CRLF file, where it would make a number fail to parse or become part of a
// path.
std::string trim(std::string_view text) {
    auto first = text.find_first_not_of(" \t\r");
    // Blank text has no first character to keep, and going on with npos as the start would make
    // substr throw.
    if (first == std::string_view::npos) return {};
    auto last = text.find_last_not_of(" \t\r");
    // Both positions are inclusive, hence the + 1: in "  ab " first is 2 and last is 3, so two
    // characters are kept.
    return std::string(text.substr(first, last - first + 1));
}

// Reads a whole number setting in the field's own type, so the type sets the range: 70000 does not
// fit the 16-bit listen_port and fails. std::from_chars skips no leading blanks and takes no plus
// sign, so callers pass trimmed text.
template <class Number>
bool parse_number(const std::string& text, Number& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // Both tests are needed. "12x" parses without an error but stops at the x, before the end,
    // while empty text and a number too large for the field are reported through ec.
    return ec == std::errc{} && end == text.data() + text.size();
}

// The limits' settings: each a positive number.
bool read_limit(Limits& l, const std::string& key, const std::string& value, bool& ok) {
    // Returning true says that the key is known, and whether its value is good goes into ok;
    // read_config reports the two failures differently. The field is already overwritten when the
    // test fails, which does not matter because read_config then returns an error instead of the
    // Config.
    auto positive = [&](auto& field) {
        ok = parse_number(value, field) && field > 0;
        return true;
    };
    // Serves the settings that connections and sockets have in common: with the prefix
    // "live_sockets", the key "live_sockets_per_group" sets c.per_group. False means only that
    // this prefix does not have the key, so the caller can go on looking.
    auto caps = [&](CountCaps& c, const std::string& prefix) -> bool {
        if (key == prefix) return positive(c.total);
        if (key == prefix + "_per_address") return positive(c.per_address);
        if (key == prefix + "_per_group") return positive(c.per_group);
        if (key == prefix + "_reserved") {
            // Zero is allowed here, unlike in the caps around it: it holds no places back, and
            // ConnectionCounts::take then lets any holder within its own caps in up to the total.
            ok = parse_number(value, c.reserved) && c.reserved >= 0;
            return true;
        }
        if (key == prefix + "_reserved_below") return positive(c.reserved_below);
        if (key == prefix + "_reserved_group_below") return positive(c.reserved_group_below);
        if (key == prefix + "_group_floor") {
            // Zero is accepted for the floor too, and only a negative number is refused.
            ok = parse_number(value, c.group_floor) && c.group_floor >= 0;
            return true;
        }
        return false;
    };
    // A key such as "connections_floor_seconds" begins with a prefix but equals none of the names
    // that caps builds, so it falls through to the comparisons below.
    if (caps(l.connections, "connections") || caps(l.live_sockets, "live_sockets")) return true;
    if (key == "connections_floor_bytes_per_second") return positive(l.connections.floor_bytes_per_second);
    if (key == "connections_floor_seconds") return positive(l.connections.floor_seconds);
    if (key == "connections_taken_idle_seconds") return positive(l.connections.taken_idle_seconds);
    if (key == "idle_seconds") return positive(l.idle_seconds);
    if (key == "handshake_seconds") return positive(l.handshake_seconds);
    if (key == "head_seconds") return positive(l.head_seconds);
    if (key == "body_seconds") return positive(l.body_seconds);
    if (key == "head_limit_bytes") return positive(l.head_limit_bytes);
    if (key == "body_limit_bytes") return positive(l.body_limit_bytes);
    if (key == "drain_bytes") return positive(l.drain_bytes);
    if (key == "body_memory_bytes") return positive(l.body_memory_bytes);
    if (key == "body_memory_per_address") return positive(l.body_memory_per_address);
    if (key == "body_memory_per_group") return positive(l.body_memory_per_group);
    if (key == "body_memory_per_account") return positive(l.body_memory_per_account);
    if (key == "body_memory_anonymous_per_address") return positive(l.body_memory_anonymous_per_address);
    if (key == "body_memory_anonymous_per_group") return positive(l.body_memory_anonymous_per_group);
    if (key == "body_memory_reserved") {
        // Without a test for a positive value, zero passes, and ok is false only when the text is
        // no number or does not fit the field.
        ok = parse_number(value, l.body_memory_reserved);
        return true;
    }
    if (key == "body_memory_small") return positive(l.body_memory_small);
    if (key == "answer_memory_reserved") {
        ok = parse_number(value, l.answer_memory_reserved);
        return true;
    }
    if (key == "answer_memory_small") return positive(l.answer_memory_small);
    if (key == "answer_floor_bytes_per_second") return positive(l.answer_floor_bytes_per_second);
    if (key == "answer_floor_seconds") return positive(l.answer_floor_seconds);
    if (key == "answer_finish_seconds") return positive(l.answer_finish_seconds);
    if (key == "answer_memory_bytes") return positive(l.answer_memory_bytes);
    if (key == "answer_memory_per_address") return positive(l.answer_memory_per_address);
    if (key == "answer_memory_per_group") return positive(l.answer_memory_per_group);
    if (key == "answer_memory_per_account") return positive(l.answer_memory_per_account);
    if (key == "body_floor_bytes_per_second") return positive(l.body_floor_bytes_per_second);
    if (key == "body_floor_after_seconds") return positive(l.body_floor_after_seconds);
    if (key == "live_join_seconds") return positive(l.live_join_seconds);
    if (key == "live_queue_bytes") return positive(l.live_queue_bytes);
    if (key == "live_frame_bytes") return positive(l.live_frame_bytes);
    if (key == "live_broadcast_bytes") return positive(l.live_broadcast_bytes);
    if (key == "live_recheck_seconds") return positive(l.live_recheck_seconds);
    if (key == "live_broadcasts_per_minute") return positive(l.live_broadcasts_per_minute);
    if (key == "live_joins_per_minute") return positive(l.live_joins_per_minute);
    if (key == "live_socket_joins_per_minute") return positive(l.live_socket_joins_per_minute);
    if (key == "live_joins_in_flight") return positive(l.live_joins_in_flight);
    // The bare key sets the total of live_work, and the keys with a suffix set its parts, as caps
    // does for the counts. It has a share per account and none per address or group, so caps
    // cannot serve it.
    if (key == "live_work") return positive(l.live_work.total);
    if (key == "live_work_per_account") return positive(l.live_work.per_account);
    if (key == "live_work_reserved") {
        ok = parse_number(value, l.live_work.reserved) && l.live_work.reserved >= 0;
        return true;
    }
    if (key == "live_work_reserved_below") return positive(l.live_work.reserved_below);
    if (key == "bytes_quota") return positive(l.bytes_quota);
    if (key == "page_bytes") return positive(l.page_bytes);
    // Reaching the end makes read_config stop with "unknown setting", so a misspelled key is an
    // error and does not silently leave the default in force. A new limit therefore needs a line
    // above before a file may name it.
    return false;
}

}  // namespace

// Gives the settings or a message, which names the file and line when a single line is at fault. A
// key that appears twice is not refused: the later line overwrites the earlier one.
std::expected<Config, std::string> read_config(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return std::unexpected("cannot read the settings file " + file.string());
    Config config;
    // Set before the loop, so that an sql_dir line in the file replaces it.
    config.sql_dir = ORVANE_SERVER_SQL_DIR;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::string text = trim(line);
        // The line is trimmed first, so an indented # starts a comment too. A # further along
        // belongs to the value: "pool_size = 8 # few" is a bad value, since parsing stops after
        // the 8.
        if (text.empty() || text.front() == '#') continue;
        // Only the first equals sign separates, so a value may contain more of them. A conninfo
        // needs this: "db = host=x dbname=y" gives the key "db" and the value "host=x dbname=y".
        auto eq = text.find('=');
        if (eq == std::string::npos)
            return std::unexpected(file.string() + ":" + std::to_string(number) + ": expected key = value");
        std::string key = trim(std::string_view(text).substr(0, eq));
        // With nothing after the sign, eq + 1 equals the text's length, which substr still
        // accepts, so "key =" gives an empty value and does not throw.
        std::string value = trim(std::string_view(text).substr(eq + 1));
        // Stays true for settings stored as plain text, which take any value, even an empty one;
        // those that must not be empty are checked after the loop.
        bool ok = true;
        // The numbers in this chain must be above zero, except listen_port, which may be 0.
        // guess_window_seconds also has an upper bound of 366 days, 31,622,400 seconds. read_limit
        // stands last and runs only when no key here matched; it stores the value as well as
        // telling whether the key exists, so it must be called just once for a line.
        if (key == "listen_host") config.listen_host = value;
        else if (key == "listen_port") ok = parse_number(value, config.listen_port);
        else if (key == "port_file") config.port_file = value;
        else if (key == "tls_cert") config.tls_cert = value;
        else if (key == "tls_key") config.tls_key = value;
        else if (key == "db") config.db = value;
        else if (key == "db_password_file") config.db_password_file = value;
        else if (key == "admin_db") config.admin_db = value;
        else if (key == "admin_password_file") config.admin_password_file = value;
        else if (key == "jwt_secret_file") config.jwt_secret_file = value;
        else if (key == "sql_dir") config.sql_dir = value;
        else if (key == "updates_dir") config.updates_dir = value;
        else if (key == "pool_size") ok = parse_number(value, config.pool_size) && config.pool_size > 0;
        else if (key == "access_token_seconds") ok = parse_number(value, config.access_token_seconds) && config.access_token_seconds > 0;
        else if (key == "auth_requests_per_minute") ok = parse_number(value, config.auth_requests_per_minute) && config.auth_requests_per_minute > 0;
        else if (key == "rest_requests_per_minute") ok = parse_number(value, config.rest_requests_per_minute) && config.rest_requests_per_minute > 0;
        else if (key == "push_ops_per_minute") ok = parse_number(value, config.push_ops_per_minute) && config.push_ops_per_minute > 0;
        else if (key == "mail_dir") config.mail_dir = value;
        else if (key == "smtp_url") {
            config.smtp_url = value;
            // An empty value is good and means that no relay is named. Otherwise only the scheme
            // is tested, in lower case, and nothing here looks at the host or port.
            ok = value.empty() || value.starts_with("smtp://") || value.starts_with("smtps://");
        }
        else if (key == "smtp_user") config.smtp_user = value;
        else if (key == "smtp_password_file") config.smtp_password_file = value;
        else if (key == "mail_from") {
            config.mail_from = value;
            // Asks for a bare address: the form with a display name fails on its space and angle
            // brackets.
            ok = value.find('@') != std::string::npos && value.find_first_of(" <>\r\n") == std::string::npos;
        }
        else if (key == "email_code_seconds") ok = parse_number(value, config.email_code_seconds) && config.email_code_seconds > 0;
        else if (key == "email_code_misses") ok = parse_number(value, config.email_code_misses) && config.email_code_misses > 0;
        else if (key == "email_codes_per_minute") ok = parse_number(value, config.email_codes_per_minute) && config.email_codes_per_minute > 0;
        else if (key == "email_codes_per_address") ok = parse_number(value, config.email_codes_per_address) && config.email_codes_per_address > 0;
        else if (key == "email_codes_flood_per_address") ok = parse_number(value, config.email_codes_flood_per_address) && config.email_codes_flood_per_address > 0;
        else if (key == "sign_ups_per_network") ok = parse_number(value, config.sign_ups_per_network) && config.sign_ups_per_network > 0;
        else if (key == "invite_mails_per_minute") ok = parse_number(value, config.invite_mails_per_minute) && config.invite_mails_per_minute > 0;
        else if (key == "ops_quota") ok = parse_number(value, config.ops_quota) && config.ops_quota > 0;
        else if (key == "stream_ops_quota") ok = parse_number(value, config.stream_ops_quota) && config.stream_ops_quota > 0;
        else if (key == "device_certs_per_account") ok = parse_number(value, config.device_certs_per_account) && config.device_certs_per_account > 0;
        else if (key == "devices_per_account") ok = parse_number(value, config.devices_per_account) && config.devices_per_account > 0;
        else if (key == "list_keys_per_account") ok = parse_number(value, config.list_keys_per_account) && config.list_keys_per_account > 0;
        else if (key == "open_invites_per_account") ok = parse_number(value, config.open_invites_per_account) && config.open_invites_per_account > 0;
        else if (key == "open_invites_per_address") ok = parse_number(value, config.open_invites_per_address) && config.open_invites_per_address > 0;
        else if (key == "streams_per_account") ok = parse_number(value, config.streams_per_account) && config.streams_per_account > 0;
        else if (key == "lists_per_group") ok = parse_number(value, config.lists_per_group) && config.lists_per_group > 0;
        else if (key == "epochs_per_stream") ok = parse_number(value, config.epochs_per_stream) && config.epochs_per_stream > 0;
        else if (key == "proof_seconds") ok = parse_number(value, config.proof_seconds) && config.proof_seconds > 0;
        else if (key == "code_guesses_per_day") ok = parse_number(value, config.code_guesses_per_day) && config.code_guesses_per_day > 0;
        else if (key == "password_guesses_per_day") ok = parse_number(value, config.password_guesses_per_day) && config.password_guesses_per_day > 0;
        else if (key == "password_guesses_per_account") ok = parse_number(value, config.password_guesses_per_account) && config.password_guesses_per_account > 0;
        else if (key == "code_guesses_per_account") ok = parse_number(value, config.code_guesses_per_account) && config.code_guesses_per_account > 0;
        else if (key == "code_guesses_past_account") ok = parse_number(value, config.code_guesses_past_account) && config.code_guesses_past_account > 0;
        else if (key == "session_idle_seconds") ok = parse_number(value, config.session_idle_seconds) && config.session_idle_seconds > 0;
        else if (key == "sign_ins_per_account") ok = parse_number(value, config.sign_ins_per_account) && config.sign_ins_per_account > 0;
        else if (key == "guess_window_seconds") ok = parse_number(value, config.guess_window_seconds) && config.guess_window_seconds > 0 && config.guess_window_seconds <= 366 * 86400;
        else if (key == "rate_limit_keys") ok = parse_number(value, config.rate_limit_keys) && config.rate_limit_keys > 0;
        else if (!read_limit(config.limits, key, value, ok))
            return std::unexpected(file.string() + ":" + std::to_string(number) + ": unknown setting " + key);
        // Reached only for a known key. The message gives the key and the line but not the value.
        if (!ok) return std::unexpected(file.string() + ":" + std::to_string(number) + ": bad value for " + key);
    }
    // An empty path is how a setting missing from the file shows here, as these fields have no
    // default. Whether the files exist is not tested.
    if (config.tls_cert.empty() || config.tls_key.empty())
        return std::unexpected("tls_cert and tls_key are required: the service speaks HTTPS only");
    if (config.db.empty() || config.jwt_secret_file.empty())
        return std::unexpected("db and jwt_secret_file are required");
    // take leaves total - reserved places to holders that are not small. With 100 of 100 reserved
    // that is 0 and no such holder could ever connect; with 99, one place remains.
    for (const CountCaps* caps : {&config.limits.connections, &config.limits.live_sockets})
        if (caps->reserved >= caps->total)
            return std::unexpected("the reserved connections or sockets must be fewer than their total");
    if (config.limits.live_work.reserved >= config.limits.live_work.total)
        return std::unexpected("live_work_reserved must be fewer than live_work");
    // One body of the largest permitted size has to fit while nothing else is held. In a
    // MemoryBudget the total binds even a first hold, which first_may_pass may let past the other
    // caps.
    if (config.limits.body_memory_bytes < config.limits.body_limit_bytes)
        return std::unexpected("body_memory_bytes must hold at least one body of body_limit_bytes");
    // Equal values pass, so with bodies of 8 MiB all three shares may be 8 MiB. An address lies
    // within its group, so a smaller group share would make the address's share unreachable.
    if (config.limits.body_memory_per_address < config.limits.body_limit_bytes ||
        config.limits.body_memory_per_account < config.limits.body_limit_bytes ||
        config.limits.body_memory_per_group < config.limits.body_memory_per_address)
        return std::unexpected("body_memory_per_address and body_memory_per_account must hold a body of "
                               "body_limit_bytes, and body_memory_per_group what one address may hold");
    // The largest value accepted is UINT32_MAX itself, 4,294,967,295.
    if (config.limits.head_limit_bytes > UINT32_MAX)
        return std::unexpected("head_limit_bytes must be below 4 GiB");
    // Of the 8,000 bytes, 7,000 for the broadcast leave 1,000 for the topic, the origin and the
    // rest of the frame. Raising this bound eats into that room.
    if (config.limits.live_broadcast_bytes > 7000)
        return std::unexpected("live_broadcast_bytes must be at most 7,000: NOTIFY carries at most 8,000 bytes, the "
                               "frame with its topic and origin");
    if (config.limits.page_bytes < 1024 * 1024)
        return std::unexpected("page_bytes must be at least 1 MiB, which the program reads as a page maybe followed by more");
    return config;
}

// Only line breaks at the very end are dropped, however many there are: "abc\r\n\n" gives "abc".
// Spaces and inner line breaks stay part of the secret.
std::expected<std::string, std::string> read_secret_file(const std::filesystem::path& file) {
    // Binary mode keeps the bytes as they are on platforms that translate line ends in text mode.
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::unexpected("cannot read " + file.string());
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string text = buffer.str();
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    // Also catches a file of nothing but line breaks, so a caller never gets an empty secret as a
    // success.
    if (text.empty()) return std::unexpected(file.string() + " is empty");
    return text;
}

}  // namespace orvane::server
