// The English grocery keyword table: the eleven categories in their order,
// each with its icon and keywords (a leading "*" matches the end of a word).
#include "offline/grocery_tables.hpp"

namespace orvane::ai::offline {

namespace {

// Keywords are used as written, so they must be in lower case and separated by a comma and one
// blank. Phrases of several words correct what a single word would decide: "rice cake" goes to
// Pantry, because it ends where "cake" does and has two words against one. In the same way "oil
// filter" lands in Other and not with "filter" in Household. The order of the rows settles equal
// scores, and "Frozen" and "Pantry" are also looked up by name.
constexpr EnglishGroceryEntry entries[] = {
    {"Produce", "🍎", "*apple, banana, orange, *berry, salad, lettuce, spinach, tomato, potato, onion, garlic, avocado, carrot, broccoli, broccolini, herb, *fruit, veggie, eggplant, watermelon, melon, cantaloupe, squash, grape, lemon, lime, kale, watercress, cucumber, mushroom, celery, zucchini, cauliflower, peach, pear, mango, pea, peppers, bell pepper, green bean"},
    {"Dairy & Refrigerated", "🧀", "*milk, milkshake, cheese, cheesecake, yogurt, butter, cream, creamer, egg, eggnog, cheddar, parmesan, mozzarella"},
    {"Bakery", "🍞", "*bread, breadcrumb, bagel, tortilla, croissant, bun, pita, muffin, cake"},
    {"Meat & Seafood", "🥩", "chicken, beef, pork, porkchop, fish, catfish, crayfish, swordfish, shellfish, salmon, tuna, turkey, bacon, ham, lamb, sausage, shrimp, steak"},
    {"Pantry", "🥫", "pasta, rice, cereal, oat, oatmeal, flour, sugar, oil, vinegar, sauce, applesauce, soup, broth, dressing, can, bean, soybean, spice, allspice, nutmeg, salt, pepper, peppercorn, honey, jam, jelly, ketchup, mustard, mayonnaise, noodle, rice cake, baking soda, peanut butter, almond butter, apple butter, cashew butter, nut butter"},
    {"Frozen", "🧊", "pizza, popsicle"},
    {"Beverages", "☕", "coffee, coffee bean, tea, teabag, juice, lemonade, soda, water, sparkling, beer, wine"},
    {"Snacks", "🍿", "chip, cookie, cracker, chocolate, candy, licorice, jelly bean, *nut, nutella, pecan, almond, popcorn"},
    {"Household", "🧹", "*soap, detergent, towel, toilet paper, sponge, trash bag, cleaner, opener, filter"},
    {"Personal Care", "🧴", "shampoo, toothpaste, deodorant, lotion, band aid, bandaid, vitamin, multivitamin, medicine, fish oil"},
    {"Other", "📦", "oil change, change oil, motor oil, engine oil, oil filter, pepper spray, coffee maker"},
};

}  // namespace

// The span and the texts in it refer to constant data and stay valid for the whole run; the
// classifier still copies them into its own tables.
std::span<const EnglishGroceryEntry> english_grocery_table() { return entries; }

}  // namespace orvane::ai::offline
