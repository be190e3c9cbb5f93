/*
 * Runs one reader against both databases and passes its list on only when the two agree; a failed
 * read or a difference becomes a message naming the label.
 */
#include "open/plaintext_migration.hpp"

namespace orvane::db {

base::Result<std::vector<std::string>, std::string> compare_in_both_databases(Connection& plaintext,
                                                                             Connection& encrypted,
                                                                             std::string_view label,
                                                                             const TextListReader& read) {
    auto plain = read(plaintext);
    if (!plain)
        return std::unexpected("reading " + std::string(label) + " from the plaintext database: " + to_string(plain.error()));
    auto copy = read(encrypted);
    if (!copy)
        return std::unexpected("reading " + std::string(label) + " from the encrypted copy: " + to_string(copy.error()));
    // Order and duplicates count here, so the reader must return its rows in a fixed order.
    if (*plain != *copy) return std::unexpected(std::string(label) + " differs");
    return std::move(*plain);
}

}  // namespace orvane::db
