// Everything the db library offers.
#pragma once
#include "orvane/db/app_settings.hpp"
#include "orvane/db/connection.hpp"
#include "orvane/db/db_error.hpp"
#include "orvane/db/migrator.hpp"
