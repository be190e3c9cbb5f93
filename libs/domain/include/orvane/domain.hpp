// Everything the task domain model offers.
#pragma once
