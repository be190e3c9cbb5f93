/*
 * Tracks which groups are held, as a mutex-guarded sequence with one entry per hold, each tied to
 * a Hold object that removes it on release or destruction. A Hold shares ownership of the
 * registry, so the registry outlives its holds. Two holds on one group make two entries, and the
 * group stays in held() until both are gone.
 */
#include "orvane/db/share/group_share_holds.hpp"

#include <algorithm>

namespace orvane::db {

GroupShareHolds::Hold::Hold(std::shared_ptr<GroupShareHolds> holds, std::string group_id)
    : holds_(std::move(holds)), group_id_(std::move(group_id)) {}

// Moving empties the other's pointer, so its destructor does nothing and the entry is removed only
// once.
GroupShareHolds::Hold::Hold(Hold&& other) noexcept
    : holds_(std::move(other.holds_)), group_id_(std::move(other.group_id_)) {}

GroupShareHolds::Hold& GroupShareHolds::Hold::operator=(Hold&& other) noexcept {
    // Without this check, self-assignment would release the hold it is meant to keep.
    if (this != &other) {
        release();
        holds_ = std::move(other.holds_);
        group_id_ = std::move(other.group_id_);
    }
    return *this;
}

GroupShareHolds::Hold::~Hold() { release(); }

void GroupShareHolds::Hold::release() {
    if (!holds_) return;
    holds_->remove(group_id_);
    holds_.reset();
}

GroupShareHolds::Hold GroupShareHolds::hold(const std::shared_ptr<GroupShareHolds>& holds, std::string_view group_id) {
    // Without a registry the caller gets an empty Hold, whose release does nothing.
    if (!holds) return {};
    holds->add(std::string(group_id));
    return Hold(holds, std::string(group_id));
}

std::set<std::string> GroupShareHolds::held() const {
    std::lock_guard guard(lock_);
    return {ids_.begin(), ids_.end()};
}

void GroupShareHolds::add(std::string group_id) {
    std::lock_guard guard(lock_);
    ids_.push_back(std::move(group_id));
}

void GroupShareHolds::remove(const std::string& group_id) {
    std::lock_guard guard(lock_);
    // Erases a single match, so other holds on the same group remain.
    if (auto it = std::ranges::find(ids_, group_id); it != ids_.end()) ids_.erase(it);
}

}  // namespace orvane::db
