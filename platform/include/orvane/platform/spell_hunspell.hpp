// The spelling engine over Hunspell and the dictionaries installed in a
// folder (Debian: /usr/share/hunspell, one "<tag>.dic" and "<tag>.aff" per
// language). Used only on the spelling worker's thread.
#pragma once

#include <filesystem>
#include <memory>

#include "orvane/platform/spell_engine.hpp"
#include "orvane/platform/spell_worker.hpp"

namespace orvane::platform {

inline constexpr const char* kSystemDictionaryDir = "/usr/share/hunspell";

std::unique_ptr<SpellEngine> make_hunspell_engine(std::filesystem::path dictionary_dir = kSystemDictionaryDir);

// The system spelling service: a worker over the Hunspell engine, warmed up
// for the interface language.
std::shared_ptr<SpellService> start_system_speller(std::string ui_language,
                                                   std::filesystem::path dictionary_dir = kSystemDictionaryDir);

}  // namespace orvane::platform
