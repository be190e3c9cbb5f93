// Everything the base library offers.
#pragma once

#include "orvane/base/result.hpp"
