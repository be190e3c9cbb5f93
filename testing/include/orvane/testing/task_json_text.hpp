// A task view written as one compact JSON text, and a task read back from
// one, the way the tests check records: through the writer and the record
// reader the program's JSON routes use. Any thread.
#pragma once

#include <string>
#include <string_view>

#include "orvane/base/json/reader.hpp"
#include "orvane/base/json/writer.hpp"
#include "orvane/domain/task.hpp"

namespace orvane::domain {

inline base::Result<void, base::json::JsonError> write_task_json(const TaskView& view, std::string& out) {
    base::json::Writer w(out);
    write_task_view(w, view);
    return {};
}

inline base::json::ReadResult<Task> task_from_json_text(std::string_view text) {
    return base::json::read_text(text, read_task);
}

}  // namespace orvane::domain
