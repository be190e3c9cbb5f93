/*
 * Holds a command's arguments as captured values by name and hands them out by key, with refusals
 * that name the command. JSON text goes through parse, which returns a fault at once. A JSON tree
 * goes through the constructor, which cannot return one and keeps it in refused_ for the later
 * reads to give back; from_value turns that into an immediate failure. Captured strings are wiped
 * on destruction and before assignment replaces them, since an argument may be a secret.
 */
#include "orvane/ipc/command_args.hpp"

#include <set>

namespace orvane::ipc {

namespace json = base::json;

namespace {

// Both walks use a stack of their own: a value tree may nest deeper than
// the thread's stack would take.
void wipe_content(json::Content& root) noexcept {
    std::vector<json::Content*> todo{&root};
    while (!todo.empty()) {
        json::Content* c = todo.back();
        todo.pop_back();
        base::secure_wipe(c->string);
        for (auto& e : c->sequence) todo.push_back(&e);
        for (auto& m : c->map) todo.push_back(&m.value);
    }
}

// Overwrites string values only; keys, numbers and the shape of the tree stay.
void wipe_value(nlohmann::json& root) noexcept {
    std::vector<nlohmann::json*> todo{&root};
    while (!todo.empty()) {
        nlohmann::json* v = todo.back();
        todo.pop_back();
        if (v->is_string()) base::secure_wipe(v->get_ref<std::string&>());
        else if (v->is_structured())
            for (auto& element : *v) todo.push_back(&element);
    }
}

// The first key an object inside `root` gives twice, in the order read.
std::optional<std::string> repeated_key(const json::Content& root) {
    std::vector<const json::Content*> todo{&root};
    while (!todo.empty()) {
        const json::Content* c = todo.back();
        todo.pop_back();
        // Fresh for each object, so {"a":{"x":1},"b":{"x":2}} has no repeat. The views point into
        // the tree, which outlives the set.
        std::set<std::string_view> seen;
        for (const auto& m : c->map)
            if (!seen.insert(m.key).second) return m.key;
        // Pushed backwards because the stack gives the last one first: of members a and b, a is
        // visited before b.
        for (auto it = c->map.rbegin(); it != c->map.rend(); ++it) todo.push_back(&it->value);
        for (auto it = c->sequence.rbegin(); it != c->sequence.rend(); ++it) todo.push_back(&*it);
    }
    return std::nullopt;
}

Failure whole(std::string_view command, const json::JsonError& e) {
    return Failure::text("invalid args for command `" + std::string(command) + "`: " + e.text());
}

}  // namespace

json::ReadResult<std::vector<std::string>> read_texts(json::Reader& r) { return json::read_list(r, json::read_string); }

Failure CommandArgs::not_an_object(std::string_view command) {
    return Failure::text("invalid args for command `" + std::string(command) + "`: expected an object");
}

Outcome<CommandArgs> CommandArgs::parse(std::string_view command, std::string_view json_text) {
    // Each early return below destroys this object, which wipes the values captured so far.
    CommandArgs args(command);
    json::TextReader r(json_text);
    auto kind = r.peek();
    if (!kind) return std::unexpected(whole(command, kind.error()));
    // So `[1` is reported as a syntax fault, and `[1]` as not being an object.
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
        // A failed read was dealt with above; an empty optional inside a good result means the
        // object has closed.
        if (!*key) break;
        std::string k(**key);
        // Only names at the top level are compared here, before the second value is read; repeats
        // deeper down wait until the whole text has proved well formed.
        if (args.find(k)) return std::unexpected(args.refusal(k, "duplicate argument `" + k + "`"));
        auto value = r.capture();
        if (!value) return std::unexpected(whole(command, value.error()));
        args.members_.push_back({std::move(k), std::move(*value)});
    }
    if (auto f = r.finish(); !f) return std::unexpected(whole(command, f.error()));
    // Which of two values would count is up to the reader, so neither does.
    for (const auto& m : args.members_)
        if (auto key = repeated_key(m.value))
            return std::unexpected(args.refusal(m.key, "duplicate field `" + *key + "`"));
    return args;
}

void wipe_arguments(nlohmann::json& tree) noexcept { wipe_value(tree); }

// Parses the text twice, and the order matters: the tree parser would quietly keep one of two
// equal keys, so the strict pass has to refuse them first.
Outcome<ReadArguments> read_arguments(std::string_view command, std::string_view json_text) {
    auto by_key = CommandArgs::parse(command, json_text);
    if (!by_key) return std::unexpected(std::move(by_key).error());
    // Checked above, so its depth is bounded and no key repeats.
    auto tree = nlohmann::json::parse(json_text, nullptr, false);
    // With exceptions turned off in the call above, a failed parse shows only as a discarded
    // value.
    if (tree.is_discarded()) return std::unexpected("invalid args for command `" + std::string(command) + "`: not JSON");
    return ReadArguments{std::move(*by_key), std::move(tree)};
}

Outcome<CommandArgs> CommandArgs::from_value(std::string_view command, const nlohmann::json& message) {
    // The constructor takes the message by value, so it wipes a copy of its own and the caller's
    // tree is left as it was.
    CommandArgs args(command, message);
    if (args.refused_) return std::unexpected(*args.refused_);
    return args;
}

CommandArgs::CommandArgs(std::string_view command, nlohmann::json message) : command_(command) {
    if (!message.is_object()) {
        // No members are stored, so reads must look at refused_ first or they would report a
        // missing key instead of this.
        refused_ = not_an_object(command);
        wipe_value(message);
        return;
    }
    members_.reserve(message.size());
    for (const auto& [key, value] : message.items()) {
        json::ValueReader r(value);
        // A value tree is always well formed; only nesting past the depth
        // limit can fail, and then every read gives that refusal.
        auto captured = r.capture();
        if (!captured) {
            refused_ = refusal(key, captured.error().text());
            // Leaves the loop rather than the constructor, so that the message is still wiped
            // below.
            break;
        }
        members_.push_back({key, std::move(*captured)});
    }
    wipe_value(message);
}

CommandArgs& CommandArgs::operator=(CommandArgs&& other) noexcept {
    if (this != &other) {
        // Moving the new list in would free the old strings without overwriting them. The
        // self-check above keeps this from wiping the very values being assigned.
        wipe();
        command_ = std::move(other.command_);
        members_ = std::move(other.members_);
        refused_ = std::move(other.refused_);
    }
    return *this;
}

CommandArgs::~CommandArgs() { wipe(); }

void CommandArgs::wipe() noexcept {
    for (auto& m : members_) wipe_content(m.value);
}

// The pointer leads into members_ and is good only while that list is unchanged.
const json::Content* CommandArgs::find(std::string_view key) const {
    for (const auto& m : members_)
        if (m.key == key) return &m.value;
    return nullptr;
}

Failure CommandArgs::refusal(std::string_view key, std::string_view reason) const {
    std::string out = "invalid args `";
    out += key;
    out += "` for command `";
    out += command_;
    out += "`: ";
    out += reason;
    return Failure::text(std::move(out));
}

// For key `id` of command `save` the text is "invalid args `id` for command `save`: command save
// missing required key id".
Failure CommandArgs::missing(std::string_view key) const {
    return refusal(key, "command " + command_ + " missing required key " + std::string(key));
}

Outcome<base::SecretString> CommandArgs::secret(std::string_view key) const {
    if (refused_) return std::unexpected(*refused_);
    const auto* v = find(key);
    if (!v) return std::unexpected(missing(key));
    // The ordinary read is made only for its refusal, so a wrong type is worded as in other reads.
    // It must fail here, as error() is taken unchecked; a real string skips it and is copied
    // straight into the SecretString, with no plain string between.
    if (v->type != json::Content::Type::string) {
        auto refused = read_member(key, *v, json::read_string);
        return std::unexpected(std::move(refused).error());
    }
    return base::SecretString::copy_of(v->string);
}

Outcome<std::optional<base::SecretString>> CommandArgs::optional_secret(std::string_view key) const {
    // Checked before the lookup, or a refused message would pass for one that simply left the key
    // out.
    if (refused_) return std::unexpected(*refused_);
    const auto* v = find(key);
    // A missing key and an explicit null both give an empty optional; an empty string is still a
    // value and goes on to secret().
    if (!v || v->type == json::Content::Type::null) return std::optional<base::SecretString>{};
    auto s = secret(key);
    if (!s) return std::unexpected(std::move(s).error());
    return std::optional<base::SecretString>{std::move(*s)};
}

}  // namespace orvane::ipc
