// Everything the command library offers: the bodies of the commands the
// page invokes and the JSON entries their replies share.
#pragma once

#include "orvane/commands/page_entries.hpp"
#include "orvane/commands/settings_error.hpp"
#include "orvane/commands/settings_save.hpp"
