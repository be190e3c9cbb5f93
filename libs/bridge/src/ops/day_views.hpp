// The two planning views agents read: today (the day's plan with its load,
// and the Inbox tasks whose day has come as suggestions) and upcoming (what
// is dated after today). Only what the client may see; at most 200 tasks a
// list.
#pragma once

#include <span>
#include <vector>

#include "ops/op_frame.hpp"

namespace orvane::bridge::ops {

inline constexpr std::size_t kViewPageLimit = 200;

OpResult today(OpContext& ctx);
OpResult upcoming(OpContext& ctx);

// Dated before undated, then by day, timed before untimed, by time text,
// then as they came; each task's day in `zone` unless it has its own.
void order_by_effective_date(std::vector<domain::Task>& tasks, const date::time_zone* zone);

}  // namespace orvane::bridge::ops
