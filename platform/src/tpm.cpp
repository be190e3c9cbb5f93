/*
 * Turns down a request for a TPM key provider with one fixed status, whatever name is asked for.
 */
#include "orvane/platform/tpm.hpp"

#include "orvane/platform/protector_status.hpp"

namespace orvane::platform {

base::Result<std::unique_ptr<TpmProvider>, std::uint32_t> AbsentTpmKeyStorage::open_provider(std::string_view) {
    return std::unexpected(status::NTE_PROV_DLL_NOT_FOUND);
}

}  // namespace orvane::platform
