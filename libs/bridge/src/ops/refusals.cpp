/*
 * Builds the internal refusals that several operations share. The two store-failure functions go
 * through logged, which writes the failure's kind to the log and returns the same plain answer for
 * both, so only the log tells them apart.
 */
#include "ops/refusals.hpp"

#include <array>

namespace orvane::bridge::ops {

namespace {

constexpr std::array<std::string_view, 8> kOpenTexts = {
    "This file opens with a passphrase. Type it to continue.",
    "That passphrase doesn\u2019t open this file. Check it (capitals and spaces count) and try again.",
    "This file opens with a different Recovery Kit. Open it in the Orvane that made it (or one restored with that "
    "Orvane\u2019s Recovery Kit), or ask for a copy saved with a passphrase.",
    "That isn\u2019t a Orvane export (.orvane) file, so Orvane can\u2019t open it.",
    "This file is damaged or was changed after it was saved, so Orvane won\u2019t open it. Nothing was imported.",
    "This file asks for more passphrase work than Orvane allows on this PC, so it won\u2019t open it.",
    "That file is over 200 MB, too big to be a Orvane export.",
    "This file was made by a newer Orvane. Update Orvane, then open it again.",
};

// Logs the label of the failure's kind, not its message, because that text may quote what the
// agent sent. `line` is what names the failed step.
BridgeError logged(const base::Logger& log, std::string_view line, const db::DbError& e) {
    log.warn(line, {{"error", db::db_error_kind_label(e.kind)}});
    return internal_refusal();
}

}  // namespace

// Starts from new_agent_error, so the 2 second retry_after stays; only the message is set again.
BridgeError internal_refusal() {
    auto e = new_agent_error(BridgeErrorCode::internal);
    e.message = std::string(kCouldNotCheck);
    return e;
}

BridgeError list_lookup_failed(const base::Logger& log, const db::DbError& e) {
    return logged(log, "agent bridge: list lookup failed", e);
}

BridgeError confirmation_not_queued(const base::Logger& log, const db::DbError& e) {
    return logged(log, "agent bridge: a confirmation wasn't queued", e);
}

}  // namespace orvane::bridge::ops
