// The update's progress as the page reads it: one record behind one lock
// (stage, version, notes, bytes so far, message and outcome code) with the
// busy and recheck flags that keep to one check at a time, and the slot of
// the downloaded, verified update waiting for its install. Any thread.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::shell {

struct UpdateStatus {
    std::string stage = "idle";  // idle, checking, downloading, ready, installing, error
    std::optional<std::string> version;
    std::optional<std::string> notes;
    std::uint64_t got = 0;
    std::optional<std::uint64_t> total;
    std::optional<std::string> message;
    std::optional<std::string> code;

    friend bool operator==(const UpdateStatus&, const UpdateStatus&) = default;
};

struct PendingUpdate {
    std::string version;
    std::string signature;  // the minisign file of the release
    std::vector<std::uint8_t> bytes;
};

inline constexpr std::string_view kUpToDate = "Orvane is up to date.";
std::string download_failed_message(std::string_view version);
std::string install_failed_message(std::string_view version);

class UpdateState {
public:
    // Whether the caller is to start a check task now.
    bool begin_check(bool manual);
    // Whether the check task is to run once more (as a manual check).
    bool finish_check();
    void set_failure(bool manual, std::string code, std::string message);
    // Nothing newer was found.
    void set_up_to_date(bool manual);
    void set_downloading(std::string version, std::optional<std::string> notes);
    void add_progress(std::uint64_t chunk, std::optional<std::uint64_t> total);
    void set_ready();
    void set_download_failed(const std::string& version);
    void set_installing();
    void set_install_failed(const std::string& version);

    UpdateStatus status() const;
    // The nine keys in byte order, null for what is absent.
    std::string status_json(std::string_view current_version, bool enabled) const;

    void put_pending(PendingUpdate update);
    std::optional<PendingUpdate> take_pending();

private:
    mutable std::mutex mutex_;
    UpdateStatus status_;
    bool busy_ = false;
    bool recheck_ = false;
    std::mutex pending_mutex_;
    std::optional<PendingUpdate> pending_;
};

}  // namespace orvane::shell
