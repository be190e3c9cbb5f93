#include "orvane/platform.hpp"
