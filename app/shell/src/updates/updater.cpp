/*
 * Asks a server for a newer release, downloads it, verifies its signature and writes it over the
 * program file. run_update_checks drives check_for_update, which gets a token, makes an updater,
 * calls check and then download, and records each outcome in the shared UpdateState. Both requests
 * go through HttpUpdater::get, with the same headers and trust store. The bytes are verified with
 * verify_release before download returns them, and ProgramFileInstaller verifies them again before
 * writing. An older or equal version yields no offer, so it counts as up to date.
 */
#include "orvane/shell/updates/updater.hpp"

#include <libsoup/soup.h>
#include <sodium.h>
#include <sys/mman.h>
#include <unistd.h>

#include <charconv>

#include <nlohmann/json.hpp>

#include "orvane/base/files.hpp"
#include "orvane/shell/updates/minisign.hpp"

namespace orvane::shell {

namespace {

// Percent-encodes every byte outside the URL standard's unreserved characters, so "1.2.0+b"
// becomes "1.2.0%2Bb": + is 0x2B, giving the digits 2 and B. The unsigned type keeps bytes above
// 127 valid for isalnum and the table index.
std::string url_encode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') out.push_back(char(c));
        else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out;
}

void replace_all(std::string& s, std::string_view what, std::string_view with) {
    for (auto at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size()))
        s.replace(at, what.size(), with);
}

// A line break would end the header early and let the rest be read as another header; a zero byte
// would cut the C string passed to libsoup.
bool header_safe(std::string_view text) {
    for (unsigned char c : text)
        if (c == '\r' || c == '\n' || c == 0) return false;
    return true;
}

// Takes ownership: the error is freed here and must not be used afterwards. Null is allowed and
// gives "unknown error".
std::string take_error(GError* error) {
    std::string text = error && error->message ? error->message : "unknown error";
    if (error) g_error_free(error);
    return text;
}

struct Unref {
    void operator()(gpointer p) const {
        if (p) g_object_unref(p);
    }
};
template <class T>
using GPtr = std::unique_ptr<T, Unref>;

// The system's roots and the extra CA file as one trust store. GLib reads
// its anchors from a file, at each handshake, so the joined text goes to an
// unnamed memory file that stays open as long as the store.
struct JoinedTrust {
    GPtr<GTlsDatabase> database;
    int fd = -1;
    JoinedTrust() = default;
    JoinedTrust(const JoinedTrust&) = delete;
    JoinedTrust& operator=(const JoinedTrust&) = delete;
    ~JoinedTrust() {
        // Released before the descriptor closes, because the database's path names that
        // descriptor.
        database.reset();
        if (fd >= 0) ::close(fd);
    }
};

base::Result<void, std::string> join_trust(const std::string& extra, JoinedTrust& out) {
    // A missing system bundle is tolerated and leaves the extra file as the only anchors; a
    // missing extra file is an error. The added newline keeps the last line of one file from
    // joining the first of the other.
    auto system = base::read_file("/etc/ssl/certs/ca-certificates.crt");
    auto added = base::read_file(extra);
    if (!added) return std::unexpected("the extra CA file cannot be read: " + added.error().message);
    std::string joined = (system ? *system + "\n" : std::string()) + *added;
    out.fd = ::memfd_create("orvane-trust", MFD_CLOEXEC);
    if (out.fd < 0) return std::unexpected(std::string("no memory file for the trust store"));
    std::size_t done = 0;
    while (done < joined.size()) {
        const auto n = ::write(out.fd, joined.data() + done, joined.size() - done);
        if (n <= 0) return std::unexpected(std::string("the trust store cannot be written"));
        done += std::size_t(n);
    }
    GError* error = nullptr;
    // Opening this path gives a fresh read position at the start, although fd itself now stands at
    // the end.
    const std::string path = "/proc/self/fd/" + std::to_string(out.fd);
    out.database.reset(g_tls_file_database_new(path.c_str(), &error));
    if (!out.database) return std::unexpected("the trust store cannot be read: " + take_error(error));
    return {};
}

class HttpUpdater final : public Updater {
public:
    explicit HttpUpdater(UpdaterConfig config) : config_(std::move(config)) {}
    // The headers carry the access token.
    ~HttpUpdater() override {
        for (auto& [name, value] : config_.headers) sodium_memzero(value.data(), value.size());
    }

    base::Result<std::optional<UpdateOffer>, std::string> check() override {
        std::vector<std::uint8_t> body;
        auto status = get(update_check_url(config_), config_.check_timeout, body, nullptr);
        if (!status) return std::unexpected(status.error());
        // The server answers 204 when it has no newer release, which is a success with an empty
        // offer; other codes except 200 are errors.
        if (*status == 204) return std::optional<UpdateOffer>{};
        if (*status != 200) return std::unexpected("the update server answered " + std::to_string(*status));
        return parse_update_manifest(std::string_view(reinterpret_cast<const char*>(body.data()), body.size()),
                                     config_.current_version);
    }

    base::Result<std::vector<std::uint8_t>, std::string> download(const UpdateOffer& offer,
                                                                  const DownloadProgress& progress) override {
        std::vector<std::uint8_t> body;
        auto status = get(offer.url, config_.download_timeout, body, &progress);
        if (!status) return std::unexpected(status.error());
        if (*status != 200) return std::unexpected("the download answered " + std::to_string(*status));
        if (auto ok = verify_release(config_.public_key, offer.signature, offer.version, body); !ok)
            return std::unexpected(ok.error());
        return body;
    }

private:
    // Any HTTP status counts as a result, with the response appended to body; only transport,
    // address and trust problems give an error. libsoup applies the timeout to each socket wait,
    // not to the whole transfer, so a slow but steady download is not cut off.
    base::Result<unsigned, std::string> get(const std::string& url, std::chrono::seconds timeout,
                                            std::vector<std::uint8_t>& body, const DownloadProgress* progress) {
        GPtr<SoupSession> session(soup_session_new_with_options("timeout", guint(timeout.count()), nullptr));
        if (!config_.extra_ca.empty()) {
            if (!trust_.database)
                if (auto joined = join_trust(config_.extra_ca, trust_); !joined) return std::unexpected(joined.error());
            soup_session_set_tls_database(session.get(), trust_.database.get());
        }
        GPtr<SoupMessage> msg(soup_message_new("GET", url.c_str()));
        if (!msg) return std::unexpected(std::string("the address is not usable: ") + url);
        auto* headers = soup_message_get_request_headers(msg.get());
        for (const auto& [name, value] : config_.headers)
            soup_message_headers_append(headers, name.c_str(), value.c_str());
        GError* error = nullptr;
        GPtr<GInputStream> in(soup_session_send(session.get(), msg.get(), nullptr, &error));
        if (!in) return std::unexpected(take_error(error));
        const unsigned status = soup_message_get_status(msg.get());
        std::optional<std::uint64_t> total;
        auto* response = soup_message_get_response_headers(msg.get());
        // Without a Content-Length, as in a chunked response, total stays empty and progress has
        // no end value.
        if (soup_message_headers_get_encoding(response) == SOUP_ENCODING_CONTENT_LENGTH)
            total = std::uint64_t(soup_message_headers_get_content_length(response));
        std::uint8_t buffer[65536];
        for (;;) {
            gssize n = g_input_stream_read(in.get(), buffer, sizeof buffer, nullptr, &error);
            if (n < 0) return std::unexpected(take_error(error));
            if (n == 0) break;
            body.insert(body.end(), buffer, buffer + n);
            // Only a 200 body counts as progress, so the text of an error answer is not shown as
            // downloaded bytes.
            if (progress && *progress && status == 200) (*progress)(std::uint64_t(n), total);
        }
        return status;
    }

    UpdaterConfig config_;
    JoinedTrust trust_;
};

}  // namespace

base::Result<void, std::string> verify_release(std::string_view public_key, std::string_view signature,
                                               std::string_view version, std::span<const std::uint8_t> bytes) {
    // Parsed here only to reach the comment, whose words are believed once verify_minisign has
    // passed.
    auto parsed = parse_minisign_signature(signature);
    if (!parsed) return std::unexpected("the release's signature was refused: " + parsed.error());
    if (auto ok = verify_minisign(public_key, signature, bytes); !ok)
        return std::unexpected("the release's signature was refused: " + ok.error());
    // The signed comment names the version, so an older signed release
    // cannot be passed off as the announced one.
    std::string_view comment = parsed->trusted_comment;
    bool named = false;
    // Whole words are compared: for version 1.4.0 the comment "timestamp:1 version:1.4.0" matches
    // at its second word, while for 1.4 neither word matches and the release is refused.
    while (!comment.empty() && !named) {
        auto end = comment.find_first_of(" \t");
        auto word = comment.substr(0, end);
        named = word == version || word == "version:" + std::string(version);
        comment = end == std::string_view::npos ? std::string_view{} : comment.substr(end + 1);
    }
    if (!named) return std::unexpected("the release's signature was made for another version than " + std::string(version));
    return {};
}

// Fills placeholders such as {{arch}} in the endpoint with encoded values. An unknown placeholder
// stays as it is, and an endpoint without any is returned unchanged.
std::string update_check_url(const UpdaterConfig& c) {
    std::string url = c.endpoint;
    // A template that went through an address parser has its braces
    // percent-encoded.
    for (const auto& [name, value] : {std::pair<std::string_view, const std::string&>{"target", c.target},
                                      {"arch", c.arch}, {"bundle_type", c.bundle_type},
                                      {"current_version", c.current_version}}) {
        const auto encoded = url_encode(value);
        replace_all(url, "{{" + std::string(name) + "}}", encoded);
        replace_all(url, "%7B%7B" + std::string(name) + "%7D%7D", encoded);
        replace_all(url, "%7b%7b" + std::string(name) + "%7d%7d", encoded);
    }
    return url;
}

// Returns -1, 0 or 1, going part by part. 1.10.0 beats 1.9.3 because 10 and 9 are compared as
// numbers, and 1.2 equals 1.2.0 because a missing part counts as 0. If either part is not a whole
// number, or overflows 64 bits, both are compared as text.
int compare_versions(std::string_view a, std::string_view b) {
    auto next = [](std::string_view& s) {
        auto dot = s.find('.');
        auto part = s.substr(0, dot);
        s = dot == std::string_view::npos ? std::string_view{} : s.substr(dot + 1);
        return part;
    };
    while (!a.empty() || !b.empty()) {
        auto pa = next(a), pb = next(b);
        std::uint64_t na = 0, nb = 0;
        auto ra = std::from_chars(pa.data(), pa.data() + pa.size(), na);
        auto rb = std::from_chars(pb.data(), pb.data() + pb.size(), nb);
        // An empty part leaves the value at 0; otherwise from_chars must consume the whole part,
        // so 3rc is not taken for 3.
        const bool num_a = pa.empty() || (ra.ec == std::errc{} && ra.ptr == pa.data() + pa.size());
        const bool num_b = pb.empty() || (rb.ec == std::errc{} && rb.ptr == pb.data() + pb.size());
        if (num_a && num_b) {
            if (na != nb) return na < nb ? -1 : 1;
        } else if (pa != pb) {
            return pa < pb ? -1 : 1;
        }
    }
    return 0;
}

base::Result<std::optional<UpdateOffer>, std::string> parse_update_manifest(std::string_view body,
                                                                             std::string_view current) {
    if (body.find_first_not_of(" \t\r\n") == std::string_view::npos) return std::optional<UpdateOffer>{};
    auto j = nlohmann::json::parse(body, nullptr, false);
    if (!j.is_object()) return std::unexpected(std::string("the update manifest is not a JSON object"));
    auto text = [&](const char* key) -> std::optional<std::string> {
        auto it = j.find(key);
        if (it == j.end() || !it->is_string()) return std::nullopt;
        return it->get<std::string>();
    };
    UpdateOffer offer;
    auto version = text("version");
    auto url = text("url");
    auto signature = text("signature");
    if (!version || !url || !signature || version->empty())
        return std::unexpected(std::string("the update manifest lacks its version, url or signature"));
    if (j.contains("notes") && !j["notes"].is_null() && !j["notes"].is_string())
        return std::unexpected(std::string("the update manifest's notes are not text"));
    offer.version = *version;
    offer.url = *url;
    offer.signature = *signature;
    offer.notes = text("notes");
    // With 1.4.0 running, a manifest for 1.4.0 compares as 0 and one for 1.3.9 as -1; neither is
    // offered.
    if (compare_versions(offer.version, current) <= 0) return std::optional<UpdateOffer>{};
    return std::optional<UpdateOffer>(std::move(offer));
}

// Endpoint, key and headers are checked before anything is sent. The header error gives the name
// alone, since the value may hold the token.
base::Result<std::unique_ptr<Updater>, std::string> make_http_updater(UpdaterConfig config) {
    if (config.endpoint.empty()) return std::unexpected(std::string("this build has no update endpoint"));
    if (auto key = parse_minisign_key(config.public_key); !key)
        return std::unexpected("this build's update key is not usable: " + key.error());
    for (const auto& [name, value] : config.headers)
        if (name.empty() || !header_safe(name) || !header_safe(value))
            return std::unexpected("the header " + name + " cannot be sent");
    return std::unique_ptr<Updater>(std::make_unique<HttpUpdater>(std::move(config)));
}

ProgramFileInstaller::ProgramFileInstaller(std::string public_key, std::filesystem::path program)
    : public_key_(std::move(public_key)), program_(std::move(program)) {}

// Verifies again with the installer's own key, since the bytes have waited in memory since the
// download; the program file is written only after that. Mode 0755 keeps the new program
// executable.
base::Result<void, std::string> ProgramFileInstaller::install(const PendingUpdate& update) {
    if (auto ok = verify_release(public_key_, update.signature, update.version, update.bytes); !ok)
        return std::unexpected(ok.error());
    base::AtomicWriteOptions options;
    options.temp_suffix = ".update";
    options.mode = 0755;
    auto written = base::write_file_atomically(program_, update.bytes, options);
    if (!written) return std::unexpected(written.error().message);
    return {};
}

std::optional<std::filesystem::path> running_program_path() {
    std::error_code ec;
    // Linux adds " (deleted)" to this link once the running file has been replaced, so the path
    // must be read before an install.
    auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::nullopt;
    return path;
}

// Each way out leaves an outcome in the state: failure, up to date, download failed or ready. The
// state pointer must be set, and make_updater too when never_checks is empty.
void check_for_update(const UpdateCheckParts& p, bool manual) {
    auto& state = *p.state;
    auto token = p.access_token ? p.access_token()
                                : base::Result<base::SecretString, std::string>(std::unexpected(std::string("signed out")));
    if (!token) {
        state.set_failure(manual, "signed_out", "Sign in to check for updates.");
        return;
    }
    if (p.never_checks) {
        token->wipe();
        if (!p.never_checks_told || !p.never_checks_told->exchange(true))
            p.log.info("this build does not check for updates", {{"reason", *p.never_checks}});
        state.set_failure(manual, "check_failed", "Couldn't check for updates.");
        return;
    }
    auto updater = p.make_updater(*token);
    // The check's copy of the token goes before anything else can fail.
    token->wipe();
    if (!updater) {
        p.log.warn("updater couldn't be set up", {{"error", updater.error()}});
        state.set_failure(manual, "check_failed", "Couldn't check for updates.");
        return;
    }
    auto found = (*updater)->check();
    if (!found) {
        p.log.info("update check failed", {{"error", found.error()}});
        // Reported as a connection problem whatever the cause, be it a refused status or a bad
        // manifest; the log has the detail.
        state.set_failure(manual, "check_offline", "Couldn't check for updates. Check your connection and try again.");
        return;
    }
    if (!*found) {
        state.set_up_to_date(manual);
        return;
    }
    const auto& offer = **found;
    state.set_downloading(offer.version, offer.notes);
    auto bytes = (*updater)->download(offer, [&](std::uint64_t chunk, std::optional<std::uint64_t> total) {
        state.add_progress(chunk, total);
    });
    if (!bytes) {
        p.log.warn("update download failed", {{"error", bytes.error()}, {"version", offer.version}});
        state.set_download_failed(offer.version);
        return;
    }
    // Stored before ready is shown, so an install started on seeing ready finds the package.
    state.put_pending({offer.version, offer.signature, std::move(*bytes)});
    state.set_ready();
}

// Call only after begin_check returned true, which reserved the state. Further rounds run as
// manual, since finish_check returns true only for a user's request that the last round did not
// answer.
void run_update_checks(const UpdateCheckParts& parts, bool manual) {
    check_for_update(parts, manual);
    while (parts.state->finish_check()) check_for_update(parts, true);
}

}  // namespace orvane::shell
