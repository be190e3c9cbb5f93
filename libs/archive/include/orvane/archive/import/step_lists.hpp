// Checklists as other apps write them, in one cell ("[x] a | [ ] b") or as
// lines ("- [x] Done", "☐ Call"), read into steps of one task. New ids are
// random; `now` stamps every step of one call. Pure but for the ids.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/base/uuid_block.hpp"
#include "orvane/domain/subtask.hpp"

namespace orvane::archive {

// A piped cell with bracket marks, else its checklist lines (other lines
// dropped); the step ids are taken from `ids`.
std::vector<domain::Subtask> parse_step_text(base::UuidBlock& ids, const base::Uuid& task_id, std::string_view text,
                                             domain::Timestamp now);

struct StepLines {
    std::vector<domain::Subtask> steps;
    std::optional<std::string> rest;  // the lines that were no item, or nothing
};
StepLines parse_step_lines(const base::Uuid& task_id, std::string_view text, domain::Timestamp now);

}  // namespace orvane::archive
