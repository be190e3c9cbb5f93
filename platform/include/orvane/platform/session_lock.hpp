// Forwards session-lock notices to the handler the shell's session watcher
// installs once. On Linux the watcher turns the login manager's Lock signal
// into the same notice; the slot is filled once and then read without a
// lock, from the watcher's thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

namespace orvane::platform {

inline constexpr std::uint32_t kSessionChangeMessage = 0x02B1;
inline constexpr std::uint64_t kSessionLockCode = 7;
inline constexpr std::uint64_t kSessionUnlockCode = 8;

class SessionLockSlot {
public:
    using Handler = std::function<void(std::uint32_t message, std::uint64_t wparam, std::int64_t lparam)>;
    using DefaultProcedure = std::function<std::int64_t(std::uint32_t, std::uint64_t, std::int64_t)>;

    // Only the first handler is kept; later calls return false.
    bool install(Handler handler);

    // Calls the handler for a session lock once it is installed, then hands
    // every message, the forwarded one too, to the default procedure.
    std::int64_t dispatch(std::uint32_t message, std::uint64_t wparam, std::int64_t lparam,
                          const DefaultProcedure& default_procedure) const;

private:
    std::unique_ptr<Handler> handler_;
    std::atomic<const Handler*> ready_{nullptr};
    std::atomic<bool> taken_{false};
};

}  // namespace orvane::platform
