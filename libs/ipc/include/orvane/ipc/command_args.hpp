// The one argument reader of every command: the call's message (one JSON
// object of named arguments, a key given twice refused) read once, then each
// argument taken by its exact key with a field reader of the strict JSON
// reader, whose message the refusal carries after the command and argument
// names. Unknown keys are ignored. Every text held is wiped when the
// arguments go, as some are secrets. One object belongs to one thread at a
// time.
//
//   TRY(auto args, CommandArgs::parse("set_task_time_zone", json));
//   auto id = TRY(args.text("id"));
//   auto zone = TRY(args.optional_text("timeZone"));
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "orvane/base/json/reader.hpp"
#include "orvane/base/secret.hpp"
#include "orvane/ipc/failure.hpp"
#include "orvane/ipc/patch.hpp"

namespace orvane::ipc {

// A list of texts; another kind "invalid type: ..., expected a sequence".
base::json::ReadResult<std::vector<std::string>> read_texts(base::json::Reader& r);

// Wipes every text of a value tree, at any depth, as some are secrets.
void wipe_arguments(nlohmann::json& tree) noexcept;

class CommandArgs {
    template <class F>
    using Value = typename decltype(std::declval<F&>()(std::declval<base::json::Reader&>()))::value_type;

public:
    // Refuses text that is not one JSON object, values nested past the
    // reader's depth limit, and a key given twice: an argument ("duplicate
    // argument `key`") or a key of an object inside one ("duplicate field
    // `key`", under the argument's name).
    static Outcome<CommandArgs> parse(std::string_view command, std::string_view json_text);
    // From a value tree (whose objects cannot repeat a key); refuses a value
    // that is not an object, and one nested past the depth limit.
    static Outcome<CommandArgs> from_value(std::string_view command, const nlohmann::json& message);
    // As from_value, for bodies that read their arguments one by one: a value
    // that is not an object makes every read give from_value's refusal. The
    // value's texts are wiped.
    CommandArgs(std::string_view command, nlohmann::json message);
    // No arguments (commands that take none).
    explicit CommandArgs(std::string_view command = {}) : command_(command) {}

    CommandArgs(CommandArgs&&) noexcept = default;
    CommandArgs& operator=(CommandArgs&&) noexcept;
    ~CommandArgs();

    // A missing key fails with "invalid args `key` for command `name`:
    // command name missing required key key"; a null goes to `read` like any
    // other value (so a reader that takes no null refuses it as a wrong type).
    template <class F>
    auto required(std::string_view key, F&& read) const -> Outcome<Value<F>> {
        if (refused_) return std::unexpected(*refused_);
        const auto* v = find(key);
        if (!v) return std::unexpected(missing(key));
        return read_member(key, *v, read);
    }

    // A missing key or null gives none.
    template <class F>
    auto optional(std::string_view key, F&& read) const -> Outcome<std::optional<Value<F>>> {
        if (refused_) return std::unexpected(*refused_);
        const auto* v = find(key);
        if (!v || v->type == base::json::Content::Type::null) return std::optional<Value<F>>{};
        auto got = read_member(key, *v, read);
        if (!got) return std::unexpected(std::move(got).error());
        return std::optional<Value<F>>(std::move(*got));
    }

    // The common kinds.
    Outcome<std::string> text(std::string_view key) const { return required(key, base::json::read_string); }
    Outcome<std::optional<std::string>> optional_text(std::string_view key) const {
        return optional(key, base::json::read_string);
    }
    Outcome<std::vector<std::string>> texts(std::string_view key) const { return required(key, read_texts); }
    Outcome<bool> flag(std::string_view key) const { return required(key, base::json::read_bool); }
    Outcome<std::optional<bool>> optional_flag(std::string_view key) const {
        return optional(key, base::json::read_bool);
    }
    Outcome<std::int64_t> integer(std::string_view key) const {
        return required(key, base::json::read_int<std::int64_t>);
    }
    Outcome<std::optional<std::uint32_t>> optional_count(std::string_view key) const {
        return optional(key, base::json::read_int<std::uint32_t>);
    }

    // A text argument that is a secret (a passcode, a key), copied into a
    // wiping holder; a missing key and a value that is not a string are
    // refused as `text` refuses them.
    Outcome<base::SecretString> secret(std::string_view key) const;
    Outcome<std::optional<base::SecretString>> optional_secret(std::string_view key) const;

    // "invalid args `key` for command `name`: " and the reason.
    Failure refusal(std::string_view key, std::string_view reason) const;

private:
    template <class F>
    auto read_member(std::string_view key, const base::json::Content& v, F& read) const -> Outcome<Value<F>> {
        // Read as the value of the same text would be: the buffer is only
        // there to see each key once.
        base::json::ContentReader r(v, base::json::Origin::value);
        auto got = read(static_cast<base::json::Reader&>(r));
        if (!got) return std::unexpected(refusal(key, got.error().text()));
        return Value<F>(std::move(*got));
    }

    const base::json::Content* find(std::string_view key) const;
    Failure missing(std::string_view key) const;
    static Failure not_an_object(std::string_view command);
    void wipe() noexcept;

    std::string command_;
    std::vector<base::json::ContentMember> members_;
    // Every read gives this: the value was no object, or nested too deep.
    std::optional<Failure> refused_;
};

// A call's arguments read once, in both forms the bodies take; refused as
// CommandArgs::parse refuses them.
struct ReadArguments {
    CommandArgs by_key;   // for bodies that read argument by argument
    nlohmann::json tree;  // the same, for bodies that take a value tree
};
Outcome<ReadArguments> read_arguments(std::string_view command, std::string_view json_text);

}  // namespace orvane::ipc
