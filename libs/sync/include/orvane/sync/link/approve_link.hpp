// The approving computer's half of a device link: the code the user read on
// the new computer keys a SPAKE2 exchange, ML-KEM adds a secret the code
// alone cannot give, the new computer's confirmation proves it used the same
// code, and only then is the ARK sealed to the link key, signed with this
// computer's device key and posted, with the new computer's device row
// written on its behalf. Every move of the request is a compare-and-set, so
// two approvers cannot both win. A computer whose own device row has been
// revoked approves nothing. Blocking; a worker of the blocking pool.
#pragma once

#include <chrono>
#include <functional>
#include <string_view>

#include "orvane/sync/identity/ark_access.hpp"
#include "orvane/sync/link/link_requests.hpp"
#include "orvane/vault/identity.hpp"

namespace orvane::sync::link {

enum class LinkApproveOutcome { approved, code_mismatch, no_answer };
std::string_view link_approve_outcome_word(LinkApproveOutcome outcome);

struct Approver {
    LinkParty party;
    const ArkAccess& ark;
    const vault::Identity& device_keys;  // this computer's sync device keys
    // Waits up to `d` or until a link-step broadcast came (the engine binds
    // its LinkStepSignal's wait_for here); the default sleeps.
    std::function<void(std::chrono::milliseconds d)> wait_for_step;
};

LinkResult<LinkApproveOutcome> approve_link_request(const Approver& a, std::string_view request_id,
                                                    std::string_view code, std::chrono::milliseconds poll,
                                                    std::chrono::milliseconds limit);

}  // namespace orvane::sync::link
