// The repeat engine: series marks and positions, the occurrence that is on
// now, reminder derivation, rolled fields and the repeat sweep.
#pragma once

#include "orvane/db/repeat_engine/field_changes.hpp"
#include "orvane/db/repeat_engine/occurrence.hpp"
#include "orvane/db/repeat_engine/reminders.hpp"
#include "orvane/db/repeat_engine/rolled_store.hpp"
#include "orvane/db/repeat_engine/series.hpp"
#include "orvane/db/repeat_engine/series_store.hpp"
#include "orvane/db/repeat_engine/sweep.hpp"
