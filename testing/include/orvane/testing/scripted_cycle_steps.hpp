// Cycle steps that answer what a test queued (success when nothing is
// queued) and record the order they were called in. A test may put one step
// of its own over them.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "orvane/sync/engine/cycle.hpp"

namespace orvane::sync {

// Steps with a queue go through next(), which records the call, runs the hook and then takes the
// oldest queued answer or a fallback. Steps with a single settable answer record the call the same
// way but give that answer again on every call. A successful device check also updates the
// standing that cached_standing() reports.
class ScriptedCycleSteps : public CycleSteps {
public:
    std::deque<CycleResult<SetupOutcome>> setups;
    std::deque<CycleResult<DeviceStanding>> device_checks;
    std::deque<CycleResult<bool>> own_rows;
    std::deque<CycleResult<PushReport>> pushes;
    std::deque<CycleResult<PullReport>> pulls;
    std::deque<CycleResult<ShareReport>> shares;
    // Not used up by a call, unlike the queues: this, stops and mark_answer hold until the test
    // changes them.
    CycleResult<bool> never = false;
    CycleResult<std::vector<std::string>> stops = std::vector<std::string>{};
    CycleResult<void> mark_answer;
    DeviceStanding standing;
    std::vector<SyncDeviceEntry> devices;
    // Called before each step answers (a test raises the stop flag there).
    std::function<void(std::string_view step)> before;
    std::vector<std::string> calls;

    CycleResult<SetupOutcome> set_up(const CycleContext&) override { return next("set_up", setups, SetupOutcome{}); }
    CycleResult<DeviceStanding> check_devices(const CycleContext&, std::string_view) override {
        // The fallback is copied before the hook runs, so a hook that changes standing affects
        // later calls, not this one.
        auto r = next("check_devices", device_checks, standing);
        // An error leaves the last good standing in place: with A and then an error queued, a
        // third check answers A again.
        if (r) standing = *r;
        return r;
    }
    CycleResult<bool> own_row_revoked(const CycleContext&, std::string_view) override {
        // Recorded as "own_row", shorter than the method's name; expected call lists must match
        // that.
        return next("own_row", own_rows, false);
    }
    DeviceStanding cached_standing(std::string_view) override { return standing; }
    std::vector<SyncDeviceEntry> status_devices(std::string_view) override { return devices; }
    CycleResult<std::vector<std::string>> unread_stops() override {
        called("unread_stops");
        return stops;
    }
    CycleResult<void> mark_stops_read(const std::vector<std::string>&) override {
        called("mark_stops_read");
        return mark_answer;
    }
    CycleResult<bool> never_pulled() override {
        called("never_pulled");
        return never;
    }
    CycleResult<PushReport> push(const CycleContext&, std::string_view) override {
        return next("push", pushes, PushReport{});
    }
    CycleResult<PullReport> pull(const CycleContext&, std::string_view) override {
        return next("pull", pulls, PullReport{});
    }
    void announce_push(const CycleContext&) override { called("announce_push"); }
    CycleResult<ShareReport> share_step(const CycleContext&, std::string_view) override {
        return next("share_step", shares, ShareReport{});
    }

private:
    void called(std::string_view step) {
        // Recorded before the hook runs, so the hook already finds this step last in calls.
        calls.emplace_back(step);
        if (before) before(step);
    }
    template <class T>
    CycleResult<T> next(std::string_view step, std::deque<CycleResult<T>>& queue, T fallback) {
        // Comes before the queue is looked at, so the hook can still queue the answer for this
        // very call.
        called(step);
        if (queue.empty()) return fallback;
        auto r = std::move(queue.front());
        queue.pop_front();
        return r;
    }
};

}  // namespace orvane::sync
