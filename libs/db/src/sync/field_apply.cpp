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

DbResult<void> apply_remote_field(ApplyContext& ctx, const RemoteOp& op, OpOrder ops, Entity e, std::string_view id,
                                  std::string_view field, const nlohmann::json& value, const domain::Hlc& clock,
                                  RowLook* look) {
    auto& conn = ctx.conn;
    if (field == "id") return {};
    const auto index = field_index(ctx, e, field);
    if (!index) {
        ++ctx.report.unknown_field;
        return {};
    }
    // A snapshot's members share one look at the row. Otherwise a row met
    // for the first time in the batch has its clocked fields read in one go,
    // the tombstone and the row's clock with them; a seeded one needs the
    // tombstone and the row's clock only.
    EntityKey key{e, std::string(id)};
    const bool seeded = ctx.seeded.contains(key);
    const bool reads_row = seeded && !look;
    ClockedFields clocked;
    if (look) {
        TRY(look->read(ctx));
        clocked = look->clocked();
    } else if (!seeded) {
        clocked = TRY(clocked_fields(ctx, e, id));
    }
    if (reads_row ? TRY(is_tombstoned(conn, e, id)) : clocked.tombstoned) {
        ++ctx.report.tombstoned;
        return {};
    }
    auto row_clock = reads_row ? TRY(read_row_clock(conn, e, id)) : std::move(clocked.row_clock);
    if (!row_clock) {
        if (!TRY(create_placeholder(ctx, op, ops, e, id, look))) {
            ++ctx.report.not_created;
            // One change can end on the next page, the step's task id with it.
            if (e == Entity::subtask) TRY(keep_waiting_step_op(conn, op, ctx.now_ms));
            return {};
        }
        row_clock = look ? look->row_clock() : TRY(read_row_clock(conn, e, id));
    }
    // Held writes have not reached the row yet; its clock is theirs.
    if (ctx.held && ctx.held->row_clock && e == Entity::task && id == ctx.held->task_id) row_clock = ctx.held->row_clock;
    std::optional<FieldClock> seeded_clock;
    if (!seeded) {
        // A placeholder made just now came with every clock.
        const bool seeds = !ctx.seeded.contains(key);
        seeded_clock = TRY(seed_field_clocks(ctx, e, id, *row_clock, clocked, field));
        if (look && seeds) {
            TRY(look->forget(ctx));
            TRY(look->read(ctx));
        }
    }

    std::optional<domain::Hlc> local;
    std::optional<std::string> local_base;
    auto fc = seeded_clock ? std::move(seeded_clock)
                           : (look ? look->clock(*index) : TRY(read_field_clock(conn, e, id, field)));
    if (fc) {
        local = domain::parse_hlc(fc->hlc);
        local_base = fc->base;
    }
    // Stored as its sender wrote it, so that a change made after seeing it
    // carries it as its base and is known for one here.
    const std::string clock_text = domain::write_hlc(clock);
    bool wins = plain_decision(local, clock, op.f ? op.b : std::nullopt);

    if (e == Entity::task) {
        if (field == "title" || field == "description") {
            TRY(record_text_conflict(ctx, op, id, field, value, local, local_base, clock));
        } else if (field == "status") {
            const bool rule = TRY(decide_status_clash(conn, id, local, local_base, value, op.b, clock, wins));
            if (rule != wins) {
                ctx.status_decisions[{std::string(id), op.hlc}] = rule;
                wins = rule;
            }
        } else if (field == "completed_at" || field == "completed_by") {
            if (auto follow = TRY(follow_status_decision(ctx, ops, id, op, look))) wins = *follow;
        }
    }

    const bool pending = look ? look->pending(*index) : TRY(pending_local_write(conn, e, id, field));
    if (wins) {
        // Nothing since the read above moves the row's own clock.
        const std::string previous = row_clock.value_or(std::string{});
        std::optional<std::string> raised;
        // `clock` reads back from its text as it is: compared as compare_hlc_text would.
        if (auto prior = domain::parse_hlc(previous);
            !prior || domain::compare_hlc(*prior, clock) == std::strong_ordering::less)
            raised = clock_text;
        // A rename can merge the tag into another, its clocks gone with it.
        const bool renames = e == Entity::tag && field == "name";
        if (look && renames) TRY(look->forget(ctx));
        if (TRY(write_remote_field(ctx, e, id, field, value, clock_text, raised))) {
            if (look && !renames) {
                // As set_field_clock_keep_base or set_field_clock_shared leave it.
                const auto& stored = look->clock(*index);
                auto base = pending ? (stored ? stored->base : std::nullopt) : std::optional<std::string>(clock_text);
                look->set_clock(*index, clock_text, std::move(base));
                if (raised) look->raise_row_clock(*raised);
            } else if (pending) {
                TRY(set_field_clock_keep_base(conn, e, id, field, clock_text));
            } else {
                TRY(set_field_clock_shared(conn, e, id, field, clock_text));
            }
        }
        if (e == Entity::task && field == "is_deleted" && json_truthy(value)) TRY(clear_task_conflicts(conn, id));
        ++ctx.report.applied;
        return {};
    }
    if (pending) return {};
    if (!local_base || domain::compare_hlc_text(clock_text, *local_base) > 0) {
        if (look) {
            if (const auto& stored = look->clock(*index)) look->set_clock(*index, stored->hlc, clock_text);
        } else {
            TRY(conn.execute(
                "UPDATE field_clocks SET base_hlc = ?4 WHERE entity = ?1 AND entity_id = ?2 AND field = ?3",
                entity_name(e), id, field, clock_text));
        }
    }
    return {};
}

}  // namespace orvane::db::sync
