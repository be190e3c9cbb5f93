// The Linux layers that stand in for platform services, each behind an interface.
#pragma once
