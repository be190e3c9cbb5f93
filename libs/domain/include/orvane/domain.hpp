// Everything the task domain model offers.
#pragma once
#include "orvane/domain/agent_scope.hpp"
#include "orvane/domain/hlc.hpp"
#include "orvane/domain/task_enums.hpp"
#include "orvane/domain/word_enum.hpp"
