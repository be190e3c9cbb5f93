/*
 * Gives task code its view of the application state by forwarding calls to AppState or its
 * context, so a lock or unlock shows at the next call. The opening record is the exception: it is
 * kept here, created on first use under its own mutex. The object holds AppState by reference, so
 * the state must outlive it.
 */
#include "orvane/shell/state_task_context.hpp"

#include "orvane/commands/desktop_ui_shell.hpp"
#include "orvane/shell/app_state.hpp"

namespace orvane::shell {

StateTaskContext::StateTaskContext(AppState& state) : state_(state) {}

// Empty while the app is locked; callers must handle that case.
std::optional<db::Database> StateTaskContext::database() const {
    auto& ctx = state_.context();
    if (ctx.locked()) return std::nullopt;
    return ctx.database();
}

// Nothing is revealed before the app lock exists.
bool StateTaskContext::is_task_revealed(const base::Uuid& task_id) const {
    auto* lock = state_.app_lock();
    return lock && lock->is_task_revealed(task_id);
}

// Wakes the reminder worker once the services after unlock installed it.
void StateTaskContext::signal_tasks_changed() { state_.context().reminder_wake.wake(); }

const base::Clock& StateTaskContext::clock() const { return state_.context().clock(); }
i18n::Localisation& StateTaskContext::localisation() { return state_.localisation(); }
const base::Logger& StateTaskContext::log() const { return state_.context().log(); }
ipc::Runtime* StateTaskContext::runtime() { return &state_.runtime(); }

// The database argument plays no part: the first call builds a default record, and later calls
// return copies of that same one.
commands::tasks::OpeningRecord StateTaskContext::opening_record(const db::Database&) {
    std::lock_guard lock(opening_mutex_);
    if (!opening_) opening_ = commands::tasks::OpeningRecord{};
    return *opening_;
}

std::string StateTaskContext::os_info_json() const {
    // The architecture and version go into the JSON text unescaped, so they must hold no quotes,
    // backslashes or control characters.
    const auto& build = state_.context().build();
    std::string out = R"({"os":"linux","arch":")" + build.arch +
                      R"(","family":"unix","is_desktop":true,"is_mobile":false,)"
                      R"("shortcut_primary_label":"Ctrl","shortcut_alt_label":"Alt","shortcut_shift_label":"Shift",)"
                      R"("native_look":"gtk","system_accent_hex":null,"system_accent_palette":null,"app_version":")" +
                      build.version + R"("})";
    return out;
}

void StateTaskContext::apply_ui_language(std::string_view ui_locale) {
    auto& ctx = state_.context();
    // Without l10n the switch is skipped, and no shell is built.
    if (ctx.l10n()) {
        commands::DesktopUiShell shell(ctx.desktop().windows, ctx.desktop().retitle_desktop_actions);
        ctx.ui_language().apply_ui_language(shell, ui_locale);
    }
    ctx.log().info("interface language applied", {{"locale", std::string(ui_locale)}});
}

}  // namespace orvane::shell
