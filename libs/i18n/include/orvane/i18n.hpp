// Everything the i18n library offers.
#pragma once
