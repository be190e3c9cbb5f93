// The export tools. export_plain never answers with data: once the agent
// has said yes to an unencrypted export, it waits for the user, and the
// text is handed over later, once. export_encrypted answers at once under
// the vault's export key.
#pragma once

#include "ops/op_frame.hpp"
#include "orvane/archive/lossless_archive.hpp"
#include "orvane/bridge/tools/other_args.hpp"

namespace orvane::bridge::ops {

// What the connection may export as the archive the page's export writes:
// this program's version, written now.
archive::LosslessArchive agent_export_archive(const OpContext& ctx, const db::AgentWork::AgentExport& content);

OpResult export_encrypted(OpContext& ctx, const nlohmann::json& arguments);
OpResult export_plain(OpContext& ctx, const tools::ExportPlainArgs& args);

}  // namespace orvane::bridge::ops
