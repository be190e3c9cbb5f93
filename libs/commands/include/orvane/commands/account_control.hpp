// What the page's account commands ask of the hosted account, as an
// interface the sync library fills (it lives above this library). The
// commands check no app lock and touch no database. Implementations are safe
// from any thread and block.
#pragma once

#include <string>
#include <string_view>

#include "orvane/ipc/command_args.hpp"
#include "orvane/ipc/failure.hpp"

namespace orvane::commands {

class AccountControl {
public:
    virtual ~AccountControl() = default;
    // The reply's JSON text of the command `name`.
    virtual ipc::Outcome<std::string> run(std::string_view name, const ipc::CommandArgs& args) = 0;
};

}  // namespace orvane::commands
