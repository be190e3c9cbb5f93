#include "orvane/ipc/command_args.hpp"

#include "orvane/base/json/value.hpp"

namespace orvane::ipc {

namespace {

void wipe_texts(nlohmann::json& value) {
    if (value.is_string()) base::secure_wipe(value.get_ref<std::string&>());
    else if (value.is_structured())
        for (auto& element : value) wipe_texts(element);
}

}  // namespace

CommandResult<CommandArgs> CommandArgs::parse(std::string_view command, std::string_view json_text) {
    auto value = base::json::parse_value(json_text);
    if (!value) return std::unexpected("invalid args for command `" + std::string(command) + "`: " + value.error().text());
    if (!value->is_object()) {
        wipe_texts(*value);
        return std::unexpected("invalid args for command `" + std::string(command) + "`: expected an object");
    }
    return CommandArgs(command, std::move(*value));
}

CommandArgs::CommandArgs(std::string_view command, nlohmann::json object)
    : command_(command), object_(std::move(object)) {}

CommandArgs::~CommandArgs() { wipe_texts(object_); }

bool CommandArgs::has(std::string_view key) const { return find(key) != nullptr; }

const nlohmann::json* CommandArgs::find(std::string_view key) const {
    if (!object_.is_object()) return nullptr;
    auto at = object_.find(key);
    return at == object_.end() ? nullptr : &*at;
}

ErrorText CommandArgs::refusal(std::string_view key, const base::json::JsonError& error) const {
    return "invalid args `" + std::string(key) + "` for command `" + command_ + "`: " + error.text();
}

ErrorText CommandArgs::missing(std::string_view key) const {
    return "invalid args `" + std::string(key) + "` for command `" + command_ + "`: command " + command_ +
           " missing required key " + std::string(key);
}

CommandResult<base::SecretString> CommandArgs::secret(std::string_view key) const {
    const nlohmann::json* value = find(key);
    if (!value) return std::unexpected(missing(key));
    if (!value->is_string())
        return std::unexpected(refusal(key, base::json::read_value(*value, base::json::read_string).error()));
    return base::SecretString::copy_of(value->get_ref<const std::string&>());
}

CommandResult<std::optional<base::SecretString>> CommandArgs::optional_secret(std::string_view key) const {
    const nlohmann::json* value = find(key);
    if (!value || value->is_null()) return std::optional<base::SecretString>{};
    auto s = secret(key);
    if (!s) return std::unexpected(std::move(s).error());
    return std::optional<base::SecretString>{std::move(*s)};
}

}  // namespace orvane::ipc
