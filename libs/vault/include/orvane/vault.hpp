// Everything the vault library offers.
#pragma once
