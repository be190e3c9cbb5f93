// A list by name for tests that need one: the live list of that (trimmed)
// name, else a new one, written in one unit of work the way the agent
// bridge makes lists (none: the user's own change). Any thread.
#pragma once

#include <optional>
#include <string_view>
#include <utility>

#include "orvane/base/unicode.hpp"
#include "orvane/db/database.hpp"

namespace orvane::testing {

inline db::DbResult<domain::List> make_list(const db::Database& db, std::string_view name, std::string_view color,
                                            const std::optional<db::Actor>& actor = std::nullopt) {
    const auto trimmed = base::trim_white_space(name);
    std::optional<domain::List> list;
    auto done = db.agent_work(actor, [&](db::AgentWork& w) -> db::DbResult<bool> {
        auto found = w.lists_named(trimmed);
        if (!found) return std::unexpected(std::move(found).error());
        if (!found->empty()) {
            list = std::move(found->front());
            return false;
        }
        auto made = w.create_list(trimmed, base::trim_white_space(color));
        if (!made) return std::unexpected(std::move(made).error());
        list = std::move(*made);
        return true;
    });
    if (!done) return std::unexpected(std::move(done).error());
    return std::move(*list);
}

}  // namespace orvane::testing
