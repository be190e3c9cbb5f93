/*
 * Tests the program's updates from the signature check up to the commands the page calls.
 * Signatures come from the real minisign tool through Signer, so the verifier is held to another
 * implementation's output. The state machine, the check run and the commands are driven with
 * scripted parts: a check is opened with begin_check, run_update_checks asks for a token, then for
 * an updater, and leaves its outcome in the shared UpdateState, from which an install takes the
 * pending file. The HTTP updater runs against TestServer on a loopback port, and the installer
 * replaces a file in a temporary folder.
 */
#include <gtest/gtest.h>

#include "orvane/testing/capture_log_sink.hpp"
#include "orvane/testing/temp_folder.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include <nlohmann/json.hpp>
#include <sodium.h>

#include "orvane/base/log_sinks.hpp"
#include "orvane/shell/updates/minisign.hpp"
#include "orvane/shell/updates/update_commands.hpp"
#include "orvane/shell/updates/update_config.hpp"
#include "orvane/shell/updates/updater.hpp"

namespace orvane::shell {
namespace {

namespace fs = std::filesystem;

struct TempFolder : ::orvane::testing::TempFolder {
    TempFolder() : ::orvane::testing::TempFolder("orvane-update") {}
};

using ::orvane::testing::read_text;

// Copies the text's bytes as they are, with no terminator, so a signature made over the same text
// in a file matches them.
std::vector<std::uint8_t> bytes_of(std::string_view s) { return {s.begin(), s.end()}; }

// Keys and signatures made by Debian's minisign tool.
struct Signer {
    TempFolder dir;
    std::string public_key;
    // Without the tool the failure is recorded here and public_key stays empty, so a test using a
    // Signer fails rather than passing with nothing checked.
    explicit Signer(const char* name = "key") {
#ifndef ORVANE_MINISIGN_TOOL
        ADD_FAILURE() << "the minisign tool is not installed (scripts/setup installs it)";
#else
        // The name only sets the key files' names. sign() below reads key.key, so signing needs a
        // Signer with the default name; one named "other" serves for its public key.
        auto pub = dir.path() / (std::string(name) + ".pub"), sec = dir.path() / (std::string(name) + ".key");
        // -W makes a key without a password, as nothing here could answer a prompt; -f lets the
        // tool write over files already there.
        auto cmd = std::string(ORVANE_MINISIGN_TOOL) + " -G -W -f -p " + pub.string() + " -s " + sec.string() +
                   " >/dev/null 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
        public_key = read_text(pub);
#endif
    }
    // The signature file of `content`; `legacy` signs the file itself
    // rather than its hash.
    std::string sign(std::string_view content, bool legacy = false, const char* comment = "orvane-todo 2.0.0") {
#ifdef ORVANE_MINISIGN_TOOL
        auto file = dir.path() / "release.bin";
        // The stream is a temporary, closed at the end of this statement, so the whole content is
        // on disk before the tool reads it. Each call writes over the same release.bin, which does
        // no harm to earlier signatures since they were returned as text.
        std::ofstream(file, std::ios::binary) << content;
        // The trusted comment stands between single quotes in a shell command, so a comment passed
        // in must not hold a single quote itself.
        auto cmd = std::string(ORVANE_MINISIGN_TOOL) + " -S " + (legacy ? "-l " : "") + "-s " +
                   (dir.path() / "key.key").string() + " -m " + file.string() + " -t '" + comment + "' >/dev/null 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
        return read_text(dir.path() / "release.bin.minisig");
#else
        return {};
#endif
    }
};

TEST(Minisign, SignaturesOfTheToolAreAcceptedAndAnythingAlteredRefused) {
    Signer signer;
    const std::string release = "the program, version 2";
    const auto prehashed = signer.sign(release);
    const auto legacy = signer.sign(release, true);
    EXPECT_TRUE(verify_minisign(signer.public_key, prehashed, bytes_of(release)));
    EXPECT_TRUE(verify_minisign(signer.public_key, legacy, bytes_of(release)));
    ASSERT_TRUE(parse_minisign_signature(legacy));
    // The two forms are told apart when the signature is parsed: the legacy one covers the file's
    // own bytes, the other a hash of them. Both passed above with the same key.
    EXPECT_FALSE(parse_minisign_signature(legacy)->prehashed);

    auto altered = release;
    // Flips one bit and keeps the length: the p of "program" becomes q (0x70 to 0x71). A check of
    // the size alone would not notice.
    altered[4] ^= 1;
    EXPECT_EQ(verify_minisign(signer.public_key, prehashed, bytes_of(altered)).error(),
              "the signature does not match the file");
    EXPECT_FALSE(verify_minisign(signer.public_key, legacy, bytes_of(altered)));

    // The trusted comment is signed too.
    auto forged = prehashed;
    // The text searched for is 18 characters long with its leading line break, so at points to the
    // first character of the comment itself. The x lands inside the signed text, and the label and
    // the file's own signature stay intact; only the second signature can fail.
    auto at = forged.find("\ntrusted comment: ") + 18;
    forged.insert(at, "x");
    EXPECT_EQ(verify_minisign(signer.public_key, forged, bytes_of(release)).error(),
              "the trusted comment's signature does not match");

    // Another key is reported by an error of its own, not as an altered file, so the two causes
    // stay apart in the log.
    Signer other("other");
    EXPECT_EQ(verify_minisign(other.public_key, prehashed, bytes_of(release)).error(),
              "the file was signed with another key");
    EXPECT_FALSE(verify_minisign(signer.public_key, "not a signature", bytes_of(release)));
    // The build carries the whole key file in base64.
    std::string wrapped(sodium_base64_encoded_len(signer.public_key.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(wrapped.data(), wrapped.size(), reinterpret_cast<const unsigned char*>(signer.public_key.data()),
                      signer.public_key.size(), sodium_base64_VARIANT_ORIGINAL);
    // The encoded length counts a terminating zero, which sodium writes into the string's last
    // character. It is not part of the base64 text and is dropped.
    wrapped.pop_back();
    EXPECT_TRUE(verify_minisign(wrapped, prehashed, bytes_of(release)));

    // A release signed for another version is not the announced one.
    EXPECT_TRUE(verify_release(signer.public_key, prehashed, "2.0.0", bytes_of(release)));
    EXPECT_TRUE(verify_release(signer.public_key, signer.sign(release, false, "version:2.0.0"), "2.0.0", bytes_of(release)));
    // This signature is valid for the bytes and the key; the version alone makes it fail. Without
    // that rule an old signed release could be served under a newer number.
    auto older = verify_release(signer.public_key, signer.sign(release, false, "orvane-todo 1.9.0"), "2.0.0",
                                bytes_of(release));
    ASSERT_FALSE(older);
    EXPECT_EQ(older.error(), "the release's signature was made for another version than 2.0.0");
    EXPECT_FALSE(verify_minisign("RWQ garbage", prehashed, bytes_of(release)));
}

// The result has three outcomes: an error for a manifest that can't be used, an empty optional for
// nothing newer, and an offer. Hence the two steps below, first the result and then the optional
// inside it.
TEST(UpdateManifest, ReadsTheOfferAndTreatsOlderOrEmptyAsNothingNewer) {
    const std::string offer = R"({"version":"1.4.0","notes":"Faster","url":"http://h/r","signature":"s"})";
    auto got = parse_update_manifest(offer, "1.3.9");
    ASSERT_TRUE(got);
    ASSERT_TRUE(*got);
    EXPECT_EQ((*got)->version, "1.4.0");
    EXPECT_EQ((*got)->notes, "Faster");
    EXPECT_FALSE(*parse_update_manifest(offer, "1.4.0"));
    // Versions compare number by number: 10 is above 4, so 1.4.0 is older than 1.10.0. Compared as
    // text, "1.10.0" would come first and the offer would be taken for newer.
    EXPECT_FALSE(*parse_update_manifest(offer, "1.10.0"));
    EXPECT_FALSE(*parse_update_manifest("", "1.0.0"));
    // These two are errors, unlike the empty body above: one is no object, the other names a newer
    // version but gives neither an address nor a signature to fetch it by.
    EXPECT_FALSE(parse_update_manifest("[1]", "1.0.0"));
    EXPECT_FALSE(parse_update_manifest(R"({"version":"2.0.0"})", "1.0.0"));
    EXPECT_LT(compare_versions("1.9.0", "1.10.0"), 0);
    // A missing last part counts as zero, so a release written 1.2 is not offered to a program at
    // 1.2.0.
    EXPECT_EQ(compare_versions("1.2", "1.2.0"), 0);

    UpdaterConfig c;
    c.endpoint = "https://b.example" + std::string(kUpdateEndpointPath);
    // The space shows that values are escaped when they are put into the address: it comes out as
    // %20.
    c.current_version = "1.3.9 beta";
    EXPECT_EQ(update_check_url(c),
              "https://b.example/functions/v1/orvane-update?target=linux&arch=x86_64&bundle=bin&current=1.3.9%20beta");
    // Placeholders are also found when their braces are percent-encoded, and the address keeps
    // only the parameters it names: no arch or bundle is added.
    c.endpoint = "https://b.example/u?target=%7B%7Btarget%7D%7D&current=%7B%7Bcurrent_version%7D%7D";
    EXPECT_EQ(update_check_url(c), "https://b.example/u?target=linux&current=1.3.9%20beta");
}

TEST(UpdateState, TheStagesAndFlagsOfChecks) {
    UpdateState s;
    // A silent check that fails leaves idle with only the code.
    ASSERT_TRUE(s.begin_check(false));
    // The first argument is whether the check was asked for by hand. With false the message given
    // here is held back, so an automatic check made offline doesn't disturb the user.
    s.set_failure(false, "check_offline", "Couldn't check for updates. Check your connection and try again.");
    EXPECT_EQ(s.status().stage, "idle");
    EXPECT_EQ(s.status().code, "check_offline");
    EXPECT_FALSE(s.status().message);
    // A manual request while it still runs marks a recheck and shows checking.
    EXPECT_FALSE(s.begin_check(true));
    // The request started no second task, yet the user sees at once that it was taken; the running
    // task picks it up at finish_check.
    EXPECT_EQ(s.status().stage, "checking");
    EXPECT_TRUE(s.finish_check());   // still checking: run once more
    s.set_up_to_date(true);
    // Once an outcome has been set the stage is no longer checking, so finish_check answers false
    // and the task ends. The next begin_check may then start a new one.
    EXPECT_FALSE(s.finish_check());
    EXPECT_EQ(s.status().message, std::string(kUpToDate));
    EXPECT_EQ(s.status().stage, "idle");

    // Two quick manual checks start one task.
    EXPECT_TRUE(s.begin_check(true));
    EXPECT_FALSE(s.begin_check(true));
    s.set_downloading("2.0.0", std::nullopt);
    // Progress comes as the size of each piece, not as a running sum: 10 and then 5 give got 15.
    // The total stays unknown as long as no piece brings one.
    s.add_progress(10, std::nullopt);
    s.add_progress(5, std::nullopt);
    EXPECT_EQ(s.status().got, 15u);
    EXPECT_FALSE(s.status().total);
    EXPECT_EQ(s.status().notes, "");
    s.set_ready();
    EXPECT_FALSE(s.finish_check());
    // A finished download waits to be installed; another check would otherwise put its state in
    // place of the ready one.
    EXPECT_FALSE(s.begin_check(true));  // ready: nothing starts
    EXPECT_EQ(s.status().stage, "ready");
    EXPECT_EQ(s.status_json("1.0.0", true),
              R"({"code":null,"current":"1.0.0","enabled":true,"got":15,"message":null,"notes":"","stage":"ready","total":null,"version":"2.0.0"})");
}

struct ScriptedUpdater final : Updater {
    base::Result<std::optional<UpdateOffer>, std::string> found = std::optional<UpdateOffer>{};
    base::Result<std::vector<std::uint8_t>, std::string> downloaded = std::vector<std::uint8_t>{};
    base::Result<std::optional<UpdateOffer>, std::string> check() override { return found; }
    base::Result<std::vector<std::uint8_t>, std::string> download(const UpdateOffer&,
                                                                  const DownloadProgress& progress) override {
        // Reports half of a six-byte file before the outcome is known. A success reports the other
        // half and ends at 6 of 6; a failure stops at 3, which shows whether the partial count is
        // cleared from the status.
        progress(3, 6);
        if (downloaded) progress(3, 6);
        return downloaded;
    }
};

struct CheckFixture {
    UpdateState state;
    std::shared_ptr<base::CaptureLogSink> sink = std::make_shared<base::CaptureLogSink>();
    std::shared_ptr<base::LogRouter> router = std::make_shared<base::LogRouter>();
    bool signed_in = true;
    std::optional<std::string> setup_error;
    ScriptedUpdater scripted;
    std::string token_seen;

    CheckFixture() { router->add_sink(sink); }
    // The callbacks hold a pointer to the fixture, so it must outlive the parts. They read its
    // fields when called, not when parts() runs.
    UpdateCheckParts parts() {
        return {&state,
                [this]() -> base::Result<base::SecretString, std::string> {
                    if (!signed_in) return std::unexpected(std::string("signed out"));
                    return base::SecretString::copy_of("tok");
                },
                [this](const base::SecretString& token) -> base::Result<std::unique_ptr<Updater>, std::string> {
                    // Noted before setup_error is looked at, so a test can tell that an updater
                    // was asked for even when making it failed.
                    token_seen = std::string(token.view());
                    if (setup_error) return std::unexpected(*setup_error);
                    // The check owns the updater it gets, so it is handed a copy and the fixture
                    // keeps its script.
                    auto copy = std::make_unique<ScriptedUpdater>(scripted);
                    return std::unique_ptr<Updater>(std::move(copy));
                },
                base::Logger(router, "orvane_app_lib::update")};
    }
};

TEST(UpdateCheck, EachOutcomeLandsInTheStatus) {
    const UpdateOffer offer{"2.0.0", "Notes", "http://h/r", "sig"};
    // The expected status lists stage, version, notes, got, total, message and code in that order.
    // Silent failures before a download stay idle with a code, as "signed out, silent" shows. A
    // failed download shows an error even in a silent check: it keeps the version, but drops the
    // notes and the 3 bytes already counted.
    struct Case {
        const char* name;
        bool manual, signed_in;
        std::optional<std::string> setup_error;
        base::Result<std::optional<UpdateOffer>, std::string> found;
        bool download_ok;
        UpdateStatus expected;
        const char* log;
    } cases[] = {
        {"signed out, manual", true, false, {}, std::optional<UpdateOffer>{}, true,
         {"error", {}, {}, 0, {}, "Sign in to check for updates.", "signed_out"}, nullptr},
        {"signed out, silent", false, false, {}, std::optional<UpdateOffer>{}, true,
         {"idle", {}, {}, 0, {}, {}, "signed_out"}, nullptr},
        {"no updater", true, true, "bad header", std::optional<UpdateOffer>{}, true,
         {"error", {}, {}, 0, {}, "Couldn't check for updates.", "check_failed"}, "updater couldn't be set up"},
        {"offline", true, true, {}, std::unexpected(std::string("refused")), true,
         {"error", {}, {}, 0, {}, "Couldn't check for updates. Check your connection and try again.", "check_offline"},
         "update check failed"},
        {"up to date, manual", true, true, {}, std::optional<UpdateOffer>{}, true,
         {"idle", {}, {}, 0, {}, std::string(kUpToDate), "up_to_date"}, nullptr},
        {"up to date, silent", false, true, {}, std::optional<UpdateOffer>{}, true, {"idle"}, nullptr},
        {"downloaded", false, true, {}, std::optional<UpdateOffer>(offer), true,
         {"ready", "2.0.0", "Notes", 6, 6, {}, {}}, nullptr},
        {"download refused", false, true, {}, std::optional<UpdateOffer>(offer), false,
         {"error", "2.0.0", {}, 0, {}, "Couldn't download Orvane 2.0.0. It will try again later.", "download_failed"},
         "update download failed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CheckFixture f;
        f.signed_in = c.signed_in;
        f.setup_error = c.setup_error;
        f.scripted.found = c.found;
        if (!c.download_ok) f.scripted.downloaded = std::unexpected(std::string("signature refused"));
        else f.scripted.downloaded = bytes_of("new");
        // The state must be opened before the run, as the commands do it; the run only fills it in
        // and closes it.
        ASSERT_TRUE(f.state.begin_check(c.manual));
        run_update_checks(f.parts(), c.manual);
        EXPECT_EQ(f.state.status(), c.expected);
        if (c.log) {
            EXPECT_TRUE(f.sink->contains(c.log));
        }
        // A file may be left to install only in the ready stage; a refused download must leave
        // none behind.
        EXPECT_EQ(f.state.take_pending().has_value(), c.expected.stage == "ready");
        if (c.signed_in) {
            EXPECT_EQ(f.token_seen, "tok");
        }
    }
}

// A build from the source has no release key: its checks are never tried,
// which is said once, at info, however often the program asks.
TEST(UpdateCheck, ABuildWithoutItsReleaseKeySaysOnceThatItDoesNotCheck) {
    CheckFixture f;
    auto parts = f.parts();
    parts.never_checks = "it has no usable release key";
    for (int i = 0; i < 3; ++i) {
        // That this succeeds on every round also shows that a run which never checks still closes
        // the check it was given; otherwise the second begin_check would answer false.
        ASSERT_TRUE(f.state.begin_check(false));
        run_update_checks(parts, false);
    }
    std::size_t told = 0;
    for (const auto& line : f.sink->lines()) {
        // A build without a key is no failure, so it must not put a warning in the log at each
        // check.
        EXPECT_NE(line.level, base::LogLevel::warn) << line.message;
        if (line.message == "this build does not check for updates") ++told;
    }
    EXPECT_EQ(told, 1u);
    EXPECT_TRUE(f.token_seen.empty()) << "no updater was made";
    // The release build's parts check: this tree's tests run with a key of their own or none.
    EXPECT_EQ(this_build_update_parts(false, {}).check.never_checks.has_value(),
              !parse_minisign_key(this_build_update_settings().pubkey_base64).has_value());
}

// Succeeds unless answer is set to an error, and notes the version of each update handed to it.
struct RecordingInstaller final : UpdateInstaller {
    base::Result<void, std::string> answer;
    std::vector<std::string> installed;
    base::Result<void, std::string> install(const PendingUpdate& u) override {
        installed.push_back(u.version);
        return answer;
    }
};

TEST(UpdateCommands, InstallRefusalsAndTheSandbox) {
    RecordingInstaller installer;
    int restarts = 0;
    std::vector<std::function<void()>> tasks;
    UpdateServiceParts parts;
    parts.current_version = "1.0.0";
    parts.installer = &installer;
    parts.restart = [&] { ++restarts; };
    // Keeps the task and reports it as started, but nothing here runs it. The check therefore
    // stays open for as long as the test needs it, with no thread involved.
    parts.start_task = [&](std::function<void()> t) { return tasks.push_back(std::move(t)), true; };
    UpdateService service(parts);
    EXPECT_EQ(service.install().error(), R"({"code":"UPDATE_NONE_READY","args":{}})");

    service.state().put_pending({"2.0.0", "sig", bytes_of("x")});
    // The refusal the page gets holds a code and the version; the installer's own text, "disk
    // full", appears in neither the answer nor the status message.
    installer.answer = std::unexpected(std::string("disk full"));
    EXPECT_EQ(service.install().error(), R"({"code":"UPDATE_INSTALL_FAILED","args":{"version":"2.0.0"}})");
    EXPECT_EQ(service.state().status().code, "install_failed");
    EXPECT_EQ(service.state().status().message, "Couldn't install Orvane 2.0.0. Try again later.");
    // The failed update is not kept.
    EXPECT_EQ(service.install().error(), R"({"code":"UPDATE_NONE_READY","args":{}})");

    // Has to be put in again: the failed install above used up the pending update.
    service.state().put_pending({"2.0.0", "sig", bytes_of("x")});
    installer.answer = {};
    EXPECT_TRUE(service.install());
    EXPECT_EQ(restarts, 1);

    // update_check answers the status at once; two quick calls start one task.
    UpdateService checks(parts);
    auto bodies = checks.command_bodies();
    CommandRequest req;
    nlohmann::json args = {{"manual", true}};
    // The call refers to args and doesn't copy it, so the later assignments to args change what
    // this same call carries.
    CommandCall call{req, nullptr, args};
    auto first = bodies.at("update_check")(call);
    ASSERT_TRUE(first);
    EXPECT_EQ(nlohmann::json::parse(*first)["stage"], "checking");
    ASSERT_TRUE(bodies.at("update_check")(call));
    // The second call found the first one's check still open, as its task was only stored, and so
    // started nothing.
    EXPECT_EQ(tasks.size(), 1u);
    args = nlohmann::json::object();
    EXPECT_NE(ipc::failure_text(bodies.at("update_check")(call).error()).find("missing required key manual"), std::string::npos);

    UpdateServiceParts sandboxed = parts;
    sandboxed.sandbox = true;
    UpdateService sandbox(sandboxed);
    args = {{"manual", true}};
    auto reply = sandbox.command_bodies().at("update_check")(call);
    // In the sandbox a manual check answers with the untouched idle status, and install is refused
    // with a code of its own, before it matters whether an update is ready.
    EXPECT_EQ(nlohmann::json::parse(*reply)["stage"], "idle");
    EXPECT_EQ(nlohmann::json::parse(*reply)["enabled"], false);
    EXPECT_EQ(sandbox.install().error(), R"({"code":"UPDATE_REFUSED","args":{}})");
}

// A one-thread HTTP server on the loopback for the manifest and the file.
class TestServer {
public:
    // With announce_length off no Content-Length is sent, and the client learns where the body
    // ends from the closing of the connection.
    struct Answer {
        int status = 200;
        std::string body;
        bool announce_length = true;
    };
    // The port is left at zero, so the system picks a free one and getsockname reads it back.
    // Listening starts before the thread does: a client that connects right after construction
    // waits in the queue and isn't refused.
    TestServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        ::listen(fd_, 8);
        thread_ = std::thread([this] { serve(); });
    }
    // The thread usually sits in accept, and shutting the socket down wakes it. It must be joined
    // before the members go, as it uses the mutex and the maps.
    ~TestServer() {
        stop_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        thread_.join();
    }
    std::string url(std::string_view path) const { return "http://127.0.0.1:" + std::to_string(port_) + std::string(path); }
    void answer(std::string path, Answer a) {
        std::lock_guard lock(mutex_);
        answers_[std::move(path)] = std::move(a);
    }
    std::vector<std::string> requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    // Serves one connection at a time: reads up to the blank line that ends the headers, looks the
    // path up, answers and closes. A path with no answer set gets a 404.
    void serve() {
        while (!stop_) {
            int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) return;
            std::string req;
            char buf[4096];
            while (req.find("\r\n\r\n") == std::string::npos) {
                auto n = ::recv(c, buf, sizeof buf, 0);
                if (n <= 0) break;
                req.append(buf, std::size_t(n));
            }
            // Skips the four characters of "GET " and reads up to the next space. In "GET /release
            // HTTP/1.1" that space is at 12, so 8 characters are taken: "/release".
            auto path = req.substr(4, req.find(' ', 4) - 4);
            Answer a{404, "", true};
            {
                std::lock_guard lock(mutex_);
                requests_.push_back(req.substr(0, req.find("\r\n\r\n")));
                // The query is cut off for the lookup, so a test sets an answer by path alone,
                // while requests_ keeps the full request line for checking the parameters. The
                // answer is copied under the lock, since the test may replace it meanwhile.
                auto it = answers_.find(path.substr(0, path.find('?')));
                if (it != answers_.end()) a = it->second;
            }
            std::string head = "HTTP/1.1 " + std::to_string(a.status) + " X\r\nConnection: close\r\n";
            if (a.announce_length) head += "Content-Length: " + std::to_string(a.body.size()) + "\r\n";
            head += "\r\n";
            std::string all = head + (a.status == 204 ? "" : a.body);
            ::send(c, all.data(), all.size(), MSG_NOSIGNAL);
            ::close(c);
        }
    }
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::mutex mutex_;
    std::map<std::string, Answer> answers_;
    std::vector<std::string> requests_;
};

TEST(HttpUpdater, ChecksDownloadsAndVerifiesAgainstALocalServer) {
    Signer signer;
    TestServer server;
    // Larger than the server's and a usual network buffer, so the body is likely to arrive in
    // several pieces and the sum of the progress calls means something.
    const std::string release(200000, 'r');
    const auto signature = signer.sign(release);
    nlohmann::json manifest{{"version", "2.0.0"}, {"url", server.url("/release")}, {"signature", signature}};
    server.answer("/functions/v1/orvane-update", {200, manifest.dump()});
    server.answer("/release", {200, release, false});

    UpdaterConfig config;
    config.endpoint = server.url(std::string(kUpdateEndpointPath));
    config.public_key = signer.public_key;
    config.current_version = "1.0.0";
    config.headers = {{"Authorization", "Bearer tok"}, {"apikey", "anon"}};
    auto updater = make_http_updater(config);
    ASSERT_TRUE(updater) << updater.error();
    auto found = (*updater)->check();
    ASSERT_TRUE(found) << found.error();
    ASSERT_TRUE(*found);
    std::uint64_t got = 0;
    bool announced = false;
    auto bytes = (*updater)->download(**found, [&](std::uint64_t n, std::optional<std::uint64_t> total) {
        // Each call brings the size of a new piece, so the sum must come to the size of the
        // release.
        got += n;
        announced = announced || total.has_value();
    });
    ASSERT_TRUE(bytes) << bytes.error();
    EXPECT_EQ(bytes->size(), release.size());
    EXPECT_EQ(got, release.size());
    EXPECT_FALSE(announced);  // no length: the total stays unknown
    auto reqs = server.requests();
    ASSERT_EQ(reqs.size(), 2u);
    EXPECT_NE(reqs[0].find("GET /functions/v1/orvane-update?target=linux&arch=x86_64&bundle=bin&current=1.0.0 "),
              std::string::npos);
    EXPECT_NE(reqs[0].find("Authorization: Bearer tok"), std::string::npos);
    // The headers of the configuration go out with the download too, not only with the check.
    EXPECT_NE(reqs[1].find("apikey: anon"), std::string::npos);

    // An altered file on the server is refused.
    server.answer("/release", {200, release + "!"});
    // Uses the offer found earlier, whose signature covers the file without the added "!". The
    // download itself verifies, so no unverified bytes reach the caller.
    auto refused = (*updater)->download(**found, [](auto, auto) {});
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.error().find("signature"), std::string::npos);

    server.answer("/functions/v1/orvane-update", {204, ""});
    // Status 204 means nothing newer: the result holds a value, and the optional in it is empty.
    // The 500 below is an error instead.
    EXPECT_FALSE(*(*updater)->check());
    server.answer("/functions/v1/orvane-update", {500, "no"});
    EXPECT_FALSE((*updater)->check());

    // A line break inside a value would end this header and begin another one, so making the
    // updater fails before any request is sent.
    config.headers = {{"Authorization", "Bearer a\r\nX: y"}};
    EXPECT_FALSE(make_http_updater(config));
    config.headers = {};
    // Without a key no download could be verified, so no updater is made at all.
    config.public_key = "";
    EXPECT_FALSE(make_http_updater(config));
}

TEST(ProgramFileInstaller, ReplacesTheFileOnlyWithAVerifiedRelease) {
    Signer signer;
    TempFolder dir;
    const auto program = dir.path() / "orvane-todo";
    // A file made by a stream has no execute permission, so the last check below shows that the
    // installer sets it and didn't just inherit it.
    std::ofstream(program) << "old";
    ProgramFileInstaller installer(signer.public_key, program);
    const std::string release = "new program";
    // The installer verifies the bytes itself, whatever was checked at the download. A refusal
    // must leave the old program untouched, as the next line checks.
    EXPECT_FALSE(installer.install({"2.0.0", signer.sign("something else"), bytes_of(release)}));
    EXPECT_EQ(read_text(program), "old");
    ASSERT_TRUE(installer.install({"2.0.0", signer.sign(release), bytes_of(release)}));
    EXPECT_EQ(read_text(program), release);
    EXPECT_NE(fs::status(program).permissions() & fs::perms::owner_exec, fs::perms::none);
}

}  // namespace
}  // namespace orvane::shell

namespace orvane::shell {
namespace {

TEST(UpdateConfig, TheAddressAndTheHeadersOfACheck) {
    // The fields are the server's address, the key sent as apikey, the public key and the bundle.
    // The public key is passed on as it stands; it is not parsed until an updater is made.
    UpdateBuildSettings s{"https://api.example", "anon", "UldR", "deb"};
    auto token = base::SecretString::copy_of("t0k");
    auto c = updater_config_for(s, "0.9.15", token);
    EXPECT_EQ(c.public_key, "UldR");
    EXPECT_EQ(update_check_url(c),
              "https://api.example/functions/v1/orvane-update?target=linux&arch=x86_64&bundle=deb&current=0.9.15");
    EXPECT_EQ(c.headers, (std::vector<std::pair<std::string, std::string>>{{"Authorization", "Bearer t0k"}, {"apikey", "anon"}}));
    EXPECT_EQ(c.check_timeout, std::chrono::seconds(30));
    EXPECT_EQ(c.download_timeout, std::chrono::seconds(1200));
    // A development build has no endpoint, so no updater can be made.
    EXPECT_FALSE(make_http_updater(updater_config_for({}, "0.9.15", token)));
}

}  // namespace
}  // namespace orvane::shell
