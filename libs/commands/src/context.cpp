/*
 * Keeps the options that command bodies share, falls back to the system clock when none is given,
 * and builds the AI services when they are first asked for.
 */
#include "orvane/commands/context.hpp"

#include "orvane/commands/ai_services.hpp"

namespace orvane::commands {

namespace {
const base::SystemClock& system_clock() {
    static const base::SystemClock clock;
    return clock;
}
}  // namespace

Context::Context(ContextOptions o)
    : runtime_(o.runtime), clock_(o.clock ? o.clock : &system_clock()), log_(std::move(o.log)),
      desktop_(o.desktop), l10n_(o.l10n), build_(std::move(o.build)), data_folder_(std::move(o.data_folder)),
      webview_folder_(std::move(o.webview_folder)), sandbox_(o.sandbox) {
    started_in_tray.store(o.started_in_tray);
    // Uses the member log_, because o.log was already moved from in the initializer list.
    if (l10n_) ui_language_ = std::make_unique<i18n::UiLanguageApplier>(*l10n_, log_);
}

AiServices& Context::ai() const {
    // call_once lets concurrent first callers share one AiServices; later calls skip straight to
    // the dereference.
    std::call_once(ai_built_, [this] { ai_ = std::make_shared<AiServices>(runtime_->executor(), *clock_); });
    return *ai_;
}

std::optional<db::Database> Context::database() const {
    if (auto* db = database_.get()) return *db;
    return std::nullopt;
}

}  // namespace orvane::commands
