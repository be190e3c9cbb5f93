// A fake model provider on 127.0.0.1 at a free port (cpp-httplib), for the
// client's tests: the chat routes and model lists of OpenAI, Anthropic,
// Gemini and Ollama, scripted replies per path (status, headers, delay,
// redirects, cut-off bodies), a request log, and a TLS variant whose
// certificate comes from a test CA. Scripts and the log are safe to use
// while the server thread answers.
#pragma once

#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace orvane::ai::testing {

struct ScriptedReply {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::chrono::milliseconds delay{0};
    std::string body;
    std::string content_type = "application/json";
    // Announce the whole body but send only this many bytes, then hang up.
    std::optional<std::size_t> cut_after;
    // Send the body in chunks, without a Content-Length.
    bool chunked = false;
    // Run on the server's thread before the reply goes: what the client's
    // side should find changed once the answer reaches it.
    std::function<void()> before;
};

struct LoggedRequest {
    std::string method;
    std::string target;  // as sent, still percent-encoded
    std::string body;
    std::multimap<std::string, std::string> headers;  // names lower-cased

    bool has_header(const std::string& name) const { return headers.count(name) > 0; }
    std::string header(const std::string& name) const;
};

// A CA and a server certificate for 127.0.0.1 that it signed, in a temporary
// folder that is removed with them.
struct TestCertificates {
    std::filesystem::path dir, ca_file, cert_file, key_file;
    static TestCertificates make();

    TestCertificates() = default;
    TestCertificates(TestCertificates&& other) noexcept;
    TestCertificates& operator=(TestCertificates&& other) noexcept;
    TestCertificates(const TestCertificates&) = delete;
    TestCertificates& operator=(const TestCertificates&) = delete;
    ~TestCertificates();
};

class FakeProvider {
public:
    FakeProvider();
    explicit FakeProvider(const TestCertificates& tls);
    ~FakeProvider();
    FakeProvider(const FakeProvider&) = delete;
    FakeProvider& operator=(const FakeProvider&) = delete;

    // "http://127.0.0.1:PORT" (https for the TLS variant).
    std::string base() const;
    int port() const { return port_; }

    // Replies for a path (without the query), used in order; the last repeats.
    void script(const std::string& path, std::vector<ScriptedReply> replies);
    std::vector<LoggedRequest> log() const;
    void clear_log();

    struct Impl;

private:
    void start();
    std::unique_ptr<Impl> impl_;
    int port_ = 0;
    bool tls_ = false;
    std::thread thread_;
};

// A port on 127.0.0.1 that nothing listens on.
int closed_port();

// Reply bodies the routes answer with by default.
std::string openai_reply(const std::string& text);
std::string anthropic_reply(const std::string& text);
std::string gemini_reply(const std::string& text);
std::string ollama_reply(const std::string& text);

}  // namespace orvane::ai::testing
