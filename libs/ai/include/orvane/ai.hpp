// Everything libs/ai offers: the model client and its HTTP transport, the
// provider shapes, the configuration rules and key redaction.
#pragma once

#include "orvane/ai/http_client.hpp"
#include "orvane/ai/model_client.hpp"
#include "orvane/ai/provider_config.hpp"
#include "orvane/ai/provider_shapes.hpp"
#include "orvane/ai/redaction.hpp"
