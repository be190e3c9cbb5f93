#include "orvane/base/result.hpp"
