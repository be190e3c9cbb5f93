// What every assistant feature shares around a model call: the language
// paragraph of its system prompt, the content language of the offline word
// lists, cutting the JSON out of a reply, and checking that reply lines are
// grounded in what the user wrote. Pure; any thread.
#pragma once

#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace orvane::ai::offline {

std::string language_name_for_tag(std::string_view tag);
std::string language_instruction(std::string_view what, std::string_view tag);
// "en", "es", "fr", "de" or "pt-BR".
std::string_view content_language(std::string_view tag);

std::string extract_json_text(std::string_view reply);
// Depth-limited strict parse of extract_json_text.
std::expected<nlohmann::json, std::string> parse_reply_json(std::string_view reply);

std::vector<std::string> reply_tokens(std::string_view text);
bool word_matches_user(std::string_view word, const std::vector<std::string>& user_tokens);
std::expected<std::vector<std::string>, std::string> validate_reply_lines(std::vector<std::string> lines,
                                                                          std::string_view user_text);

// At most `limit` characters, cut at a word where that keeps over half the
// limit, without trailing blanks, commas or semicolons.
std::string shorten_text(std::string_view text, std::size_t limit);

}  // namespace orvane::ai::offline
