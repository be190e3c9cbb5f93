// The HTTP layer between the program and the hosted backend: its settings,
// the two request shapes every backend call goes through, and the e-mail
// code request. Requests block their caller (a worker of the blocking pool,
// never a runtime thread) while the exchange runs on the runtime's
// io_context. One Backend per process; safe from any thread.
#pragma once

#include <cstdint>
#include <expected>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "orvane/base/asio.hpp"
#include "orvane/base/secret.hpp"
#include "orvane/net/http_client.hpp"
#include "orvane/sync/code_keys.hpp"

namespace orvane::sync {

struct BackendSettings {
    std::string base_url;   // an https origin without a trailing slash
    std::string anon_key;
    std::string extra_ca;   // a PEM file trusted beside the system roots
    std::string site_url = "https://orvane.app";
    // ORVANE_BACKEND_URL, ORVANE_BACKEND_ANON_KEY and ORVANE_BACKEND_CA.
    static BackendSettings from_environment();
    // Both the address (https) and the key are set.
    bool configured() const;
};

struct BackendFailure {
    std::string message;
    std::optional<std::uint16_t> status;
    std::optional<std::string> code;  // rest_request: the error answer's `code`
    // No answer: what the client said went wrong (a time-out, a refused
    // connection, a broken TLS handshake), kept for the log.
    std::optional<std::string> reason;
};

using BackendAnswer = std::expected<nlohmann::json, BackendFailure>;

// What a request carries: the anonymous key is the bearer without a token.
struct BackendCall {
    std::string_view method;
    std::string_view path;  // begins with "/", query included
    const base::SecretString* token = nullptr;
    std::string_view computer_proof;  // sent as Orvane-Computer-Proof when set
    std::string_view kit_proof;       // sent as Orvane-Kit-Proof when set
};

class Backend {
public:
    Backend(base::asio::any_io_executor executor, BackendSettings settings);
    ~Backend();
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;

    const BackendSettings& settings() const { return settings_; }

    // Always a body; `Prefer: return=minimal`; no Accept.
    BackendAnswer backend_request(const BackendCall& call, const nlohmann::json& body);
    // Accept JSON, the caller's Prefer, a body only when given.
    BackendAnswer rest_request(const BackendCall& call, const std::optional<nlohmann::json>& body,
                               std::optional<std::string_view> prefer = std::nullopt);
    // Mails a code of the kind ("recovery", "signup", any other: a sign-in
    // code), worded in `locale` when one is given; an unknown address
    // answers like a sent code. With `keys`, the key held for that code is
    // sent (asking for the same code again) and the answer's key is kept.
    // The error text.
    std::optional<std::string> send_email_code(std::string_view email, std::string_view kind,
                                               std::string_view locale = {}, CodeKeys* keys = nullptr);

private:
    struct Exchanged {
        long status = 0;
        std::string body;
    };
    std::expected<Exchanged, BackendFailure> exchange(const BackendCall& call, std::string body, bool has_body,
                                                      bool accept_json, std::optional<std::string_view> prefer);
    net::HttpClient* client(std::string& failure);

    base::asio::any_io_executor executor_;
    BackendSettings settings_;
    std::once_flag built_;
    std::unique_ptr<net::HttpClient> client_;
    std::string client_failure_;
};

}  // namespace orvane::sync
