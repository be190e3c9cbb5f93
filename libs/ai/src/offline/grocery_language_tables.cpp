// The keyword records of the grocery classifier for German, Spanish, French
// and Brazilian Portuguese: priority phrases, inflection suffixes, cut words
// and ten keyword groups in category order. Keywords are comma-separated;
// "*" at the start or end of a word matches the end or start of a word.
#include "offline/grocery_tables.hpp"

namespace orvane::ai::offline {

namespace {

// Tried before the keywords, from top to bottom. "Dosentomaten" starts with "dosen" and so goes to
// Pantry, although it also ends in a form of "tomate". "dose" has no star and matches as a word
// with or without a suffix, or at the end of a compound.
constexpr GroceryKeywordGroup german_priority[] = {
    {"Frozen", "tiefkühl*, gefroren*, eis, speiseeis, eiscreme"},
    {"Pantry", "dose, dosen*, konserve*"},
};
// Endings a word may carry beyond its keyword, one at a time: "Eiern" is "ei" and "ern". They are
// added to the keyword and change nothing inside it.
constexpr std::string_view german_suffixes[] = {"e", "n", "en", "s", "er", "ern", "nen"};
// The entry is cut before the first of these: "Tee ohne Zucker" is matched as "tee", where the
// last word would make it Pantry.
constexpr std::string_view german_cut_words[] = {"für", "mit", "ohne", "aus", "von", "und", "oder"};
// Keywords of more than three letters also match the end of a compound, so "milch" covers
// "Vollmilch". Shorter ones such as "öl" don't, which is why "olivenöl" and "rapsöl" have their
// own entries. When two keywords end the same word, the longer wins: "Kichererbsen" is Pantry
// through "kichererbse" (11 letters) and not Produce through "erbse" (5).
constexpr GroceryKeywordGroup german_keywords[] = {
    {"Produce", "apfel, äpfel, banane, orange, beere, traube, zitrone, limette, birne, pfirsich, mango, ananas, melone, kiwi, kirsche, pflaume, avocado, tomate, kartoffel, zwiebel, knoblauch, karotte, möhre, brokkoli, salat, spinat, gurke, zucchini, aubergine, pilz, champignon, sellerie, kohl, paprika, grüne bohnen, erbse, kräuter, petersilie, basilikum, obst, gemüse, lauch, porree, radieschen, rucola, kohlrabi"},
    {"Dairy & Refrigerated", "milch, käse, joghurt, jogurt, butter, sahne, quark, ei, eier, schmand, margarine, mozzarella, parmesan"},
    {"Bakery", "brot, brötchen, semmel, toast, baguette, croissant, brezel, kuchen, torte, muffin, tortilla"},
    {"Meat & Seafood", "fleisch, hähnchen, hühnchen, huhn, brust, rind, schwein, hack, schinken, speck, wurst, würstchen, pute, lamm, steak, fisch, lachs, garnele, krabbe, schnitzel, aufschnitt, salami"},
    {"Pantry", "nudel, pasta, spaghetti, reis, müsli, flocken, mehl, zucker, salz, öl, olivenöl, rapsöl, sonnenblumenöl, essig, soße, sauce, suppe, brühe, bohne, linse, kichererbse, gewürz, pfeffer, honig, marmelade, konfitüre, ketchup, senf, mayonnaise, mayo, erdnussbutter, apfelmus"},
    {"Frozen", "pizza, pommes"},
    {"Beverages", "kaffee, tee, saft, limonade, limo, cola, wasser, sprudel, bier, wein, sekt, kakao"},
    {"Snacks", "chips, keks, cracker, schokolade, süßigkeit, bonbon, gummibärchen, nuss, nüsse, mandel, popcorn, nutella, riegel"},
    {"Household", "seife, waschmittel, spülmittel, putzmittel, reinigungsmittel, weichspüler, toilettenpapier, klopapier, küchenrolle, schwamm, müllbeutel, mülltüte, reiniger, batterie, glühbirne, filter, folie"},
    {"Personal Care", "shampoo, duschgel, zahnpasta, zahncreme, zahnbürste, deo, deodorant, creme, lotion, pflaster, vitamin, tablette, medikament, ibuprofen, binde, tampon, rasierer, taschentuch, taschentücher"},
};

// These decide from any position: "atún en lata" is Pantry although "atún" comes first. Both
// genders are listed, since the suffixes add only plural endings. "en conserva" needs its two
// words side by side.
constexpr GroceryKeywordGroup spanish_priority[] = {
    {"Frozen", "helado, congelado, congelada"},
    {"Pantry", "lata, enlatado, enlatada, en conserva"},
};
// "tomates" is "tomate" and "s", "panes" is "pan" and "es". A plural that changes the stem needs a
// keyword of its own, as "nueces" has beside "nuez".
constexpr std::string_view spanish_suffixes[] = {"s", "es"};
// The keyword that starts earliest wins, then the one with more words: "patatas fritas" is a
// snack, as it starts where "patata" does and has two words. Its first word is listed in the
// plural, because suffixes are allowed on the last word of a phrase only and the words before it
// must be equal.
constexpr GroceryKeywordGroup spanish_keywords[] = {
    {"Produce", "manzana, plátano, banana, banano, naranja, fresa, frutilla, arándano, frambuesa, mora, uva, limón, lima, pera, melocotón, durazno, mango, piña, sandía, melón, kiwi, cereza, ciruela, aguacate, palta, tomate, jitomate, patata, papa, cebolla, ajo, zanahoria, brócoli, lechuga, espinaca, ensalada, pepino, calabacín, calabaza, champiñón, seta, hongo, apio, coliflor, pimiento, judía verde, ejote, guisante, arveja, hierba, cilantro, perejil, albahaca, fruta, verdura, repollo, berenjena, rúcula, puerro"},
    {"Dairy & Refrigerated", "leche, queso, yogur, yogurt, mantequilla, nata, crema, huevo, requesón, kéfir, margarina, mozzarella, parmesano"},
    {"Bakery", "pan, baguette, barra de pan, bollo, croissant, cruasán, magdalena, tortilla, pastel, tarta, bizcocho, panecillo, pan de molde"},
    {"Meat & Seafood", "carne, pollo, pechuga, ternera, res, cerdo, jamón, tocino, bacon, beicon, salchicha, chorizo, pavo, cordero, pescado, salmón, atún, merluza, gamba, camarón, langostino, marisco, filete, bistec, chuleta, carne picada, carne molida"},
    {"Pantry", "arroz, pasta, espagueti, macarrones, fideo, harina, azúcar, sal, aceite, vinagre, salsa, sopa, caldo, cereal, avena, lenteja, garbanzo, frijol, alubia, judía, especia, pimienta, miel, mermelada, ketchup, mostaza, mayonesa, mantequilla de cacahuete, mantequilla de maní, crema de cacahuete"},
    {"Frozen", "pizza, polo"},
    {"Beverages", "café, té, infusión, zumo, jugo, refresco, gaseosa, agua, cerveza, vino"},
    {"Snacks", "patatas fritas, papas fritas, galleta, chocolate, caramelo, gominola, golosina, palomitas, frutos secos, nuez, nueces, almendra, cacahuete, cacahuate, maní, pipas, chips"},
    {"Household", "jabón, detergente, suavizante, lejía, cloro, papel higiénico, servilleta, papel de cocina, toalla, esponja, bolsa de basura, limpiador, lavavajillas, friegasuelos, pila, bombilla, filtro"},
    {"Personal Care", "champú, acondicionador, pasta de dientes, dentífrico, cepillo de dientes, desodorante, crema hidratante, loción, tirita, curita, vitamina, medicina, medicamento, ibuprofeno, paracetamol, compresa, tampón, maquinilla, cuchilla, jabón de manos"},
};

// "thon en boîte" goes to Pantry through "en boîte", ahead of the fish keyword. The Frozen row
// comes first, so it decides when an entry holds phrases of both.
constexpr GroceryKeywordGroup french_priority[] = {
    {"Frozen", "surgelé, surgelée, congelé, congelée, glace"},
    {"Pantry", "en boîte, conserve, boîte de"},
};
// "x" serves plurals such as "poireaux", which is "poireau" and "x".
constexpr std::string_view french_suffixes[] = {"s", "x"};
// Names usually written with a hyphen are listed with a blank, because the entry is split at
// everything that is not a letter: "chou-fleur" arrives as "chou" and "fleur". "haricot vert" is
// Produce while "haricot" alone is Pantry; both start at the same word, and two words beat one.
constexpr GroceryKeywordGroup french_keywords[] = {
    {"Produce", "pomme, banane, orange, fraise, framboise, myrtille, raisin, citron, poire, pêche, abricot, mangue, ananas, melon, pastèque, kiwi, cerise, prune, avocat, tomate, pomme de terre, patate, oignon, ail, carotte, brocoli, salade, laitue, épinard, concombre, courgette, aubergine, champignon, céleri, chou, chou fleur, poivron, haricot vert, petit pois, herbe, persil, basilic, coriandre, fruit, légume, poireau, radis"},
    {"Dairy & Refrigerated", "lait, fromage, yaourt, yogourt, beurre, crème, crème fraîche, oeuf, œuf, emmental, gruyère, comté, mozzarella, parmesan, margarine"},
    {"Bakery", "pain, baguette, croissant, brioche, gâteau, tarte, viennoiserie, pain de mie, biscotte, muffin, tortilla"},
    {"Meat & Seafood", "viande, poulet, boeuf, bœuf, porc, jambon, lardon, bacon, saucisse, saucisson, dinde, agneau, steak, steak haché, poisson, saumon, thon, cabillaud, crevette, fruits de mer, escalope"},
    {"Pantry", "pâtes, riz, céréale, avoine, flocons d'avoine, farine, sucre, sel, huile, vinaigre, sauce, soupe, bouillon, haricot, lentille, pois chiche, épice, poivre, miel, confiture, ketchup, moutarde, mayonnaise, nouille, beurre de cacahuète"},
    {"Frozen", "pizza, esquimau"},
    {"Beverages", "café, thé, tisane, jus, soda, limonade, eau, eau gazeuse, bière, vin, sirop"},
    {"Snacks", "chips, biscuit, chocolat, bonbon, cacahuète, noix, amande, noisette, pop corn"},
    {"Household", "savon, lessive, liquide vaisselle, adoucissant, javel, papier toilette, essuie tout, éponge, sac poubelle, nettoyant, pile, ampoule, filtre"},
    {"Personal Care", "shampooing, shampoing, après shampooing, dentifrice, brosse à dents, déodorant, lotion, crème hydratante, pansement, vitamine, médicament, paracétamol, rasoir, mouchoir, coton"},
};

// "frango congelado" is Frozen, although "frango" starts earlier and is a meat keyword: keywords
// are scored only when none of these phrases match.
constexpr GroceryKeywordGroup portuguese_priority[] = {
    {"Frozen", "congelado, congelada, sorvete, picolé"},
    {"Pantry", "lata, enlatado, enlatada"},
};
// These cover "ovos" from "ovo". Plurals that replace the ending are keywords themselves, such as
// "pães" beside "pão" and "limões" beside "limão".
constexpr std::string_view portuguese_suffixes[] = {"s", "es"};
// "batata frita" beats "batata" by its second word and moves from Produce to Snacks. "creme de
// leite" and "creme dental" share their first word but not their group, so a keyword "creme" alone
// would have to pick one of them.
constexpr GroceryKeywordGroup portuguese_keywords[] = {
    {"Produce", "maçã, banana, laranja, morango, uva, limão, limões, pera, pêssego, manga, abacaxi, melão, melancia, kiwi, cereja, abacate, tomate, batata, cebola, alho, cenoura, brócolis, alface, espinafre, salada, pepino, abobrinha, abóbora, cogumelo, aipo, couve, couve flor, pimentão, vagem, ervilha, cheiro verde, salsinha, coentro, manjericão, fruta, legume, verdura, mandioca, aipim, beterraba"},
    {"Dairy & Refrigerated", "leite, queijo, iogurte, manteiga, creme de leite, requeijão, ovo, nata, margarina, muçarela, mussarela, presunto, mortadela, salame"},
    {"Bakery", "pão, pães, pãozinho, bisnaguinha, torrada, bolo, croissant, rosca, tortilha, pão de forma"},
    {"Meat & Seafood", "carne, frango, peito de frango, bife, carne moída, porco, linguiça, salsicha, bacon, peru, cordeiro, peixe, salmão, atum, camarão, bacalhau, tilápia, costela, picanha"},
    {"Pantry", "arroz, feijão, macarrão, massa, farinha, açúcar, sal, óleo, azeite, vinagre, molho, sopa, caldo, cereal, aveia, lentilha, grão de bico, tempero, pimenta, mel, geleia, ketchup, mostarda, maionese, pasta de amendoim"},
    {"Frozen", "pizza"},
    {"Beverages", "café, chá, suco, refrigerante, água, cerveja, vinho"},
    {"Snacks", "salgadinho, batata frita, biscoito, bolacha, chocolate, bala, doce, pipoca, amendoim, castanha, nozes, amêndoa, chips"},
    {"Household", "sabão, sabão em pó, detergente, amaciante, água sanitária, papel higiênico, papel toalha, guardanapo, esponja, saco de lixo, desinfetante, limpador, pilha, lâmpada, filtro"},
    {"Personal Care", "sabonete, xampu, shampoo, condicionador, pasta de dente, creme dental, escova de dente, desodorante, hidratante, curativo, band aid, vitamina, remédio, absorvente, lâmina, barbeador"},
};

// The tags are compared whole, so "pt-BR" must be spelled as the caller passes it. German is the
// only compound language here; the others have no cut words, and the classifier reads cut words
// for compound languages alone. A new language needs a row here to be matched by keywords of its
// own.
constexpr GroceryLanguage records[] = {
    {"de", true, german_priority, german_suffixes, german_cut_words, german_keywords},
    {"es", false, spanish_priority, spanish_suffixes, {}, spanish_keywords},
    {"fr", false, french_priority, french_suffixes, {}, french_keywords},
    {"pt-BR", false, portuguese_priority, portuguese_suffixes, {}, portuguese_keywords},
};

}  // namespace

// Read once, when the classifier prepares its tables; the order of the rows does not matter,
// because a record is found by its tag.
std::span<const GroceryLanguage> grocery_language_records() { return records; }

}  // namespace orvane::ai::offline
