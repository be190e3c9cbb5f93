/*
 * Saves an edited or restored task while keeping its repeat marks in step with its dates. Both
 * functions read the stored task first, work out a mark basis from it and the share role, carry
 * the marks onto the task to be saved, and then write through update_task_and_record. If no live
 * task is stored, the given task is written as it is. Some series marks are settled only after the
 * write, because they depend on the saved row.
 */
#include "store/task_saves.hpp"

#include "capture/change_recorder.hpp"
#include "repeat/task_repeats.hpp"
#include "store/task_queries.hpp"
#include "store/task_writes.hpp"

namespace orvane::db {

using domain::CivilDate;
using domain::Task;

DbResult<Task> store_task_update(UnitOfWork& uow, const std::optional<Task>& started_from, const Task& edited,
                                 const std::optional<std::vector<base::Uuid>>& tag_ids) {
    auto& conn = uow.connection();
    // Runs before the stored task is read, so `stored` already shows anything it changed.
    TRY(settle_owner_series(uow, edited.id, nullptr, edited.do_date.has_value()));
    auto stored = TRY(query_task(conn, edited.id, uow.env()));
    if (!stored) return update_task_and_record(uow, edited, tag_ids);

    // Fields come from the version the edit began with, but marks come from the store, so a
    // caller's older copy can't bring back old marks.
    Task previous = started_from ? *started_from : *stored;
    previous.series_mark = stored->series_mark;
    previous.day_mark = stored->day_mark;
    if (stored->recurrence_rule) {
        auto basis = TRY(stored_mark_basis(conn, *stored));
        const auto role = basis.role;
        // The role decides which marks are remade: without a role both, for a viewer only the day
        // mark, and for other roles the series mark only if one is already stored.
        if (!role) {
            repeat_engine::make_day_mark(basis, previous);
            previous.series_mark = repeat_engine::make_series_mark(basis, previous);
        } else if (*role == ShareRole::viewer) {
            repeat_engine::make_day_mark(basis, previous);
        } else {
            if (*role == ShareRole::owner && stored->do_date) {
                basis.put_off.reset();
                // A put-off is set when the day was moved later than its occurrence and the series
                // has not passed that occurrence. With the occurrence on the 3rd and the task on
                // the 5th it is 3rd to 5th; if the series already stands at the 10th, there is
                // none.
                if (basis.day_occurrence && previous.do_date && *basis.day_occurrence < *previous.do_date &&
                    (!basis.series_occurrence || !(*basis.series_occurrence > *basis.day_occurrence)))
                    basis.put_off = domain::PutOff{*basis.day_occurrence, *previous.do_date};
            }
            repeat_engine::make_day_mark(basis, previous);
            if (stored->series_mark) previous.series_mark = repeat_engine::make_series_mark(basis, previous);
        }
    }
    Task next = edited;
    // Marks inside `edited` are ignored. `next` starts from the previous marks, and
    // carry_repeat_marks then adjusts them to the change from `previous` to `next`.
    next.series_mark = previous.series_mark;
    next.day_mark = previous.day_mark;
    TRY(carry_repeat_marks(conn, previous, next));
    auto saved = TRY(update_task_and_record(uow, next, tag_ids));
    // The day changed, so the returned task gets the series mark as it stands after the save, not
    // the one that was passed in.
    if (saved.do_date != previous.do_date) saved.series_mark = TRY(owner_put_off_mark(uow, saved.id));
    return saved;
}

DbResult<Task> restore_task_version(UnitOfWork& uow, const Task& before, const Task& after, const Task& target,
                                    const std::optional<std::vector<base::Uuid>>& tag_ids) {
    auto& conn = uow.connection();
    auto stored = TRY(query_task(conn, target.id, uow.env()));
    if (!stored) return update_task_and_record(uow, target, tag_ids);
    Task next = target;

    // With a different repeat rule all three count as moved. With a like rule only real
    // differences do: if just due_local differs, only `deadline` stays true. When none moved, the
    // marks in `target` are saved unchanged.
    bool day = true, deadline = true, reminder = true;
    if (repeats_alike(stored->recurrence_rule, next.recurrence_rule)) {
        day = stored->do_date != next.do_date;
        deadline = stored->due_local != next.due_local;
        reminder = absolute_reminder(*stored) != absolute_reminder(next);
    }
    std::optional<domain::SeriesMark> pending;
    if (day || deadline || reminder) {
        TRY(carry_repeat_marks(conn, *stored, next));
        if (next.recurrence_rule && repeats_alike(before.recurrence_rule, next.recurrence_rule)) {
            const auto role = TRY(task_share_role(conn, next.id.to_string()));
            const auto b = mark_basis_of_task(before, role);
            auto n = mark_basis_of_task(next, role);
            // A field that returns to its value in `before` also gets back the base it had then.
            // One that lands elsewhere keeps the base worked out from `next`.
            if (day && next.do_date == before.do_date) n.day_occurrence = b.day_occurrence;
            if (deadline && next.due_local == before.due_local) n.deadline_base = b.deadline_base;
            if (reminder && absolute_reminder(next) == absolute_reminder(before)) n.reminder_base = b.reminder_base;
            if (!role) {
                n.series_occurrence = n.day_occurrence;
                repeat_engine::make_day_mark(n, next);
                next.series_mark = repeat_engine::make_series_mark(n, next);
            } else {
                // If the stored series mark is still the one from `after`, nothing has changed it
                // since, so the series state of `before` can return. Otherwise the newer state
                // stays, and an owner who moved the day gets a fresh put-off.
                if (stored->series_mark == after.series_mark) {
                    n.series_occurrence = b.series_occurrence;
                    n.put_off = b.put_off;
                } else if (*role == ShareRole::owner && day) {
                    n.put_off = repeat_engine::owner_put_off(n, next.do_date);
                }
                repeat_engine::make_day_mark(n, next);
                if (*role != ShareRole::viewer) {
                    auto mark = repeat_engine::make_series_mark(n, next);
                    // With a moved deadline the mark is saved along with the task. Otherwise it
                    // waits until after the save, when the rolled fields can be looked up.
                    if (deadline) next.series_mark = mark;
                    else pending = mark;
                }
            }
        }
    }
    auto saved = TRY(update_task_and_record(uow, next, tag_ids));
    if (pending) {
        const auto rolled = TRY(load_rolled_fields(conn, saved.id.to_string()));
        // When there are rolled fields the pending mark is dropped and the owner's put-off mark is
        // used. Otherwise the task and role are read again, so the mark is written against the row
        // as saved, or cleared if no live task remains.
        if (!rolled.empty()) {
            saved.series_mark = TRY(owner_put_off_mark(uow, saved.id));
        } else {
            auto live = TRY(query_task(conn, saved.id, uow.env()));
            if (!live) {
                saved.series_mark.reset();
            } else {
                const auto role = TRY(task_share_role(conn, saved.id.to_string()));
                saved.series_mark = TRY(write_series_mark(uow, pending, *live, role));
            }
        }
    }
    return saved;
}

}  // namespace orvane::db
