// Settling a conflict by the page's word. Which store strategy a word needs
// depends on which text the task shows now: when the other computer's text
// won by its clock, this computer's text has to be written back to keep it,
// and keeping the other's text writes nothing.
#include "orvane/db/store/conflict_choice.hpp"

#include <array>

#include "database_access.hpp"
#include "orvane/db/database.hpp"
#include "store/sync_conflicts.hpp"
#include "store/task_queries.hpp"

namespace orvane::db {
namespace {

constexpr std::array<std::string_view, 5> kWords{"keep_local", "keep_this", "keep_remote", "keep_other", "keep_both"};

struct Shown {
    bool found = false;
    bool local_side = false;   // the task shows this computer's text of every field in conflict
    bool remote_side = false;  // the task shows the other computer's text of every field in conflict
};

DbResult<Shown> shown_side(const DbHandle& db, std::string_view conflict_id) {
    auto conn = TRY(db.pool->get());
    auto st = TRY(conn->prepare(
        "SELECT c.local_title, c.remote_title, c.local_notes, c.remote_notes, t.title, t.description "
        "FROM sync_conflicts c JOIN tasks t ON t.id = c.task_id AND t.is_deleted = 0 "
        "WHERE c.conflict_id = ?1 AND c.resolved = 0"));
    TRY(st.bind_all(conflict_id));
    if (!TRY(st.step())) return Shown{};
    const auto local_title = TRY(st.text(0)), remote_title = TRY(st.text(1)), title = TRY(st.text(4));
    const auto local_notes = TRY(st.optional_text(2)), remote_notes = TRY(st.optional_text(3)),
               notes = TRY(st.optional_text(5));
    const bool titles_apart = local_title != remote_title, notes_apart = local_notes != remote_notes;
    // Nothing in conflict at all: nothing to write either way.
    if (!titles_apart && !notes_apart) return Shown{true, true, true};
    return Shown{true, (!titles_apart || title == local_title) && (!notes_apart || notes == local_notes),
                 (!titles_apart || title == remote_title) && (!notes_apart || notes == remote_notes)};
}

}  // namespace

bool is_conflict_choice(std::string_view word) {
    return std::find(kWords.begin(), kWords.end(), word) != kWords.end();
}

DbResult<SettledConflict> Database::settle_sync_conflict(std::string_view conflict_id, std::string_view choice) const {
    if (!is_conflict_choice(choice))
        return std::unexpected(DbError::validation("Unsupported conflict choice: " + std::string(choice)));
    const auto& db = DatabaseAccess::handle(*this);
    const auto shown = TRY(shown_side(db, conflict_id));
    const bool keep_this = choice == "keep_local" || choice == "keep_this";
    const bool keep_other = choice == "keep_remote" || choice == "keep_other";
    // Keeping this computer's text needs no look at the other's first: the
    // store itself tells an unknown conflict from one settled already.
    if (!shown.found && keep_this) {
        TRY(db::resolve_sync_conflict(db, conflict_id, "keep_local"));
        return SettledConflict{"keep_local", TRY(db::list_sync_conflicts(db))};
    }
    if (!shown.found)
        return std::unexpected(DbError::not_found("Sync conflict " + std::string(conflict_id) + " not found"));
    std::string strategy;
    // Keeping the side the task shows writes no text; the store still
    // sends the settled text out so the other computers close theirs.
    if (keep_this) strategy = shown.local_side ? "keep_local" : "keep_local_text";
    else if (keep_other) strategy = shown.remote_side ? "keep_local" : "keep_remote";
    else strategy = shown.remote_side && !shown.local_side ? "keep_both_local_text" : "keep_both";
    TRY(db::resolve_sync_conflict(db, conflict_id, strategy));
    return SettledConflict{std::move(strategy), TRY(db::list_sync_conflicts(db))};
}

}  // namespace orvane::db
