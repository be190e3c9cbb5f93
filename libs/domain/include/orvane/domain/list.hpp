// Lists and list groups with their one JSON form. Plain values; the
// functions keep no state and may run on any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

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

}  // namespace orvane::domain
