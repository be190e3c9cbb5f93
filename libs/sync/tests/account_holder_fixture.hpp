// The account's identity loaded into a holder, as a share pass leaves it,
// for the tests of the share steps.
#pragma once

#include <stdexcept>

#include "orvane/sync/share_pass/account_identity.hpp"
#include "orvane/vault/identity.hpp"

namespace orvane::sync::testing {

struct AccountHolderFixture {
    vault::Identity account = [] {
        auto made = vault::generate_identity();
        if (!made) throw std::runtime_error("no identity");
        return std::move(*made);
    }();
    share_store::ShareCache cache;
    AccountIdentityHolder holder{cache};

    AccountHolderFixture() { holder.put_back({.user_id = "user-1", .identity = account}, holder.generation()); }
};

}  // namespace orvane::sync::testing
