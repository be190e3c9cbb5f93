// Brings a database to the SQL of a folder while holding an advisory lock, so
// that servers starting together migrate once. First the numbered files the
// database has not seen, once each and in number order; then each file of
// functions/ whose SHA-256 differs from the one recorded when it last ran, in
// name order. Every file runs in its own transaction with its record.
#pragma once

#include <expected>
#include <filesystem>
#include <string>

#include "database/pg.hpp"

namespace orvane::server {

struct Migrated {
    int numbered = 0;   // numbered files applied
    int functions = 0;  // function files (re-)applied
};

std::expected<Migrated, std::string> migrate(PgConnection& admin, const std::filesystem::path& sql_dir);

}  // namespace orvane::server
