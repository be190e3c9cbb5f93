// The archive's tasks read from a text reader standing at their array: keys
// met as written, messages with position; the reader stands after the value
// on success. Every task may stand as an object or as a positional array.
// Stateless; any thread.
#pragma once

#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "orvane/base/json/reader.hpp"
#include "orvane/base/uuid.hpp"
#include "orvane/domain/list.hpp"
#include "orvane/domain/marks.hpp"
#include "orvane/domain/recurrence.hpp"
#include "orvane/domain/subtask.hpp"
#include "orvane/domain/task.hpp"
#include "orvane/domain/task_records.hpp"

namespace orvane::archive {

template <class T>
using RecordResult = base::json::ReadResult<T>;
using Value = nlohmann::json;
using TextReader = base::json::Reader;

RecordResult<std::vector<domain::Task>> tasks_from_json_text(TextReader& r);

}  // namespace orvane::archive
