// Everything the nlp library offers.
#pragma once

#include "orvane/nlp/capture_note.hpp"
#include "orvane/nlp/capture_utils.hpp"
#include "orvane/nlp/date_parser.hpp"
#include "orvane/nlp/date_scan.hpp"
#include "orvane/nlp/extractor.hpp"
#include "orvane/nlp/extractor_passes.hpp"
#include "orvane/nlp/lex_kind.hpp"
#include "orvane/nlp/lexicon.hpp"
#include "orvane/nlp/numeric_date.hpp"
#include "orvane/nlp/repeat_render.hpp"
#include "orvane/nlp/session_lock.hpp"
#include "orvane/nlp/time_readers.hpp"
#include "orvane/nlp/title_keywords.hpp"
#include "orvane/nlp/token.hpp"
#include "orvane/nlp/word_keys.hpp"
#include "orvane/nlp/word_readers.hpp"
