// The named arguments of one command, looked up by their exact key and read
// with the strict reader's field readers (so the messages are the reader's).
// Every text held is wiped when the arguments go, as some are secrets.
// One command's arguments belong to one thread at a time.
//
//   TRY(auto args, CommandArgs::parse("set_task_time_zone", json));
//   auto id = TRY(args.required("taskId", base::json::read_string));
//   auto zone = TRY(args.optional("timeZone", base::json::read_string));
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "orvane/base/json/reader.hpp"
#include "orvane/base/secret.hpp"
#include "orvane/ipc/invoke_error.hpp"

namespace orvane::ipc {

class CommandArgs {
public:
    // `json_text` must be one JSON object (a repeated key keeps the later value).
    static CommandResult<CommandArgs> parse(std::string_view command, std::string_view json_text);
    CommandArgs(std::string_view command, nlohmann::json object);

    CommandArgs(CommandArgs&&) noexcept = default;
    CommandArgs& operator=(CommandArgs&&) noexcept = default;
    ~CommandArgs();

    bool has(std::string_view key) const;

    // A value `read` refuses fails with
    // "invalid args `key` for command `name`: <the reader's message>"; a
    // missing key with the framework's "command name missing required key key".
    template <class F>
    auto required(std::string_view key, F&& read) const
        -> CommandResult<typename decltype(read(std::declval<base::json::Reader&>()))::value_type> {
        const nlohmann::json* value = find(key);
        if (!value) return std::unexpected(missing(key));
        auto v = base::json::read_value(*value, read);
        if (!v) return std::unexpected(refusal(key, std::move(v).error()));
        return std::move(*v);
    }

    // A missing key or null gives none.
    template <class F>
    auto optional(std::string_view key, F&& read) const
        -> CommandResult<std::optional<typename decltype(read(std::declval<base::json::Reader&>()))::value_type>> {
        using V = typename decltype(read(std::declval<base::json::Reader&>()))::value_type;
        const nlohmann::json* value = find(key);
        if (!value || value->is_null()) return std::optional<V>{};
        auto v = base::json::read_value(*value, read);
        if (!v) return std::unexpected(refusal(key, std::move(v).error()));
        return std::optional<V>{std::move(*v)};
    }

    // A text argument that is a secret (a passcode, a key): copied into a
    // wiping holder.
    CommandResult<base::SecretString> secret(std::string_view key) const;
    CommandResult<std::optional<base::SecretString>> optional_secret(std::string_view key) const;

    const std::string& command() const { return command_; }

private:
    const nlohmann::json* find(std::string_view key) const;
    ErrorText refusal(std::string_view key, const base::json::JsonError& error) const;
    ErrorText missing(std::string_view key) const;

    std::string command_;
    nlohmann::json object_;
};

}  // namespace orvane::ipc
