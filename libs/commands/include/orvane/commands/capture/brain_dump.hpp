// The brain dump planned again after the user edited its lines: the capture
// context of the whole text (with what capture learned for its words when
// learning is on) and the offline planner behind an interface, since the
// real planner lives with the AI features. Blocking: run through offload.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "orvane/commands/capture/capture_parse.hpp"
#include "orvane/ipc/reply_records.hpp"

namespace orvane::commands::capture {

struct BrainDumpLine {
    std::string text;
    nlp::CaptureOverrides overrides;
};

// Plans lines without a language model. Safe from any thread.
class BrainDumpPlanner {
public:
    virtual ~BrainDumpPlanner() = default;
    // `format_locale` is the region format the reasons' dates are written in.
    virtual ipc::BrainDumpReply plan(const std::vector<BrainDumpLine>& lines, const nlp::CaptureContext& context,
                                     std::string_view format_locale) const = 0;
};

// Each line once, text then (optional) overrides.
ipc::Outcome<std::vector<BrainDumpLine>> read_brain_dump_lines(const ipc::CommandArgs& args);

// The learning keys of every line of the text, each once, first met first.
std::vector<std::string> brain_dump_learning_features(std::string_view text, const nlp::CaptureContext& context);

// The capture context at now for the whole text; never fails.
nlp::CaptureContext build_brain_dump_context(tasks::TaskContext& ctx, const db::Database& db, std::string_view text,
                                             const std::optional<CaptureView>& view);

// The plan, the lock code, or NOT_AVAILABLE without a planner.
tasks::Answer<ipc::BrainDumpReply> replan_brain_dump_body(tasks::TaskContext& ctx,
                                                           const std::vector<BrainDumpLine>& lines,
                                                           const std::optional<CaptureView>& view);

}  // namespace orvane::commands::capture
