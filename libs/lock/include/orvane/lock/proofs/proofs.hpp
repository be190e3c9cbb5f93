// Proving the person at the keyboard is the owner: the proof record the
// page sends, which proof unlocks (Hello or the passcode) for a lock method,
// a Hello answer and a stored passcode, and the shape of Hello's answer.
// Plain values and functions; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

#include "orvane/base/result.hpp"
#include "orvane/base/secret.hpp"
#include "orvane/lock/app_lock/hello.hpp"

namespace orvane::lock {

struct Proof {
    struct Hello {};
    struct Passcode {
        base::SecretString passcode;
    };
    struct RecoveryCode {
        base::SecretString code;
    };
    std::variant<Hello, Passcode, RecoveryCode> kind;
};

// Tagged by `kind` ("hello", "passcode" with `passcode`, "recovery_code"
// with `code`; other keys ignored), or [kind, field]. The error says what
// is wrong, never the secret.
base::Result<Proof, std::string> read_proof(const nlohmann::json& value);

// Ready: no error; silent: HELLO_BUSY or HELLO_NO_ANSWER; anything else
// is unavailable.
enum class HelloState : std::uint8_t { ready, silent, unavailable };
HelloState classify_hello(const HelloAnswer& answer);

enum class UnlockChoice : std::uint8_t { hello, passcode };

// The proof that unlocks for the lock_method setting, Hello's state and a
// stored passcode: a choice, none, or HELLO_NO_ANSWER when Hello is silent
// and the passcode cannot stand in.
ipc::Outcome<std::optional<UnlockChoice>> which_proof_unlocks(std::string_view lock_method, HelloState hello,
                                                                         bool passcode_set);

}  // namespace orvane::lock
