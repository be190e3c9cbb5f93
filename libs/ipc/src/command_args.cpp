#include "orvane/ipc/command_args.hpp"

namespace orvane::ipc {

namespace json = base::json;

namespace {

void wipe_content(json::Content& c) noexcept {
    base::secure_wipe(c.string);
    for (auto& e : c.sequence) wipe_content(e);
    for (auto& m : c.map) wipe_content(m.value);
}

void wipe_value(nlohmann::json& value) noexcept {
    if (value.is_string()) base::secure_wipe(value.get_ref<std::string&>());
    else if (value.is_structured())
        for (auto& element : value) wipe_value(element);
}

ErrorText whole(std::string_view command, const json::JsonError& e) {
    return "invalid args for command `" + std::string(command) + "`: " + e.text();
}

}  // namespace

json::ReadResult<std::vector<std::string>> read_texts(json::Reader& r) { return json::read_list(r, json::read_string); }

ErrorText CommandArgs::not_an_object(std::string_view command) {
    return "invalid args for command `" + std::string(command) + "`: expected an object";
}

CommandResult<CommandArgs> CommandArgs::parse(std::string_view command, std::string_view json_text) {
    CommandArgs args(command);
    json::TextReader r(json_text);
    auto kind = r.peek();
    if (!kind) return std::unexpected(whole(command, kind.error()));
    if (*kind != json::Kind::object) {
        // Syntax faults first, as the whole text is refused either way.
        if (auto s = r.skip_value(); !s) return std::unexpected(whole(command, s.error()));
        if (auto f = r.finish(); !f) return std::unexpected(whole(command, f.error()));
        return std::unexpected(not_an_object(command));
    }
    if (auto b = r.begin_object("an object"); !b) return std::unexpected(whole(command, b.error()));
    for (;;) {
        auto key = r.next_key();
        if (!key) return std::unexpected(whole(command, key.error()));
        if (!*key) break;
        std::string k(**key);
        if (args.find(k)) return std::unexpected(args.refusal(k, "duplicate argument `" + k + "`"));
        auto value = r.capture();
        if (!value) return std::unexpected(whole(command, value.error()));
        args.members_.push_back({std::move(k), std::move(*value)});
    }
    if (auto f = r.finish(); !f) return std::unexpected(whole(command, f.error()));
    return args;
}

CommandResult<CommandArgs> CommandArgs::from_value(std::string_view command, const nlohmann::json& message) {
    CommandArgs args(command, message);
    if (args.not_object_) return std::unexpected(not_an_object(command));
    return args;
}

CommandArgs::CommandArgs(std::string_view command, nlohmann::json message) : command_(command) {
    if (!message.is_object()) {
        not_object_ = true;
        wipe_value(message);
        return;
    }
    members_.reserve(message.size());
    for (const auto& [key, value] : message.items()) {
        json::ValueReader r(value);
        auto captured = r.capture();
        // A value tree is always well formed; only nesting past the depth
        // limit can fail, and that argument then reads as null.
        members_.push_back({key, captured ? std::move(*captured) : json::Content::make_null()});
    }
    wipe_value(message);
}

CommandArgs& CommandArgs::operator=(CommandArgs&& other) noexcept {
    if (this != &other) {
        wipe();
        command_ = std::move(other.command_);
        members_ = std::move(other.members_);
        not_object_ = other.not_object_;
    }
    return *this;
}

CommandArgs::~CommandArgs() { wipe(); }

void CommandArgs::wipe() noexcept {
    for (auto& m : members_) wipe_content(m.value);
}

bool CommandArgs::has(std::string_view key) const { return find(key) != nullptr; }

const json::Content* CommandArgs::find(std::string_view key) const {
    for (const auto& m : members_)
        if (m.key == key) return &m.value;
    return nullptr;
}

ErrorText CommandArgs::refusal(std::string_view key, std::string_view reason) const {
    std::string out = "invalid args `";
    out += key;
    out += "` for command `";
    out += command_;
    out += "`: ";
    out += reason;
    return out;
}

ErrorText CommandArgs::missing(std::string_view key) const {
    return refusal(key, "command " + command_ + " missing required key " + std::string(key));
}

CommandResult<base::SecretString> CommandArgs::secret(std::string_view key) const {
    if (not_object_) return std::unexpected(not_an_object(command_));
    const auto* v = find(key);
    if (!v) return std::unexpected(missing(key));
    if (v->type != json::Content::Type::string) {
        auto refused = read_member(key, *v, json::read_string);
        return std::unexpected(std::move(refused).error());
    }
    return base::SecretString::copy_of(v->string);
}

CommandResult<std::optional<base::SecretString>> CommandArgs::optional_secret(std::string_view key) const {
    if (not_object_) return std::unexpected(not_an_object(command_));
    const auto* v = find(key);
    if (!v || v->type == json::Content::Type::null) return std::optional<base::SecretString>{};
    auto s = secret(key);
    if (!s) return std::unexpected(std::move(s).error());
    return std::optional<base::SecretString>{std::move(*s)};
}

}  // namespace orvane::ipc
