// The offline brain-dump planner of the AI features, as the replanning body
// sees it. Any thread.
#pragma once

#include "orvane/ai/offline/brain_dump.hpp"
#include "orvane/commands/capture/brain_dump.hpp"

namespace orvane::commands {

const capture::BrainDumpPlanner& embedded_brain_dump_planner();
// The plan in the page's reply form.
ipc::BrainDumpReply brain_dump_reply_of(const ai::offline::BrainDumpPlan& plan);

}  // namespace orvane::commands
