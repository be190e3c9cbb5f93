// Everything the command plumbing library offers.
#pragma once

#include "orvane/ipc/blocking_pool.hpp"
#include "orvane/ipc/bridge_errors.hpp"
#include "orvane/ipc/command_args.hpp"
#include "orvane/ipc/db_errors.hpp"
#include "orvane/ipc/error_codes.hpp"
#include "orvane/ipc/failures.hpp"
#include "orvane/ipc/invoke_error.hpp"
#include "orvane/ipc/io_error_kind.hpp"
#include "orvane/ipc/offload.hpp"
#include "orvane/ipc/patch.hpp"
#include "orvane/ipc/reply.hpp"
#include "orvane/ipc/reply_records.hpp"
#include "orvane/ipc/runtime.hpp"
