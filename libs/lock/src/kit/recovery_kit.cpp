/*
 * Shows the vault's recovery code, records that it was saved or printed, and confirms it from a
 * typed group. begin_recovery_kit shows the waiting first-run code or replaces the recovery entry,
 * and show() keeps the secret and entry id in shown_ for the later calls. mutex_ guards shown_
 * and, where both are needed, is taken inside with_open_vault; keep that order. Changes to the
 * vault's entries are made in memory, saved, and undone from a copy when the save fails.
 */
#include "orvane/lock/kit/recovery_kit.hpp"

#include <algorithm>
#include <thread>

#include "orvane/base/json/writer.hpp"
#include "orvane/boot/protector_upkeep.hpp"
#include "orvane/ipc/error_codes.hpp"
#include "orvane/vault/protector.hpp"
#include "orvane/vault/recovery_code.hpp"

namespace orvane::lock {

namespace {

using boot::OpenedVault;

ipc::Failure coded(std::string_view c) { return ipc::Failure::coded(c); }
ipc::Failure locked() { return ipc::Failure::bare(ipc::bare::orvane_locked); }

// A needs_verifier failure counts as proof too; other errors stop the caller.
bool proven(const ipc::Outcome<void>& r) { return r || r.error().is(ipc::code::needs_verifier); }

vault::Instant now_of(const boot::VaultSession& session) {
    return vault::Instant::from_time_point(session.clock().now());
}

// The code text split at its dashes; the text is wiped.
std::vector<base::SecretString> split_groups(base::SecretString text) {
    std::vector<base::SecretString> groups;
    const auto v = text.view();
    std::size_t from = 0;
    // The "<=" lets a text that ends in a dash give an empty last group. "AB12-CD34" is cut with
    // `from` at 0 and then 5, and the loop ends when no further dash is found.
    while (from <= v.size()) {
        const auto dash = v.find('-', from);
        const auto end = dash == std::string_view::npos ? v.size() : dash;
        groups.push_back(base::SecretString::copy_of(v.substr(from, end - from)));
        if (dash == std::string_view::npos) break;
        from = dash + 1;
    }
    text.wipe();
    return groups;
}

// The pointer leads into file.protectors, so it holds only until that vector changes or the file
// is assigned over.
const vault::ProtectorEntry* entry_by_id(const vault::VaultFile& file, const base::Uuid& id) {
    for (const auto& e : file.protectors)
        if (e.id == id) return &e;
    return nullptr;
}

}  // namespace

base::SecretString serialize_new_kit_reply(const NewKit& kit) {
    std::string out;
    base::json::Writer w(out);
    w.begin_object().key("groups").begin_array();
    for (const auto& g : kit.groups) w.value_of(g.view());
    w.end_array();
    w.member("qr_svg", kit.qr_svg.view())
        .member("created_at", kit.created_at)
        .member("replaced", kit.replaced)
        .end_object();
    return base::SecretString::take(std::move(out));
}

RecoveryKit::RecoveryKit(boot::VaultSession& session, RecoveryKitOptions options)
    : session_(session), options_(std::move(options)) {}

// Without a database_installed callback the gate stays closed. The data folder test is what lets
// the methods below dereference session_.data_folder() after passing the gate.
bool RecoveryKit::gate_closed() const {
    const bool installed = options_.database_installed && options_.database_installed();
    return !installed || session_.erasing() || !session_.data_folder();
}

KitLocale RecoveryKit::locale() const { return options_.locale ? options_.locale() : KitLocale{}; }

ipc::Outcome<base::SecretString> RecoveryKit::draw(const KitLocale& locale, std::string_view text) const {
    return options_.draw_qr ? options_.draw_qr(locale, text) : kit_qr_svg(locale, text);
}

RecoveryKitStatus RecoveryKit::status_of(const vault::VaultFile& file) const {
    return build_kit_status(file, session_.has_pending_recovery_secret());
}

ipc::Outcome<RecoveryKitStatus> RecoveryKit::current_kit_status() const {
    if (gate_closed()) return std::unexpected(locked());
    return session_.with_open_vault([&](const std::optional<OpenedVault>& v) -> ipc::Outcome<RecoveryKitStatus> {
        if (!v) return std::unexpected(locked());
        return status_of(v->file);
    });
}

ipc::Outcome<NewKit> RecoveryKit::show_recovery_kit(const vault::VaultFile& file, vault::Secret16 secret,
                                                          const base::Uuid& id, bool replaced) {
    return show(file, std::move(secret), id, replaced, std::nullopt);
}

// `drawn` is a picture the caller already has. Without it the picture is drawn here, before shown_
// changes, so a failed drawing leaves an earlier shown kit in place. If the id is not in the file,
// the present time stands in for the creation time.
ipc::Outcome<NewKit> RecoveryKit::show(const vault::VaultFile& file, vault::Secret16 secret,
                                             const base::Uuid& id, bool replaced,
                                             std::optional<base::SecretString> drawn) {
    const auto* entry = entry_by_id(file, id);
    const auto created = entry ? entry->created_at : now_of(session_);
    const vault::RecoveryCode code{secret};
    if (!drawn) {
        auto text = vault::format_recovery_code(code);
        auto qr = draw(locale(), text.view());
        text.wipe();
        if (!qr) {
            secret.clear();
            return std::unexpected(qr.error());
        }
        drawn = std::move(*qr);
    }
    NewKit kit;
    kit.groups = split_groups(vault::format_recovery_code(code));
    kit.qr_svg = std::move(*drawn);
    kit.created_at = vault::format_stored_instant(created);
    kit.replaced = replaced;
    {
        std::lock_guard lock(mutex_);
        // The earlier secret is wiped before it is replaced, and the count of wrong groups starts
        // again for the new kit.
        if (shown_.secret) shown_.secret->clear();
        shown_.wrong_groups = 0;
        shown_.secret = std::move(secret);
        shown_.id = id;
    }
    session_.log().info("Recovery Kit shown", {{"replaced", replaced}});
    return kit;
}

// Works in two stages. The first shows a waiting first-run code and gives nullopt when there is
// none or it does not open this vault; the second makes a new code and removes the older recovery
// entries. An empty `prove` counts as passed.
ipc::Outcome<NewKit> RecoveryKit::begin_recovery_kit(const Prove& prove) {
    if (gate_closed()) return std::unexpected(locked());
    auto run_prove = [&]() -> ipc::Outcome<void> {
        if (!prove) return {};
        auto r = prove();
        if (proven(r)) return {};
        return std::unexpected(std::move(r.error()));
    };
    // Read once, so that of the two run_prove lines exactly one applies on the way to a
    // replacement. With a code waiting, proof is put off until it turns out that this code cannot
    // be used.
    const bool pending_seen = session_.has_pending_recovery_secret();
    if (!pending_seen) TRY(run_prove());

    // The first-run code: shown without proof, nothing replaced.
    auto first = session_.with_open_vault([&](std::optional<OpenedVault>& v) -> std::optional<ipc::Outcome<NewKit>> {
        if (!v) return ipc::Outcome<NewKit>(std::unexpected(locked()));
        // Taking moves the secret out of the session, so a path that wants it offered again has to
        // put it back.
        auto secret = session_.take_pending_recovery_secret();
        if (!secret) return std::nullopt;
        auto protector = vault::RecoveryProtector::from_secret(*secret);
        if (!protector) {
            session_.put_pending_recovery_secret(std::move(*secret));
            return ipc::Outcome<NewKit>(std::unexpected(coded(kit_code::not_shown)));
        }
        // Only this protector is tried, which shows both that the code opens this vault and which
        // entry it belongs to. A code that fails here is wiped, and the flow goes on to a new kit.
        vault::Protector* list[] = {&*protector};
        auto opened = vault::unlock_with_protectors(v->file, list);
        if (!opened.outcome) {
            secret->clear();
            return std::nullopt;
        }
        const auto id = opened.outcome->entry_id;
        const auto* entry = entry_by_id(v->file, id);
        const vault::RecoveryCode code{*secret};
        auto text = vault::format_recovery_code(code);
        auto qr = draw(locale(), text.view());
        text.wipe();
        if (!qr) {
            // Nothing changed: the code stays waiting to be shown.
            session_.put_pending_recovery_secret(std::move(*secret));
            return ipc::Outcome<NewKit>(std::unexpected(qr.error()));
        }
        // The stored check lets confirm_kit_group work once the secret has left memory. It is
        // added only when the entry has none.
        if (entry && !entry->meta.contains(std::string(meta_key::confirm_check))) {
            const auto copy = v->file;
            set_protector_meta_text(v->file.protectors, id, meta_key::confirm_check,
                                    kit_confirm_check(v->ark, id, vault::recovery_code_last_group(code)));
            if (auto saved = save_vault_for_kit(v->file, session_.data_folder()->path, false, session_.log());
                !saved) {
                v->file = copy;
                secret->clear();
                return ipc::Outcome<NewKit>(std::unexpected(saved.error()));
            }
        }
        // The picture is handed over, so show() cannot fail on drawing after the vault was saved.
        return show(v->file, std::move(*secret), id, false, std::move(*qr));
    });
    if (first) return std::move(*first);

    if (pending_seen) TRY(run_prove());

    return session_.with_open_vault([&](std::optional<OpenedVault>& v) -> ipc::Outcome<NewKit> {
        if (!v) return std::unexpected(locked());
        auto secret = options_.random ? vault::random_secret_16(*options_.random) : vault::random_secret_16();
        if (!secret) return std::unexpected(coded(kit_code::code_not_created));
        const vault::RecoveryCode code{*secret};

        // The picture first: a code nobody can see must never reach the vault.
        auto text = vault::format_recovery_code(code);
        auto qr = draw(locale(), text.view());
        text.wipe();
        if (!qr) {
            secret->clear();
            return std::unexpected(qr.error());
        }

        // Taken before the first change. A failed add or a failed save assigns it back, which also
        // returns the recovery entries removed below.
        const auto copy = v->file;
        auto protector = vault::RecoveryProtector::from_secret(*secret);
        if (!protector) {
            secret->clear();
            return std::unexpected(coded(kit_code::not_created));
        }
        auto added = options_.random
                         ? vault::add_protector(v->file, v->ark, *protector, now_of(session_), *options_.random)
                         : vault::add_protector(v->file, v->ark, *protector, now_of(session_));
        if (!added) {
            v->file = copy;
            secret->clear();
            return std::unexpected(coded(kit_code::not_created));
        }
        // The ids are gathered first because removal changes the vector being walked. With
        // recovery entries A and B and the new C, `older` holds A and B; entries of other kinds
        // stay.
        std::vector<base::Uuid> older;
        for (const auto& e : v->file.protectors)
            if (e.kind.tag() == vault::ProtectorKind::Tag::recovery && e.id != *added) older.push_back(e.id);
        for (const auto& id : older) (void)vault::remove_protector_entry(v->file, id);

        {
            auto group = vault::recovery_code_last_group(code);
            set_protector_meta_text(v->file.protectors, *added, meta_key::confirm_check,
                                    kit_confirm_check(v->ark, *added, group));
            base::secure_wipe(group);
        }
        // The code is shown only after this save succeeds, so the user is not given a code that
        // the saved file lacks.
        if (auto saved = save_vault_for_kit(v->file, session_.data_folder()->path, true, session_.log()); !saved) {
            v->file = copy;
            secret->clear();
            return std::unexpected(saved.error());
        }
        session_.log().info("new recovery protector created; the old one was removed");
        return show(v->file, std::move(*secret), *added, true, std::move(*qr));
    });
}

// Takes no lock itself, since finish_kit_save and confirm_kit_group call it with mutex_ held. A
// failed save assigns the whole file back, so don't use pointers into its entries after an error.
ipc::Outcome<void> RecoveryKit::record_meta_now(OpenedVault& v, const base::Uuid& id, std::string_view key) {
    const auto copy = v.file;
    set_protector_meta_text(v.file.protectors, id, key, vault::format_stored_instant(now_of(session_)));
    if (auto saved = save_vault_for_kit(v.file, session_.data_folder()->path, false, session_.log()); !saved) {
        v.file = copy;
        return saved;
    }
    return {};
}

bool RecoveryKit::holds_shown_secret() const {
    std::lock_guard lock(mutex_);
    return shown_.secret.has_value();
}

std::optional<std::filesystem::path> RecoveryKit::last_saved_page() const {
    std::lock_guard lock(mutex_);
    return shown_.saved_page;
}

// Needs the secret in memory and drops it once the page is written, so a second save answers
// not_shown until a kit is shown again. The id stays, which keeps mark_kit_printed working.
ipc::Outcome<RecoveryKitStatus> RecoveryKit::finish_kit_save(const std::filesystem::path& path) {
    if (gate_closed()) return std::unexpected(locked());
    return session_.with_open_vault([&](std::optional<OpenedVault>& v) -> ipc::Outcome<RecoveryKitStatus> {
        if (!v) return std::unexpected(locked());
        std::lock_guard lock(mutex_);
        const auto* entry = shown_.id ? entry_by_id(v->file, *shown_.id) : nullptr;
        if (!shown_.secret || !entry) return std::unexpected(coded(kit_code::not_shown));
        TRY(write_kit_page(path, locale(), *shown_.secret, entry->created_at, v->file.vault_id));
        // The page already exists at this point, so a failed record is logged and not reported as
        // a failed save.
        if (auto recorded = record_meta_now(*v, *shown_.id, meta_key::saved_at); !recorded)
            session_.log().warn("kit saved, but saved_at was not recorded", {{"error", ipc::failure_text(recorded.error())}});
        shown_.secret->clear();
        shown_.secret.reset();
        shown_.saved_page = path;
        session_.log().info("Recovery Kit saved to a file");
        return status_of(v->file);
    });
}

// Needs only the id, so it also works after finish_kit_save has dropped the secret. Here a failed
// record is the result, unlike in finish_kit_save.
ipc::Outcome<RecoveryKitStatus> RecoveryKit::mark_kit_printed() {
    if (gate_closed()) return std::unexpected(locked());
    return session_.with_open_vault([&](std::optional<OpenedVault>& v) -> ipc::Outcome<RecoveryKitStatus> {
        if (!v) return std::unexpected(locked());
        std::optional<base::Uuid> id;
        {
            std::lock_guard lock(mutex_);
            id = shown_.id;
        }
        if (!id) return std::unexpected(coded(kit_code::not_shown));
        TRY(record_meta_now(*v, *id, meta_key::saved_at));
        session_.log().info("Recovery Kit printed");
        return status_of(v->file);
    });
}

// A malformed group is refused before anything is counted and costs no wait. A right one ends the
// shown kit by resetting secret, id and count, so mark_kit_printed then answers not_shown.
ipc::Outcome<RecoveryKitStatus> RecoveryKit::confirm_kit_group(std::string_view typed) {
    if (gate_closed()) return std::unexpected(locked());
    auto group = normalize_kit_group(typed);
    if (!group) return std::unexpected(coded(kit_code::malformed_group));

    std::uint32_t attempt = 0;
    auto outcome = session_.with_open_vault([&](std::optional<OpenedVault>& v) -> ipc::Outcome<RecoveryKitStatus> {
        if (!v) return std::unexpected(locked());
        std::unique_lock lock(mutex_);
        const auto* kit = vault::newest_recovery_entry(v->file);
        if (!kit) return std::unexpected(coded(kit_code::create_first));
        // `kit` points into v->file, which later steps may change, so the id and the flag are
        // copied out here.
        const auto kit_id = kit->id;
        const bool verified_before = kit->meta.contains(std::string(meta_key::verified_at));

        bool right = false;
        // The secret in memory counts only if it belongs to the newest recovery entry. Otherwise,
        // for example after the kit was saved to a file, the check stored in the entry's meta
        // decides.
        if (shown_.secret && shown_.id == kit_id) {
            right = vault::recovery_code_group_matches(vault::RecoveryCode{*shown_.secret}, group->view());
        } else {
            auto stored = protector_meta_text(*kit, meta_key::confirm_check);
            if (!stored) return std::unexpected(coded(kit_code::cant_check));
            const auto check = kit_confirm_check(v->ark, kit_id, group->view());
            right = base::constant_time_equal(check, *stored);
        }
        if (!right) {
            attempt = ++shown_.wrong_groups;
            return std::unexpected(coded(kit_code::wrong_group));
        }
        // Recorded before the secret is wiped, so a failed save leaves shown_ as it was and the
        // group can be entered again. An earlier verified_at is kept.
        if (!verified_before) TRY(record_meta_now(*v, kit_id, meta_key::verified_at));
        if (shown_.secret) shown_.secret->clear();
        shown_.secret.reset();
        shown_.wrong_groups = 0;
        shown_.id.reset();
        lock.unlock();

        // The kit is confirmed by now, so a failure here is logged and does not change the answer.
        auto dropped = boot::drop_bootstrap_protector(*session_.data_folder(), *v, true, session_.log());
        if (dropped) {
            session_.log().info("Recovery Kit confirmed", {{"bootstrap_removed", *dropped}});
        } else {
            session_.log().warn("bootstrap protector not removed",
                                {{"kind", std::string(boot::boot_failure_kind_name(dropped.error().kind))},
                                 {"step", dropped.error().step}});
        }
        return status_of(v->file);
    });
    // Returns inside the lambda all arrive here, so the group is wiped for right and wrong input
    // alike. The wait comes after with_open_vault has returned and mutex_ is released, so other
    // callers are not held up by that lock.
    group->wipe();
    if (attempt > 0) {
        session_.log().warn("Recovery Kit group not accepted", {{"attempt", static_cast<std::uint64_t>(attempt)}});
        // The wait grows by one unit per wrong group and stops at ten: attempt 3 waits 3 units,
        // attempt 25 waits 10.
        const auto wait = options_.delay_unit * std::min<std::uint32_t>(attempt, 10);
        if (options_.sleep)
            options_.sleep(wait);
        else
            std::this_thread::sleep_for(wait);
    }
    return outcome;
}

// Drops the id, the count and the saved page path along with the secret, whose bytes are wiped
// first.
void RecoveryKit::forget() {
    std::lock_guard lock(mutex_);
    if (shown_.secret) shown_.secret->clear();
    shown_ = Shown{};
}

}  // namespace orvane::lock
