#include "orvane/vault.hpp"
