// The constant word lists of the brain dump's offline splitter: one pack per
// language other than English, and the English words of the task-start test.
#pragma once

#include <span>
#include <string_view>

#include "orvane/nlp/lexicon.hpp"

namespace orvane::ai::offline {

using Words = std::span<const std::string_view>;

struct BrainDumpLanguagePack {
    nlp::CaptureLanguage language;
    Words joiners;
    Words connectors;
    Words fillers;
    Words subordinators;
    Words action_verbs;
    Words need_phrases;
    Words small_words;
    bool verb_final = false;
};

struct EnglishTaskWords {
    Words opening;      // skipped before the first word
    Words core_verbs;   // also the generic action words of reply grounding
    Words more_verbs;
    Words not_a_task;   // right after a verb: the verb starts no task
    Words shopping;     // openers of a shopping clause
    Words buyable;      // verbs that are also things one buys
};

const BrainDumpLanguagePack* brain_dump_pack_for(nlp::CaptureLanguage language);
const EnglishTaskWords& english_task_words();

}  // namespace orvane::ai::offline
