#include "store/task_children.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <system_error>
#include <thread>
#include <tuple>

#include "core/column_reader.hpp"
#include "store/task_digest.hpp"
#include "store/task_rows.hpp"
#include "store/row_values.hpp"

namespace orvane::db {

using domain::Subtask;

std::string uuid_array_json(std::span<const base::Uuid> ids) {
    std::string out = "[";
    out.reserve(ids.size() * 39 + 2);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i) out += ',';
        out += '"';
        out += ids[i].to_string();
        out += '"';
    }
    out += ']';
    return out;
}

bool contains_text(std::string_view needle, std::string_view haystack) {
    return haystack.find(needle) != std::string_view::npos;
}

namespace {

constexpr std::size_t kReadChildTablesWholeFrom = 2000;

// Places of the tasks' id texts (every one the 36 bytes of the canonical
// form), found by a child row's exact bytes. Open addressing over one array
// whose entries hold the text itself: each probe reads one cache line, where
// a table of places into the texts missed the cache twice per child row.
class IdSlots {
public:
    static constexpr std::size_t kTextSize = 36;

    IdSlots() = default;
    explicit IdSlots(std::span<const base::Uuid> ids) : texts_(ids.size()) {
        std::size_t size = 16;
        while (size < ids.size() * 2) size *= 2;
        mask_ = size - 1;
        table_.assign(size, Entry{});
        for (std::size_t i = 0; i < ids.size(); ++i) {
            write_text(ids[i], texts_[i]);
            const std::string_view text(texts_[i].data(), kTextSize);
            std::size_t at = hash(text) & mask_;
            bool repeated = false;
            while (table_[at].place != 0 && !repeated) {
                repeated = same(table_[at], text);  // a repeated text keeps its first place
                if (!repeated) at = (at + 1) & mask_;
            }
            if (repeated) continue;
            table_[at].text = texts_[i];
            table_[at].place = static_cast<std::uint32_t>(i + 1);
        }
    }
    std::size_t size() const { return texts_.size(); }
    // Whether `text` is the text of the id at `place`.
    bool holds(std::size_t place, std::string_view text) const {
        return text.size() == kTextSize && std::memcmp(texts_[place].data(), text.data(), kTextSize) == 0;
    }
    std::optional<std::size_t> find(std::string_view text) const {
        if (table_.empty() || text.size() != kTextSize) return std::nullopt;
        for (std::size_t at = hash(text) & mask_;; at = (at + 1) & mask_) {
            const auto& e = table_[at];
            if (e.place == 0) return std::nullopt;
            if (same(e, text)) return e.place - 1;
        }
    }

    using Text = std::array<char, kTextSize>;
    // The id's text as Uuid::to_string writes it, without a string per id.
    static void write_text(const base::Uuid& id, Text& out) {
        static constexpr char kDigits[] = "0123456789abcdef";
        std::size_t at = 0;
        for (std::size_t i = 0; i < 16; ++i) {
            if (i == 4 || i == 6 || i == 8 || i == 10) out[at++] = '-';
            out[at++] = kDigits[id.bytes()[i] >> 4];
            out[at++] = kDigits[id.bytes()[i] & 0x0F];
        }
    }

private:
    struct Entry {
        Text text{};
        std::uint32_t place = 0;  // 0 is empty
    };
    static bool same(const Entry& e, std::string_view text) {
        return std::memcmp(e.text.data(), text.data(), kTextSize) == 0;
    }
    // The text in four words and a tail, each mixed in by a multiply.
    static std::size_t hash(std::string_view text) {
        std::uint64_t h = 0x9e3779b97f4a7c15ull;
        for (std::size_t at = 0; at < 32; at += 8) {
            std::uint64_t w;
            std::memcpy(&w, text.data() + at, 8);
            h = (h ^ w) * 0xff51afd7ed558ccdull;
            h ^= h >> 32;
        }
        std::uint32_t tail;
        std::memcpy(&tail, text.data() + 32, 4);
        h = (h ^ tail) * 0xc4ceb9fe1a85ec53ull;
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
    std::vector<Text> texts_;
    std::vector<Entry> table_;
    std::size_t mask_ = 0;
};

// Stable. A task's few rows are sorted by insertion, with no buffer:
// std::stable_sort takes one for every task.
template <class It, class Less>
void in_order(It begin, It end, Less less) {
    if (end - begin > 16) return std::stable_sort(begin, end, less);
    for (It i = begin; i != end; ++i)
        for (It j = i; j != begin && less(*j, *(j - 1)); --j) std::iter_swap(j, j - 1);
}

DbError conversion(std::string msg, int column) {
    return DbError::sql_layer(SqlDetail::conversion, std::move(msg), column);
}

}  // namespace

namespace {

// Maps into a default-made step, so that a step is built where it is kept;
// `created` gets the stored created_at text. On an error the step is left part-read.
DbResult<void> read_step_into(const Statement& st, Subtask& s, const base::Uuid* task, std::string_view& created) {
    ColumnReader r(st);
    const std::string_view id = r.text(0);
    const std::string_view task_id = task ? std::string_view() : r.text(1);
    r.text_into(2, s.title);
    s.is_completed = r.int64(3) != 0;
    const std::string_view source_type = r.text(4);
    const auto meta_text = r.optional_text(5);
    const auto order = r.int64(6);
    created = r.text(7);
    const auto completed = r.optional_text(8);
    if (r.failed()) return std::unexpected(r.error());
    const auto meta = meta_text ? std::optional<std::string>(*meta_text) : std::nullopt;
    if (order < std::numeric_limits<std::int32_t>::min() || order > std::numeric_limits<std::int32_t>::max())
        return std::unexpected(DbError::sql_layer(SqlDetail::out_of_range, "order_index out of range", 6));
    s.order_index = static_cast<std::int32_t>(order);
    auto pid = parse_stored_uuid(id);
    if (!pid) return std::unexpected(conversion("step id is not a UUID", 0));
    s.id = *pid;
    if (task) {
        s.task_id = *task;
    } else {
        auto ptask = parse_stored_uuid(task_id);
        if (!ptask) return std::unexpected(conversion("step task_id is not a UUID", 1));
        s.task_id = *ptask;
    }
    auto c = parse_stored_instant(created);
    if (!c) return std::unexpected(conversion("step created_at is not an instant", 7));
    s.created_at = *c;
    if (completed) {
        auto d = parse_stored_instant(*completed);
        if (!d) return std::unexpected(conversion("step completed_at is not an instant", 8));
        s.completed_at = *d;
    }
    s.source = domain::subtask_source_from_columns(source_type, meta);
    return {};
}

}  // namespace

DbResult<Subtask> map_step_row(const Statement& st, const base::Uuid* task) {
    Subtask s;
    std::string_view created;
    TRY(read_step_into(st, s, task, created));
    return s;
}

DbResult<std::vector<Subtask>> read_step_rows(Statement& st, const DbEnv& env) {
    return read_rows(st, env, "subtask", [](const Statement& row) { return map_step_row(row); });
}

namespace {

constexpr std::uint32_t kNoRow = std::numeric_limits<std::uint32_t>::max();

// Each slot's rows in arrival order, every row linked to the slot's row
// before it. A row that comes in order (as stored rows mostly do) costs one
// comparison with its predecessor; only the slots that came out of order are
// sorted afterwards.
class ArrivalOrder {
public:
    explicit ArrivalOrder(std::size_t slots) : last_(slots, kNoRow), marked_(slots, false) {}
    void reserve(std::size_t rows) { prev_.reserve(rows); }
    // Row `prev_.size()` of `slot`; less(a, b) orders two rows by their keys.
    template <class Less>
    void add(std::size_t slot, Less less) {
        const auto row = static_cast<std::uint32_t>(prev_.size());
        const auto before = last_[slot];
        prev_.push_back(before);
        last_[slot] = row;
        if (before != kNoRow && !marked_[slot] && less(row, before)) {
            marked_[slot] = true;
            unsorted_.push_back(slot);
        }
    }
    // Puts the children of every slot that came out of order in a stable
    // order of their rows; children(slot) is that slot's vector, in arrival order.
    template <class Less, class Children>
    void sort(Less less, Children children) const {
        std::vector<std::uint32_t> rows, order;
        for (const auto slot : unsorted_) {
            rows.clear();
            for (auto r = last_[slot]; r != kNoRow; r = prev_[r]) rows.push_back(r);
            std::reverse(rows.begin(), rows.end());
            order.resize(rows.size());
            for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<std::uint32_t>(i);
            in_order(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return less(rows[a], rows[b]); });
            auto& v = children(slot);
            std::remove_reference_t<decltype(v)> sorted;
            sorted.reserve(v.size());
            for (const auto i : order) sorted.push_back(std::move(v[i]));
            v = std::move(sorted);
        }
    }

private:
    std::vector<std::uint32_t> last_, prev_;
    std::vector<bool> marked_;
    std::vector<std::size_t> unsorted_;
};

// Reads the tag links and steps of ids straight into their tasks, whose
// children are empty; on an error the caller clears what was read.
template <class SlotOf>
DbResult<void> fill_children(Connection& conn, std::vector<domain::Task>& tasks, std::span<const base::Uuid> ids,
                             std::span<const std::size_t> owner, bool whole, const std::string& array,
                             SlotOf slot_of, const DbEnv& env) {
    // The order texts of the rows, one after another in one arena.
    struct Span {
        std::uint32_t at, size;
    };
    std::string arena;
    const auto keep_text = [&](std::string_view text) {
        const Span s{static_cast<std::uint32_t>(arena.size()), static_cast<std::uint32_t>(text.size())};
        arena.append(text);
        return s;
    };
    const auto text_at = [&](Span s) { return std::string_view(arena).substr(s.at, s.size); };
    // Rows come unsorted by their order keys: sorting them in SQL costs more
    // than the whole read.
    {
        struct TagKey {
            Span assigned_at, tag_text;
        };
        std::vector<TagKey> keys;
        keys.reserve(ids.size() * 2);  // a guess that spares most regrowth
        ArrivalOrder arrival(ids.size());
        arrival.reserve(ids.size() * 2);
        const auto less = [&](std::uint32_t a, std::uint32_t b) {
            return std::pair(text_at(keys[a].assigned_at), text_at(keys[a].tag_text)) <
                   std::pair(text_at(keys[b].assigned_at), text_at(keys[b].tag_text));
        };
        auto st = TRY(conn.prepare(whole ? "SELECT t.task_id, t.tag_id, t.assigned_at FROM task_tags t"
                                         : "SELECT t.task_id, t.tag_id, t.assigned_at, j.key FROM json_each(?1) j "
                                           "JOIN task_tags t ON t.task_id = j.value"));
        if (!whole) TRY(st.bind(1, array));
        while (TRY(st.step())) {
            const auto slot = slot_of(st, 3, 0);
            if (!slot) continue;
            auto tag_id = st.text_view(1);
            DbResult<base::Uuid> tag = tag_id ? [&]() -> DbResult<base::Uuid> {
                auto u = parse_stored_uuid(*tag_id);
                if (!u) return std::unexpected(conversion("tag id is not a UUID", 1));
                return *u;
            }()
                                              : DbResult<base::Uuid>(std::unexpected(tag_id.error()));
            if (!tag) {
                if (!is_skippable_row_error(tag.error())) return std::unexpected(std::move(tag.error()));
                warn_skipped_row(env, "task tag", tag.error());
                continue;
            }
            const auto assigned = TRY(st.text_view(2));
            const auto assigned_span = keep_text(assigned);
            keys.push_back(TagKey{assigned_span, keep_text(*tag_id)});
            auto& tags = tasks[owner[*slot]].tag_ids;
            if (tags.capacity() == 0) tags.reserve(2);
            tags.push_back(*tag);
            arrival.add(*slot, less);
        }
        arrival.sort(less, [&](std::size_t slot) -> auto& { return tasks[owner[slot]].tag_ids; });
    }
    {
        struct StepKey {
            std::int32_t order_index;
            Span created;  // the stored text
        };
        std::vector<StepKey> keys;
        keys.reserve(ids.size() * 2);
        ArrivalOrder arrival(ids.size());
        arrival.reserve(ids.size() * 2);
        const auto less = [&](std::uint32_t a, std::uint32_t b) {
            const auto& x = keys[a];
            const auto& y = keys[b];
            if (x.order_index != y.order_index) return x.order_index < y.order_index;
            return text_at(x.created) < text_at(y.created);
        };
        auto st = TRY(conn.prepare(
            whole ? "SELECT s.id, s.task_id, s.title, s.is_completed, s.source_type, s.source_metadata_json, "
                    "s.order_index, s.created_at, s.completed_at FROM subtasks s"
                  : "SELECT s.id, s.task_id, s.title, s.is_completed, s.source_type, s.source_metadata_json, "
                    "s.order_index, s.created_at, s.completed_at, j.key FROM json_each(?1) j JOIN subtasks s ON "
                    "s.task_id = j.value"));
        if (!whole) TRY(st.bind(1, array));
        while (TRY(st.step())) {
            const auto slot = slot_of(st, 9, 1);
            if (!slot) continue;
            auto& steps = tasks[owner[*slot]].subtasks;
            if (steps.capacity() == 0) steps.reserve(2);  // a task seldom has one step alone
            std::string_view created;
            auto read = read_step_into(st, steps.emplace_back(), &ids[*slot], created);
            if (!read) {
                steps.pop_back();
                if (!is_skippable_row_error(read.error())) return std::unexpected(std::move(read.error()));
                warn_skipped_row(env, "subtask", read.error());
                continue;
            }
            keys.push_back(StepKey{steps.back().order_index, keep_text(created)});
            arrival.add(*slot, less);
        }
        arrival.sort(less, [&](std::size_t slot) -> auto& { return tasks[owner[slot]].subtasks; });
    }
    return {};
}

}  // namespace

DbResult<void> attach_tags_and_steps(Connection& conn, std::vector<domain::Task>& tasks, const DbEnv& env) {
    if (tasks.empty()) return {};
    // Each id once: a task listed twice takes its rows on its first copy.
    // Rows name their task by its place in the array (json_each's key), so
    // no task id is read back or looked up.
    std::vector<base::Uuid> ids;
    std::vector<std::size_t> owner;  // ids[i] is tasks[owner[i]]
    ids.reserve(tasks.size());
    owner.reserve(tasks.size());
    {
        // Open addressing over places in `tasks`: a node per id costs more
        // than the rest of a long list's read.
        std::size_t size = 16;
        while (size < tasks.size() * 2) size *= 2;
        std::vector<std::uint32_t> seen(size, 0);
        // std::hash leaves hand-made ids' low bits close together: mixed
        // once more, or the probes run long.
        const auto hash = [](const base::Uuid& id) {
            std::uint64_t h = std::hash<base::Uuid>{}(id);
            h = (h ^ (h >> 33)) * 0xff51afd7ed558ccdull;
            return static_cast<std::size_t>(h ^ (h >> 33));
        };
        for (std::size_t i = 0; i < tasks.size(); ++i) {
            std::size_t at = hash(tasks[i].id) & (size - 1);
            while (seen[at] != 0 && tasks[seen[at] - 1].id != tasks[i].id) at = (at + 1) & (size - 1);
            if (seen[at] != 0) continue;
            seen[at] = static_cast<std::uint32_t>(i + 1);
            ids.push_back(tasks[i].id);
            owner.push_back(i);
        }
    }
    // A list that holds most tasks reads the child tables whole: one pass
    // costs less than a search per task. Rows then name their task by its id
    // text, matched exactly as the join would.
    bool whole = false;
    if (ids.size() >= kReadChildTablesWholeFrom) {
        const auto all = TRY(conn.query_int64("SELECT count(*) FROM tasks"));
        whole = static_cast<std::int64_t>(ids.size()) * 2 >= all;
    }
    IdSlots slot_by_text;
    std::string array;
    if (whole) {
        slot_by_text = IdSlots(ids);
    } else {
        array = uuid_array_json(ids);
    }
    // The row's task among ids, or none for a row of another task. A task's
    // rows mostly come together, and tasks' rows in the order the tasks were
    // made: the last row's task and the one after it are tried before the
    // table, whose probes miss the cache.
    std::size_t last = 0;
    const auto slot_of = [&](const Statement& st, int key_col, int task_col) -> std::optional<std::size_t> {
        if (whole) {
            const auto text = st.text_view(task_col);
            if (!text) return std::nullopt;
            for (const auto guess : {last, last + 1})
                if (guess < slot_by_text.size() && slot_by_text.holds(guess, *text)) return last = guess;
            const auto found = slot_by_text.find(*text);
            if (found) last = *found;
            return found;
        }
        const auto key = st.int64(key_col);
        if (!key || *key < 0 || static_cast<std::size_t>(*key) >= ids.size()) return std::nullopt;
        return static_cast<std::size_t>(*key);
    };

    // The children the tasks came with, given back on an error.
    struct Kept {
        std::vector<base::Uuid> tags;
        std::vector<Subtask> steps;
    };
    std::vector<Kept> kept;
    if (std::ranges::any_of(tasks, [](const auto& t) { return !t.tag_ids.empty() || !t.subtasks.empty(); })) {
        kept.resize(tasks.size());
        for (std::size_t i = 0; i < tasks.size(); ++i) {
            kept[i] = Kept{std::move(tasks[i].tag_ids), std::move(tasks[i].subtasks)};
            tasks[i].tag_ids.clear();
            tasks[i].subtasks.clear();
        }
    }
    auto filled = fill_children(conn, tasks, ids, owner, whole, array, slot_of, env);
    if (filled) return {};
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        tasks[i].tag_ids = kept.empty() ? std::vector<base::Uuid>{} : std::move(kept[i].tags);
        tasks[i].subtasks = kept.empty() ? std::vector<Subtask>{} : std::move(kept[i].steps);
    }
    return filled;
}

namespace {

// Copies of the digest's texts, in blocks that never move.
class TextArena {
public:
    std::string_view keep(std::string_view text) {
        if (text.size() > room_) {
            const auto size = std::max(kBlock, text.size());
            blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
            next_ = blocks_.back().get();
            room_ = size;
        }
        char* at = next_;
        if (!text.empty()) std::memcpy(at, text.data(), text.size());
        next_ += text.size();
        room_ -= text.size();
        return {at, text.size()};
    }

private:
    static constexpr std::size_t kBlock = 1 << 20;
    std::vector<std::unique_ptr<char[]>> blocks_;
    char* next_ = nullptr;
    std::size_t room_ = 0;
};

}  // namespace

struct DigestChildren::State {
    struct Row {
        std::string_view key, tags, steps;
        bool readable = false;  // both texts are UTF-8 text
    };
    struct Parsed {
        std::vector<base::Uuid> tags;
        std::vector<Subtask> steps;
        bool whole = false;  // false: the task reads the tables
    };
    TextArena arena;
    std::vector<Row> rows;
    std::vector<Parsed> parsed;        // by row
    IdSlots by_key;                    // the rows' keys: a slot is its row

    void take_apart() {
        parsed.resize(rows.size());
        std::vector<base::Uuid> keys;
        keys.reserve(rows.size());
        domain::Task scratch;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto& r = rows[i];
            keys.push_back(*parse_stored_uuid(r.key));
            if (!r.readable) continue;
            scratch.id = keys.back();
            if (!read_tag_digest(r.tags, scratch)) continue;
            if (!read_step_digest(r.steps, scratch)) {
                scratch.tag_ids.clear();
                continue;
            }
            parsed[i] = Parsed{std::move(scratch.tag_ids), std::move(scratch.subtasks), true};
            scratch.tag_ids = {};
            scratch.subtasks = {};
        }
        by_key = IdSlots(keys);
    }
};

DigestChildren::DigestChildren() = default;
DigestChildren::DigestChildren(DigestChildren&&) noexcept = default;
DigestChildren& DigestChildren::operator=(DigestChildren&&) noexcept = default;
DigestChildren::~DigestChildren() = default;

DbResult<DigestChildren> DigestChildren::read(Connection& conn, const std::vector<base::Uuid>* only) {
    DigestChildren out;
    out.state_ = std::make_unique<State>();
    auto& s = *out.state_;
    {
        static const std::string all_sql = "SELECT task_id, tags, steps FROM " + std::string(kTaskDigestTable);
        static const std::string some_sql = all_sql + " WHERE task_id IN (SELECT value FROM json_each(?1))";
        auto st = TRY(conn.prepare(only ? some_sql : all_sql));
        if (only) TRY(st.bind(1, uuid_array_json(*only)));
        while (TRY(st.step())) {
            const auto key = st.text_view(0);
            if (!key || !is_digest_key(*key)) continue;
            const auto tags = st.text_view(1);
            const auto steps = st.text_view(2);
            auto& r = s.rows.emplace_back();
            r.key = s.arena.keep(*key);
            if (!tags || !steps) continue;  // null, or a text that is no UTF-8
            r.tags = s.arena.keep(*tags);
            r.steps = s.arena.keep(*steps);
            r.readable = true;
        }
    }
    try {
        out.worker_ = std::jthread([state = out.state_.get()] { state->take_apart(); });
    } catch (const std::system_error&) {
        s.take_apart();  // no thread to be had: taken apart here, later
    }
    return out;
}

DbResult<void> DigestChildren::attach(Connection& conn, std::vector<domain::Task>& tasks,
                                      std::span<const std::uint32_t> places, std::span<const base::Uuid> ids,
                                      const DbEnv& env) {
    if (worker_.joinable()) worker_.join();
    auto& s = *state_;
    std::vector<bool> claimed(s.rows.size(), false);
    std::vector<std::uint32_t> from_tables;  // places whose digest is not read
    IdSlots::Text text;
    for (std::size_t i = 0; i < places.size(); ++i) {
        IdSlots::write_text(ids[i], text);
        const auto slot = s.by_key.find(std::string_view(text.data(), text.size()));
        if (!slot) continue;  // a task without children has no row
        const auto row = *slot;
        if (claimed[row]) continue;  // a repeated id: its first copy took the rows
        claimed[row] = true;
        auto& p = s.parsed[row];
        if (!p.whole) {
            from_tables.push_back(places[i]);
            continue;
        }
        auto& t = tasks[places[i]];
        t.tag_ids = std::move(p.tags);
        t.subtasks = std::move(p.steps);
    }
    if (from_tables.empty()) return {};
    std::vector<domain::Task> rest;
    rest.reserve(from_tables.size());
    for (const auto at : from_tables) rest.push_back(std::move(tasks[at]));
    auto attached = attach_tags_and_steps(conn, rest, env);
    for (std::size_t i = 0; i < from_tables.size(); ++i) tasks[from_tables[i]] = std::move(rest[i]);
    return attached;
}

DbResult<std::vector<Subtask>> load_task_steps(Connection& conn, const base::Uuid& task_id, const DbEnv& env) {
    auto st = TRY(conn.prepare("SELECT " + std::string(STEP_COLUMNS) +
                               " FROM subtasks WHERE task_id = ?1 ORDER BY order_index ASC, created_at ASC"));
    TRY(st.bind(1, task_id.to_string()));
    return read_step_rows(st, env);
}

DbResult<std::vector<std::pair<base::Uuid, std::string>>> list_step_titles(Connection& conn,
                                                                           const base::Uuid& task_id) {
    auto st = TRY(conn.prepare(
        "SELECT id, title FROM subtasks WHERE task_id = ?1 ORDER BY order_index ASC, created_at ASC, id ASC"));
    TRY(st.bind(1, task_id.to_string()));
    std::vector<std::pair<base::Uuid, std::string>> out;
    while (TRY(st.step())) {
        auto id = TRY(st.text(0));
        auto title = TRY(st.text(1));
        if (auto u = base::Uuid::parse(id)) out.emplace_back(*u, std::move(title));
    }
    return out;
}

DbResult<std::unordered_map<base::Uuid, std::string>> list_step_clocks(Connection& conn, const base::Uuid& task_id) {
    auto st = TRY(conn.prepare("SELECT id, hlc_timestamp FROM subtasks WHERE task_id = ?1"));
    TRY(st.bind(1, task_id.to_string()));
    std::unordered_map<base::Uuid, std::string> out;
    while (TRY(st.step())) {
        auto id = TRY(st.text(0));
        auto clock = TRY(st.text(1));
        if (auto u = base::Uuid::parse(id)) out.emplace(*u, std::move(clock));
    }
    return out;
}

}  // namespace orvane::db
