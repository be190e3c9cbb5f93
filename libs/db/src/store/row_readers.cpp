/*
 * Turns the current row of a caller's query into a record, reading columns by position, so each
 * SELECT must keep the order its reader expects. Grouping lists by name key works on records
 * already in memory.
 */
#include "store/row_readers.hpp"

#include <algorithm>
#include <map>

#include "orvane/domain/name_key.hpp"

namespace orvane::db {

DbResult<ImportedTaskRow> imported_task_from_row(const Statement& st) {
    return ImportedTaskRow{TRY(st.text(0)), TRY(st.optional_text(1)), TRY(st.text(2)), TRY(st.text(3)),
                           TRY(st.int64(4))};
}

DbResult<StoredListKey> list_key_from_row(const Statement& st) {
    auto list_id = TRY(st.text(0));
    const auto epoch = TRY(st.int64(1));
    auto wrapped = TRY(st.blob(2));
    // Checked before the narrowing cast, which would wrap 4,294,967,296 to epoch 0.
    if (epoch < 0 || epoch > 4'294'967'295LL)
        return std::unexpected(DbError::sql_layer(SqlDetail::out_of_range, "list key epoch out of range", 1));
    return StoredListKey{std::move(list_id), static_cast<std::uint32_t>(epoch), std::move(wrapped)};
}

DbResult<ShareMemberRow> share_member_from_row(const Statement& st) {
    ShareMemberRow row{TRY(st.text(0)), TRY(st.optional_text(1)), TRY(parse_share_role(TRY(st.text_view(2)))),
                       TRY(st.optional_text(3)), std::nullopt};
    // The null test keeps a member without a key apart from one with an empty blob.
    if (!st.is_null(4)) row.public_key = TRY(st.blob(4));
    return row;
}

// The map supplies the key order; the input stays untouched, as lists are copied into their
// groups. Keys "b", "a", "b" give one group, "b", with two lists.
std::vector<std::pair<std::string, std::vector<domain::List>>> group_lists_by_name_key(
    const std::vector<domain::List>& lists) {
    std::map<std::string, std::vector<domain::List>> groups;
    for (const auto& list : lists) groups[domain::name_key(list.name)].push_back(list);
    std::vector<std::pair<std::string, std::vector<domain::List>>> out;
    for (auto& [key, members] : groups) {
        if (members.size() < 2) continue;
        std::stable_sort(members.begin(), members.end(), [](const domain::List& a, const domain::List& b) {
            if (a.created_at != b.created_at) return a.created_at < b.created_at;
            return a.id < b.id;
        });
        out.emplace_back(key, std::move(members));
    }
    return out;
}

}  // namespace orvane::db
