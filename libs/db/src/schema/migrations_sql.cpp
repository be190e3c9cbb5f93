// Every schema migration in order, from the two files that hold their texts.
#include <vector>

#include "schema/migration_texts.hpp"

namespace orvane::db {

std::span<const Migration> migrations() {
    static const std::vector<Migration> all = [] {
        std::vector<Migration> v(first_migrations().begin(), first_migrations().end());
        v.insert(v.end(), later_migrations().begin(), later_migrations().end());
        return v;
    }();
    return all;
}

}  // namespace orvane::db
