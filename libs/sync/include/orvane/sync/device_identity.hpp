// This computer's identity for the account: a device id that stays the same
// across runs, and its display name. The id hashes the machine id together
// with a random value kept in the account folder, so two computers cloned
// from one image (one machine id) are still two devices. Blocking (the disk);
// safe from any thread.
#pragma once

#include <expected>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace orvane::sync {

// $XDG_CONFIG_HOME (else ~/.config) /com.orvane.todo/account.
std::filesystem::path default_account_folder();

class DeviceIdentity {
public:
    // `sandbox`: the developer sandbox, which has no account folder.
    DeviceIdentity(std::filesystem::path account_folder, bool sandbox,
                   std::filesystem::path machine_id_file = "/etc/machine-id");

    // 32 lower-case hex digits; or the error text. Computed once per run.
    std::expected<std::string, std::string> device_id();
    // The folder, created when missing; or the error text.
    std::expected<std::filesystem::path, std::string> account_folder() const;
    // The machine id, trimmed; none when unreadable or shorter than 8 bytes.
    std::optional<std::string> machine_id() const;

private:
    std::expected<std::string, std::string> install_value() const;

    std::filesystem::path folder_;
    bool sandbox_;
    std::filesystem::path machine_id_file_;
    std::mutex mutex_;
    std::optional<std::string> id_;
};

// Where the host keeps its names.
struct DisplayNameSources {
    std::filesystem::path machine_info = "/etc/machine-info";
    std::function<std::string()> host_name;  // empty: gethostname
};

// This computer's name for people: COMPUTERNAME when set, else the host's
// pretty name (PRETTY_HOSTNAME of machine-info), else its host name; each
// only when non-empty and valid UTF-8. "This device" when none is.
std::string device_display_name(const DisplayNameSources& sources);
std::string device_display_name();

}  // namespace orvane::sync
