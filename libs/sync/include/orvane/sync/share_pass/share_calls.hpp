// Many calls of one share RPC in as few requests as the server takes: the
// share steps of a large group send their stream creates, key copies,
// rosters and pushes so, and the requests they make do not grow with the
// group's lists. Blocks for its exchanges; the engine's turn or a command.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "orvane/sync/clients/share_tables.hpp"
#include "orvane/sync/share_pass/share_session.hpp"

namespace orvane::sync {

// Each element's answer, as its own call of `single` would have answered it
// (each element that call's arguments). The elements go in runs, each one
// call of `single`'s batch form under `key`; a run the server refuses whole
// (one element's refusal refuses them all, or a server without the batch
// form) goes again element by element. Once a request fails otherwise, that
// failure is the answer of its run's elements and of every later one.
std::vector<TableAnswer<nlohmann::json>> call_each(const ShareSession& session, std::string_view single,
                                                   std::string_view key, std::span<const nlohmann::json> elements);

}  // namespace orvane::sync
