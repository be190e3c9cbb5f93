// The Linux layers that stand in for platform services, each behind an interface.
#pragma once
#include "orvane/platform/spell_engine.hpp"
#include "orvane/platform/spell_hunspell.hpp"
#include "orvane/platform/spell_service.hpp"
#include "orvane/platform/spell_worker.hpp"
#include "orvane/platform/dpapi.hpp"
#include "orvane/platform/protector_status.hpp"
#include "orvane/platform/tpm.hpp"
#include "orvane/platform/user_key_store.hpp"
