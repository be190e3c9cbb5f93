// The brain dump's word packs for Spanish, French, German and Brazilian
// Portuguese, and the English words its task-start tests are built on.
#include "offline/brain_dump_words.hpp"

namespace orvane::ai::offline {

namespace {

// The spaces on both sides belong to the entries: a substring search for one can't hit the inside
// of a longer word. Keep them when adding a joiner.
constexpr std::string_view spanish_joiners[] = {" además ", " y aparte "};
// Bare words without padding, unlike the joiners. All but "e" are fillers as well, and "después"
// is also a subordinator, so a word's role depends on which list is consulted, and an edit to one
// list doesn't carry over to the others.
constexpr std::string_view spanish_connectors[] = {"y", "e", "también", "además", "luego", "después"};
constexpr std::string_view spanish_fillers[] = {"bueno", "vale", "pues", "entonces", "luego", "también", "y", "ok", "oye", "primero", "segundo", "tercero", "después", "además", "ah", "eh", "ya"};
constexpr std::string_view spanish_subordinators[] = {"si", "cuando", "antes", "después", "mientras", "porque", "en", "para", "con", "desde", "hasta", "durante", "al", "a"};
// Entries may span several words here, so they have to be compared with a run of text and not with
// a single token.
constexpr std::string_view spanish_need_phrases[] = {"tengo que", "tenemos que", "hay que", "necesito", "debo", "no olvidar", "acordarme de", "no olvides"};
constexpr std::string_view spanish_small_words[] = {"y", "e", "o", "u", "eso", "esto", "le", "les"};
// Infinitives stand beside command forms, as in "llamar" and "llama", because a list entry matches
// only the form it spells. A new verb needs an entry for each form that should count.
constexpr std::string_view spanish_verbs[] = {
    "comprar", "llamar", "llama", "pagar", "paga", "enviar", "envía", "mandar", "manda", "escribir", "escribe",
    "limpiar", "limpia", "lavar", "lava", "recoger", "recoge", "reservar", "reserva", "pedir", "pide", "cocinar",
    "preparar", "prepara", "revisar", "revisa", "terminar", "termina", "hacer", "haz", "llevar", "lleva", "traer",
    "trae", "buscar", "busca", "devolver", "devuelve", "cancelar", "cancela", "renovar", "renueva", "arreglar",
    "arregla", "reparar", "repara", "ordenar", "sacar", "saca", "regar", "riega", "contestar", "contesta",
    "responder", "responde", "imprimir", "imprime", "estudiar", "estudia", "leer", "agendar", "programar",
    "planear", "organizar", "organiza", "poner", "pon", "cambiar", "cambia", "entregar", "recordar", "mirar", "ver",
    "hablar", "habla", "avisar", "avisa", "preguntar", "confirmar", "barrer", "barre", "fregar", "friega",
    "planchar", "tender", "tirar", "tira", "vaciar", "vacía", "empacar", "ir", "sacar", "contactar", "solicitar",
    "rellenar", "llenar", "vender", "vende", "alquilar", "firmar", "firma", "inscribir", "matricular", "llevar",
};

// " et en plus " contains " en plus ", so the longer one comes first: a scan in list order then
// takes the whole joiner and leaves no stray "et" behind.
constexpr std::string_view french_joiners[] = {" et en plus ", " en plus "};
// All four words are fillers too; a new connector that may also open a sentence belongs in both
// lists.
constexpr std::string_view french_connectors[] = {"et", "puis", "aussi", "ensuite"};
constexpr std::string_view french_fillers[] = {"bon", "alors", "donc", "ok", "puis", "ensuite", "aussi", "et", "ah", "euh", "bref", "premièrement", "deuxièmement", "d'abord", "enfin"};
// "jusqu'à" and "s'il" are spelled with the straight apostrophe, so text with a curved one doesn't
// equal them byte for byte. The same goes for "d'abord" among the fillers and "n'oublie pas"
// below.
constexpr std::string_view french_subordinators[] = {"si", "quand", "avant", "après", "pendant", "parce", "en", "pour", "avec", "depuis", "jusqu'à", "dans", "au", "à", "chez", "lorsque", "s'il"};
// "il faut" precedes "faut", and "je dois" precedes "dois", so a scan that stops at the first hit
// takes the longer phrase.
constexpr std::string_view french_need_phrases[] = {"il faut", "faut", "je dois", "dois", "penser à", "ne pas oublier", "n'oublie pas"};
constexpr std::string_view french_small_words[] = {"et", "ou", "ça", "cela", "lui", "leur"};
// As in Spanish, infinitives and command forms are separate entries: "acheter" and "achète".
constexpr std::string_view french_verbs[] = {
    "acheter", "achète", "appeler", "appelle", "payer", "paie", "envoyer", "envoie", "écrire", "écris", "nettoyer",
    "nettoie", "laver", "lave", "ranger", "range", "réserver", "réserve", "préparer", "prépare", "cuisiner",
    "finir", "terminer", "faire", "fais", "aller", "chercher", "cherche", "rendre", "annuler", "annule",
    "renouveler", "réparer", "répare", "sortir", "sors", "arroser", "arrose", "répondre", "réponds", "imprimer",
    "imprime", "signer", "étudier", "lire", "planifier", "organiser", "organise", "mettre", "mets", "changer",
    "déposer", "dépose", "rappeler", "rappelle", "prendre", "prends", "récupérer", "récupère", "passer", "vider",
    "vide", "plier", "repasser", "contacter", "contacte", "demander", "confirmer", "inscrire", "remplir", "remplis",
    "commander", "téléphoner", "relancer", "relance", "vendre", "vends", "louer", "loue", "poster", "expédier",
};

// The padded form of a word that also appears bare in the two lists below.
constexpr std::string_view german_joiners[] = {" außerdem "};
// Each of these is repeated among the fillers.
constexpr std::string_view german_connectors[] = {"und", "auch", "dann", "außerdem", "noch"};
constexpr std::string_view german_fillers[] = {"also", "okay", "ok", "so", "dann", "danach", "auch", "und", "ach", "ähm", "erstens", "zweitens", "außerdem", "noch", "na"};
constexpr std::string_view german_subordinators[] = {"wenn", "falls", "bevor", "nachdem", "während", "weil", "am", "im", "in", "um", "bei", "beim", "für", "mit", "seit", "bis", "vor", "nach"};
// Infinitives only, in line with the verb_final flag that this language's pack sets: in "Milch
// kaufen" the verb closes the phrase. Prefixed verbs such as "einkaufen" have entries of their own
// next to "kaufen".
constexpr std::string_view german_verbs[] = {
    "kaufen", "einkaufen", "anrufen", "bezahlen", "zahlen", "überweisen", "schicken", "senden", "schreiben",
    "putzen", "aufräumen", "waschen", "spülen", "abwaschen", "saugen", "staubsaugen", "wischen", "kochen", "backen",
    "machen", "erledigen", "buchen", "reservieren", "bestellen", "abholen", "holen", "bringen", "zurückgeben",
    "zurückbringen", "kündigen", "verlängern", "reparieren", "gießen", "füttern", "beantworten", "antworten",
    "drucken", "ausdrucken", "unterschreiben", "lernen", "lesen", "planen", "vorbereiten", "organisieren",
    "besorgen", "treffen", "besuchen", "fragen", "nachfragen", "anmelden", "abmelden", "erneuern", "mähen",
    "rausbringen", "wegbringen", "packen", "einpacken", "prüfen", "checken", "abgeben", "abschicken", "ausfüllen",
    "vereinbaren", "absagen", "bügeln", "ändern", "melden", "suchen", "aufhängen", "ausräumen", "einräumen",
    "sortieren", "entsorgen", "mailen", "anschreiben", "erinnern", "zurückrufen", "verkaufen", "mieten",
    "vermieten", "versenden", "verschicken",
};

constexpr std::string_view portuguese_joiners[] = {" além disso "};
// Each of these is also a filler, and "depois" is a subordinator as well, so it sits in three
// lists.
constexpr std::string_view portuguese_connectors[] = {"e", "também", "depois", "aí"};
constexpr std::string_view portuguese_fillers[] = {"bom", "então", "tipo", "ok", "depois", "também", "e", "ah", "primeiro", "segundo", "terceiro", "aliás", "aí", "enfim"};
constexpr std::string_view portuguese_subordinators[] = {"se", "quando", "antes", "depois", "enquanto", "porque", "em", "no", "na", "para", "pra", "com", "desde", "até", "durante", "ao", "às"};
constexpr std::string_view portuguese_need_phrases[] = {"tenho que", "temos que", "preciso", "não esquecer", "lembrar de", "não esqueça"};
constexpr std::string_view portuguese_small_words[] = {"e", "ou", "isso", "isto", "lhe"};
// Pairs an infinitive with its command form where both are wanted, as in "ligar" and "ligue".
constexpr std::string_view portuguese_verbs[] = {
    "comprar", "ligar", "ligue", "pagar", "pague", "enviar", "envie", "mandar", "mande", "escrever", "escreva",
    "limpar", "limpe", "lavar", "lave", "buscar", "busque", "reservar", "reserve", "pedir", "peça", "cozinhar",
    "preparar", "prepare", "revisar", "revise", "terminar", "termine", "fazer", "faça", "ir", "levar", "leve",
    "trazer", "traga", "procurar", "procure", "devolver", "devolva", "cancelar", "cancele", "renovar", "renove",
    "consertar", "conserte", "arrumar", "arrume", "tirar", "tire", "regar", "regue", "responder", "responda",
    "imprimir", "imprima", "assinar", "assine", "estudar", "estude", "ler", "leia", "visitar", "agendar", "agende",
    "marcar", "marque", "organizar", "organize", "colocar", "coloque", "trocar", "troque", "entregar", "entregue",
    "lembrar", "ver", "falar", "fale", "avisar", "avise", "perguntar", "pergunte", "confirmar", "confirme",
    "varrer", "passar", "estender", "jogar", "esvaziar", "guardar", "guarde", "preencher", "contatar", "vender",
    "vende", "alugar", "alugue", "postar",
};

// The rows are filled by position, in the field order of BrainDumpLanguagePack. Seven neighbouring
// fields have the same span type, so two swapped lists would still compile and would only show up
// as wrong splitting. The spans don't own their words; they point at the arrays above, which live
// as long as the program. German passes {} for need phrases and small words, which gives empty
// spans that loops simply skip, and it is the one row with verb_final set. A new row is picked up
// by the lookup without further changes.
constexpr BrainDumpLanguagePack packs[] = {
    {nlp::kLanguageEs, spanish_joiners, spanish_connectors, spanish_fillers, spanish_subordinators, spanish_verbs, spanish_need_phrases, spanish_small_words, false},
    {nlp::kLanguageFr, french_joiners, french_connectors, french_fillers, french_subordinators, french_verbs, french_need_phrases, french_small_words, false},
    {nlp::kLanguageDe, german_joiners, german_connectors, german_fillers, german_subordinators, german_verbs, {}, {}, true},
    {nlp::kLanguagePt, portuguese_joiners, portuguese_connectors, portuguese_fillers, portuguese_subordinators, portuguese_verbs, portuguese_need_phrases, portuguese_small_words, false},
};

constexpr std::string_view english_opening[] = {
    "i", "we", "and", "also", "plus", "please",
};
// Kept apart from english_more because this list has a second use, as the generic action words of
// reply grounding. Adding a verb here affects that too; a verb meant only for the task-start test
// goes in the other list.
constexpr std::string_view english_core[] = {
    "call", "email", "text", "message", "buy", "pick", "book", "schedule", "pay", "send", "finish", "write",
    "check", "clean", "fix", "plan", "prepare", "review", "reply", "take", "order", "renew", "update", "set",
    "start", "contact", "visit", "file", "submit", "make", "organize", "sort", "find", "ask", "remember",
    "complete", "work",
};
constexpr std::string_view english_more[] = {
    "water", "walk", "wash", "feed", "cook", "draft", "mow", "return", "cancel", "print", "read", "pack", "drop",
    "meet", "see", "tell", "remind", "follow", "sign", "mail", "grab", "get", "do", "go", "bring", "move", "put",
    "clear", "change", "repair", "replace", "research", "apply", "register", "refill", "reschedule", "confirm",
    "arrange", "deliver", "donate", "empty", "fold", "iron", "vacuum", "mop", "sweep", "tidy", "wipe", "shop",
    "study", "practice", "run", "respond", "scan", "share", "look", "talk", "speak", "give", "help", "invite",
    "install", "upload", "download", "paint", "plant", "brush", "polish", "tape", "sell", "hire", "fill", "bake",
    "drive", "attend", "learn", "post", "ship", "measure", "unpack", "recycle", "charge", "transfer", "deposit",
    "withdraw", "rsvp", "ping", "edit", "rewrite", "finalize", "prep", "decide", "choose", "compare", "thank",
    "wrap", "rent", "lend", "borrow", "test", "try", "watch", "listen", "close", "open", "fax", "notarize",
};
// Tested against the word after a verb. In "work was", "work" is a core verb, but "was" is listed
// here, so the pair opens no new task.
constexpr std::string_view english_not_a_task[] = {
    "or", "it", "me", "us", "is", "and", "him", "her", "you", "are", "was", "has", "had", "can", "them", "that",
    "this", "were", "will", "those", "these", "could", "needs", "isn't", "should", "wasn't",
};
// Overlaps the verb lists on purpose of meaning: "buy" opens a task and also marks its clause as
// shopping.
constexpr std::string_view english_shopping[] = {
    "buy", "get", "grab", "pick", "order", "purchase",
};
// Each entry is also in one of the two verb lists, which is what makes it ambiguous: in "buy soap
// and mop", "mop" can be an item and not a second task. A word that is in neither verb list would
// need no entry.
constexpr std::string_view english_buyable[] = {
    "mop", "file", "book", "tape", "iron", "water", "paint", "plant", "brush", "polish",
};

}  // namespace

// Returns null for a language without a row, English among them, so callers must check before
// using the result. A non-null pointer refers to constant data and stays valid for the whole run.
const BrainDumpLanguagePack* brain_dump_pack_for(nlp::CaptureLanguage language) {
    for (const auto& p : packs)
        if (p.language == language) return &p;
    return nullptr;
}

const EnglishTaskWords& english_task_words() {
    // Positional like the packs above: six spans of one type, so the order must follow
    // EnglishTaskWords exactly. Being constexpr, the object is ready before any run-time
    // initialisation, and the returned reference never dangles.
    static constexpr EnglishTaskWords words{english_opening, english_core, english_more, english_not_a_task,
                                            english_shopping, english_buyable};
    return words;
}

}  // namespace orvane::ai::offline
