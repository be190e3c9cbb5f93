// Device protector upkeep after an unlock: enrolling the hardware protector,
// dropping the bootstrap protector once the hardware one works and the
// Recovery Kit is confirmed, and deleting the platform keys of removed
// entries. Blocking; the caller holds the session's open-vault slot where an
// opened vault is passed (delete_pending_device_keys takes the upkeep lock).
#pragma once

#include <string>
#include <string_view>

#include "orvane/boot/boot_result.hpp"
#include "orvane/boot/data_folder.hpp"
#include "orvane/boot/vault_session.hpp"
#include "orvane/vault/protector.hpp"

namespace orvane::boot {

struct Refused {
    vault::ProtectorError failure;
    friend bool operator==(const Refused&, const Refused&) = default;
};
struct Enrolled {
    friend bool operator==(const Enrolled&, const Enrolled&) = default;
};
struct AlreadyEnrolled {
    friend bool operator==(const AlreadyEnrolled&, const AlreadyEnrolled&) = default;
};
struct NoHardware {
    friend bool operator==(const NoHardware&, const NoHardware&) = default;
};
using Enrolment = std::variant<Refused, Enrolled, AlreadyEnrolled, NoHardware>;

// "Refused(KeyMissing)", "Enrolled", ...
std::string enrolment_debug(const Enrolment& e);

Result<Enrolment, BootFailure> enrol_hardware_protector(const DataFolder& folder, OpenedVault& vault,
                                                         std::string_view provider, vault::Protector& protector,
                                                         const base::Logger& log = {});
Result<bool, BootFailure> drop_bootstrap_protector(const DataFolder& folder, OpenedVault& vault, bool allow,
                                                   const base::Logger& log = {});
// The number of keys still waiting for deletion.
std::size_t delete_pending_device_keys(VaultSession& session, std::string_view provider, vault::Protector& tpm);

// One unlocked run's device-key upkeep, in order: the keys whose deletion
// waited for a start, the hardware protector's enrolment, the keys of the
// entries it replaced, and the bootstrap protector dropped once the hardware
// works and the Recovery Kit is confirmed. Holds the upkeep lock and the
// open-vault slot while it enrols, so a key rotation or an erase waits for
// it. Its outcome goes to `log`, the vault's own steps to the session's log.
void upkeep_device_keys(VaultSession& session, vault::Protector& tpm, const base::Logger& log);

}  // namespace orvane::boot
