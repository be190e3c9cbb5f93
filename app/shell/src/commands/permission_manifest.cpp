/*
 * Derives one allow and one deny permission from each entry of the command table, so the manifest
 * follows the table. A command named add_task would give allow-add-task and deny-add-task.
 */
#include "orvane/shell/commands/permission_manifest.hpp"

#include <algorithm>

#include "orvane/shell/commands/commands.hpp"

namespace orvane::shell {

std::string kebab_name(std::string_view command) {
    std::string out(command);
    std::replace(out.begin(), out.end(), '_', '-');
    return out;
}

PermissionManifest build_app_manifest() {
    PermissionManifest manifest;
    for (const auto& c : command_table()) {
        std::string allow = "allow-" + kebab_name(c.name);
        // The permission's identifier has hyphens, but the command it lists keeps its underscores.
        manifest.permissions.insert_or_assign(allow, Permission{allow, {std::string(c.name)}, {}});
    }
    for (const auto& c : command_table()) {
        std::string deny = "deny-" + kebab_name(c.name);
        manifest.permissions.insert_or_assign(deny, Permission{deny, {}, {std::string(c.name)}});
    }
    return manifest;
}

}  // namespace orvane::shell
