#include "orvane/i18n.hpp"
