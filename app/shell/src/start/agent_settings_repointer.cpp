/*
 * Adapts the bridge library's settings repointing to the shell's AgentSettingsRepointer interface,
 * translating its result into a RepointReport.
 */
#include "orvane/shell/start/agent_settings_repointer.hpp"

#include "orvane/bridge/settings_repoint.hpp"

namespace orvane::shell {

namespace {

class BridgeSettingsRepointer final : public AgentSettingsRepointer {
public:
    RepointReport repoint(std::span<const std::filesystem::path> folders, const std::filesystem::path& backups,
                          std::span<const std::string_view> old_names, const std::filesystem::path& program) override {
        // Needed before front(), which is undefined on an empty span.
        if (folders.empty()) return {};
        auto r = bridge::repoint_agent_settings(folders.front(), backups, {}, old_names, program);
        RepointReport report;
        report.changed = std::move(r.changed);
        for (auto& f : r.failed) report.still_old.push_back({std::move(f.owner), std::move(f.error)});
        // Deferred work is not listed as a failure: it only asks the caller to try again.
        report.try_again = !r.deferred.empty();
        return report;
    }
};

}  // namespace

std::shared_ptr<AgentSettingsRepointer> bridge_settings_repointer() { return std::make_shared<BridgeSettingsRepointer>(); }

}  // namespace orvane::shell
