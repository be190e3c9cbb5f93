/*
 * Offers the built-in AI recipes to the task code through the RecipeBooks interface, as id and
 * label pairs or as the one recipe chosen for a title.
 */
#include "orvane/commands/embedded_recipe_books.hpp"

#include "orvane/ai/recipes/recipe_choice.hpp"

namespace orvane::commands {

namespace {

class EmbeddedRecipeBooks final : public tasks::RecipeBooks {
public:
    std::vector<tasks::StepRecipeEntry> book_for(std::string_view language_tag) const override {
        std::vector<tasks::StepRecipeEntry> out;
        for (const auto& r : ai::recipes::recipe_book_for(language_tag).recipes) out.push_back({r.id, r.label});
        return out;
    }
    std::optional<std::string> match_recipe_for_title(std::string_view title,
                                                      std::string_view language_tag) const override {
        ai::recipes::RecipeRequest request;
        request.language = language_tag;
        // The optional always holds a value here, because the chooser returns a recipe for
        // whatever title it is given. A caller cannot use an empty result to detect a poor match.
        return std::string(ai::recipes::choose_recipe_for_request(title, request).recipe.id);
    }
};

}  // namespace

const tasks::RecipeBooks& embedded_recipe_books() {
    static const EmbeddedRecipeBooks books;
    return books;
}

}  // namespace orvane::commands
