#include "orvane/domain.hpp"
