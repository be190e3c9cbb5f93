/*
 * Turns a JSON proof into a typed Proof and decides which proof should open the lock.
 * classify_hello folds the Hello availability answer into ready, silent or unavailable, and
 * which_proof_unlocks combines that state with the chosen method and whether a passcode exists. No
 * prompt is shown and no passcode is checked here.
 */
#include "orvane/ipc/error_codes.hpp"
#include "orvane/lock/proofs/proofs.hpp"

namespace orvane::lock {

// Takes an object such as {"kind":"passcode","passcode":"x"} or the array form ["passcode","x"].
// The hello kind needs no second field, array items past the second are ignored, and a field error
// names the field without quoting its value.
base::Result<Proof, std::string> read_proof(const nlohmann::json& value) {
    const nlohmann::json* kind = nullptr;
    const nlohmann::json* field = nullptr;
    std::string_view field_name;
    if (value.is_object()) {
        auto k = value.find("kind");
        if (k == value.end()) return std::unexpected(std::string("missing field `kind`"));
        kind = &*k;
    } else if (value.is_array() && !value.empty()) {
        kind = &value[0];
    } else {
        return std::unexpected(std::string("expected internally tagged enum Proof"));
    }
    if (!kind->is_string()) return std::unexpected(std::string("invalid type: expected a proof kind"));
    const auto& name = kind->get_ref<const std::string&>();
    if (name == "hello") return Proof{Proof::Hello{}};
    if (name == "passcode") field_name = "passcode";
    else if (name == "recovery_code") field_name = "code";
    else return std::unexpected("unknown variant `" + name + "`, expected one of `hello`, `passcode`, `recovery_code`");
    if (value.is_object()) {
        auto f = value.find(field_name);
        if (f != value.end()) field = &*f;
    } else if (value.size() >= 2) {
        field = &value[1];
    }
    if (!field) return std::unexpected("missing field `" + std::string(field_name) + "`");
    if (!field->is_string()) return std::unexpected("invalid type for `" + std::string(field_name) + "`, expected a string");
    auto secret = base::SecretString::copy_of(field->get_ref<const std::string&>());
    if (name == "passcode") return Proof{Proof::Passcode{std::move(secret)}};
    return Proof{Proof::RecoveryCode{std::move(secret)}};
}

HelloState classify_hello(const HelloAnswer& answer) {
    if (answer) return HelloState::ready;
    // Busy or no answer says nothing about whether Hello exists, so it is kept apart from
    // unavailable.
    if (answer.error().is(ipc::code::hello_busy) || answer.error().is(ipc::code::hello_no_answer))
        return HelloState::silent;
    return HelloState::unavailable;
}

// An empty choice means nothing can prove the user. A silent Hello is a failure even with a
// passcode set, unless passcode is the chosen method.
ipc::Outcome<std::optional<UnlockChoice>> which_proof_unlocks(std::string_view lock_method, HelloState hello,
                                                               bool passcode_set) {
    if (lock_method == "passcode" && passcode_set) return UnlockChoice::passcode;
    switch (hello) {
        case HelloState::ready: return UnlockChoice::hello;
        case HelloState::unavailable:
            if (passcode_set) return UnlockChoice::passcode;
            return std::optional<UnlockChoice>{};
        case HelloState::silent: return std::unexpected(ipc::Failure::coded(ipc::code::hello_no_answer));
    }
    return std::optional<UnlockChoice>{};
}

}  // namespace orvane::lock
