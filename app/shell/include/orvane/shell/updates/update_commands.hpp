// The page's three update commands over one UpdateState: update_status,
// update_check (starts the check task on a thread of its own and answers
// at once) and update_install. In the developer sandbox nothing is checked
// or installed. Bodies run on the dispatcher's workers.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "orvane/base/log.hpp"
#include "orvane/shell/commands/dispatcher.hpp"
#include "orvane/shell/updates/updater.hpp"

namespace orvane::shell {

struct UpdateServiceParts {
    std::string current_version;
    bool sandbox = false;
    UpdateCheckParts check;  // its state is the service's own when null
    UpdateInstaller* installer = nullptr;
    // Starts the check task off the caller's thread.
    std::function<bool(std::function<void()> task)> start_task;
    // Called after a successful install.
    std::function<void()> restart;
    base::Logger log;  // target orvane_app_lib::update
};

// This build's update service parts, with the HTTP updater; a check ends
// signed out until the caller gives it the signed-in user's token. The
// caller adds that, the installer, the task starter and the restart.
UpdateServiceParts this_build_update_parts(bool sandbox, base::Logger log);

class UpdateService {
public:
    explicit UpdateService(UpdateServiceParts parts);

    Reply status() const;
    Reply check(bool manual);
    Reply install();

    UpdateState& state() { return *parts_.check.state; }

    // update_check, update_install and update_status for the dispatcher.
    CommandBodies command_bodies();

private:
    UpdateServiceParts parts_;
    std::unique_ptr<UpdateState> own_state_;
};

}  // namespace orvane::shell
