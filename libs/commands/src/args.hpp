// Reading a command's named arguments from the page's JSON object, with
// the framework's error texts. Internal; any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "orvane/ipc/invoke_error.hpp"

namespace orvane::commands::detail {

class Args {
public:
    Args(std::string_view command, const nlohmann::json& args) : command_(command), args_(args) {}

    ipc::CommandResult<bool> boolean(std::string_view key) const;
    // Absent and null are none.
    ipc::CommandResult<std::optional<bool>> optional_boolean(std::string_view key) const;
    ipc::CommandResult<std::string> text(std::string_view key) const;
    ipc::CommandResult<std::optional<std::string>> optional_text(std::string_view key) const;

    // "invalid args `key` for command `cmd`: <reason>"
    ipc::ErrorText invalid(std::string_view key, std::string_view reason) const;

private:
    const nlohmann::json* find(std::string_view key) const;
    ipc::ErrorText missing(std::string_view key) const;

    std::string_view command_;
    const nlohmann::json& args_;
};

// The JSON text of a string.
std::string json_string(std::string_view text);

}  // namespace orvane::commands::detail
