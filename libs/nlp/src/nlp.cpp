#include "orvane/nlp.hpp"
