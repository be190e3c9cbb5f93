// Everything the lock library offers: the app lock, passcode, task lock,
// proofs, Recovery Kit, privacy, rotation, policy and erase.
#pragma once

#include "orvane/lock/app_lock/app_lock.hpp"
#include "orvane/lock/app_lock/clocks.hpp"
#include "orvane/lock/app_lock/hello.hpp"
#include "orvane/lock/erase/erase.hpp"
#include "orvane/lock/erase/webview_cleanup.hpp"
#include "orvane/lock/kit/kit_page.hpp"
#include "orvane/lock/kit/kit_records.hpp"
#include "orvane/lock/kit/protector_json.hpp"
#include "orvane/lock/kit/recovery_kit.hpp"
#include "orvane/lock/lock_service.hpp"
#include "orvane/lock/passcode/passcode.hpp"
#include "orvane/lock/policy/policy.hpp"
#include "orvane/lock/privacy/privacy.hpp"
#include "orvane/lock/proofs/proofs.hpp"
#include "orvane/lock/rotation/confirm_word.hpp"
#include "orvane/lock/rotation/rotation.hpp"
#include "orvane/lock/task_lock/task_lock.hpp"
