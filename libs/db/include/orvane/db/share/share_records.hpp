// What this install keeps about the shares it takes part in: the share's
// row, its members, who last touched a shared task, the notices the user has
// yet to read, and the receiving side's check of a share stream's operation.
// Plain values.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/db/db_error.hpp"

namespace orvane::db {

// This account's role in a share, or a member's. Stored, and named between
// computers and the server, as "owner", "collaborator" or "viewer"; the
// texts stay as they are.
enum class ShareRole : std::uint8_t { owner, collaborator, viewer };
std::string_view share_role_text(ShareRole role);
// A conversion error naming the text for anything but the three texts: for
// what a user or an agent asks for.
DbResult<ShareRole> parse_share_role(std::string_view text);
// A role read back from a row or the server: a text this program does not
// know (a newer one's) grants the least.
ShareRole read_share_role(std::string_view text);

// Where a share stands. Stored as "active", "pending_key" (made here, its
// first key not delivered yet), "left" or "stopped"; the texts are the
// database's and stay as they are.
enum class ShareStatus : std::uint8_t { active, pending_key, left, stopped };
std::string_view share_status_text(ShareStatus status);
// A conversion error naming the text for anything but the four stored texts.
DbResult<ShareStatus> parse_share_status(std::string_view text);
// A share that is not over: active, or waiting for its first key.
constexpr bool live(ShareStatus status) { return status == ShareStatus::active || status == ShareStatus::pending_key; }

// What a share carries: one list, or a list group with its lists. Stored,
// and named between computers and the server, as "list" or "group"; the
// texts stay as they are.
enum class ShareKind : std::uint8_t { list, group };
std::string_view share_kind_text(ShareKind kind);
// A conversion error naming the text for anything but the two texts.
DbResult<ShareKind> parse_share_kind(std::string_view text);

struct ShareState {
    std::string stream_id;
    ShareKind kind = ShareKind::list;
    std::string local_id;
    ShareRole role = ShareRole::viewer;
    std::string owner_id;
    std::vector<std::uint8_t> owner_public;
    std::int64_t roster_version = 0;
    std::optional<std::vector<std::uint8_t>> roster;
    std::optional<std::vector<std::uint8_t>> roster_sig;
    ShareStatus status = ShareStatus::active;
    std::int64_t epoch = 1;
    friend bool operator==(const ShareState&, const ShareState&) = default;
};

struct ShareMember {
    std::string user_id;
    std::optional<std::string> display_name;
    ShareRole role = ShareRole::viewer;
    std::optional<std::string> access_until;
    std::optional<std::vector<std::uint8_t>> public_key;
    friend bool operator==(const ShareMember&, const ShareMember&) = default;
};

struct TaskAuthors {
    std::string task_id;
    std::optional<std::string> changed_by_name;  // "" when the person is in no roster here
    std::optional<std::string> completed_by_name;
    friend bool operator==(const TaskAuthors&, const TaskAuthors&) = default;
};

// A stream taken on for one of this account's lists: whether its row was
// written (false with nothing written), and how many operations its snapshot queued.
struct AdoptedStream {
    bool adopted = false;
    std::int64_t ops = 0;
    friend bool operator==(const AdoptedStream&, const AdoptedStream&) = default;
};

struct ShareNotice {
    std::string id;
    std::string kind;  // "ended", "joined", ...
    std::string stream_id;
    std::string what;  // "list" or "group"
    std::string name;
    std::string person;
    std::optional<std::string> user_id;
    std::string at;
    // A "read_only" notice's changes that were not sent and were undone here,
    // and the names of what they changed.
    std::int64_t changes = 0;
    std::vector<std::string> items;
    friend bool operator==(const ShareNotice&, const ShareNotice&) = default;
};
// What undoing a member's unsent changes undid: how many changes (one per
// item made or changed), and the names of the tasks, lists or groups they
// changed, in the order they were made.
struct UndoneChanges {
    std::int64_t changes = 0;
    std::vector<std::string> names;
};

// The newest notices kept.
inline constexpr std::size_t kShareNoticeLimit = 20;

// A stopped list's entry: none (this account stopped it), "" (not dealt
// with yet), "read", or the list's is_private clock when it was made
// private to leave the share.
using StoppedListMap = std::map<std::string, std::optional<std::string>>;
inline constexpr std::string_view kStopRead = "read";

// Whether an operation taken from a share stream may be applied, given the
// role the roster gives its writer. `kind` is the entity name ("task",
// "list", "subtask", "tag", "list_group"); no field: the whole entity.
bool share_op_allowed(std::string_view kind, const std::optional<std::string>& field, ShareRole writer);

}  // namespace orvane::db
