/*
 * Gives the task commands their view of the application by forwarding to the application state,
 * its context and its app lock. The lock is consulted on each call, so answers change as the app
 * locks and unlocks. The spell service and the opening record are the exceptions: each is made on
 * first use and then reused.
 */
#include "orvane/shell/commands/state_task_context.hpp"

#include "orvane/commands/app_open.hpp"
#include "orvane/commands/desktop_ui_shell.hpp"
#include "orvane/commands/os_info.hpp"
#include "orvane/commands/windows.hpp"
#include "orvane/platform/spell_hunspell.hpp"
#include "orvane/shell/commands/app_state.hpp"

namespace orvane::shell {

StateTaskContext::StateTaskContext(AppState& state, SpellerStart start_speller,
                                   const commands::tasks::RecipeBooks* recipe_books)
    : state_(state), start_speller_(std::move(start_speller)), recipe_books_(recipe_books) {
    // A default is filled in here so that spell_service can call the starter without testing it.
    if (!start_speller_) start_speller_ = [](std::string ui) { return platform::start_system_speller(std::move(ui)); };
}

std::shared_ptr<platform::SpellService> StateTaskContext::spell_service() const {
    return speller_.get_or_init([this] {
        // The locale is read only when the speller is first made, so a later change of interface
        // language does not restart it. English stands in when no locale can be read.
        auto locale = state_.localisation().current_locale();
        return start_speller_(locale ? locale->ui_locale : std::string("en"));
    });
}

std::optional<db::Database> StateTaskContext::database() const {
    auto& ctx = state_.context();
    // A locked context gives the same empty answer as one with no database yet, so callers cannot
    // tell the two apart.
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

void StateTaskContext::emit_tasks_updated(std::string payload_json) {
    commands::emit_tasks_updated(state_.context(), std::move(payload_json));
}

bool StateTaskContext::ui_locked() const {
    // Without an installed app lock this answers false, whereas database() asks the context's own
    // locked state.
    auto* lock = state_.app_lock();
    return lock && lock->is_locked();
}

const base::Clock& StateTaskContext::clock() const { return state_.context().clock(); }
i18n::Localisation& StateTaskContext::localisation() { return state_.localisation(); }
const base::Logger& StateTaskContext::log() const { return state_.context().log(); }

// Made by the first snapshot of the run; later ones show the same facts.
commands::tasks::OpeningRecord StateTaskContext::opening_record(const db::Database& db) {
    auto& ctx = state_.context();
    // The record is kept in the context, and the lambda may capture by reference because it runs
    // within this call.
    const auto& made = ctx.app_open_record.get_or_init(
        [&] { return commands::record_app_open(db, ctx.clock(), ctx.log(), ctx.reminder_wake); });
    commands::tasks::OpeningRecord out;
    // The day count is set only after an absence: three days away gives 3, while no absence leaves
    // the field unset, not zero.
    if (made.away) out.absence_days = static_cast<std::int64_t>(made.away_days);
    out.first_launch = made.first_run;
    for (const auto& m : made.missed_reminders) out.missed_reminders.push_back({m.id, m.title});
    return out;
}

std::string StateTaskContext::os_info_json() const { return commands::write_os_info(state_.context().build()); }

void StateTaskContext::apply_ui_language(std::string_view ui_locale) {
    auto& ctx = state_.context();
    // The language is applied only when the context has a localisation, through a shell object
    // that lives for this one call.
    if (ctx.l10n()) {
        commands::DesktopUiShell shell(ctx.desktop().windows, ctx.desktop().retitle_desktop_actions);
        ctx.ui_language().apply_ui_language(shell, ui_locale);
    }
    ctx.log().info("interface language applied", {{"locale", std::string(ui_locale)}});
}

}  // namespace orvane::shell
