// Quick capture's writes: a typed line made into a task (its list found or
// made in the same unit of work as the task), the tasks-updated payload that
// lets the page offer the words as typed, the learning counted after the
// commit, and keeping a corrected word as typed on a captured task.
// Blocking (database work): run through offload.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/commands/capture/capture_parse.hpp"
#include "orvane/commands/tasks/task_save.hpp"

namespace orvane::commands::capture {

// The preview's fields for a new task in `list` (none: the Inbox). The pin
// is left as not given.
tasks::TaskFields capture_task_fields(const nlp::CapturePreview& preview, const std::optional<base::Uuid>& list);

struct SpellingFix {
    std::string typed;
    std::string fixed;
    std::string value;
    friend bool operator==(const SpellingFix&, const SpellingFix&) = default;
};
// The applied items that fixed a word's spelling, in their order.
std::vector<SpellingFix> spelling_fixes(const std::vector<nlp::CaptureSuggestion>& applied);

// {"captured": id}; unless quiet, a capture with spelling fixes adds the
// title, the fixes and the capture itself, for keep_capture_spelling.
std::string capture_event_payload(const domain::Task& task, const nlp::CapturePreview& preview,
                                  const CaptureArgs& args, bool quiet);

// The new task's view, or the lock code, the pool text, a database text or
// the first tag failure.
tasks::Answer<domain::TaskView> create_task_from_capture_body(tasks::TaskContext& ctx, const CaptureArgs& args,
                                                              bool quiet);

struct KeepSpelling {
    std::string task_id;
    std::vector<std::string> words;
    std::optional<std::string> expected_title;
    CaptureArgs capture;
};
ipc::Outcome<KeepSpelling> read_keep_spelling_args(const ipc::CommandArgs& args);

// Parses the capture again with the words left as typed and rewrites the
// task from it, keeping its list, tags, energy and estimate. "NOT_FOUND" for
// a task that is gone, "TASK_CHANGED" when its title is no longer the one
// the capture gave it.
tasks::Answer<domain::TaskView> keep_capture_spelling_body(tasks::TaskContext& ctx, KeepSpelling keep);

}  // namespace orvane::commands::capture
