// The cycle's steps over the backend: the account row and this computer's
// device row and keys, the verified-device cache, the push of the outbox and
// the pull of the other computers' operations, and the share pass. One per
// engine; used on the engine's turn only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "orvane/base/log.hpp"
#include "orvane/boot/vault_session.hpp"
#include "orvane/db/database.hpp"
#include "orvane/sync/account_service.hpp"
#include "orvane/sync/engine/cycle.hpp"
#include "orvane/sync/share_pass/account_identity.hpp"

namespace orvane::sync {

struct RealCycleParts {
    // Outlive the steps.
    boot::VaultSession* vault = nullptr;
    AccountService* account = nullptr;
    // None while locked.
    std::function<std::optional<db::Database>()> database;
    // After each applied page of a pull.
    std::function<void(bool catching_up, std::uint64_t applied, bool changed)> progress;
    // After a push that sent operations (the realtime channel's "changed").
    std::function<void(const std::string& user_id)> announce;
    // After a share pass's pushes that sent operations, before it pulls.
    std::function<void()> shares_pushed;
    // After each share pass, whatever its outcome.
    std::function<void()> shares_ran;
    base::Logger log;
    // The share cache and identity the share commands use too; none: no
    // share pass.
    AccountIdentityHolder* share = nullptr;
};

class RealCycleSteps final : public CycleSteps {
public:
    explicit RealCycleSteps(RealCycleParts parts);
    ~RealCycleSteps() override;

    CycleResult<SetupOutcome> set_up(const CycleContext& ctx) override;
    CycleResult<DeviceStanding> check_devices(const CycleContext& ctx, std::string_view device_id) override;
    CycleResult<bool> own_row_revoked(const CycleContext& ctx, std::string_view device_id) override;
    DeviceStanding cached_standing(std::string_view device_id) override;
    std::vector<SyncDeviceEntry> status_devices(std::string_view device_id) override;
    CycleResult<std::vector<std::string>> unread_stops() override;
    CycleResult<void> mark_stops_read(const std::vector<std::string>& lists) override;
    CycleResult<bool> never_pulled() override;
    CycleResult<void> unless_server_restored() override;
    CycleResult<PushReport> push(const CycleContext& ctx, std::string_view device_id) override;
    CycleResult<PullReport> pull(const CycleContext& ctx, std::string_view device_id) override;
    void announce_push(const CycleContext& ctx) override;
    CycleResult<ShareReport> share_step(const CycleContext& ctx, std::string_view device_id) override;
    CycleResult<void> keep_account_kit(const CycleContext& ctx) override;
    // This computer took over the account's keys: what was cached goes.
    void forget_keys();

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace orvane::sync
