/*
 * Works out which device this computer is and what name to show for it. The id joins the machine's
 * own id with a random value kept in the account folder, so it stays the same as long as both do.
 * It is computed once under a lock and then kept in memory. The name comes from the first source
 * that gives a usable one.
 */
#include "orvane/sync/device_identity.hpp"

#include <sodium.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include <unistd.h>

#include "orvane/base/files.hpp"
#include "orvane/base/hex.hpp"
#include "orvane/base/unicode.hpp"
#include "orvane/base/uuid.hpp"
#include "orvane/ipc/invoke_error.hpp"

namespace orvane::sync {

namespace {

// Never to change: every device id would change with it.
constexpr std::string_view kDeviceLabel = "orvane-device-v1:";
// Catches a slip of the keyboard that changes the label's length.
static_assert(kDeviceLabel.size() == 17);

// In bytes, after trimming, for the machine id and the stored value alike: a text such as
// "unknown", with 7, counts as no id.
constexpr std::size_t kShortest = 8;

std::string trimmed(std::string_view text) { return std::string(base::trim_white_space(text)); }

}  // namespace

std::filesystem::path default_account_folder() {
    std::filesystem::path config;
    // A variable that is set but empty counts as absent. With HOME at /home/u and no
    // XDG_CONFIG_HOME, the folder lies under /home/u/.config.
    if (const char* c = std::getenv("XDG_CONFIG_HOME"); c && *c) {
        config = c;
    } else {
        const char* home = std::getenv("HOME");
        config = std::filesystem::path(home && *home ? home : "/nonexistent") / ".config";
    }
    return config / "com.orvane.todo" / "account";
}

DeviceIdentity::DeviceIdentity(std::filesystem::path account_folder, bool sandbox,
                               std::filesystem::path machine_id_file)
    : folder_(std::move(account_folder)), sandbox_(sandbox), machine_id_file_(std::move(machine_id_file)) {}

std::expected<std::filesystem::path, std::string> DeviceIdentity::account_folder() const {
    // Checked before the folder is made, so a sandbox leaves nothing on disk and gets no device id
    // either.
    if (sandbox_) return std::unexpected(ipc::invoke_error_text("SANDBOX_NO_ACCOUNT"));
    auto made = base::create_folders(folder_);
    if (!made) return std::unexpected(made.error().message);
    return folder_;
}

// Reads the first line only. A missing, unreadable or too short id is no error: device_id then
// goes by the install value alone.
std::optional<std::string> DeviceIdentity::machine_id() const {
    std::ifstream in(machine_id_file_);
    std::string line;
    if (!in || !std::getline(in, line)) return std::nullopt;
    auto id = trimmed(line);
    if (id.size() < kShortest) return std::nullopt;
    return id;
}

// The per-install random value of the file `device-id`. A new one is made
// only when the file is absent or its content is not a usable id; any other
// read error is answered, so a passing fault never replaces the identity.
std::expected<std::string, std::string> DeviceIdentity::install_value() const {
    auto folder = account_folder();
    if (!folder) return std::unexpected(folder.error());
    const auto file = *folder / "device-id";
    auto read = base::read_file(file);
    if (read) {
        if (base::is_valid_utf8(*read)) {
            auto id = trimmed(*read);
            if (id.size() >= kShortest) return id;
        }
    } else if (read.error().os_code != ENOENT) {
        return std::unexpected(read.error().message);
    }
    auto fresh = base::Uuid::new_v4();
    if (!fresh) return std::unexpected(fresh.error().message);
    const std::string text = fresh->to_string();
    // Written before it is answered: an id in use but not on disk would be a different one after
    // the next start.
    if (auto written = base::write_file_atomically(file, text); !written)
        return std::unexpected(written.error().message);
    return text;
}

std::expected<std::string, std::string> DeviceIdentity::device_id() {
    // Held through the whole computation, so that two first calls can't each make an install
    // value. A failure isn't remembered, and the next call tries again.
    std::lock_guard lock(mutex_);
    if (id_) return *id_;
    auto install = install_value();
    if (!install) return std::unexpected(install.error());
    std::string id;
    if (auto machine = machine_id()) {
        std::string input(kDeviceLabel);
        input += *machine;
        // The machine id is a single line, so this newline marks where it ends: "ab" with "c"
        // can't give the same input as "a" with "bc".
        input += '\n';
        input += *install;
        unsigned char digest[crypto_hash_sha256_BYTES];
        crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(input.data()), input.size());
        // The first 16 of the digest's 32 bytes, which makes 32 hex digits.
        id = base::lower_hex(std::span(digest).first(16));
    } else {
        id = *install;
    }
    id_ = id;
    return id;
}

namespace {

bool usable(std::string_view name) { return !name.empty() && base::is_valid_utf8(name); }

// The PRETTY_HOSTNAME of a machine-info file (shell-style KEY=VALUE lines,
// the value maybe quoted); none when absent or unreadable.
std::optional<std::string> pretty_host_name(const std::filesystem::path& machine_info) {
    std::ifstream in(machine_info);
    std::string line;
    std::optional<std::string> found;
    // Reads on to the end of the file, so a later PRETTY_HOSTNAME line replaces an earlier one, as
    // it would in a shell.
    while (in && std::getline(in, line)) {
        auto text = trimmed(line);
        constexpr std::string_view kKey = "PRETTY_HOSTNAME=";
        if (!text.starts_with(kKey)) continue;
        std::string value = trimmed(std::string_view(text).substr(kKey.size()));
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        std::string plain;
        for (std::size_t i = 0; i < value.size(); ++i) {
            // A backslash gives way to the character after it, and one at the very end stays. The
            // line PRETTY_HOSTNAME="My \"PC\"" loses its outer quotes first and then becomes My
            // "PC".
            if (value[i] == '\\' && i + 1 < value.size()) ++i;
            plain += value[i];
        }
        found = trimmed(plain);
    }
    return found;
}

std::string host_name() {
    char buf[256] = {};
    // One byte less than the buffer, which is zeroed, so the name ends in a zero even when it was
    // cut short.
    if (::gethostname(buf, sizeof buf - 1) != 0) return {};
    return buf;
}

}  // namespace

// Never answers an empty name or invalid UTF-8: a source that gives one is passed over for the
// next, down to the fixed text. A host_name function in the sources takes the place of the system
// call.
std::string device_display_name(const DisplayNameSources& sources) {
    // A name given to this computer outright wins over the host's own.
    if (const char* name = std::getenv("COMPUTERNAME"); name && usable(name)) return name;
    if (auto pretty = pretty_host_name(sources.machine_info); pretty && usable(*pretty)) return *pretty;
    if (auto host = sources.host_name ? sources.host_name() : host_name(); usable(host)) return host;
    return "This device";
}

std::string device_display_name() { return device_display_name(DisplayNameSources{}); }

}  // namespace orvane::sync
