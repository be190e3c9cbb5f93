// Everything the i18n library offers: locale tags, detection and
// negotiation, the language list, Fluent messages, date order and dates.
#pragma once

#include "orvane/i18n/date_format.hpp"
#include "orvane/i18n/date_order.hpp"
#include "orvane/i18n/environment.hpp"
#include "orvane/i18n/fluent.hpp"
#include "orvane/i18n/languages.hpp"
#include "orvane/i18n/locale.hpp"
#include "orvane/i18n/localisation.hpp"
#include "orvane/i18n/messages.hpp"
#include "orvane/i18n/tags.hpp"
