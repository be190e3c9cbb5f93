// The migration texts in two halves; `migrations()` is the two in order.
#pragma once

#include <span>

#include "schema/migrator.hpp"

namespace orvane::db {

std::span<const Migration> first_migrations();
std::span<const Migration> later_migrations();

}  // namespace orvane::db
