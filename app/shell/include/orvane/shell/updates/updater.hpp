// Updating the program: the manifest client (one check of the update
// endpoint, then the download of a newer release with progress and its
// minisign check), the installer that puts a verified release in place, and
// the check that drives them and leaves every outcome in the UpdateState.
// A check runs on one background thread at a time (UpdateState's busy flag).
#pragma once

#include <atomic>

#include <chrono>
#include <cstdint>
#include <functional>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "orvane/base/log.hpp"
#include "orvane/base/result.hpp"
#include "orvane/base/secret.hpp"
#include "orvane/shell/updates/update_status.hpp"

namespace orvane::shell {

// The update endpoint's query keys; the four placeholders are filled in.
inline constexpr std::string_view kUpdateEndpointPath =
    "/functions/v1/orvane-update?target={{target}}&arch={{arch}}&bundle={{bundle_type}}&current={{current_version}}";

struct UpdaterConfig {
    std::string endpoint;    // with the placeholders
    std::string public_key;  // the minisign key file's text; empty: no updates
    std::string current_version;
    std::string target = "linux";
    std::string arch = "x86_64";
    std::string bundle_type = "bin";
    std::vector<std::pair<std::string, std::string>> headers;
    // A PEM file of CAs trusted beside the system roots (an own backend's).
    std::string extra_ca;
    std::chrono::seconds check_timeout{30};
    std::chrono::seconds download_timeout{1200};
};

// The signature checks out against the key and its signed comment names
// `version` (as a word, or as "version:" and the version).
base::Result<void, std::string> verify_release(std::string_view public_key, std::string_view signature,
                                               std::string_view version, std::span<const std::uint8_t> bytes);

// The endpoint with its placeholders filled (values URL-encoded), in their
// literal and their percent-encoded forms.
std::string update_check_url(const UpdaterConfig& config);

struct UpdateOffer {
    std::string version;
    std::optional<std::string> notes;
    std::string url;        // where the release file is
    std::string signature;  // its minisign signature file
};

// The manifest: 204 (or an empty body) means nothing newer; otherwise
// {"version", "notes" (optional), "url", "signature"}. A version that is not
// newer than the running one is nothing newer too.
base::Result<std::optional<UpdateOffer>, std::string> parse_update_manifest(std::string_view body,
                                                                             std::string_view current_version);
// Dotted numbers compared part by part; a part that is not a number
// compares as text.
int compare_versions(std::string_view a, std::string_view b);

using DownloadProgress = std::function<void(std::uint64_t chunk, std::optional<std::uint64_t> total)>;

class Updater {
public:
    virtual ~Updater() = default;
    virtual base::Result<std::optional<UpdateOffer>, std::string> check() = 0;
    // The verified bytes, or why not (transfer or signature).
    virtual base::Result<std::vector<std::uint8_t>, std::string> download(const UpdateOffer& offer,
                                                                          const DownloadProgress& progress) = 0;
};

// Over HTTP(S) with libsoup, on the calling thread. Fails to make when the
// configuration cannot be used (no key, a header a request cannot carry).
base::Result<std::unique_ptr<Updater>, std::string> make_http_updater(UpdaterConfig config);

class UpdateInstaller {
public:
    virtual ~UpdateInstaller() = default;
    virtual base::Result<void, std::string> install(const PendingUpdate& update) = 0;
};

// Checks the signature again, then replaces `program` (the running file by
// default) through a temporary file beside it, keeping it executable.
class ProgramFileInstaller final : public UpdateInstaller {
public:
    ProgramFileInstaller(std::string public_key, std::filesystem::path program);
    base::Result<void, std::string> install(const PendingUpdate& update) override;

private:
    std::string public_key_;
    std::filesystem::path program_;
};

// The running program's file.
std::optional<std::filesystem::path> running_program_path();

struct UpdateCheckParts {
    UpdateState* state = nullptr;
    // A usable access token; an error when the user is signed out.
    std::function<base::Result<base::SecretString, std::string>()> access_token;
    std::function<base::Result<std::unique_ptr<Updater>, std::string>(const base::SecretString& token)> make_updater;
    base::Logger log;  // target orvane_app_lib::update
    // Why this build never checks (a build from the source, which has no
    // release key); none for a build that does. Said once in the log, at
    // info: nothing is wrong.
    std::optional<std::string> never_checks;
    std::shared_ptr<std::atomic<bool>> never_checks_told = std::make_shared<std::atomic<bool>>(false);
};

// One check; every outcome goes to the state and the log.
void check_for_update(const UpdateCheckParts& parts, bool manual);

// The check task: a check, then again (as manual) while a manual request
// came in during it.
void run_update_checks(const UpdateCheckParts& parts, bool manual);

}  // namespace orvane::shell
