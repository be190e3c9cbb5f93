// preview_import shows what a file holds and where it would land;
// import_tasks checks the file and leaves it waiting for the user, who
// approves every import an agent asks for. Neither writes a task.
#pragma once

#include "ops/import_input.hpp"

namespace orvane::bridge::ops {

OpResult preview_import(OpContext& ctx, const tools::ImportArgs& args);
OpResult import_tasks(OpContext& ctx, const tools::ImportArgs& args);

}  // namespace orvane::bridge::ops
