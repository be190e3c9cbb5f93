// What an agent hands over to import: its base64 text bounded and decoded
// into wiped memory, the import batch built the way the page's import
// builds it, and where every task of the batch would land and whether it
// duplicates an open task there. Shared by preview_import and import_tasks;
// writes nothing.
#pragma once

#include <array>
#include <span>
#include <variant>

#include "ops/op_frame.hpp"
#include "orvane/archive/import/import_batch.hpp"
#include "orvane/base/secret.hpp"
#include "orvane/i18n/environment.hpp"
#include "orvane/i18n/localisation.hpp"
#include "orvane/bridge/tools/other_args.hpp"

namespace orvane::bridge::ops {

inline constexpr std::size_t kImportBytesCap = 20'971'520;
inline constexpr std::size_t kImportBase64Cap = 27'962'028;
inline constexpr std::size_t kImportSpacedCap = 55'924'056;

inline constexpr std::array<std::string_view, 10> kImportFormatWords = {
    "orvane", "orvane_json", "csv", "todoist", "ticktick", "things3", "apple_reminders", "google_tasks",
    "markdown", "json"};

// The file's text, wiped when it goes: kept in the buffer base64 was
// decoded into when it needs no other decoding, else in the text made.
class ImportText {
public:
    ImportText() = default;
    ImportText(base::SecretString text) : held_(std::move(text)) {}
    ImportText(base::SecretBuffer bytes) : held_(std::move(bytes)) {}
    std::string_view view() const {
        if (const auto* b = std::get_if<base::SecretBuffer>(&held_))
            return {reinterpret_cast<const char*>(b->data()), b->size()};
        return std::get<base::SecretString>(held_).view();
    }
    void wipe() noexcept {
        std::visit([](auto& h) { h.wipe(); }, held_);
    }

private:
    std::variant<base::SecretString, base::SecretBuffer> held_;
};

struct DecodedImport {
    ImportText text;
    std::string_view source;
    std::uint64_t locked_count = 0;
    // An .orvane file with locked tasks: the archive with them still in it,
    // which the user's approval imports (the agent never sees them).
    std::optional<base::SecretString> approval_text;
};

std::variant<DecodedImport, BridgeError> decode_import_payload(OpContext& ctx, const tools::ImportArgs& args);

std::variant<archive::ImportBatch, BridgeError> build_agent_import_batch(OpContext& ctx, const DecodedImport& input,
                                                                         bool keep_dates);
// The two halves of the batch; a preview reads the file and stops there.
std::variant<archive::ParsedImport, BridgeError> parse_agent_import(OpContext& ctx, const DecodedImport& input);
archive::ImportBatch agent_batch_from_parsed(OpContext& ctx, archive::ParsedImport parsed, bool keep_dates);
// The batch builder's warnings are English until the page renders them.
struct ImportTexts {
    i18n::FixedEnvironment env;
    i18n::FixedLocaleSource locales;
    i18n::Localisation texts{env, locales};
};
const date::time_zone* import_zone(const OpContext& ctx);

// Where each task of the batch lands, as the checks read it.
std::vector<archive::ImportLanding> batch_landings(const archive::ImportBatch& batch);

struct ImportTargets {
    std::vector<std::optional<base::Uuid>> targets;  // none: a list the import makes
    std::vector<std::size_t> duplicates;             // ascending positions
};
// `restores`: the file brings its own lists (an archive of ours).
std::variant<ImportTargets, BridgeError> resolve_import_targets(OpContext& ctx, db::AgentWork& w,
                                                                std::span<const archive::ImportLanding> landings,
                                                                bool restores);
std::variant<ImportTargets, BridgeError> resolve_import_targets(OpContext& ctx, db::AgentWork& w,
                                                                const archive::ImportBatch& batch);

}  // namespace orvane::bridge::ops
