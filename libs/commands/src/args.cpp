/*
 * Turns one command's JSON arguments into typed values or the refusal text for the page. Each
 * typed reader looks its key up through find, counts null as absent, and tests the JSON type
 * before converting, so get meets no wrong type. An absent key ends in missing for a required
 * argument and in an empty optional otherwise. The object holds a view of the command name and a
 * reference to the JSON, so both must outlive it.
 */
#include "args.hpp"

namespace orvane::commands::detail {

namespace {

// Signed and unsigned integers fall to the default: 5 given to text reads "invalid type: integer,
// expected a string".
std::string type_of(const nlohmann::json& v) {
    switch (v.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::boolean: return "boolean";
        case nlohmann::json::value_t::string: return "string";
        case nlohmann::json::value_t::array: return "sequence";
        case nlohmann::json::value_t::object: return "map";
        default: return v.is_number_float() ? "floating point" : "integer";
    }
}

}  // namespace

const nlohmann::json* Args::find(std::string_view key) const {
    // Arguments that are no object count as having no keys.
    if (!args_.is_object()) return nullptr;
    auto it = args_.find(key);
    return it == args_.end() ? nullptr : &*it;
}

ipc::ErrorText Args::invalid(std::string_view key, std::string_view reason) const {
    return "invalid args `" + std::string(key) + "` for command `" + std::string(command_) + "`: " + std::string(reason);
}

ipc::ErrorText Args::missing(std::string_view key) const {
    // The key and command appear twice: for "id" and "x", "command x missing required key id"
    // follows the prefix that invalid adds.
    return invalid(key, "command " + std::string(command_) + " missing required key " + std::string(key));
}

ipc::CommandResult<bool> Args::boolean(std::string_view key) const {
    auto* v = find(key);
    if (!v || v->is_null()) return std::unexpected(missing(key));
    if (!v->is_boolean()) return std::unexpected(invalid(key, "invalid type: " + type_of(*v) + ", expected a boolean"));
    return v->get<bool>();
}

ipc::CommandResult<std::optional<bool>> Args::optional_boolean(std::string_view key) const {
    auto* v = find(key);
    if (!v || v->is_null()) return std::optional<bool>{};
    if (!v->is_boolean()) return std::unexpected(invalid(key, "invalid type: " + type_of(*v) + ", expected a boolean"));
    return std::optional<bool>(v->get<bool>());
}

ipc::CommandResult<std::string> Args::text(std::string_view key) const {
    auto* v = find(key);
    if (!v || v->is_null()) return std::unexpected(missing(key));
    if (!v->is_string()) return std::unexpected(invalid(key, "invalid type: " + type_of(*v) + ", expected a string"));
    return v->get<std::string>();
}

ipc::CommandResult<std::optional<std::string>> Args::optional_text(std::string_view key) const {
    auto* v = find(key);
    if (!v || v->is_null()) return std::optional<std::string>{};
    if (!v->is_string()) return std::unexpected(invalid(key, "invalid type: " + type_of(*v) + ", expected a string"));
    return std::optional<std::string>(v->get<std::string>());
}

std::string json_string(std::string_view text) {
    // With the replace handler, bytes that are not UTF-8 become U+FFFD; the default handler would
    // throw.
    return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace orvane::commands::detail
