#include "orvane/db.hpp"
