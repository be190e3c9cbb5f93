#include "orvane/shell/vault_driver.hpp"

#include "orvane/boot/backup_services.hpp"

namespace orvane::shell {

namespace {

boot::SessionOptions session_options(const VaultDriverOptions& o) {
    boot::SessionOptions s;
    s.log = o.log.with_target("orvane_app_lib::vault_session");
    s.clock = o.clock;
    if (o.sleep) s.sleep = o.sleep;
    return s;
}

boot::BootServices boot_services(const VaultDriverOptions& o) {
    boot::BootServices s;
    s.log = o.log.with_target("orvane_app_lib::vault_session");
    s.clock = o.clock;
    return boot::with_backup_services(std::move(s));
}

}  // namespace

VaultState vault_state_of(const boot::BootState& state) {
    return std::visit(
        [](const auto& s) -> VaultState {
            using S = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<S, boot::BootStateUnlocked>) return vault::Unlocked{};
            else if constexpr (std::is_same_v<S, boot::BootStateNeedsRecovery>) return vault::NeedsRecovery{};
            else if constexpr (std::is_same_v<S, boot::BootStateCorrupt>) return vault::Corrupt{};
            else if constexpr (std::is_same_v<S, boot::BootStateFailed>)
                return vault::Failed{s.failure.step, std::string(boot::boot_failure_kind_name(s.failure.kind))};
            else return vault::Opening{};
        },
        state);
}

VaultDriver::VaultDriver(ShellPort& port, VaultDriverOptions options)
    : port_(port), log_(options.log), services_(std::move(options.services_after_unlock)),
      bootstrap_(std::move(options.bootstrap)), session_(options.folder, session_options(options)),
      runner_(session_, boot::DeviceProtectors{bootstrap_.get(), nullptr}, boot_services(options)),
      commands_{session_, runner_, {}} {
    runner_.on_state([this](const boot::VaultStatus& status) { on_status(status); });
}

void VaultDriver::on_status(const boot::VaultStatus& status) {
    AppState* state = state_.load();
    bool newly_installed = false;
    if (state) {
        if (auto db = runner_.database(); db && !state->database.has_value())
            newly_installed = state->install_database(std::move(*db));
        state->set_vault_status(vault_state_of(session_.boot_state()));
    }
    if (newly_installed) {
        log_.info("vault unlocked; starting the services that need the database");
        if (services_) services_(*state);
    }
    port_.emit_all("vault-state", boot::serialize_vault_status(status));
}

void VaultDriver::run_boot_attempt(AppState& state, const std::filesystem::path&) {
    state_.store(&state);
    auto done = runner_.complete_vault_boot(boot::FirstOpen{});
    if (!done) log_.warn("boot attempt not run", {{"error", done.error()}});
}

std::optional<ipc::Reply> VaultDriver::run_command(AppState* state, std::string_view name, std::string_view args_json) {
    if (state) {
        AppState* none = nullptr;
        state_.compare_exchange_strong(none, state);
    }
    return boot::run_boot_command(commands_, name, args_json);
}

}  // namespace orvane::shell
