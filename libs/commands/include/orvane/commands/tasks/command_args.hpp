// Argument decoding for the task commands: the call's message (one JSON
// object of named arguments) read once, then each argument taken by its key
// and kind; three-state members (left out, cleared, set) for patch records.
// A refusal names the command and the argument. Plain values; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "orvane/base/json/reader.hpp"
#include "orvane/base/result.hpp"
#include "orvane/ipc/invoke_error.hpp"

namespace orvane::commands::tasks {

// A member of a patch: left out keeps, cleared removes, set replaces.
template <class T>
struct Patch {
    enum class State : std::uint8_t { left_out, cleared, set };
    State state = State::left_out;
    T value{};

    static Patch cleared_value() { return Patch{State::cleared, T{}}; }
    static Patch of(T v) { return Patch{State::set, std::move(v)}; }
    bool left_out() const { return state == State::left_out; }
    bool cleared() const { return state == State::cleared; }
    bool is_set() const { return state == State::set; }

    friend bool operator==(const Patch&, const Patch&) = default;
};

// A reader of a patch member for a `defaulted` field of a record table:
// null clears, any other value goes to `read`.
template <class T, class Read>
auto patch_reader(Read read) {
    return [read](base::json::Reader& r) -> base::json::ReadResult<Patch<T>> {
        auto kind = r.peek();
        if (!kind) return std::unexpected(std::move(kind).error());
        if (*kind == base::json::Kind::null) {
            if (auto n = r.read_null("unit"); !n) return std::unexpected(std::move(n).error());
            return Patch<T>::cleared_value();
        }
        auto v = read(r);
        if (!v) return std::unexpected(std::move(v).error());
        return Patch<T>::of(std::move(*v));
    };
}

base::json::ReadResult<std::string> read_text(base::json::Reader& r);
base::json::ReadResult<bool> read_flag(base::json::Reader& r);
base::json::ReadResult<std::vector<std::string>> read_texts(base::json::Reader& r);
template <class I>
base::json::ReadResult<I> read_int(base::json::Reader& r) {
    return r.read_integer<I>();
}

// The named arguments of one call.
class CommandArgs {
public:
    // Refuses a message that is not one JSON object, and a key given twice.
    static ipc::CommandResult<CommandArgs> parse(std::string_view command, std::string_view message);
    // From a value tree, whose objects cannot repeat a key.
    static ipc::CommandResult<CommandArgs> from_value(std::string_view command, const nlohmann::json& message);
    // No arguments at all (commands that take none).
    explicit CommandArgs(std::string command = {}) : command_(std::move(command)) {}

    const std::string& command() const { return command_; }

    // A required argument: absent or null refused.
    template <class T, class Read>
    ipc::CommandResult<T> required(std::string_view key, Read read) const {
        const auto* v = find(key);
        if (!v || v->type == base::json::Content::Type::null) return std::unexpected(missing(key));
        return read_value<T>(key, *v, read);
    }
    // An optional argument: absent and null give none.
    template <class T, class Read>
    ipc::CommandResult<std::optional<T>> optional(std::string_view key, Read read) const {
        const auto* v = find(key);
        if (!v || v->type == base::json::Content::Type::null) return std::optional<T>{};
        auto got = read_value<T>(key, *v, read);
        if (!got) return std::unexpected(std::move(got).error());
        return std::optional<T>(std::move(*got));
    }
    // A record argument whose own reader decides what null means; absent
    // is refused.
    template <class T, class Read>
    ipc::CommandResult<T> record(std::string_view key, Read read) const {
        const auto* v = find(key);
        if (!v) return std::unexpected(missing(key));
        return read_value<T>(key, *v, read);
    }

    ipc::CommandResult<std::string> text(std::string_view key) const { return required<std::string>(key, read_text); }
    ipc::CommandResult<std::optional<std::string>> optional_text(std::string_view key) const {
        return optional<std::string>(key, read_text);
    }
    ipc::CommandResult<std::vector<std::string>> texts(std::string_view key) const {
        return required<std::vector<std::string>>(key, read_texts);
    }
    ipc::CommandResult<std::optional<bool>> optional_flag(std::string_view key) const {
        return optional<bool>(key, read_flag);
    }
    ipc::CommandResult<std::optional<std::uint32_t>> optional_count(std::string_view key) const {
        return optional<std::uint32_t>(key, read_int<std::uint32_t>);
    }
    ipc::CommandResult<std::int64_t> integer(std::string_view key) const {
        return required<std::int64_t>(key, read_int<std::int64_t>);
    }

    // "invalid args `key` for command `name`: " and the reason.
    ipc::ErrorText refusal(std::string_view key, std::string_view reason) const;

private:
    const base::json::Content* find(std::string_view key) const;
    ipc::ErrorText missing(std::string_view key) const;

    template <class T, class Read>
    ipc::CommandResult<T> read_value(std::string_view key, const base::json::Content& v, Read& read) const {
        base::json::ContentReader r(v);
        auto got = read(r);
        if (!got) return std::unexpected(refusal(key, got.error().text()));
        return T(std::move(*got));
    }

    std::string command_;
    std::vector<base::json::ContentMember> members_;
};

}  // namespace orvane::commands::tasks
