/*
 * Answers the interface's update commands from an UpdateState that the background check shares. A
 * check reserves the state with begin_check, hands run_update_checks to start_task and returns the
 * current status; what a running check finds is read through later status calls. An install takes
 * the downloaded package out of the state, runs the installer and then restarts. In a sandbox run
 * neither checking nor installing happens.
 */
#include "orvane/shell/updates/update_commands.hpp"

#include <nlohmann/json.hpp>

#include "orvane/ipc/command_args.hpp"
#include "orvane/ipc/error_codes.hpp"
#include "orvane/shell/windows/app_config.hpp"
#include "orvane/shell/updates/minisign.hpp"
#include "orvane/shell/updates/update_config.hpp"

namespace orvane::shell {

// The service owns a state only when the caller passed none; a passed state must outlive the
// service.
UpdateService::UpdateService(UpdateServiceParts parts) : parts_(std::move(parts)) {
    if (!parts_.check.state) {
        own_state_ = std::make_unique<UpdateState>();
        parts_.check.state = own_state_.get();
    }
}

Reply UpdateService::status() const { return parts_.check.state->status_json(parts_.current_version, !parts_.sandbox); }

Reply UpdateService::check(bool manual) {
    if (parts_.sandbox) return status();
    if (state().begin_check(manual)) {
        // The task gets a copy of the parts, but the state pointer in it is shared, so the state
        // must live until the task ends.
        auto check = parts_.check;
        bool started = parts_.start_task && parts_.start_task([check, manual] { run_update_checks(check, manual); });
        if (!started) {
            // No task will clear the busy flag, so the outcome is given here.
            state().set_failure(manual, "check_failed", "Couldn't check for updates.");
            static_cast<void>(state().finish_check());
        }
    }
    return status();
}

Reply UpdateService::install() {
    if (parts_.sandbox) {
        parts_.log.info("development run: an update install was refused");
        return reject(ipc::Failure::coded(ipc::code::update_refused));
    }
    // Taking empties the slot, so of two install calls only one gets the package, and after a
    // failed install it must be downloaded again.
    auto pending = state().take_pending();
    if (!pending) return reject(ipc::Failure::coded(ipc::code::update_none_ready));
    state().set_installing();
    auto done = parts_.installer ? parts_.installer->install(*pending)
                                 : base::Result<void, std::string>(std::unexpected(std::string("no installer")));
    if (done) {
        if (parts_.restart) parts_.restart();
        return std::string("null");
    }
    parts_.log.warn("update install failed", {{"error", done.error()}, {"version", pending->version}});
    state().set_install_failed(pending->version);
    return reject(ipc::Failure::coded(ipc::InvokeError(ipc::code::update_install_failed).with_arg("version", pending->version)));
}

UpdateServiceParts this_build_update_parts(bool sandbox, base::Logger log) {
    UpdateServiceParts updates;
    updates.current_version = std::string(kVersion);
    updates.sandbox = sandbox;
    updates.check.access_token = []() -> base::Result<base::SecretString, std::string> {
        return std::unexpected(std::string("signed out"));
    };
    const auto settings = this_build_update_settings();
    // An unusable key is not an error here; its reason is stored, and check_for_update then stops
    // before making an updater.
    if (auto key = parse_minisign_key(settings.pubkey_base64); !key)
        updates.check.never_checks = "it has no usable release key: " + key.error();
    // The settings are captured by value, and each check builds a new configuration because the
    // token goes into its headers.
    updates.check.make_updater = [settings](const base::SecretString& token) {
        return make_http_updater(updater_config_for(settings, kVersion, token));
    };
    updates.check.log = log.with_target("orvane_app_lib::update");
    updates.log = updates.check.log;
    return updates;
}

CommandBodies UpdateService::command_bodies() {
    // The closures keep this, so the service must outlive the returned map.
    CommandBodies bodies;
    bodies["update_status"] = [this](CommandCall&) { return status(); };
    bodies["update_install"] = [this](CommandCall&) { return install(); };
    bodies["update_check"] = [this](CommandCall& c) -> Reply {
        auto manual = ipc::CommandArgs("update_check", c.args).flag("manual");
        if (!manual) return reject(manual.error());
        return check(*manual);
    };
    return bodies;
}

}  // namespace orvane::shell
