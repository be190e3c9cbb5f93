// The field readers and the list reader that every table answer shares.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "orvane/base/json/reader.hpp"
#include "orvane/base/json/record.hpp"
#include "orvane/sync/clients/table_rows.hpp"

namespace orvane::sync::clients {

base::json::ReadResult<std::int64_t> read_i64(base::json::Reader& r);
base::json::ReadResult<std::string> read_text(base::json::Reader& r);
// The timestamp grammar; held in UTC.
base::json::ReadResult<vault::Instant> read_instant(base::json::Reader& r);
// Any JSON value, kept as it came.
base::json::ReadResult<nlohmann::json> read_any(base::json::Reader& r);

// The answer must be an array; the first row that does not read fails it whole.
template <class Row, class Rec>
RowList<Row> read_rows(const nlohmann::json& answer, const Rec& rec) {
    auto rows = expect_rows(answer);
    if (!rows) return std::unexpected(std::move(rows).error());
    std::vector<Row> out;
    out.reserve((*rows)->size());
    for (const auto& element : **rows) {
        base::json::ValueReader r(element);
        auto row = base::json::read_record(r, rec);
        if (!row) return std::unexpected(malformed(row.error().text()));
        out.push_back(std::move(*row));
    }
    return out;
}

}  // namespace orvane::sync::clients
