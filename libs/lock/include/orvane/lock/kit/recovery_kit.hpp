// The Recovery Kit on this computer: where the user stands (status), showing
// a kit (the first-run code, or a new code after proof), saving its page,
// recording that it was printed, and confirming it by its last group with a
// brake on wrong guesses. The kit shown in this run lives here until it is
// saved or confirmed. Blocking (vault files, the brake's sleep); any thread.
// Lock order: the session's open-vault slot, then the kit, then the
// session's pending-secret slot. Proofs run with none of them held.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "orvane/base/secret.hpp"
#include "orvane/boot/vault_session.hpp"
#include "orvane/ipc/failure.hpp"
#include "orvane/lock/kit/kit_page.hpp"
#include "orvane/lock/kit/kit_records.hpp"

namespace orvane::lock {

namespace kit_code {
inline constexpr std::string_view code_not_created = "KIT_CODE_NOT_CREATED";
inline constexpr std::string_view not_created = "KIT_NOT_CREATED";
inline constexpr std::string_view not_shown = "KIT_NOT_SHOWN";
inline constexpr std::string_view malformed_group = "KIT_MALFORMED_GROUP";
inline constexpr std::string_view wrong_group = "KIT_WRONG_GROUP";
inline constexpr std::string_view create_first = "KIT_CREATE_FIRST";
inline constexpr std::string_view cant_check = "KIT_CANT_CHECK";
inline constexpr std::string_view format_html = "KIT_FORMAT_HTML";
inline constexpr std::string_view already_saved = "KIT_ALREADY_SAVED";
}  // namespace kit_code

// The reply that shows a kit.
struct NewKit {
    std::vector<base::SecretString> groups;  // 7 groups of 4 symbols
    base::SecretString qr_svg;
    std::string created_at;
    bool replaced = false;
};
base::SecretString serialize_new_kit_reply(const NewKit& kit);

using QrDrawer = std::function<ipc::Outcome<base::SecretString>(const KitLocale&, std::string_view)>;

struct RecoveryKitOptions {
    // Whether the database was opened in this run.
    std::function<bool()> database_installed;
    // The interface language, format locale and zone of now.
    std::function<KitLocale()> locale;
    // The wrong-group brake's wait; the thread sleeps by default.
    std::function<void(std::chrono::milliseconds)> sleep;
    std::chrono::milliseconds delay_unit{400};
    vault::RandomSource* random = nullptr;  // the system's when null
    QrDrawer draw_qr;                       // kit_qr_svg when empty
};

// The user check before a new kit replaces the old one: success, or the
// error to pass on (NEEDS_VERIFIER counts as proven).
using Prove = std::function<ipc::Outcome<void>()>;

class RecoveryKit {
public:
    RecoveryKit(boot::VaultSession& session, RecoveryKitOptions options);
    RecoveryKit(const RecoveryKit&) = delete;
    RecoveryKit& operator=(const RecoveryKit&) = delete;

    boot::VaultSession& session() const { return session_; }

    ipc::Outcome<RecoveryKitStatus> current_kit_status() const;
    ipc::Outcome<NewKit> begin_recovery_kit(const Prove& prove);
    // Holds the kit as shown and answers it; the vault slot is held by the
    // caller (key rotation shows its new kit through this too).
    ipc::Outcome<NewKit> show_recovery_kit(const vault::VaultFile& file, vault::Secret16 secret,
                                                 const base::Uuid& id, bool replaced);

    // A kit shown in this run still waits to be saved.
    bool holds_shown_secret() const;
    ipc::Outcome<RecoveryKitStatus> finish_kit_save(const std::filesystem::path& path);
    ipc::Outcome<RecoveryKitStatus> mark_kit_printed();
    ipc::Outcome<RecoveryKitStatus> confirm_kit_group(std::string_view typed);
    // The page last saved in this run, for printing it.
    std::optional<std::filesystem::path> last_saved_page() const;

    // Wipes what this run holds (the erase).
    void forget();

private:
    struct Shown {
        std::uint32_t wrong_groups = 0;
        std::optional<vault::Secret16> secret;
        std::optional<base::Uuid> id;
        std::optional<std::filesystem::path> saved_page;
    };

    bool gate_closed() const;
    KitLocale locale() const;
    ipc::Outcome<base::SecretString> draw(const KitLocale& locale, std::string_view text) const;
    ipc::Outcome<NewKit> show(const vault::VaultFile& file, vault::Secret16 secret, const base::Uuid& id,
                                    bool replaced, std::optional<base::SecretString> drawn);
    ipc::Outcome<void> record_meta_now(boot::OpenedVault& vault, const base::Uuid& id, std::string_view key);
    RecoveryKitStatus status_of(const vault::VaultFile& file) const;

    boot::VaultSession& session_;
    RecoveryKitOptions options_;
    mutable std::mutex mutex_;
    Shown shown_;
};

}  // namespace orvane::lock
