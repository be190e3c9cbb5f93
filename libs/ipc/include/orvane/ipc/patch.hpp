// A three-state member of a patch record (left out, cleared, set) and the
// field reader that tells a JSON null from a value. Plain values; any thread.
#pragma once

#include <cstdint>
#include <utility>

#include "orvane/base/json/reader.hpp"

namespace orvane::ipc {

// Left out keeps, cleared removes, set replaces.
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

// For a `defaulted` field of a record table (absence leaves it out): null
// clears, any other value goes to `read`.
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

}  // namespace orvane::ipc
