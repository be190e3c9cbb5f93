// The list groups whose share is being set up right now. Until the share's
// row exists a group would not count as shared, so a list placed in it
// meanwhile would go unseen by the sharing checks; while a hold lasts, the
// group counts as shared. Two holds on one group list it twice; releasing
// one leaves the other. Any thread.
#pragma once

#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::db {

class GroupShareHolds {
public:
    // Gives the group back when it goes; movable, not copyable.
    class Hold {
    public:
        Hold() = default;
        Hold(std::shared_ptr<GroupShareHolds> holds, std::string group_id);
        Hold(Hold&& other) noexcept;
        Hold& operator=(Hold&& other) noexcept;
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        ~Hold();

    private:
        void release();
        std::shared_ptr<GroupShareHolds> holds_;
        std::string group_id_;
    };

    static Hold hold(const std::shared_ptr<GroupShareHolds>& holds, std::string_view group_id);
    std::set<std::string> held() const;

private:
    void add(std::string group_id);
    void remove(const std::string& group_id);

    mutable std::mutex lock_;
    std::vector<std::string> ids_;
};

}  // namespace orvane::db
