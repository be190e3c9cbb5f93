// The link prompt window through the shell's port: built on demand,
// brought forward with the request it is to show, destroyed when it is
// done. Any thread.
#pragma once

#include "orvane/shell/windows/shell_port.hpp"
#include "orvane/sync/link/link_prompt.hpp"

namespace orvane::shell {

inline constexpr std::string_view kLinkPromptLabel = "link-request";

class LinkPromptPort final : public sync::link::LinkPromptWindows {
public:
    explicit LinkPromptPort(ShellPort& port) : port_(port) {}

    bool prompt_exists() override { return port_.window_made(kLinkPromptLabel); }
    bool main_in_front() override { return port_.main_window_in_front().value_or(false); }
    std::optional<std::string> refresh_prompt(const nlohmann::json& request) override {
        port_.emit_to(kLinkPromptLabel, "link-prompt-request", request.dump());
        return port_.open_window(kLinkPromptLabel);
    }
    std::optional<std::string> open_prompt() override { return port_.open_window(kLinkPromptLabel); }
    void destroy_prompt() override { port_.destroy_window(kLinkPromptLabel); }

private:
    ShellPort& port_;
};

}  // namespace orvane::shell
