/*
 * Runs an HTTP or HTTPS server on its own thread that answers like several model APIs and records
 * what it was asked. GET, POST, PATCH and DELETE requests go through Impl::handle, which logs the
 * request, looks for a scripted reply, then tries the built-in routes and otherwise answers 404.
 * The test's thread and the server's threads share the scripts and the log, and one mutex guards
 * both. A constructor returns only once the server is running, and the destructor stops it before
 * joining the thread. The TLS variant loads files that TestCertificates makes with the openssl
 * tool.
 */
#include "fake_provider.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <random>
#include <stdexcept>
#include <utility>

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace orvane::ai::testing {

using nlohmann::json;

// Ask with a lower-cased name, as handle() stores them. A missing header gives an empty string, so
// use has_header to tell it from an empty one.
std::string LoggedRequest::header(const std::string& name) const {
    auto it = headers.find(name);
    return it == headers.end() ? std::string() : it->second;
}

// openai_reply("hi") gives {"choices":[{"message":{"content":"hi","role":"assistant"}}]}. dump()
// escapes quotes and line breaks, so the text may hold either.
std::string openai_reply(const std::string& text) {
    return json{{"choices", json::array({json{{"message", json{{"content", text}, {"role", "assistant"}}}}})}}.dump();
}
std::string anthropic_reply(const std::string& text) {
    return json{{"content", json::array({json{{"type", "text"}, {"text", text}}})}}.dump();
}
// The text ends up at candidates[0].content.parts[0].text.
std::string gemini_reply(const std::string& text) {
    return json{{"candidates", json::array({json{{"content", json{{"parts", json::array({json{{"text", text}}})}}}}})}}
        .dump();
}
std::string ollama_reply(const std::string& text) {
    return json{{"message", json{{"content", text}, {"role", "assistant"}}}}.dump();
}

// Needs a POSIX shell and openssl on the path, and throws when a step fails. The folder is already
// owned by the local object then, so its destructor removes what was written so far.
TestCertificates TestCertificates::make() {
    std::random_device rd;
    TestCertificates c;
    c.dir = std::filesystem::temp_directory_path() / ("orvane-ai-tls-" + std::to_string(rd()));
    std::filesystem::create_directories(c.dir);
    c.ca_file = c.dir / "ca.pem";
    c.cert_file = c.dir / "server.pem";
    c.key_file = c.dir / "server.key";
    const auto d = c.dir.string();
    const std::string script =
        "cd '" + d + "' && " +
        "openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 2 -subj /CN=OrvaneTestCA "
        "-addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign >/dev/null 2>&1 && "
        "openssl req -newkey rsa:2048 -nodes -keyout server.key -out server.csr -subj /CN=127.0.0.1 "
        ">/dev/null 2>&1 && "
        "printf 'subjectAltName=IP:127.0.0.1\\nbasicConstraints=CA:FALSE\\n' > ext.cnf && "
        "openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out server.pem -days 2 "
        "-extfile ext.cnf >/dev/null 2>&1";
    if (std::system(script.c_str()) != 0) throw std::runtime_error("could not make the test certificates");
    return c;
}

// exchange leaves the source's dir surely empty, which a plain move of a path does not promise.
// Were it still set, the source's destructor would delete the folder that now belongs here.
TestCertificates::TestCertificates(TestCertificates&& other) noexcept
    : dir(std::exchange(other.dir, {})), ca_file(std::move(other.ca_file)), cert_file(std::move(other.cert_file)),
      key_file(std::move(other.key_file)) {}

TestCertificates& TestCertificates::operator=(TestCertificates&& other) noexcept {
    // Without this test a self-assignment would delete the object's own folder.
    if (this != &other) {
        std::error_code ignored;
        if (!dir.empty()) std::filesystem::remove_all(dir, ignored);
        dir = std::exchange(other.dir, {});
        ca_file = std::move(other.ca_file);
        cert_file = std::move(other.cert_file);
        key_file = std::move(other.key_file);
    }
    return *this;
}

TestCertificates::~TestCertificates() {
    // Empty means default-constructed or moved from, so there is no folder to remove.
    if (dir.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

struct FakeProvider::Impl {
    std::unique_ptr<httplib::Server> server;
    mutable std::mutex mutex;
    std::map<std::string, std::deque<ScriptedReply>> scripts;
    std::vector<LoggedRequest> log;

    // With replies A and B scripted, successive calls give A, B, B and so on, since the front is
    // dropped only while another is behind it. No entry, or an empty one, gives nullopt and leaves
    // the answer to route().
    std::optional<ScriptedReply> next(const std::string& path) {
        std::lock_guard lock(mutex);
        auto it = scripts.find(path);
        if (it == scripts.end() || it->second.empty()) return std::nullopt;
        ScriptedReply r = it->second.front();
        if (it->second.size() > 1) it->second.pop_front();
        return r;
    }

    // Most routes match on the end of the path, so a base address may carry any prefix; the two
    // Ollama routes need the exact path. A single model such as /v1/models/gpt-6-luna matches
    // nothing here and ends as a 404 unless scripted.
    static std::optional<ScriptedReply> route(const httplib::Request& req) {
        const auto& p = req.path;
        ScriptedReply r;
        if (req.method == "POST" && p.ends_with("/chat/completions")) r.body = openai_reply("hello from openai");
        else if (req.method == "POST" && p.ends_with("/messages")) r.body = anthropic_reply("hello from anthropic");
        else if (req.method == "POST" && p.ends_with(":generateContent")) r.body = gemini_reply("hello from gemini");
        else if (req.method == "POST" && p == "/api/chat") r.body = ollama_reply("hello from ollama");
        else if (req.method == "GET" && p.ends_with("/v1beta/models"))
            r.body = R"({"models":[{"name":"models/gemini-3.8-flash","supportedGenerationMethods":["generateContent"]}]})";
        else if (req.method == "GET" && p.ends_with("/v1/models"))
            r.body = R"({"data":[{"id":"gpt-6-luna"},{"id":"claude-haiku-5-5"},{"id":"llama3.2:latest"}]})";
        else if (req.method == "GET" && p == "/api/tags") r.body = R"({"models":[{"name":"llama3.2:latest"}]})";
        else return std::nullopt;
        return r;
    }

    void handle(const httplib::Request& req, httplib::Response& res) {
        LoggedRequest entry{req.method, req.target, req.body, {}};
        for (const auto& [k, v] : req.headers) {
            std::string name = k;
            // tolower is undefined for negative values, which a plain char can hold, hence the
            // detour through unsigned char.
            for (auto& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            // cpp-httplib adds these itself on the server side.
            if (name == "remote_addr" || name == "remote_port" || name == "local_addr" || name == "local_port")
                continue;
            entry.headers.emplace(name, v);
        }
        {
            // Logged before the reply goes out, so a client that has its answer finds its request
            // in the log. The block must end before next(), which locks the same non-recursive
            // mutex.
            std::lock_guard lock(mutex);
            log.push_back(std::move(entry));
        }
        auto reply = next(req.path);
        if (!reply) reply = route(req);
        if (!reply) {
            res.status = 404;
            res.set_content(R"({"error":"no such route"})", "application/json");
            return;
        }
        // No lock is held during the delay or the hook, so other requests are answered meanwhile
        // and the hook may itself call script() or log().
        if (reply->delay.count() > 0) std::this_thread::sleep_for(reply->delay);
        if (reply->before) reply->before();
        res.status = reply->status;
        for (const auto& [k, v] : reply->headers) res.set_header(k, v);
        // With a body of 100 bytes and cut_after 10, the header announces 100, the first call
        // sends 10, and the next call, at offset 10, returns false, which drops the connection.
        // Keep cut_after below the body's size: the write trusts it as the length.
        if (reply->cut_after) {
            // The library calls the provider after handle() has returned and reply is gone, so the
            // lambda shares ownership of a copy.
            auto body = std::make_shared<std::string>(reply->body);
            const std::size_t cut = *reply->cut_after;
            res.set_content_provider(body->size(), reply->content_type,
                                     [body, cut](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                         if (offset < cut) {
                                             sink.write(body->data() + offset, cut - offset);
                                             return true;
                                         }
                                         return false;
                                     });
        } else if (reply->chunked) {
            auto body = std::make_shared<std::string>(reply->body);
            res.set_chunked_content_provider(reply->content_type,
                                             [body](std::size_t offset, httplib::DataSink& sink) {
                                                 if (offset >= body->size()) {
                                                     sink.done();
                                                     return true;
                                                 }
                                                 // A body of 150000 bytes goes out as 65536, 65536
                                                 // and 18928; the call after that sees the offset at
                                                 // the end and finishes the stream.
                                                 const std::size_t n = std::min<std::size_t>(65536, body->size() - offset);
                                                 sink.write(body->data() + offset, n);
                                                 return true;
                                             });
        } else {
            res.set_content(reply->body, reply->content_type);
        }
    }
};

FakeProvider::FakeProvider() : impl_(std::make_unique<Impl>()) {
    impl_->server = std::make_unique<httplib::Server>();
    start();
}

FakeProvider::FakeProvider(const TestCertificates& tls) : impl_(std::make_unique<Impl>()), tls_(true) {
    impl_->server = std::make_unique<httplib::SSLServer>(tls.cert_file.c_str(), tls.key_file.c_str());
    // Checked before start(), so a bad certificate or key shows up here and not as a failed
    // handshake in some test.
    if (!impl_->server->is_valid()) throw std::runtime_error("the TLS test server could not load its certificate");
    start();
}

// The handlers are in place before the port opens. Binding comes first and on this thread, so
// port_ is known and a failure can be thrown from the constructor; the loop then waits so that
// neither a request nor stop() comes before the server runs.
void FakeProvider::start() {
    auto handler = [this](const httplib::Request& req, httplib::Response& res) { impl_->handle(req, res); };
    // The pattern matches any path, leaving the choice of answer to handle().
    impl_->server->Get(".*", handler);
    impl_->server->Post(".*", handler);
    impl_->server->Patch(".*", handler);
    impl_->server->Delete(".*", handler);
    impl_->server->set_keep_alive_max_count(100);
    // Without it a reply's header and body packets wait on each other (Nagle).
    impl_->server->set_tcp_nodelay(true);
    port_ = impl_->server->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("the fake provider could not bind");
    thread_ = std::thread([this] { impl_->server->listen_after_bind(); });
    while (!impl_->server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

FakeProvider::~FakeProvider() {
    // stop() makes listen_after_bind return, without which join would wait forever. The join has
    // to come before impl_ is destroyed, because the thread uses it.
    impl_->server->stop();
    if (thread_.joinable()) thread_.join();
}

std::string FakeProvider::base() const {
    return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_);
}

// Replaces what was scripted for the path, including replies not yet used.
void FakeProvider::script(const std::string& path, std::vector<ScriptedReply> replies) {
    std::lock_guard lock(impl_->mutex);
    impl_->scripts[path] = std::deque<ScriptedReply>(replies.begin(), replies.end());
}

// Returns a copy made under the lock, so the caller can walk through it while the server adds
// entries.
std::vector<LoggedRequest> FakeProvider::log() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->log;
}

void FakeProvider::clear_log() {
    std::lock_guard lock(impl_->mutex);
    impl_->log.clear();
}

int closed_port() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one; getsockname then tells which, in network byte order.
    addr.sin_port = 0;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);  // bound but never listened: connecting is refused
    return ntohs(addr.sin_port);
}

}  // namespace orvane::ai::testing
