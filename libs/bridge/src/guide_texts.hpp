// The guide's page templates, with {{NAME}} placeholders. Internal.
#pragma once

#include <string_view>

namespace orvane::bridge::detail {

extern const std::string_view kStartTemplate;
extern const std::string_view kPlanningTemplate;
extern const std::string_view kErrorsTemplate;
extern const std::string_view kLimitsTemplate;
extern const std::string_view kConfirmationsTemplate;
extern const std::string_view kSkillTemplate;

}  // namespace orvane::bridge::detail
