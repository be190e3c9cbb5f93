// What the page's sync status, switch, device and notice commands ask of
// sync, as an interface the sync library fills (it lives above this
// library). Implementations are safe from any thread and block.
#pragma once

#include <string>
#include <string_view>

#include "orvane/ipc/command_args.hpp"
#include "orvane/ipc/failure.hpp"

namespace orvane::commands {

class SyncControl {
public:
    virtual ~SyncControl() = default;
    // The reply's JSON text of the command `name`.
    virtual ipc::Outcome<std::string> run(std::string_view name, const ipc::CommandArgs& args) = 0;
};

}  // namespace orvane::commands
