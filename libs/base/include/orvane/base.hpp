// Everything the base library offers.
#pragma once

#include "orvane/base/result.hpp"
#include "orvane/base/json/error.hpp"
#include "orvane/base/json/reader.hpp"
#include "orvane/base/json/record.hpp"
#include "orvane/base/json/value.hpp"
#include "orvane/base/json/writer.hpp"
