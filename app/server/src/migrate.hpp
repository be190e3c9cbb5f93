// Applies the numbered SQL files of a folder that the database has not seen,
// each in its own transaction, while holding an advisory lock so that
// servers starting together migrate once.
#pragma once

#include <expected>
#include <filesystem>
#include <string>

#include "pg.hpp"

namespace orvane::server {

std::expected<int, std::string> migrate(PgConnection& admin, const std::filesystem::path& sql_dir);

}  // namespace orvane::server
