// The tables, columns and verbs the REST routes may touch. Names in SQL come
// only from here; everything a client sends is a bound value.
#pragma once

#include <span>
#include <string_view>

namespace orvane::server {

enum class ColumnType { Text, Uuid, Bigint, Timestamp, Json };

struct Column {
    std::string_view name;
    ColumnType type;
    bool writable;
};

struct Table {
    std::string_view name;
    std::span<const Column> columns;
    bool can_insert;
    bool can_update;
    bool can_delete;

    const Column* column(std::string_view name) const;
};

const Table* find_table(std::string_view name);

// The RPCs, each a SQL function of one JSON argument.
bool is_rpc(std::string_view name);

}  // namespace orvane::server
