/*
 * Keeps secrets as one file per entry in a folder that has to belong to the user alone. An entry
 * name is checked before it becomes a path, and reading, writing and listing check the folder's
 * owner and mode before they touch an entry. The bulk removals list the names by prefix first and
 * then remove them one at a time through the store's own methods.
 */
#include "orvane/platform/credential_store.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>

#include "orvane/base/files.hpp"

namespace orvane::platform {

using base::Error;

namespace {

// A dot is refused, which lets delete_agent_credentials tell a client id from a longer dotted
// name.
bool is_client_id(std::string_view id) {
    if (id.empty() || id.size() > 64) return false;
    for (const char c : id)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_')) return false;
    return true;
}

base::Result<std::filesystem::path, Error> entry_path(const std::filesystem::path& folder, std::string_view entry) {
    // A name such as ".." would lead out of the folder. An empty name counts as dots only too, and
    // a slash falls to the character check.
    const bool dots_only = entry.find_first_not_of('.') == std::string_view::npos;
    bool plain = !entry.empty() && entry.size() <= 200 && !dots_only;
    // Unsigned, because isalnum is undefined for negative values.
    for (const unsigned char c : entry)
        if (!(std::isalnum(c) || c == '.' || c == '-' || c == '_')) plain = false;
    if (!plain) return std::unexpected(Error::invalid_argument("not a credential entry name"));
    return folder / std::string(entry);
}

// Ours and closed to others, or absent.
base::Result<bool, Error> check_private(const std::filesystem::path& path, bool folder) {
    // lstat doesn't follow a symbolic link, so a link in place of the folder or file fails the
    // type test.
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return false;
        auto e = Error::io("the credential store can't be read: " + path.string());
        e.os_code = errno;
        return std::unexpected(e);
    }
    const bool right_type = folder ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode);
    // 077 covers the bits of group and others: 0600 and 0700 pass, while 0640 leaves 040 and is
    // refused.
    if (!right_type || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0)
        return std::unexpected(Error::invalid_argument("the credential store isn't private: " + path.string()));
    return true;
}

}  // namespace

base::Result<std::optional<base::SecretString>, Error> FileCredentialStore::read(std::string_view entry) {
    const auto path = TRY(entry_path(folder_, entry));
    if (!TRY(check_private(folder_, true))) return std::optional<base::SecretString>{};
    if (!TRY(check_private(path, false))) return std::optional<base::SecretString>{};
    auto text = base::read_file(path, 64 * 1024);
    if (!text) {
        // The file can vanish between the check and the read, which counts as absent too.
        if (text.error().kind == Error::Kind::not_found) return std::optional<base::SecretString>{};
        return std::unexpected(std::move(text).error());
    }
    auto secret = base::SecretString::take(std::move(*text));
    // An empty entry holds no secret.
    if (secret.empty()) return std::optional<base::SecretString>{};
    return std::optional<base::SecretString>(std::move(secret));
}

base::Result<void, Error> FileCredentialStore::write(std::string_view entry, std::string_view secret) {
    const auto path = TRY(entry_path(folder_, entry));
    // The check comes after the creation, so a folder that already stood there with wider rights
    // is refused.
    TRY(base::create_folders(folder_));
    TRY(check_private(folder_, true));
    return base::write_file_atomically(path, secret);
}

base::Result<void, Error> FileCredentialStore::remove(std::string_view entry) {
    const auto path = TRY(entry_path(folder_, entry));
    // Removing what isn't there succeeds, so a removal can be repeated.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        auto e = Error::io("the credential entry couldn't be removed: " + path.string());
        e.os_code = errno;
        return std::unexpected(e);
    }
    return {};
}

base::Result<std::vector<std::string>, Error> FileCredentialStore::names_starting(std::string_view prefix) {
    std::vector<std::string> names;
    if (!TRY(check_private(folder_, true))) return names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        auto name = it->path().filename().string();
        // Files whose names entry_path refuses are left out, so read and remove accept each name
        // returned here.
        if (name.starts_with(prefix) && entry_path(folder_, name) && it->is_regular_file(ec))
            names.push_back(std::move(name));
    }
    if (ec) {
        auto e = Error::io("the credential store can't be listed: " + folder_.string());
        e.os_code = ec.value();
        return std::unexpected(e);
    }
    return names;
}

// A failed removal is passed over and not counted; a failed listing gives 0.
std::size_t CredentialStore::remove_starting(std::string_view prefix) {
    auto names = names_starting(prefix);
    if (!names) return 0;
    std::size_t removed = 0;
    for (const auto& name : *names)
        if (remove(name)) ++removed;
    return removed;
}

std::size_t delete_agent_credentials(CredentialStore& store, std::string_view prefix) {
    if (prefix.size() <= 11 || !prefix.starts_with("agent-token.") || !prefix.ends_with('.')) return 0;
    auto names = store.names_starting(prefix);
    if (!names) return 0;
    std::size_t deleted = 0;
    // What follows the prefix must be one client id: under "agent-token.x." the entry
    // "agent-token.x.ab-1" is removed, while "agent-token.x.ab.c" stays because of its dot.
    for (const auto& name : *names)
        if (is_client_id(std::string_view(name).substr(prefix.size())) && store.remove(name)) ++deleted;
    return deleted;
}

}  // namespace orvane::platform
