// Everything the boot library offers: the data folder, the boot decision,
// unlocking, backups, migration and restore.
#pragma once

#include "orvane/boot/backup_listing.hpp"
#include "orvane/boot/backup_services.hpp"
#include "orvane/boot/boot_commands.hpp"
#include "orvane/boot/boot_decision.hpp"
#include "orvane/boot/boot_records.hpp"
#include "orvane/boot/boot_result.hpp"
#include "orvane/boot/boot_runner.hpp"
#include "orvane/boot/daily_upkeep.hpp"
#include "orvane/boot/data_folder.hpp"
#include "orvane/boot/file_safety.hpp"
#include "orvane/boot/icloud_offer.hpp"
#include "orvane/boot/pending_deletes.hpp"
#include "orvane/boot/protector_upkeep.hpp"
#include "orvane/boot/restore_request.hpp"
#include "orvane/boot/vault_boot.hpp"
#include "orvane/boot/vault_session.hpp"
#include "orvane/boot/vault_status.hpp"
