// What the nlp library offers callers: the capture parse and preview, the
// extractor and its records, repeat rendering, near-miss matching and the
// lexicons with their tokens.
#pragma once

#include "orvane/nlp/capture/guesses.hpp"
#include "orvane/nlp/capture/language_tag.hpp"
#include "orvane/nlp/capture/note.hpp"
#include "orvane/nlp/capture/parse.hpp"
#include "orvane/nlp/capture/preview.hpp"
#include "orvane/nlp/capture/records.hpp"
#include "orvane/nlp/capture/spelling.hpp"
#include "orvane/nlp/capture/text_spans.hpp"
#include "orvane/nlp/capture/title.hpp"
#include "orvane/nlp/capture/title_keywords.hpp"
#include "orvane/nlp/extractor.hpp"
#include "orvane/nlp/fuzzy_match.hpp"
#include "orvane/nlp/lex_kind.hpp"
#include "orvane/nlp/lexicon.hpp"
#include "orvane/nlp/repeat_render.hpp"
#include "orvane/nlp/token.hpp"
