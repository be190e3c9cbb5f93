// An approved share request carried out by the page's own share commands,
// with the same arguments the sharing screens send.
#pragma once

#include <optional>
#include <string>

#include "ops/share_ops.hpp"
#include "orvane/base/log.hpp"

namespace orvane::commands {
class Context;
}

namespace orvane::bridge::confirm {

class PageShareOps final : public ops::ShareOps {
public:
    PageShareOps(commands::Context& context, base::Logger log);
    nlohmann::json carry_out(const ops::SharePlan& plan) override;

private:
    commands::Context& context_;
    base::Logger log_;
};

// The command and its arguments for a plan; nullopt for a plan no command does.
struct ShareCall {
    std::string command;
    nlohmann::json args;
};
std::optional<ShareCall> share_call_of(const ops::SharePlan& plan);
// The agent's result from the command's answer text.
nlohmann::json share_result_of(std::uint8_t operation, const nlohmann::json& answer);

}  // namespace orvane::bridge::confirm
