// The small records beside tasks: tags, list members, completion-log
// entries and calendar busy blocks. Plain values; the functions keep no
// state and may run on any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "orvane/base/json/reader.hpp"
#include "orvane/base/json/writer.hpp"
#include "orvane/domain/list.hpp"

#include "orvane/base/uuid.hpp"
#include "orvane/domain/task_enums.hpp"
#include "orvane/domain/time/time_values.hpp"
#include "orvane/domain/word_enum.hpp"

namespace orvane::domain {

struct Tag {
    base::Uuid id;
    std::string name;
    std::string color_hex;
    bool is_system = false;
    Timestamp created_at;
    friend bool operator==(const Tag&, const Tag&) = default;
};

enum class MemberRole : std::uint8_t { owner, member, viewer };

template <>
struct EnumWords<MemberRole> {
    static constexpr std::array<std::string_view, 3> words{"owner", "member", "viewer"};
};

struct ListMember {
    base::Uuid list_id;
    std::string user_id;  // plain text, not parsed
    std::string display_name;
    std::string avatar_color;
    MemberRole role = MemberRole::member;
    Timestamp joined_at;
    friend bool operator==(const ListMember&, const ListMember&) = default;
};

struct CompletionLogEntry {
    base::Uuid id;
    base::Uuid task_id;
    std::optional<base::Uuid> list_id;
    std::string title;
    TaskStatus status = TaskStatus::completed;
    Timestamp completed_at;
    std::optional<std::uint32_t> estimated_minutes;
    std::optional<std::uint32_t> actual_minutes;
    std::optional<EmotionalWeight> emotional_weight;
    std::optional<std::string> reflection_note;
    friend bool operator==(const CompletionLogEntry&, const CompletionLogEntry&) = default;
};

// One busy time from the user's calendar; local texts are the import's own.
struct CalendarBlock {
    std::string id;
    std::string title;
    Timestamp start_at;
    Timestamp end_at;
    std::string start_time_local;
    std::string end_time_local;
    CivilDate date_local;
    std::uint32_t duration_minutes = 0;
    friend bool operator==(const CalendarBlock&, const CalendarBlock&) = default;
};

// --- element forms -------------------------------------------------------------------

void write_tag_json(base::json::Writer& w, const Tag& tag);
nlohmann::json tag_to_json_value(const Tag& tag);
base::json::ReadResult<Tag> tag_from_json_value(const nlohmann::json& value);
base::json::ReadResult<Tag> read_tag(base::json::Reader& r);

void write_list_member_json(base::json::Writer& w, const ListMember& member);
base::json::ReadResult<ListMember> read_list_member(base::json::Reader& r);
base::json::ReadResult<MemberRole> read_member_role(base::json::Reader& r);

// Every optional member is written, as null when empty.
void write_completion_log_entry_json(base::json::Writer& w, const CompletionLogEntry& entry);
base::json::ReadResult<CompletionLogEntry> read_completion_log_entry(base::json::Reader& r);

void write_calendar_block_json(base::json::Writer& w, const CalendarBlock& block);

// --- container members: one member holding an array, the object left open ---------------

void write_lists_field(base::json::Writer& w, std::span<const List> lists);                // "lists"
void write_list_groups_field(base::json::Writer& w, std::span<const ListGroup> groups);    // "list_groups"
void write_tags_field(base::json::Writer& w, std::span<const Tag> tags);                   // "tags"
void write_members_field(base::json::Writer& w, std::string_view name, std::span<const ListMember> members);
void write_calendar_blocks_field(base::json::Writer& w, std::string_view name, std::span<const CalendarBlock> blocks);
void write_id_list_field(base::json::Writer& w, std::string_view name, std::span<const base::Uuid> ids);

}  // namespace orvane::domain
