#include "sync/field_apply.hpp"

#include "store/sweep_repo.hpp"
#include "sync/placeholders.hpp"
#include "sync/refused_ops.hpp"
#include "sync/remote_write.hpp"
#include "sync/row_look.hpp"
#include "sync/text_conflicts.hpp"

namespace orvane::db::sync {

namespace {

bool orders_at_or_after(std::string_view a, std::string_view b) { return domain::compare_hlc_text(a, b) >= 0; }

std::optional<domain::Hlc> parsed_base(const std::optional<std::string>& base) {
    if (!base) return std::nullopt;
    return domain::parse_hlc(*base);
}

// The plain decision for one field; `remote` as its sender wrote it.
bool plain_decision(const std::optional<domain::Hlc>& local, const domain::Hlc& remote,
                    const std::optional<std::string>& seen) {
    return domain::remote_change_wins(local, remote, parsed_base(seen));
}

}  // namespace

DbResult<bool> decide_status_clash(Connection& conn, std::string_view task_id, const std::optional<domain::Hlc>& local,
                                   const std::optional<std::string>& local_base, const nlohmann::json& remote_status,
                                   const std::optional<std::string>& remote_base, const domain::Hlc& remote,
                                   bool plain) {
    if (!remote_status.is_string() || !local) return plain;
    if (local->node == remote.node) return plain;
    const auto current = TRY(conn.query_optional_text("SELECT status FROM tasks WHERE id = ?1", task_id));
    const auto& theirs = remote_status.get_ref<const std::string&>();
    if (current && *current == theirs) return plain;
    const bool local_done = current && *current == "completed";
    if (local_done) {
        if (remote_base && orders_at_or_after(*remote_base, domain::write_hlc(*local))) return plain;
        return remote.wall > local->wall + kStatusClashWindowMs;
    }
    if (theirs == "completed") {
        if (local_base && orders_at_or_after(*local_base, domain::write_hlc(remote))) return plain;
        return local->wall <= remote.wall + kStatusClashWindowMs;
    }
    return plain;
}

DbResult<std::optional<bool>> follow_status_decision(ApplyContext& ctx, OpOrder ops, std::string_view task_id,
                                                     const RemoteOp& op, const RowLook* look) {
    const std::string& op_clock = op.hlc;
    if (auto it = ctx.status_decisions.find({std::string(task_id), op_clock}); it != ctx.status_decisions.end())
        return std::optional<bool>(it->second);
    const RemoteOp* status = nullptr;
    std::string status_clock = op_clock;
    if (!op.f && op.val.is_object() && op.val.contains("status")) {
        // A snapshot's members go in name order: its completion fields come
        // before its own status, whose clock is its field clock when it has one.
        status = &op;
        if (op.fc)
            if (auto it = op.fc->find("status"); it != op.fc->end() && domain::parse_hlc(it->second))
                status_clock = it->second;
    } else {
        for (const RemoteOp* candidate : ops)
            if (candidate->e == "task" && candidate->id == task_id && candidate->f && *candidate->f == "status" &&
                candidate->hlc == op_clock) {
                status = candidate;
                break;
            }
    }
    if (!status) return std::optional<bool>{};
    const auto parsed = domain::parse_hlc(status_clock);
    if (!parsed) return std::optional<bool>{};
    const auto status_at = field_index(ctx, Entity::task, "status");
    const auto fc = look && status_at ? look->clock(*status_at)
                                      : TRY(read_field_clock(ctx.conn, Entity::task, task_id, "status"));
    std::optional<domain::Hlc> local;
    std::optional<std::string> base;
    if (fc) {
        local = domain::parse_hlc(fc->hlc);
        base = fc->base;
    }
    const bool plain = plain_decision(local, *parsed, status->f ? status->b : std::nullopt);
    const nlohmann::json& value = status->f ? status->val : status->val.at("status");
    const bool rule = TRY(decide_status_clash(ctx.conn, task_id, local, base, value, status->b, *parsed, plain));
    if (rule == plain) return std::optional<bool>{};
    return std::optional<bool>(rule);
}

namespace {

// The row one pulled field lands on, read one way whichever the caller has:
// through the look a snapshot's members share, or statement by statement for
// a lone field. The merge below asks it and never which of the two it is.
class FieldRow {
public:
    FieldRow(ApplyContext& ctx, Entity e, std::string_view id, std::string_view field, std::size_t index,
             RowLook* look)
        : ctx_(ctx), e_(e), id_(id), field_(field), index_(index), look_(look), key_{e, std::string(id)},
          seeded_(ctx.seeded.contains(key_)) {}

    // Whether the field can land: the row is live, made as a placeholder if
    // it is missing. Counts the field in the report when it cannot.
    DbResult<bool> reach(const RemoteOp& op, OpOrder ops) {
        TRY(read_first());
        if (first_.tombstoned) {
            ++ctx_.report.tombstoned;
            return false;
        }
        row_clock_ = first_.row_clock;
        if (!row_clock_) {
            if (!TRY(create_placeholder(ctx_, op, ops, e_, id_, look_))) {
                ++ctx_.report.not_created;
                // One change can end on the next page, the step's task id with it.
                if (e_ == Entity::subtask) TRY(keep_waiting_step_op(ctx_.conn, op, ctx_.now_ms));
                return false;
            }
            row_clock_ = look_ ? look_->row_clock() : TRY(read_row_clock(ctx_.conn, e_, id_));
        }
        // Held writes have not reached the row yet; its clock is theirs.
        if (ctx_.held && ctx_.held->row_clock && e_ == Entity::task && id_ == ctx_.held->task_id)
            row_clock_ = ctx_.held->row_clock;
        return true;
    }

    // The row's clock as reach() left it.
    const std::optional<std::string>& row_clock() const { return row_clock_; }

    // The field's clock, its unclocked fields seeded first when the batch
    // meets the row for the first time.
    DbResult<std::optional<FieldClock>> local_clock() {
        if (!seeded_) {
            // A placeholder made just now came with every clock.
            const bool seeds = !ctx_.seeded.contains(key_);
            auto made = TRY(seed_field_clocks(ctx_, e_, id_, *row_clock_, first_, field_));
            if (look_ && seeds) {
                TRY(look_->forget(ctx_));
                TRY(look_->read(ctx_));
            }
            if (made) return made;
        }
        if (look_) return look_->clock(index_);
        return read_field_clock(ctx_.conn, e_, id_, field_);
    }

    // Whether a local write of the field waits to be pushed.
    DbResult<bool> pending() {
        if (look_) return look_->pending(index_);
        return pending_local_write(ctx_.conn, e_, id_, field_);
    }

    // The winning value with its clock; a waiting local write keeps its base.
    DbResult<void> write(const nlohmann::json& value, const std::string& clock_text,
                         const std::optional<std::string>& raised, bool pending) {
        // A rename can merge the tag into another, its clocks gone with it.
        const bool renames = e_ == Entity::tag && field_ == "name";
        if (look_ && renames) TRY(look_->forget(ctx_));
        if (!TRY(write_remote_field(ctx_, e_, id_, field_, value, clock_text, raised))) return {};
        if (look_ && !renames) {
            // As set_field_clock_keep_base or set_field_clock_shared leave it.
            const auto& stored = look_->clock(index_);
            auto base = pending ? (stored ? stored->base : std::nullopt) : std::optional<std::string>(clock_text);
            look_->set_clock(index_, clock_text, std::move(base));
            if (raised) look_->raise_row_clock(*raised);
        } else if (pending) {
            TRY(set_field_clock_keep_base(ctx_.conn, e_, id_, field_, clock_text));
        } else {
            TRY(set_field_clock_shared(ctx_.conn, e_, id_, field_, clock_text));
        }
        return {};
    }

    // A losing change becomes the field's base: this computer has seen it.
    DbResult<void> raise_base(const std::string& clock_text) {
        if (look_) {
            if (const auto& stored = look_->clock(index_)) look_->set_clock(index_, stored->hlc, clock_text);
            return {};
        }
        TRY(ctx_.conn.execute(
            "UPDATE field_clocks SET base_hlc = ?4 WHERE entity = ?1 AND entity_id = ?2 AND field = ?3",
            entity_name(e_), id_, field_, clock_text));
        return {};
    }

private:
    // A snapshot's members share one look at the row. Otherwise a row met
    // for the first time in the batch has its clocked fields read in one go,
    // the tombstone and the row's clock with them; a seeded one needs the
    // tombstone and the row's clock only.
    DbResult<void> read_first() {
        if (look_) {
            TRY(look_->read(ctx_));
            first_ = look_->clocked();
        } else if (!seeded_) {
            first_ = TRY(clocked_fields(ctx_, e_, id_));
        } else {
            first_.tombstoned = TRY(is_tombstoned(ctx_.conn, e_, id_));
            if (!first_.tombstoned) first_.row_clock = TRY(read_row_clock(ctx_.conn, e_, id_));
        }
        return {};
    }

    ApplyContext& ctx_;
    Entity e_;
    std::string_view id_;
    std::string_view field_;
    std::size_t index_;
    RowLook* look_;
    EntityKey key_;
    bool seeded_;
    ClockedFields first_;  // as the row was first read, before any placeholder
    std::optional<std::string> row_clock_;
};

struct LocalClock {
    std::optional<domain::Hlc> hlc;
    std::optional<std::string> base;
};

LocalClock local_of(const std::optional<FieldClock>& fc) {
    if (!fc) return {};
    return {domain::parse_hlc(fc->hlc), fc->base};
}

// Whether the pulled value wins: last writer by the field's clock, but a
// task's status clash goes to its completion and its completion fields
// follow its status. A task's texts keep the losing side as a conflict.
DbResult<bool> merge_decision(ApplyContext& ctx, const RemoteOp& op, OpOrder ops, Entity e, std::string_view id,
                              std::string_view field, const nlohmann::json& value, const domain::Hlc& clock,
                              const LocalClock& local, const RowLook* look) {
    bool wins = plain_decision(local.hlc, clock, op.f ? op.b : std::nullopt);
    if (e != Entity::task) return wins;
    if (field == "title" || field == "description") {
        TRY(record_text_conflict(ctx, op, id, field, value, local.hlc, local.base, clock));
    } else if (field == "status") {
        const bool rule = TRY(decide_status_clash(ctx.conn, id, local.hlc, local.base, value, op.b, clock, wins));
        if (rule != wins) {
            ctx.status_decisions[{std::string(id), op.hlc}] = rule;
            wins = rule;
        }
    } else if (field == "completed_at" || field == "completed_by") {
        if (auto follow = TRY(follow_status_decision(ctx, ops, id, op, look))) wins = *follow;
    }
    return wins;
}

// Nothing since the row was reached moves its own clock; the pulled clock
// raises it when it is later.
std::optional<std::string> raised_row_clock(const std::optional<std::string>& row_clock, const domain::Hlc& clock,
                                            const std::string& clock_text) {
    const std::string previous = row_clock.value_or(std::string{});
    // `clock` reads back from its text as it is: compared as compare_hlc_text would.
    if (auto prior = domain::parse_hlc(previous);
        !prior || domain::compare_hlc(*prior, clock) == std::strong_ordering::less)
        return clock_text;
    return std::nullopt;
}

}  // namespace

DbResult<void> apply_remote_field(ApplyContext& ctx, const RemoteOp& op, OpOrder ops, Entity e, std::string_view id,
                                  std::string_view field, const nlohmann::json& value, const domain::Hlc& clock,
                                  RowLook* look) {
    if (field == "id") return {};
    const auto index = field_index(ctx, e, field);
    if (!index) {
        ++ctx.report.unknown_field;
        return {};
    }
    FieldRow row(ctx, e, id, field, *index, look);
    if (!TRY(row.reach(op, ops))) return {};
    const LocalClock local = local_of(TRY(row.local_clock()));
    const bool wins = TRY(merge_decision(ctx, op, ops, e, id, field, value, clock, local, look));
    const bool pending = TRY(row.pending());
    // Stored as its sender wrote it, so that a change made after seeing it
    // carries it as its base and is known for one here.
    const std::string clock_text = domain::write_hlc(clock);
    if (wins) {
        TRY(row.write(value, clock_text, raised_row_clock(row.row_clock(), clock, clock_text), pending));
        if (e == Entity::task && field == "is_deleted" && json_truthy(value)) TRY(clear_task_conflicts(ctx.conn, id));
        ++ctx.report.applied;
        return {};
    }
    if (pending) return {};
    if (!local.base || domain::compare_hlc_text(clock_text, *local.base) > 0) TRY(row.raise_base(clock_text));
    return {};
}

}  // namespace orvane::db::sync
