/*
 * Holds the update progress that the interface reads and the downloaded package awaiting
 * installation. A check runs between a begin_check that returned true and a finish_check that
 * returned false; in between, the setters record its stage under one mutex. A successful update
 * goes from checking or idle through downloading and ready to installing. The package sits under a
 * second mutex, apart from the status.
 */
#include "orvane/shell/updates/update_status.hpp"

#include <nlohmann/json.hpp>

namespace orvane::shell {

std::string download_failed_message(std::string_view version) {
    return "Couldn't download Orvane " + std::string(version) + ". It will try again later.";
}

std::string install_failed_message(std::string_view version) {
    return "Couldn't install Orvane " + std::string(version) + ". Try again later.";
}

// True means the caller must now run a check and end it with finish_check. A manual request during
// a background check starts nothing: it sets recheck_, so the running check reports as if the user
// had asked for it.
bool UpdateState::begin_check(bool manual) {
    std::lock_guard lock(mutex_);
    const auto& s = status_.stage;
    if (s == "checking" || s == "downloading" || s == "ready" || s == "installing") return false;
    if (!busy_) {
        busy_ = true;
        recheck_ = false;
        status_ = UpdateStatus{};
        status_.stage = manual ? "checking" : "idle";
        return true;
    }
    // A check is still running: it reports to the user now.
    if (manual) {
        recheck_ = true;
        status_.stage = "checking";
    }
    return false;
}

// True asks for another run, with busy_ still set. This happens when a manual request arrives
// after the running check has stored its result, so the stage is still checking. Had the result
// come after the request, it would have replaced that stage, and the answer would be false.
bool UpdateState::finish_check() {
    std::lock_guard lock(mutex_);
    const bool was = std::exchange(recheck_, false);
    if (was && status_.stage == "checking") return true;
    busy_ = false;
    return false;
}

void UpdateState::set_failure(bool manual, std::string code, std::string message) {
    std::lock_guard lock(mutex_);
    status_.version.reset();
    status_.notes.reset();
    status_.total.reset();
    status_.got = 0;
    status_.code = std::move(code);
    // A background failure shows no message and returns to idle, but its code is kept.
    if (manual || recheck_) {
        status_.stage = "error";
        status_.message = std::move(message);
    } else {
        status_.stage = "idle";
        status_.message.reset();
    }
}

void UpdateState::set_up_to_date(bool manual) {
    std::lock_guard lock(mutex_);
    status_.stage = "idle";
    status_.version.reset();
    status_.notes.reset();
    status_.total.reset();
    status_.got = 0;
    if (manual || recheck_) {
        status_.message = std::string(kUpToDate);
        status_.code = "up_to_date";
    } else {
        status_.message.reset();
        status_.code.reset();
    }
}

void UpdateState::set_downloading(std::string version, std::optional<std::string> notes) {
    std::lock_guard lock(mutex_);
    status_.stage = "downloading";
    status_.version = std::move(version);
    // An offer without notes is stored as empty text, so the JSON has an empty string here and not
    // null.
    status_.notes = notes.value_or("");
    status_.got = 0;
    status_.total.reset();
    status_.message.reset();
    status_.code.reset();
}

void UpdateState::add_progress(std::uint64_t chunk, std::optional<std::uint64_t> total) {
    std::lock_guard lock(mutex_);
    status_.got += chunk;
    status_.total = total;
}

void UpdateState::set_ready() {
    std::lock_guard lock(mutex_);
    status_.stage = "ready";
    status_.message.reset();
    status_.code.reset();
}

// Takes no manual flag: a failed download is shown for background checks too.
void UpdateState::set_download_failed(const std::string& version) {
    std::lock_guard lock(mutex_);
    status_.stage = "error";
    status_.version = version;
    status_.notes.reset();
    status_.total.reset();
    status_.got = 0;
    status_.message = download_failed_message(version);
    status_.code = "download_failed";
}

void UpdateState::set_installing() {
    std::lock_guard lock(mutex_);
    status_.stage = "installing";
}

void UpdateState::set_install_failed(const std::string& version) {
    std::lock_guard lock(mutex_);
    status_.stage = "error";
    status_.version = version;
    status_.notes.reset();
    status_.total.reset();
    status_.got = 0;
    status_.message = install_failed_message(version);
    status_.code = "install_failed";
}

UpdateStatus UpdateState::status() const {
    std::lock_guard lock(mutex_);
    return status_;
}

std::string UpdateState::status_json(std::string_view current_version, bool enabled) const {
    const auto s = status();
    auto text = [](const std::optional<std::string>& v) { return v ? nlohmann::json(*v) : nlohmann::json(nullptr); };
    nlohmann::json j = nlohmann::json::object();
    j["code"] = text(s.code);
    j["current"] = std::string(current_version);
    j["enabled"] = enabled;
    j["got"] = s.got;
    j["message"] = text(s.message);
    j["notes"] = text(s.notes);
    j["stage"] = s.stage;
    j["total"] = s.total ? nlohmann::json(*s.total) : nlohmann::json(nullptr);
    j["version"] = text(s.version);
    // The default handler throws on invalid UTF-8; this one puts replacement characters in.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void UpdateState::put_pending(PendingUpdate update) {
    std::lock_guard lock(pending_mutex_);
    pending_ = std::move(update);
}

std::optional<PendingUpdate> UpdateState::take_pending() {
    std::lock_guard lock(pending_mutex_);
    // Leaves the slot empty, so a package is handed out once.
    return std::exchange(pending_, std::nullopt);
}

}  // namespace orvane::shell
