// The permission manifest the program declares for its own commands: one
// allow and one deny permission per command, keyed by identifier in byte
// order. Built from the command table; pure, callable from any thread.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace orvane::shell {

struct Permission {
    std::string identifier;  // "allow-save-task", "deny-save-task"
    std::vector<std::string> commands_allowed;
    std::vector<std::string> commands_denied;
    friend bool operator==(const Permission&, const Permission&) = default;
};

struct PermissionManifest {
    // std::string compares bytes as unsigned chars, a prefix first.
    std::map<std::string, Permission> permissions;
    bool has_default_set = false;
};

inline constexpr const char* kAppManifestKey = "__app-acl__";

// "save_task" -> "save-task".
std::string kebab_name(std::string_view command);
PermissionManifest build_app_manifest();

}  // namespace orvane::shell
