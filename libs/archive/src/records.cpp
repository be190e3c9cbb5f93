/*
 * Reads a task list as a JSON array by handing each element to `domain::read_task`.
 */
#include "orvane/archive/records.hpp"

#include "orvane/base/json/record.hpp"
#include "orvane/domain/json_encodings.hpp"

namespace orvane::archive {

RecordResult<std::vector<domain::Task>> tasks_from_json_text(TextReader& r) {
    return base::json::read_list(r, domain::read_task);
}

}  // namespace orvane::archive
