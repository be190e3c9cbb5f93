// Everything the db library offers.
#pragma once
