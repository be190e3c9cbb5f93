// The French capture lexicon. Generated from the word tables; entry order matters
// (it decides lookup order and the first word of a kind).
#include "lexicon/lexicon_data.hpp"

namespace orvane::nlp::detail {
namespace {

// Supplies the French vocabulary for recognising dates, times, repeats, reminders and task wording
// as constant data, with no parsing logic of its own. Spellings sit in small arrays, and kEntries
// ties each array to a LexKind, whose tag may be followed by a value and a form number. Separate
// lists hold suffixes, task separators, and cancel and correction phrases. kFrenchLexicon gathers
// the table, these lists and the language switches into one object. The same spelling may appear
// under several kinds, so a word such as "avant" has no single meaning here and its context has to
// decide.
constexpr std::string_view k0_0[] = {"aujourd'hui", "auj", "ajd", "aujourdhui"};
constexpr std::string_view k1_0[] = {"demain"};
constexpr std::string_view k2_0[] = {"hier"};
constexpr std::string_view k3_0[] = {"après-demain", "après demain", "apres-demain"};
constexpr std::string_view k4_0[] = {"plus tard aujourd'hui", "aujourd'hui plus tard", "dans la journée"};
// These phrases name the end of the day on their own. They overlap k10_0: "fin de journée" begins
// with "fin de", which k10_0 holds as an opener that still needs a period after it.
constexpr std::string_view k8_0[] = {"fin de journée", "fin de la journée", "en fin de journée", "à la fin de la journée", "d'ici la fin de la journée", "avant la fin de la journée"};
// Openers that need a following period, as in "fin du mois". The contracted "du" forms are listed
// beside the "de" forms because French merges "de le" into "du".
constexpr std::string_view k10_0[] = {"fin de", "fin du", "en fin de", "à la fin de", "à la fin du", "d'ici la fin de", "d'ici la fin du", "avant la fin de", "avant la fin du"};
constexpr std::string_view k11_0[] = {"mi"};
// Weekday values run from 1 for lundi to 7 for dimanche. This set takes plurals, plus short forms
// for lundi, mercredi and vendredi. The short form comes first, so the first word of Weekday 1 is
// "lun", not "lundi".
constexpr std::string_view k12_0[] = {"lun", "lundi", "lundis"};
constexpr std::string_view k12_1[] = {"mardi", "mardis"};
constexpr std::string_view k12_2[] = {"merc", "mercredi", "mercredis"};
constexpr std::string_view k12_3[] = {"jeudi", "jeudis"};
constexpr std::string_view k12_4[] = {"ven", "vend", "vendredi", "vendredis"};
constexpr std::string_view k12_5[] = {"samedi", "samedis"};
constexpr std::string_view k12_6[] = {"dimanche", "dimanches"};
// The second weekday set holds just the full singular name under its own tag, with the same 1 to 7
// values. The first word of WeekdayFull 1 is therefore "lundi", where Weekday 1 yields "lun".
constexpr std::string_view k13_0[] = {"lundi"};
constexpr std::string_view k13_1[] = {"mardi"};
constexpr std::string_view k13_2[] = {"mercredi"};
constexpr std::string_view k13_3[] = {"jeudi"};
constexpr std::string_view k13_4[] = {"vendredi"};
constexpr std::string_view k13_5[] = {"samedi"};
constexpr std::string_view k13_6[] = {"dimanche"};
// Month values run from 1 to 12 in calendar order. Where a short form exists it comes first, and
// it is stored without its full stop, so text such as "janv." has to lose the dot before it can
// equal an entry.
constexpr std::string_view k14_0[] = {"janv", "janvier"};
constexpr std::string_view k14_1[] = {"févr", "fév", "février"};
constexpr std::string_view k14_2[] = {"mars"};
constexpr std::string_view k14_3[] = {"avr", "avril"};
constexpr std::string_view k14_4[] = {"mai"};
constexpr std::string_view k14_5[] = {"juin"};
constexpr std::string_view k14_6[] = {"juil", "juillet"};
constexpr std::string_view k14_7[] = {"août"};
// No short form is listed, unlike for octobre or novembre. "sept" belongs to k24_6 as the number
// seven, so adding it here would make "sept" both a month and a number.
constexpr std::string_view k14_8[] = {"septembre"};
constexpr std::string_view k14_9[] = {"oct", "octobre"};
constexpr std::string_view k14_10[] = {"nov", "novembre"};
constexpr std::string_view k14_11[] = {"déc", "décembre"};
// Unit entries carry the unit first, from 0 for minutes to 6 for years, then the form: 0 singular,
// 1 plural, 2 short. "heures" in k15_4 is thus (1, 1), and "min" in k15_2 is (0, 2).
constexpr std::string_view k15_0[] = {"minute"};
constexpr std::string_view k15_1[] = {"minutes"};
constexpr std::string_view k15_2[] = {"min", "mins", "mn"};
constexpr std::string_view k15_3[] = {"heure"};
constexpr std::string_view k15_4[] = {"heures"};
constexpr std::string_view k15_5[] = {"h", "hr", "hrs"};
constexpr std::string_view k15_6[] = {"jour", "journée"};
constexpr std::string_view k15_7[] = {"jours", "journées"};
// The short form of the day is registered with form 3, while "min", "h" and "sem" use form 2. Code
// that tests for form 2 alone will not see "j".
constexpr std::string_view k15_8[] = {"j"};
constexpr std::string_view k15_9[] = {"semaine"};
constexpr std::string_view k15_10[] = {"semaines"};
constexpr std::string_view k15_11[] = {"sem"};
// "mois" is the same in singular and plural, so it is stored twice: here as (4, 0) and in k15_13
// as (4, 1). Removing either copy would leave the month unit without that form.
constexpr std::string_view k15_12[] = {"mois"};
constexpr std::string_view k15_13[] = {"mois"};
constexpr std::string_view k15_14[] = {"trimestre"};
constexpr std::string_view k15_15[] = {"trimestres"};
constexpr std::string_view k15_16[] = {"an", "année", "l'an", "l'année"};
constexpr std::string_view k15_17[] = {"ans", "années"};
// "fin de semaine" means the weekend here, yet it can also be read as "fin de" from k10_0 plus the
// unit "semaine", the end of the week. The two readings compete for the same text.
constexpr std::string_view k16_0[] = {"week-end", "weekend", "fin de semaine"};
constexpr std::string_view k17_0[] = {"week-ends", "weekends", "fins de semaine"};
// "ouvré" and "ouvrable" are kept under different tags because French usage separates them: "jours
// ouvrables" normally include Saturday, while "jours ouvrés" are the days actually worked, usually
// Monday to Friday.
constexpr std::string_view k18_0[] = {"jour ouvré", "jour de semaine"};
constexpr std::string_view k19_0[] = {"jours ouvrés", "jours de semaine", "en semaine"};
constexpr std::string_view k20_0[] = {"jour ouvrable"};
constexpr std::string_view k21_0[] = {"jours ouvrables"};
// "un" and "une" are articles as well as the number 1, so a match here does not prove that a
// quantity was meant. "une" also appears alone in k46_0 as an indefinite article.
constexpr std::string_view k24_0[] = {"un", "une"};
constexpr std::string_view k24_1[] = {"deux"};
constexpr std::string_view k24_2[] = {"trois"};
constexpr std::string_view k24_3[] = {"quatre"};
constexpr std::string_view k24_4[] = {"cinq"};
constexpr std::string_view k24_5[] = {"six"};
constexpr std::string_view k24_6[] = {"sept"};
constexpr std::string_view k24_7[] = {"huit"};
constexpr std::string_view k24_8[] = {"neuf"};
constexpr std::string_view k24_9[] = {"dix"};
constexpr std::string_view k24_10[] = {"onze"};
constexpr std::string_view k24_11[] = {"douze"};
// The value attached to a number word is the number itself, not its position. This is the
// thirteenth array, with suffix 12, but its entry carries 15, since the list jumps from douze to
// quinze.
constexpr std::string_view k24_12[] = {"quinze"};
// Ordinals mix words with digit forms such as "1er" and "2ème", and the entry's value is the rank.
// Numeric forms beyond "5e" are not listed here; k_ordinal_suffixes holds the endings they use.
constexpr std::string_view k25_0[] = {"premier", "première", "1er", "1re", "1ère"};
constexpr std::string_view k25_1[] = {"deuxième", "second", "seconde", "2e", "2ème"};
constexpr std::string_view k25_2[] = {"troisième", "3e", "3ème"};
constexpr std::string_view k25_3[] = {"quatrième", "4e", "4ème"};
constexpr std::string_view k25_4[] = {"cinquième", "5e", "5ème"};
// "dernier" has no fixed rank, so its entry carries 255, outside the 1 to 5 used by the other
// ordinals. Code that does arithmetic on the rank must treat this value separately.
constexpr std::string_view k25_5[] = {"dernier", "dernière"};
// French dates use an ordinal for the first of the month alone: "le premier mai", but "le deux
// mai". That is why this kind holds one word while k25_0 to k25_5 cover further ranks.
constexpr std::string_view k92_0[] = {"premier"};
// The part-of-day values are codes, not hours, and they are not contiguous: the entries use 0 to
// 5, then 7 and 8. Phrases with their article are listed whole, so "dans la matinée" need not be
// assembled from "dans", an article and a noun.
constexpr std::string_view k26_0[] = {"matin", "matins", "matinée", "le matin", "du matin", "dans la matinée", "ce matin", "tôt le matin"};
constexpr std::string_view k26_1[] = {"après-midi", "aprem", "aprèm", "l'après-midi", "de l'après-midi", "dans l'après-midi", "cet après-midi", "cette après-midi"};
constexpr std::string_view k26_2[] = {"soir", "soirs", "soirée", "le soir", "du soir", "en soirée"};
constexpr std::string_view k26_3[] = {"nuit", "nuits", "la nuit", "de la nuit"};
// "ce soir" and "cette nuit" get their own value, 4, instead of sharing 2 with "soir" or 3 with
// "nuit". They point to the current day, whereas "le soir" can describe a habit.
constexpr std::string_view k26_4[] = {"ce soir", "cette nuit", "ce soir-là"};
constexpr std::string_view k26_5[] = {"midi"};
constexpr std::string_view k26_6[] = {"l'heure du déjeuner", "heure du déjeuner"};
constexpr std::string_view k26_7[] = {"minuit"};
// These two phrases also stand in k26_0. Here they settle the half of the day for a clock time, as
// in "8 heures du matin"; there they name a part of the day.
constexpr std::string_view k89_0[] = {"du matin", "le matin"};
constexpr std::string_view k90_0[] = {"de l'après-midi", "du soir", "le soir", "l'après-midi"};
constexpr std::string_view k91_0[] = {"et demie", "et demi"};
constexpr std::string_view k95_0[] = {"et quart"};
// This subtracts from the hour spoken before it: "trois heures moins le quart" is 2:45, while
// "trois heures et quart" with k95_0 is 3:15. The hour must be known before the phrase can be
// applied.
constexpr std::string_view k96_0[] = {"moins le quart", "moins quart"};
// These spellings are also units in k15_3 to k15_5. "3 heures" can be a clock time or a duration,
// so the words around it must decide: "à 3 heures" against "pendant 3 heures".
constexpr std::string_view k93_0[] = {"heures", "heure", "h"};
constexpr std::string_view k29_0[] = {"à", "vers"};
constexpr std::string_view k30_0[] = {"le"};
constexpr std::string_view k32_0[] = {"dans", "d'ici"};
constexpr std::string_view k34_0[] = {"le", "la", "les"};
// Elided forms such as "d'" attach to the next word without a space, as in "d'avril", so they
// cannot be found by splitting on spaces alone. The lists spell them with a straight apostrophe.
constexpr std::string_view k35_0[] = {"de", "du", "d'"};
constexpr std::string_view k36_0[] = {"ce", "cet", "cette"};
constexpr std::string_view k37_0[] = {"prochain", "prochaine"};
// Contains both words of k37_0 and adds "suivant", "suivante" and "qui vient". French puts these
// after the noun, as in "lundi prochain" or "la semaine qui vient". A new spelling of "prochain"
// would belong in both lists.
constexpr std::string_view k87_0[] = {"prochain", "prochaine", "suivant", "suivante", "qui vient"};
// "avant" appears under seven kinds: here and in k47_0, k50_0, k66_0, k67_0, k69_0 and k72_0. It
// can open a deadline or follow a reminder offset, so a change in one list leaves the other roles
// as they were.
constexpr std::string_view k38_0[] = {"avant"};
constexpr std::string_view k39_0[] = {"après"};
constexpr std::string_view k41_0[] = {"et"};
constexpr std::string_view k42_0[] = {"pendant", "durant"};
constexpr std::string_view k43_0[] = {"jusqu'au", "jusqu'à"};
constexpr std::string_view k44_0[] = {"fois"};
constexpr std::string_view k45_0[] = {"demi", "demie"};
constexpr std::string_view k46_0[] = {"une"};
// Deadline openers are stored with and without their article. "avant" and "avant le" both match
// the start of "avant le 12", but the shorter one leaves "le" to be consumed by a later step.
constexpr std::string_view k47_0[] = {"avant", "avant le", "avant la", "d'ici", "d'ici le", "d'ici la", "pour le", "au plus tard", "au plus tard le", "date limite", "date limite le", "échéance", "échéance le", "délai", "jusqu'au", "jusqu'à"};
constexpr std::string_view k97_0[] = {"au plus tard", "dernier délai"};
constexpr std::string_view k48_0[] = {"pour"};
constexpr std::string_view k85_0[] = {"le", "la"};
constexpr std::string_view k86_0[] = {"le", "le jour", "pour le", "d'ici le", "avant le", "jusqu'au", "au plus tard le", "date limite le", "échéance le"};
constexpr std::string_view k88_0[] = {"les"};
// A wide list of words that may precede a date, including very common ones such as "à", "le" and
// "en". Such a word is weak evidence by itself and needs a date after it.
constexpr std::string_view k50_0[] = {"à", "le", "en", "pour", "avant", "jusqu'au", "dès", "les", "vers", "d'ici", "au", "à partir du"};
constexpr std::string_view k51_0[] = {"chaque", "tous les", "toutes les", "tous", "toutes"};
constexpr std::string_view k52_0[] = {"quotidien", "quotidienne", "quotidiennement", "journalier"};
constexpr std::string_view k53_0[] = {"hebdomadaire", "hebdo", "hebdomadairement"};
// The fixed fortnightly phrases start with words from k51_0. "toutes les deux semaines" can also
// be read as "toutes les", the number 2 and the unit week, so both routes should mean the same
// interval.
constexpr std::string_view k54_0[] = {"tous les quinze jours", "tous les 15 jours", "toutes les deux semaines"};
constexpr std::string_view k55_0[] = {"mensuel", "mensuelle", "mensuellement"};
constexpr std::string_view k56_0[] = {"trimestriel", "trimestrielle", "trimestriellement"};
constexpr std::string_view k57_0[] = {"annuel", "annuelle", "annuellement"};
constexpr std::string_view k58_0[] = {"terminé", "terminée", "fini", "finie", "fait", "faite", "complété"};
// Units of quantity keep a number from being taken for a time or date: "2 kg" is an amount. Single
// letters such as "g" and "l" are included, so whole-word matching matters.
constexpr std::string_view k59_0[] = {"tasse", "tasses", "kilo", "kilos", "kg", "g", "gramme", "grammes", "litre", "litres", "l", "ml", "cl", "mètre", "mètres", "cm", "mm", "km", "douzaine", "douzaines", "paquet", "paquets", "bouteille", "bouteilles", "boîte", "boîtes", "cuillère", "cuillères", "pièce", "pièces", "tranche", "tranches"};
constexpr std::string_view k60_0[] = {"personnes", "gens", "fois", "euros", "pour cent", "pourcent"};
constexpr std::string_view k61_0[] = {"version", "chapitre", "section", "note", "page", "article", "exercice", "figure", "salle"};
constexpr std::string_view k62_0[] = {"proportion", "ratio", "échelle", "score"};
constexpr std::string_view k66_0[] = {"aujourd'hui", "demain", "après-demain", "le", "pour", "pour le", "avant", "avant le", "d'ici", "d'ici le", "jusqu'au", "chaque", "tous les", "toutes les", "prochain", "prochaine", "ce", "cet", "cette", "quotidien", "hebdomadaire", "dans"};
constexpr std::string_view k67_0[] = {"faire", "prévoir", "planifier", "pour", "avant"};
// The hyphenated and spaced spellings are separate entries, in familiar and polite forms.
// "rappelle-moi" also appears in k77_0 as a tag keyword.
constexpr std::string_view k68_0[] = {"rappelle-moi", "rappelle moi", "rappelez-moi", "rappelez moi", "fais-moi penser"};
constexpr std::string_view k69_0[] = {"avant", "à l'avance", "plus tôt", "avant le", "avant la"};
constexpr std::string_view k70_0[] = {"la veille"};
constexpr std::string_view k71_0[] = {"de", "d'", "que", "qu'"};
constexpr std::string_view k72_0[] = {"dans", "d'ici", "chaque", "à", "vers", "tous les", "toutes les", "avant", "jusqu'à"};
constexpr std::string_view k73_0[] = {"pendant", "durant", "environ", "env"};
// "un jour" also reads as the number 1 and the unit day. In "dans un jour" it is a one-day offset;
// standing alone it is an indefinite future.
constexpr std::string_view k74_0[] = {"un jour", "un de ces jours", "un jour ou l'autre"};
constexpr std::string_view k75_0[] = {"plus tard", "ultérieurement"};
// "un de ces quatre" is an idiom for some time soon. It contains the number word "quatre", which
// must not be counted when the whole phrase matches.
constexpr std::string_view k76_0[] = {"bientôt", "prochainement", "un de ces quatre"};
// The value numbers the tag group, 0 to 5, and several spellings lead to one group. Groups 2 and 3
// use joined or hyphenated forms such as "unjour" and "plus-tard", where k74_0 and k75_0 use
// spaces.
constexpr std::string_view k77_0[] = {"rappel", "rappeler", "rappelle-moi"};
constexpr std::string_view k77_1[] = {"urgent", "urgente", "alarme"};
constexpr std::string_view k77_2[] = {"unjour", "un-jour"};
constexpr std::string_view k77_3[] = {"plustard", "plus-tard"};
constexpr std::string_view k77_4[] = {"aujourd'hui", "auj"};
constexpr std::string_view k77_5[] = {"réception", "boîte"};
// These five arrays are registered in descending order, from 4 here to 0 in k78_4, so the array
// suffix is not the level. "corvée" gives 4, "moyen" 2 and "rapide" 0.
constexpr std::string_view k78_0[] = {"corvée", "lourd", "lourde", "pénible", "paperasse", "admin"};
constexpr std::string_view k78_1[] = {"immersion", "intense", "profond", "profonde", "concentration", "élevée", "haute"};
constexpr std::string_view k78_2[] = {"moyen", "moyenne"};
constexpr std::string_view k78_3[] = {"faible", "bas", "basse", "peu", "routine"};
constexpr std::string_view k78_4[] = {"rapide", "facile", "victoire", "vite"};
constexpr std::string_view k79_0[] = {"dîner", "apéro", "soirée", "fête", "film", "cinéma", "ciné", "concert", "bar", "verre", "soir"};
constexpr std::string_view k80_0[] = {"petit-déjeuner", "petit-déj", "réveil", "réveiller", "lever", "matin"};
constexpr std::string_view k63_0[] = {"n°", "nº", "no", "num", "numéro"};
constexpr std::string_view k64_0[] = {"payer", "prix", "coûte", "coût", "montant"};
constexpr std::string_view k82_0[] = {"alarme", "l'alarme"};
// "déjeuner" is also the tail of "petit-déjeuner" in k80_0 and part of "l'heure du déjeuner" in
// k26_6. Matching inside words would give a breakfast task a lunch cue.
constexpr std::string_view k83_0[] = {"déjeuner", "déj"};
// Abbreviations are stored without their final full stop, while an inner one stays, as in "p.ex".
// "env" and "n°" also have other roles, in k73_0 and k63_0.
constexpr std::string_view k84_0[] = {"etc", "p.ex", "m", "mme", "mlle", "dr", "env", "cf", "av", "bd", "st", "ste", "n°"};
// Fixed durations are listed whole. Taken word by word, "une demi-heure" could be read as the
// number 1 and the unit hour, giving 60 minutes instead of 30.
constexpr std::string_view k99_0[] = {"une demi-heure", "une demi heure", "une demie heure"};
constexpr std::string_view k100_0[] = {"une heure"};
constexpr std::string_view k101_0[] = {"le", "la", "les", "un", "une", "des", "de", "du", "d'", "l'", "et", "ou", "que", "qui", "pour", "par", "en", "dans", "sur", "avec", "mon", "ma", "mes", "ton", "ta", "tes", "son", "sa", "ses", "ce", "cet", "cette", "ces", "au", "aux", "plus", "très", "aussi", "faire", "nouveau", "nouvelle", "tout", "tous", "toute", "toutes", "autre"};
// Topic words use the same 0 to 4 numbers as k78_0 to k78_4, but suffix and value differ again:
// k102_0 is 4, k102_1 is 0, k102_2 is 3 and k102_3 is 1. No topic list has 2.
constexpr std::string_view k102_0[] = {"impôts", "impôt", "déclaration", "assurance", "mutuelle", "réclamation", "remboursement", "amende", "avocat", "hypothèque", "dette", "tribunal", "visa", "passeport", "résilier", "résiliation", "propriétaire", "préfecture", "litige"};
constexpr std::string_view k102_1[] = {"appeler", "message", "répondre", "mail", "email", "courriel", "confirmer", "remercier", "texto", "sms"};
constexpr std::string_view k102_2[] = {"rédiger", "concevoir", "écrire", "rechercher", "stratégie", "préparer", "présentation", "étudier", "analyser", "proposition", "rapport", "dissertation", "brouillon"};
constexpr std::string_view k102_3[] = {"nettoyer", "laver", "lessive", "linge", "vaisselle", "aspirateur", "ranger", "arroser", "courses", "poubelle", "poubelles", "balayer", "repasser"};

// Rows pair by position with the arrays above, so a wrong array name still compiles and silently
// gives a word another meaning. Several spellings recur under different tags, which makes moving a
// row a change in behaviour, not a tidy-up. Numbers in a row are the value and the form; tags
// without them need no further detail.
constexpr LexiconEntry kEntries[] = {
    {LexKind(LexTag::Today), k0_0},
    {LexKind(LexTag::Tomorrow), k1_0},
    {LexKind(LexTag::Yesterday), k2_0},
    {LexKind(LexTag::DayAfterTomorrow), k3_0},
    {LexKind(LexTag::LaterToday), k4_0},
    {LexKind(LexTag::EndOfDay), k8_0},
    {LexKind(LexTag::EndOf), k10_0},
    {LexKind(LexTag::MidOf), k11_0},
    {LexKind(LexTag::Weekday, 1, 0), k12_0},
    {LexKind(LexTag::Weekday, 2, 0), k12_1},
    {LexKind(LexTag::Weekday, 3, 0), k12_2},
    {LexKind(LexTag::Weekday, 4, 0), k12_3},
    {LexKind(LexTag::Weekday, 5, 0), k12_4},
    {LexKind(LexTag::Weekday, 6, 0), k12_5},
    {LexKind(LexTag::Weekday, 7, 0), k12_6},
    {LexKind(LexTag::WeekdayFull, 1, 0), k13_0},
    {LexKind(LexTag::WeekdayFull, 2, 0), k13_1},
    {LexKind(LexTag::WeekdayFull, 3, 0), k13_2},
    {LexKind(LexTag::WeekdayFull, 4, 0), k13_3},
    {LexKind(LexTag::WeekdayFull, 5, 0), k13_4},
    {LexKind(LexTag::WeekdayFull, 6, 0), k13_5},
    {LexKind(LexTag::WeekdayFull, 7, 0), k13_6},
    {LexKind(LexTag::Month, 1, 0), k14_0},
    {LexKind(LexTag::Month, 2, 0), k14_1},
    {LexKind(LexTag::Month, 3, 0), k14_2},
    {LexKind(LexTag::Month, 4, 0), k14_3},
    {LexKind(LexTag::Month, 5, 0), k14_4},
    {LexKind(LexTag::Month, 6, 0), k14_5},
    {LexKind(LexTag::Month, 7, 0), k14_6},
    {LexKind(LexTag::Month, 8, 0), k14_7},
    {LexKind(LexTag::Month, 9, 0), k14_8},
    {LexKind(LexTag::Month, 10, 0), k14_9},
    {LexKind(LexTag::Month, 11, 0), k14_10},
    {LexKind(LexTag::Month, 12, 0), k14_11},
    {LexKind(LexTag::Unit, 0, 0), k15_0},
    {LexKind(LexTag::Unit, 0, 1), k15_1},
    {LexKind(LexTag::Unit, 0, 2), k15_2},
    {LexKind(LexTag::Unit, 1, 0), k15_3},
    {LexKind(LexTag::Unit, 1, 1), k15_4},
    {LexKind(LexTag::Unit, 1, 2), k15_5},
    {LexKind(LexTag::Unit, 2, 0), k15_6},
    {LexKind(LexTag::Unit, 2, 1), k15_7},
    {LexKind(LexTag::Unit, 2, 3), k15_8},
    {LexKind(LexTag::Unit, 3, 0), k15_9},
    {LexKind(LexTag::Unit, 3, 1), k15_10},
    {LexKind(LexTag::Unit, 3, 2), k15_11},
    {LexKind(LexTag::Unit, 4, 0), k15_12},
    {LexKind(LexTag::Unit, 4, 1), k15_13},
    {LexKind(LexTag::Unit, 5, 0), k15_14},
    {LexKind(LexTag::Unit, 5, 1), k15_15},
    {LexKind(LexTag::Unit, 6, 0), k15_16},
    {LexKind(LexTag::Unit, 6, 1), k15_17},
    {LexKind(LexTag::Weekend), k16_0},
    {LexKind(LexTag::Weekends), k17_0},
    {LexKind(LexTag::WorkingDay), k18_0},
    {LexKind(LexTag::WorkingDays), k19_0},
    {LexKind(LexTag::Workday), k20_0},
    {LexKind(LexTag::Workdays), k21_0},
    {LexKind(LexTag::NumberWord, 1, 0), k24_0},
    {LexKind(LexTag::NumberWord, 2, 0), k24_1},
    {LexKind(LexTag::NumberWord, 3, 0), k24_2},
    {LexKind(LexTag::NumberWord, 4, 0), k24_3},
    {LexKind(LexTag::NumberWord, 5, 0), k24_4},
    {LexKind(LexTag::NumberWord, 6, 0), k24_5},
    {LexKind(LexTag::NumberWord, 7, 0), k24_6},
    {LexKind(LexTag::NumberWord, 8, 0), k24_7},
    {LexKind(LexTag::NumberWord, 9, 0), k24_8},
    {LexKind(LexTag::NumberWord, 10, 0), k24_9},
    {LexKind(LexTag::NumberWord, 11, 0), k24_10},
    {LexKind(LexTag::NumberWord, 12, 0), k24_11},
    {LexKind(LexTag::NumberWord, 15, 0), k24_12},
    {LexKind(LexTag::Ordinal, 1, 0), k25_0},
    {LexKind(LexTag::Ordinal, 2, 0), k25_1},
    {LexKind(LexTag::Ordinal, 3, 0), k25_2},
    {LexKind(LexTag::Ordinal, 4, 0), k25_3},
    {LexKind(LexTag::Ordinal, 5, 0), k25_4},
    {LexKind(LexTag::Ordinal, 255, 0), k25_5},
    {LexKind(LexTag::DayOrdinal, 1, 0), k92_0},
    {LexKind(LexTag::DayPart, 0, 0), k26_0},
    {LexKind(LexTag::DayPart, 1, 0), k26_1},
    {LexKind(LexTag::DayPart, 2, 0), k26_2},
    {LexKind(LexTag::DayPart, 3, 0), k26_3},
    {LexKind(LexTag::DayPart, 4, 0), k26_4},
    {LexKind(LexTag::DayPart, 5, 0), k26_5},
    {LexKind(LexTag::DayPart, 7, 0), k26_6},
    {LexKind(LexTag::DayPart, 8, 0), k26_7},
    {LexKind(LexTag::AmPhrase), k89_0},
    {LexKind(LexTag::PmPhrase), k90_0},
    {LexKind(LexTag::AndHalf), k91_0},
    {LexKind(LexTag::QuarterPast), k95_0},
    {LexKind(LexTag::QuarterTo), k96_0},
    {LexKind(LexTag::OClock), k93_0},
    {LexKind(LexTag::At), k29_0},
    {LexKind(LexTag::On), k30_0},
    {LexKind(LexTag::In), k32_0},
    {LexKind(LexTag::Article), k34_0},
    {LexKind(LexTag::Of), k35_0},
    {LexKind(LexTag::This), k36_0},
    {LexKind(LexTag::Next), k37_0},
    {LexKind(LexTag::NextAfter), k87_0},
    {LexKind(LexTag::Before), k38_0},
    {LexKind(LexTag::After), k39_0},
    {LexKind(LexTag::And), k41_0},
    {LexKind(LexTag::For), k42_0},
    {LexKind(LexTag::Until), k43_0},
    {LexKind(LexTag::Times), k44_0},
    {LexKind(LexTag::Half), k45_0},
    {LexKind(LexTag::IndefiniteArticle), k46_0},
    {LexKind(LexTag::DueLead), k47_0},
    {LexKind(LexTag::AtTheLatest), k97_0},
    {LexKind(LexTag::DoLead), k48_0},
    {LexKind(LexTag::DayArticle), k85_0},
    {LexKind(LexTag::DayNumberLead), k86_0},
    {LexKind(LexTag::PluralArticle), k88_0},
    {LexKind(LexTag::DateLead), k50_0},
    {LexKind(LexTag::Every), k51_0},
    {LexKind(LexTag::Daily), k52_0},
    {LexKind(LexTag::Weekly), k53_0},
    {LexKind(LexTag::Biweekly), k54_0},
    {LexKind(LexTag::Monthly), k55_0},
    {LexKind(LexTag::Quarterly), k56_0},
    {LexKind(LexTag::Yearly), k57_0},
    {LexKind(LexTag::Completion), k58_0},
    {LexKind(LexTag::MeasureUnit), k59_0},
    {LexKind(LexTag::CountNoun), k60_0},
    {LexKind(LexTag::ReferenceNoun), k61_0},
    {LexKind(LexTag::RatioNoun), k62_0},
    {LexKind(LexTag::DateCue), k66_0},
    {LexKind(LexTag::ScheduleLead), k67_0},
    {LexKind(LexTag::RemindMe), k68_0},
    {LexKind(LexTag::Early), k69_0},
    {LexKind(LexTag::DayBefore), k70_0},
    {LexKind(LexTag::RemindConnector), k71_0},
    {LexKind(LexTag::ReminderLead), k72_0},
    {LexKind(LexTag::EstimateLead), k73_0},
    {LexKind(LexTag::Someday), k74_0},
    {LexKind(LexTag::Later), k75_0},
    {LexKind(LexTag::Soon), k76_0},
    {LexKind(LexTag::TagKeyword, 0, 0), k77_0},
    {LexKind(LexTag::TagKeyword, 1, 0), k77_1},
    {LexKind(LexTag::TagKeyword, 2, 0), k77_2},
    {LexKind(LexTag::TagKeyword, 3, 0), k77_3},
    {LexKind(LexTag::TagKeyword, 4, 0), k77_4},
    {LexKind(LexTag::TagKeyword, 5, 0), k77_5},
    {LexKind(LexTag::EnergyWord, 4, 0), k78_0},
    {LexKind(LexTag::EnergyWord, 3, 0), k78_1},
    {LexKind(LexTag::EnergyWord, 2, 0), k78_2},
    {LexKind(LexTag::EnergyWord, 1, 0), k78_3},
    {LexKind(LexTag::EnergyWord, 0, 0), k78_4},
    {LexKind(LexTag::EveningCue), k79_0},
    {LexKind(LexTag::MorningCue), k80_0},
    {LexKind(LexTag::NumberSign), k63_0},
    {LexKind(LexTag::MoneyWord), k64_0},
    {LexKind(LexTag::AlarmWord), k82_0},
    {LexKind(LexTag::LunchCue), k83_0},
    {LexKind(LexTag::Abbreviation), k84_0},
    {LexKind(LexTag::HalfHour), k99_0},
    {LexKind(LexTag::OneHour), k100_0},
    {LexKind(LexTag::StopWord), k101_0},
    {LexKind(LexTag::EnergyTopic, 4, 0), k102_0},
    {LexKind(LexTag::EnergyTopic, 0, 0), k102_1},
    {LexKind(LexTag::EnergyTopic, 3, 0), k102_2},
    {LexKind(LexTag::EnergyTopic, 1, 0), k102_3},
};
// Stops the build when a row is added or lost without updating the count. It cannot detect two
// swapped rows, a wrong value or a missing spelling, so those need checking by hand.
static_assert(std::size(kEntries) == 163);

// Many of these are spelled like English words, for example "pain", "but", "four" and "chat".
// "sept" is also the number seven in k24_6, and several articles recur in the stop words.
constexpr std::string_view k_exclusive_words[] = {"a", "à", "an", "le", "la", "les", "de", "du", "des", "un", "une", "et", "en", "son", "sale", "pain", "but", "mise", "mon", "est", "four", "sept", "fine", "ou", "par", "pour", "plus", "car", "chat", "coin", "lit", "sort", "dire", "été", "net", "pile", "date"};
// Longer endings come before the shorter ones they contain. "2ème" ends in both "ème" and "e", so
// a first-match scan that met "e" first would leave "2èm" instead of "2".
constexpr std::string_view k_ordinal_suffixes[] = {"ème", "ère", "er", "re", "e"};
constexpr std::string_view k_plural_suffixes[] = {"s"};
// The spaces at both ends are part of the text and keep a match on word boundaries. Longer phrases
// precede their prefixes: if " et puis " were tried before " et puis ajoute ", the word "ajoute"
// would stay in the next task.
constexpr std::string_view k_inline_separators[] = {" et puis ajoute ", " et ensuite ajoute ", " et aussi ajoute ", " et puis ", " et ensuite ", " et aussi ", " une autre tâche ", " et ajoute ", " ajoute aussi "};
// These are for the start of the text, so they have no leading space but keep the trailing one,
// except for the form ending in a colon. "ajoute aussi " stands before "ajoute " so that "aussi"
// is not left behind.
constexpr std::string_view k_leading_separators[] = {"et puis ajoute ", "et puis ", "et ensuite ", "et aussi ", "une autre tâche:", "une autre tâche ", "et ajoute ", "ajoute aussi ", "aussi ", "ajoute "};
// "annule ça" precedes "annule" because the shorter phrase is its prefix. There are no trailing
// spaces here, so a phrase can also match when it ends the input.
constexpr std::string_view k_cancel_phrases[] = {"annule ça", "annule", "oublie ça", "laisse tomber", "efface ça", "non, rien"};
// Trailing spaces and commas belong to the phrases, so what follows is the corrected text itself.
// The short "attends, " and "plutôt " come last because they also occur inside longer phrases such
// as "non, attends, " and "non, plutôt ".
constexpr std::string_view k_correction_phrases[] = {"non, plutôt, ", "non, plutôt ", "non plutôt ", "non, attends, ", "non attends ", "change ça en ", "change ça pour ", "je veux dire, ", "je veux dire ", "en fait, ", "en fait ", "attends, ", "plutôt "};

}  // namespace

// The initialiser is positional, so the order must follow the fields of LexiconData; two swapped
// word lists or booleans would still compile. The six empty braces hold the places of lists that
// French leaves empty, and dropping one would shift what follows. The arrays have static storage
// duration, so views into them stay valid for the whole run.
const LexiconData kFrenchLexicon = {
    kEntries,
    k_exclusive_words,
    k_ordinal_suffixes,
    k_plural_suffixes,
    {},
    {},
    {},
    {},
    {},
    {},
    k_inline_separators,
    k_leading_separators,
    k_cancel_phrases,
    k_correction_phrases,
    2,
    false,  // split_compounds
    true,  // fold_accents
    true,  // merge_phrases
    true,  // hour_letter_times
    true,  // decimal_comma
    false,  // ordinal_dot
};

}  // namespace orvane::nlp::detail
