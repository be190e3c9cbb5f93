// Everything the task domain model offers.
#pragma once
#include "orvane/domain/agent_scope.hpp"
#include "orvane/domain/hlc.hpp"
#include "orvane/domain/task_enums.hpp"
#include "orvane/domain/word_enum.hpp"
#include "orvane/domain/time/grammar.hpp"
#include "orvane/domain/time/patterns.hpp"
#include "orvane/domain/time/time_format.hpp"
#include "orvane/domain/time/time_values.hpp"
