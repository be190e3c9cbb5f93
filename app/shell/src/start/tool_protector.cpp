/*
 * Builds the vault's protectors and finds the folder of a refused key. The first two functions
 * read ORVANE_PROTECTOR_KEY_FILE in the same way, so the protector and the reported folder go by
 * the same key file; keep them in step. An empty variable counts as unset.
 */
#include "orvane/shell/start/tool_protector.hpp"

#include <cstdlib>

#include "orvane/platform/dpapi.hpp"
#include "orvane/platform/tpm.hpp"
#include "orvane/vault/dpapi_protector.hpp"
#include "orvane/vault/tpm_protector.hpp"

namespace orvane::shell {

// Returns null when no override is set and the user's data protection can't be opened, so callers
// must check the result.
std::unique_ptr<::orvane::vault::Protector> tool_device_protector() {
    if (const char* file = std::getenv("ORVANE_PROTECTOR_KEY_FILE"); file && *file)
        return std::make_unique<::orvane::vault::DpapiProtector>(std::make_shared<platform::UserKeyDataProtection>(file));
    auto layer = platform::open_user_data_protection();
    if (!layer) return nullptr;
    return std::make_unique<::orvane::vault::DpapiProtector>(*layer);
}

std::optional<std::filesystem::path> tool_refused_key_folder() {
    if (const char* file = std::getenv("ORVANE_PROTECTOR_KEY_FILE"); file && *file)
        return platform::refused_key_folder(file);
    // Without the override the default key file is used; if that can't be determined either, there
    // is no folder to report.
    auto file = platform::default_user_protection_key_file();
    if (!file) return std::nullopt;
    return platform::refused_key_folder(*file);
}

std::unique_ptr<::orvane::vault::Protector> hardware_protector() {
    // The protector and its probe share this one storage object, so both judge the same device.
    auto storage = std::make_shared<platform::AbsentTpmKeyStorage>();
    return std::make_unique<::orvane::vault::TpmProtector>(storage, std::make_shared<::orvane::vault::TpmProbe>(storage));
}

}  // namespace orvane::shell
