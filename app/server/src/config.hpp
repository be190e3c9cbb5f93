// The server's settings, read from a file of `key = value` lines that
// scripts/server writes. Secrets are named by file, never written inline.
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>

#include "limits.hpp"

namespace orvane::server {

struct Config {
    std::string listen_host = "127.0.0.1";
    std::uint16_t listen_port = 0;
    std::filesystem::path port_file;
    std::filesystem::path tls_cert;
    std::filesystem::path tls_key;
    std::string db;                      // libpq conninfo of the service role
    std::filesystem::path db_password_file;
    std::string admin_db;                // conninfo of the role that migrates
    std::filesystem::path admin_password_file;
    std::filesystem::path jwt_secret_file;
    std::filesystem::path sql_dir;
    std::filesystem::path updates_dir;   // one manifest per target-arch-bundle, or none offered
    int pool_size = 16;
    std::int64_t access_token_seconds = 3600;
    int auth_requests_per_minute = 60;  // per client address
    int rest_requests_per_minute = 1200;  // per account, or per address when anonymous; pushes aside
    int push_ops_per_minute = 2000000;    // pushed operations per account, each push at least kLeastPushCost
    std::filesystem::path mail_dir;      // where messages go when no relay is named
    std::string smtp_url;                // smtp://host:port or smtps://host:port
    std::string smtp_user;
    std::filesystem::path smtp_password_file;
    std::string mail_from = "no-reply@orvane.localhost";
    std::int64_t email_code_seconds = 3600;
    int email_code_misses = 5;           // wrong guesses that use a mailed code up
    int email_codes_per_minute = 3;      // per address, kind and asking network (IPv4 /24, IPv6 /48)
    int email_codes_per_address = 30;    // a minute per address over all kinds and networks
    // A minute per address past that, each to a network sent no code for the address in the last hour.
    int email_codes_flood_per_address = 300;
    int sign_ups_per_network = 10;       // a minute per network (IPv4 /24, IPv6 /48), each mailing a code
    int invite_mails_per_minute = 10;    // per inviting account
    std::int64_t ops_quota = 10000000;         // operations an account's own stream may hold
    std::int64_t stream_ops_quota = 10000000;  // operations one shared stream may hold
    int device_certs_per_account = 200;        // device certificates an account holds; a computer needs one
    int devices_per_account = 300;             // computers an account holds, removed ones too
    int list_keys_per_account = 5000;          // list keys an account holds, one for each epoch of each list
    int open_invites_per_account = 100;        // open invites an account holds, links and mails
    int open_invites_per_address = 20;         // of those, mailed to one address
    int streams_per_account = 5000;            // shared lists and groups not stopped an account owns
    int lists_per_group = 500;                 // a group owner's lists not stopped, and as many of its members'
    int epochs_per_stream = 1000;              // key epochs of one stream; its owner makes one as a member leaves

    // Proofs and guessing.
    std::int64_t proof_seconds = 600;          // how recent the proof for a new password or a deletion must be
    int code_guesses_per_day = 25;             // wrong mailed codes one address may be given in the window
    int password_guesses_per_day = 25;         // wrong passwords, the same, counted apart
    // Wrong passwords for one address from all networks in the window; past them a sign-in
    // takes a mailed code.
    int password_guesses_per_account = 100;
    // Wrong mailed codes for one address from all networks in the window; past them a code is
    // checked only when the network group (IPv4 /24, IPv6 /48) that asked for it has given fewer
    // than `code_guesses_past_account` of them.
    int code_guesses_per_account = 100;
    int code_guesses_past_account = 3;
    std::int64_t guess_window_seconds = 86400;
    std::int64_t session_idle_seconds = 90 * 86400;  // a sign-in not renewed this long ends
    int sign_ins_per_account = 1000;           // kept at once; a new one past them ends the one renewed longest ago
    std::size_t rate_limit_keys = 200000;      // callers each rate limiter counts at once

    // The listener's and the realtime channel's limits, and the account's stored bytes.
    Limits limits;
};

std::expected<Config, std::string> read_config(const std::filesystem::path& file);

// A secret file's content without its trailing line break.
std::expected<std::string, std::string> read_secret_file(const std::filesystem::path& file);

}  // namespace orvane::server
