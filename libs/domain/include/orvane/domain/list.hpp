// Lists and list groups with their one JSON form. Plain values; the
// functions keep no state and may run on any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "orvane/base/json/reader.hpp"
#include "orvane/base/json/writer.hpp"

#include "orvane/base/uuid.hpp"
#include "orvane/domain/time/time_values.hpp"
#include "orvane/domain/word_enum.hpp"

namespace orvane::domain {

enum class ListKind : std::uint8_t { personal, shared };

template <>
struct EnumWords<ListKind> {
    static constexpr std::array<std::string_view, 2> words{"personal", "shared"};
};

struct List {
    base::Uuid id;
    std::string name;
    std::string color_hex;
    std::optional<std::string> icon_slug;
    ListKind kind = ListKind::personal;
    base::Uuid owner_id;
    bool is_archived = false;
    std::string order_key;
    Timestamp created_at;
    Timestamp updated_at;
    std::string hlc_timestamp;
    std::optional<base::Uuid> group_id;
    bool is_private = false;
    friend bool operator==(const List&, const List&) = default;
};

struct ListGroup {
    base::Uuid id;
    std::string name;
    std::string order_key;
    Timestamp created_at;
    Timestamp updated_at;
    std::string hlc_timestamp;
    bool is_deleted = false;
    friend bool operator==(const ListGroup&, const ListGroup&) = default;
};

// Text form: "is_private" only when true; "icon_slug" and "group_id" null when none.
void write_list_json(base::json::Writer& w, const List& list);
void write_group_id_field(base::json::Writer& w, const std::optional<base::Uuid>& group_id);
nlohmann::json list_to_json_value(const List& list);
base::json::ReadResult<List> list_from_json_value(const nlohmann::json& value);
base::json::ReadResult<List> read_list(base::json::Reader& r);
base::json::ReadResult<ListKind> read_list_kind(base::json::Reader& r);

// Text form: "is_deleted" always written.
void write_list_group_json(base::json::Writer& w, const ListGroup& group);
base::json::ReadResult<ListGroup> read_list_group(base::json::Reader& r);

}  // namespace orvane::domain
