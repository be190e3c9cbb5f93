/*
 * Turns a command's JSON argument map into captured key and value pairs that can be looked up by
 * name, and words the refusal when that fails. One entry point takes the message as text, the
 * other as an already parsed value, and both fill the same member list, which `find` walks from
 * the start. The free `read_` helpers decode a single typed value from a reader and pass its error
 * on unchanged.
 */
#include "orvane/commands/tasks/command_args.hpp"

namespace orvane::commands::tasks {

base::json::ReadResult<std::string> read_text(base::json::Reader& r) { return r.read_string(); }

base::json::ReadResult<bool> read_flag(base::json::Reader& r) { return r.read_bool("a boolean"); }

// The first element that is not a string fails the whole read, so no partial list comes back; an
// empty array gives an empty vector.
base::json::ReadResult<std::vector<std::string>> read_texts(base::json::Reader& r) {
    if (auto b = r.begin_array("a sequence"); !b) return std::unexpected(std::move(b).error());
    std::vector<std::string> out;
    for (;;) {
        auto more = r.next_element();
        if (!more) return std::unexpected(std::move(more).error());
        if (!*more) break;
        auto s = r.read_string();
        if (!s) return std::unexpected(std::move(s).error());
        out.push_back(std::move(*s));
    }
    return out;
}

// Faults in the text as a whole name just the command, while a repeated key is refused under that
// key's own name.
ipc::CommandResult<CommandArgs> CommandArgs::parse(std::string_view command, std::string_view message) {
    CommandArgs args{std::string(command)};
    const auto whole = [&](const base::json::JsonError& e) {
        return "invalid args for command `" + std::string(command) + "`: " + e.text();
    };
    base::json::TextReader r(message);
    if (auto b = r.begin_object("a map of arguments"); !b) return std::unexpected(whole(b.error()));
    for (;;) {
        auto key = r.next_key();
        if (!key) return std::unexpected(whole(key.error()));
        if (!*key) break;
        std::string k(**key);
        // Checked before the value is captured: `{"a":1,"a":2}` is refused at the second `a`, so
        // neither value silently wins.
        if (args.find(k)) return std::unexpected(args.refusal(k, "duplicate argument `" + k + "`"));
        auto value = r.capture();
        if (!value) return std::unexpected(whole(value.error()));
        args.members_.push_back({std::move(k), std::move(*value)});
    }
    if (auto f = r.finish(); !f) return std::unexpected(whole(f.error()));
    return args;
}

ipc::CommandResult<CommandArgs> CommandArgs::from_value(std::string_view command, const nlohmann::json& message) {
    CommandArgs args{std::string(command)};
    if (!message.is_object())
        return std::unexpected("invalid args for command `" + std::string(command) + "`: expected a map of arguments");
    // No duplicate check is needed here, as a parsed JSON object holds each key once.
    for (const auto& [key, value] : message.items()) {
        base::json::ValueReader r(value);
        auto captured = r.capture();
        if (!captured) return std::unexpected(args.refusal(key, captured.error().text()));
        args.members_.push_back({key, std::move(*captured)});
    }
    return args;
}

// The pointer leads into `members_`, so it must not outlive this object. Null means the key was
// not sent.
const base::json::Content* CommandArgs::find(std::string_view key) const {
    for (const auto& m : members_)
        if (m.key == key) return &m.value;
    return nullptr;
}

ipc::ErrorText CommandArgs::refusal(std::string_view key, std::string_view reason) const {
    std::string out = "invalid args `";
    out += key;
    out += "` for command `";
    out += command_;
    out += "`: ";
    out += reason;
    return out;
}

// The command appears twice in the result: key `id` of command `x` gives "invalid args `id` for
// command `x`: command x missing required key id".
ipc::ErrorText CommandArgs::missing(std::string_view key) const {
    return refusal(key, "command " + command_ + " missing required key " + std::string(key));
}

}  // namespace orvane::commands::tasks
