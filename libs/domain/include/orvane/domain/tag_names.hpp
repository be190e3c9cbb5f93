// The known tags' names by id, made once for many tasks' views: a scan of
// every tag per task costs tasks times tags.
#pragma once

#include <span>
#include <string>
#include <unordered_map>

#include "orvane/base/uuid.hpp"
#include "orvane/domain/task.hpp"

namespace orvane::domain {

class TagNames {
public:
    // The first tag of an id names it, as a scan from the start would.
    explicit TagNames(std::span<const Tag> known);
    const std::string* find(const base::Uuid& id) const;

private:
    std::unordered_map<base::Uuid, std::string> by_id_;
};

// make_task_view with the names looked up in `known_tags`.
TaskView make_task_view(Task task, const TagNames& known_tags, bool revealed);

}  // namespace orvane::domain
