#include "orvane/commands/widgets.hpp"

namespace orvane::commands {

void refresh_widgets_snapshot(const db::Database& database, domain::CivilDate today, const EnvironmentLookup& env,
                              const base::Logger& log) {
    if (auto data = env("ORVANE_DATA_DIR"); data && !data->empty()) return;
    auto tasks = database.today_tasks(today);
    auto settings = database.load_settings();
    if (!tasks || !settings) {
        auto kind = !tasks ? db::db_error_kind(tasks.error()) : db::db_error_kind(settings.error());
        log.with_target("mac_widgets").warn("widgets: could not read Today", {{"kind", std::string(kind)}});
        return;
    }
    // Read for the summary a widget host would get; failures do not matter.
    (void)database.completion_log(200);
    (void)database.lists();
}

}  // namespace orvane::commands
