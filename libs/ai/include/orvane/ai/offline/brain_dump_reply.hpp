// The brain dump's model side: the capture_lines reply schema, the system
// prompt, and reading a model's reply into a greeting and 1 to 50 lines.
// Pure; any thread.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/ai/provider_shapes.hpp"
#include "orvane/nlp/capture/records.hpp"

namespace orvane::ai::offline {

struct BrainDumpReply {
    std::optional<std::string> greeting;
    std::vector<std::string> lines;
};

inline constexpr std::size_t brain_dump_reply_line_limit = 50;

const ReplySchema& capture_lines_schema();
std::string brain_dump_system_prompt(const nlp::CaptureContext& context);
std::expected<BrainDumpReply, std::string> parse_brain_dump_reply(std::string_view reply);

}  // namespace orvane::ai::offline
