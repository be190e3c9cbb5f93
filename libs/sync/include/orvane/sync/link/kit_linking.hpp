// Joining the account with the Recovery Kit code alone: the code's secret
// opens the account row's Recovery entry, the ARK found must match the row's
// check value and open its MAC, any link request this computer opened by code
// is withdrawn, and the account's keys become this computer's. Wrong codes
// are slowed: each waits 0.4 s more than the last, up to 4 s, counted in
// memory for the run; a link resets the count. One object per process, its
// calls serialised by the caller's link lock; blocking.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "orvane/sync/link/complete_link.hpp"

namespace orvane::sync::link {

struct KitLinkRun {
    const LinkParty& party;
    NewComputerLink* open_link = nullptr;  // withdrawn before the keys are taken over
    LinkCompletion& completion;
    std::function<void(std::chrono::milliseconds)> wait;  // the default sleeps
};

class RecoveryKitLinker {
public:
    // True when sync is not on yet and the engine should turn it on.
    LinkResult<bool> link(KitLinkRun& run, base::SecretString typed_code);
    void reset() { failed_ = 0; }

    // The wait after the count-th wrong code (counted from 1).
    static std::chrono::milliseconds wrong_code_wait(std::uint32_t count);

private:
    // The tests read the count of wrong codes through it.
    friend struct RecoveryKitLinkerProbe;

    std::uint32_t failed_ = 0;
};

}  // namespace orvane::sync::link
