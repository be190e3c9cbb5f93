// orvane-server --config FILE [--print-anon-key]
// Migrates the database, then serves the sync backend over HTTPS.
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "config.hpp"
#include "listener/listener.hpp"
#include "database/migrate.hpp"
#include "auth/passwords.hpp"
#include "service.hpp"
#include "logging/server_log.hpp"

using namespace orvane::server;

namespace {

// The 1 is the exit status, so main can log and stop in one return.
int fail(const std::string& message) {
    log_line(LogLevel::error, message);
    return 1;
}

// Adds the password read from the file to the connection string. With an empty path, base comes
// back as it is. The result may hold the password, so main wipes it once a connection or the pool
// has been built from it.
std::expected<std::string, std::string> conninfo(const std::string& base, const std::filesystem::path& password_file) {
    if (password_file.empty()) return base;
    auto password = read_secret_file(password_file);
    if (!password) return std::unexpected(password.error());
    std::string info = with_password(base, *password);
    orvane::base::secure_wipe(*password);
    return info;
}

}  // namespace

// A failed step logs its reason and ends the process with status 1. The order matters: the
// anonymous key is made before the signer is moved into the service, and migrations finish before
// the pool is built.
int main(int argc, char** argv) {
    std::filesystem::path config_file;
    bool print_anon_key = false;
    for (int i = 1; i < argc; ++i) {
        // Takes the next argument as its value. As the last argument, --config has no value and
        // falls through to the unknown argument error; given twice, the later path wins.
        if (std::strcmp(argv[i], "--config") == 0 && i + 1 < argc) config_file = argv[++i];
        else if (std::strcmp(argv[i], "--print-anon-key") == 0) print_anon_key = true;
        else return fail(std::string("unknown argument ") + argv[i] + "; usage: orvane-server --config FILE [--print-anon-key]");
    }
    if (config_file.empty()) return fail("usage: orvane-server --config FILE [--print-anon-key]");
    auto config = read_config(config_file);
    if (!config) return fail(config.error());
    auto secret = read_secret_file(config->jwt_secret_file);
    if (!secret) return fail(secret.error());
    // Counted in bytes: 31 are refused, 32 pass.
    if (secret->size() < 32) return fail("the signing secret must be at least 32 characters");
    TokenSigner signer(orvane::base::SecretString::take(std::move(*secret)));
    std::string anon_key = make_anon_key(signer);
    // Leaves before the database is touched, so the key can be printed with only the settings and
    // the signing secret in place.
    if (print_anon_key) {
        std::printf("%s\n", anon_key.c_str());
        return 0;
    }
    log_stop_signals();
    log_line(LogLevel::info, "starting (pid " + std::to_string(::getpid()) + ", settings " + config_file.string() + ")");

    // Without admin_db nothing is migrated and the server starts on the schema it finds.
    if (!config->admin_db.empty()) {
        auto info = conninfo(config->admin_db, config->admin_password_file);
        if (!info) return fail(info.error());
        auto admin = PgConnection::open(*info);
        // Wiped before the result is checked, so a failed connection leaves no password in this
        // string either.
        orvane::base::secure_wipe(*info);
        if (!admin) return fail("cannot connect to migrate: " + admin.error().message);
        auto applied = migrate(*admin, config->sql_dir);
        if (!applied) return fail("migration failed: " + applied.error());
        log_line(LogLevel::info, std::to_string(applied->numbered) + " migration(s) and " +
                                     std::to_string(applied->functions) + " function file(s) applied");
    }

    // The quotas reach the database functions as settings of every connection.
    auto info = conninfo(config->db + " options='-c orvane.ops_quota=" + std::to_string(config->ops_quota) +
                             " -c orvane.stream_ops_quota=" + std::to_string(config->stream_ops_quota) +
                             " -c orvane.device_certs_per_account=" + std::to_string(config->device_certs_per_account) +
                             " -c orvane.devices_per_account=" + std::to_string(config->devices_per_account) +
                             " -c orvane.list_keys_per_account=" + std::to_string(config->list_keys_per_account) +
                             " -c orvane.open_invites_per_account=" + std::to_string(config->open_invites_per_account) +
                             " -c orvane.open_invites_per_address=" + std::to_string(config->open_invites_per_address) +
                             " -c orvane.streams_per_account=" + std::to_string(config->streams_per_account) +
                             " -c orvane.lists_per_group=" + std::to_string(config->lists_per_group) +
                             " -c orvane.epochs_per_stream=" + std::to_string(config->epochs_per_stream) +
                             " -c orvane.bytes_quota=" + std::to_string(config->limits.bytes_quota) +
                             " -c orvane.page_bytes=" + std::to_string(config->limits.page_bytes) + "'",
                         config->db_password_file);
    // The options value built above is in single quotes because it holds spaces, and libpq would
    // otherwise end it at the first one. Appending it this way needs config->db in keyword=value
    // form, not as a URI.
    if (!info) return fail(info.error());
    auto dummy = hash_password("not a password of anyone");
    if (!dummy) return fail(dummy.error());
    // Filled by position: the empty braces hold the place of smtp_password, which is read below
    // only when a file is named.
    MailSettings mail{config->mail_dir, config->smtp_url, config->smtp_user, {}, config->mail_from};
    if (!config->smtp_password_file.empty()) {
        auto password = read_secret_file(config->smtp_password_file);
        if (!password) return fail(password.error());
        mail.smtp_password = std::move(*password);
    }
    if (mail.smtp_url.empty() && mail.folder.empty()) return fail("set smtp_url or mail_dir: sign-up mails a code");
    // The limiters share one type, so only their position says which limit each enforces: swapping
    // two would still compile. Each keeps its own table of at most rate_limit_keys keys.
    Service service{*config, PgPool(*info, static_cast<std::size_t>(config->pool_size)), std::move(signer), anon_key,
                    *dummy, RateLimiter(config->auth_requests_per_minute, config->rate_limit_keys),
                    RateLimiter(config->rest_requests_per_minute, config->rate_limit_keys), Mailer(std::move(mail)),
                    RateLimiter(config->email_codes_per_minute, config->rate_limit_keys),
                    RateLimiter(config->invite_mails_per_minute, config->rate_limit_keys),
                    RateLimiter(config->push_ops_per_minute, config->rate_limit_keys),
                    RateLimiter(config->email_codes_per_address, config->rate_limit_keys),
                    RateLimiter(config->sign_ups_per_network, config->rate_limit_keys),
                    RateLimiter(config->email_codes_flood_per_address, config->rate_limit_keys)};
    orvane::base::secure_wipe(*info);
    // Every realtime socket holds a descriptor for as long as it is open.
    rlimit files{};
    // Raises the soft limit to the hard one, which needs no privilege: with 1024 soft and 4096
    // hard, the process gets 4096. If either call fails, the server goes on with the limit it had.
    if (getrlimit(RLIMIT_NOFILE, &files) == 0) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }
    // Any return from serving counts as a failure, so the process ends with status 1.
    auto served = serve_forever(service);
    return fail(served.error());
}
