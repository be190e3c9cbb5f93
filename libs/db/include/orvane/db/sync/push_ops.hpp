// Local changes as the push reads them from the outbox, ready to be sealed.
// Plain values.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "orvane/db/capture/actor.hpp"

namespace orvane::db {

// Rows refused this many times stop being pushed (parked).
inline constexpr std::int64_t kPushAttemptLimit = 3;

struct PushOp {
    std::int64_t row = 0;  // its outbox row, which the acknowledgement deletes
    std::string op_id;
    std::optional<std::string> list_id;
    std::string entity;  // "task", "list", "subtask", "tag", "list_group"
    std::string entity_id;
    std::optional<std::string> field;  // none: a snapshot of the whole row
    nlohmann::json val;
    std::string hlc;
    std::uint32_t attempts = 0;
    std::optional<Actor> actor;
    std::optional<std::string> stream_id;  // none: the account's own stream
    std::optional<std::string> base;       // a field operation's shared base clock
    std::optional<std::map<std::string, std::string>> fc;  // a snapshot's field clocks
};

// What the sync status shows of the store.
struct SyncStoreFacts {
    std::optional<std::string> last_ok_at;
    std::int64_t pending = 0;
    std::int64_t parked = 0;
    std::optional<std::string> parked_item;  // what the oldest parked row changes, by name
    bool notice_due = false;  // sync is on and its notice was never dismissed
};

// Batches read ahead of their acknowledgement (on their way, or being
// acknowledged): the batch read after them leaves out their rows and ends
// before a row of an item they carry, whose base their acknowledgement moves.
// While a list is in a push not yet answered it also ends before a task: the
// server may number a later push first, and a computer that then reads the
// task before its list puts the task in the inbox for good.
struct BatchesAhead {
    std::set<std::string> op_ids;
    std::set<std::pair<std::string, std::string>> items;  // entity, entity id
    bool list_unanswered = false;

    void add(std::span<const PushOp> batch) {
        for (const PushOp& op : batch) {
            op_ids.insert(op.op_id);
            items.emplace(op.entity, op.entity_id);
        }
    }

    // A batch on its way, which the server has not answered yet.
    void add_unanswered(std::span<const PushOp> batch) {
        add(batch);
        list_unanswered = list_unanswered || std::ranges::any_of(batch, [](const PushOp& op) { return op.entity == "list"; });
    }
};

}  // namespace orvane::db
