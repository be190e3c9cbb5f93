// The user's choice on a sync conflict as the page words it, and what
// settling it answers. Plain values.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "orvane/db/store/store_records.hpp"

namespace orvane::db {

// "keep_local"/"keep_this": this computer's text; "keep_remote"/"keep_other":
// the other computer's; "keep_both": the task keeps its text and a copy takes
// the other side.
bool is_conflict_choice(std::string_view word);

struct SettledConflict {
    std::string strategy;             // what the task store was asked to do
    std::vector<SyncConflict> open;   // the conflicts still open afterwards
    friend bool operator==(const SettledConflict&, const SettledConflict&) = default;
};

}  // namespace orvane::db
