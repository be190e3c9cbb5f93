// Quick capture's reading of one typed line for the page: the capture's
// arguments, the reference time (the page's, when at most ten minutes old),
// the parse options from the settings, the context of the user's lists and
// view, and the parse itself, reduced to no user data while the window lock
// is on. Blocking (database reads): run through offload.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "orvane/commands/tasks/task_bodies.hpp"
#include "orvane/ipc/command_args.hpp"
#include "orvane/nlp/capture/preview.hpp"

namespace orvane::commands::capture {

struct CaptureView {
    std::optional<std::string> list_id;
    std::optional<std::string> list_name;
    std::optional<std::string> horizon;
};

struct CaptureArgs {
    std::string raw_text;
    // [start, end) in UTF-16 code units of the text, as the page counts.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> ignored_spans;
    std::optional<CaptureView> view;
    std::optional<nlp::CaptureOverrides> overrides;
    std::optional<std::string> reference_now;
};

ipc::Outcome<CaptureArgs> read_capture_args(const ipc::CommandArgs& args);
// The same five members as one record (keep_capture_spelling's `capture`).
base::json::ReadResult<CaptureArgs> read_capture_record(base::json::Reader& r);
base::json::ReadResult<CaptureView> read_capture_view(base::json::Reader& r);
base::json::ReadResult<nlp::CaptureOverrides> read_capture_overrides(base::json::Reader& r);

// The page's "%Y-%m-%dT%H:%M:%S" when it is 0 to 600 seconds before now in
// the computer's zone; now otherwise.
nlp::ReferenceTime choose_reference_time(const base::Clock& clock, const base::TimeZoneProvider& zones,
                                         const std::optional<std::string>& reference_now);

// Date order, languages and the remind-at-time choice.
nlp::PlainSettings capture_parse_options(const db::AppSettings& settings, std::string_view ui_locale);

// The user's active lists (the Inbox also by its localised name), the view's
// default list and horizon, and the options. A failed list read gives none.
nlp::CaptureContext build_capture_context(tasks::TaskContext& ctx, const db::Database& db,
                                          const db::AppSettings& settings, const std::optional<CaptureView>& view,
                                          const nlp::ReferenceTime& reference);

struct PageParse {
    nlp::CapturePreview preview;
    bool learning = false;  // the capture_learning setting took part
};
// Never fails: unreadable settings read as the defaults, a failed learning
// read as nothing learned.
PageParse parse_capture_for_page(tasks::TaskContext& ctx, const db::Database& db, bool window_locked,
                                 const CaptureArgs& args, const nlp::ReferenceTime& reference);

// The preview's JSON, or the lock code.
tasks::Answer<std::string> parse_capture_body(tasks::TaskContext& ctx, const CaptureArgs& args);

}  // namespace orvane::commands::capture
