/*
 * Tells the server, in batches, which deleted lists' keys to retire, and keeps a mark in the
 * database of how far it got. A failure is logged and ends the run, and the next run goes on from
 * the mark.
 */
#include "orvane/sync/cycle/retired_list_keys.hpp"

#include <algorithm>

#include "orvane/db/db_error.hpp"
#include "orvane/sync/transport/transport.hpp"

namespace orvane::sync {

namespace {

// The most list ids the server takes in one call.
constexpr std::size_t kRetireBatch = 1000;

}  // namespace

void retire_deleted_list_keys(StreamContext& ctx) {
    const auto through = ctx.db.get_meta(kListKeysRetiredThrough);
    if (!through) return;
    // "<deletion time> <list id>" of the last list whose keys were retired.
    const std::string mark = through->value_or("");
    const auto space = mark.find(' ');
    // A mark without a space, as when none is stored yet, starts from the beginning. Otherwise the
    // first space parts the deletion time from the list id, and the id tells apart lists deleted
    // at the same time.
    const auto deleted = space == std::string::npos
                             ? ctx.db.lists_deleted_after("", "")
                             : ctx.db.lists_deleted_after(std::string_view(mark).substr(0, space),
                                                          std::string_view(mark).substr(space + 1));
    if (!deleted || deleted->empty()) return;
    // 2500 lists go out as 1000, 1000 and 500, with a look for a halt before each call.
    for (std::size_t at = 0; at < deleted->size(); at += kRetireBatch) {
        if (ctx.is_halted()) return;
        const auto end = std::min(deleted->size(), at + kRetireBatch);
        nlohmann::json lists = nlohmann::json::array();
        for (std::size_t i = at; i < end; ++i) lists.push_back((*deleted)[i].first);
        BackendRequest request{.method = "POST",
                               .path = "/rest/v1/rpc/orvane_list_keys_retire",
                               .bearer = &ctx.access_token,
                               .body = nlohmann::json{{"p_lists", std::move(lists)}}};
        auto answer = ctx.transport.send_backend_request(request);
        if (!answer) {
            ctx.log.warn("the keys of deleted lists couldn't be marked retired yet", {{"error", answer.error().text()}});
            return;
        }
        const auto& [last_id, last_at] = (*deleted)[end - 1];
        // Noted only after the server answered, so a failed batch is sent again. This relies on
        // the lists coming in the mark's own order, or the last one would not stand for those
        // before it.
        if (auto kept = ctx.db.set_meta(kListKeysRetiredThrough, last_at + " " + last_id); !kept) {
            ctx.log.warn("couldn't note which deleted lists' keys are retired", {{"error", db::to_string(kept.error())}});
            return;
        }
    }
}

}  // namespace orvane::sync
