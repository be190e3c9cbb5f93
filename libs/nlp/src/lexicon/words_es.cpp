// The Spanish capture lexicon. Generated from the word tables; entry order matters
// (it decides lookup order and the first word of a kind).
#include "lexicon/lexicon_data.hpp"

namespace orvane::nlp::detail {
namespace {

// Supplies the Spanish counterpart of the English tables in the same layout, published as
// kSpanishLexicon. Array groups with the same leading number carry the same tag in both languages,
// but the number after the underscore is local, so the meaning has to be read from kEntries. Some
// English groups are absent, and others exist here alone for articles, following adjectives,
// phrases for the half of the day, and nouns that look like verbs. Verb endings and pronouns are
// added as separate lists, because Spanish joins pronouns to the infinitive.
constexpr std::string_view k0_0[] = {"hoy"};
// "mañana" means both tomorrow and morning. The bare word is listed here and as a date cue but not
// among the morning words in k26_0, which need "la" or "esta" with it, or the plural. So "mañana"
// reads as tomorrow and "por la mañana" as a part of the day.
constexpr std::string_view k1_0[] = {"mañana", "mñn", "mna"};
constexpr std::string_view k2_0[] = {"ayer"};
constexpr std::string_view k3_0[] = {"pasado mañana"};
constexpr std::string_view k4_0[] = {"hoy más tarde", "más tarde hoy", "hoy mismo más tarde"};
constexpr std::string_view k8_0[] = {"fin del día", "final del día", "al final del día", "a final del día", "fin de la jornada", "final de la jornada", "al final de la jornada", "cierre del día"};
// Forms with "de" and "del" are both needed because "de el" contracts in Spanish: "fin de mes" but
// "fin del trimestre". The preposition belongs to the phrase, so what follows is directly the unit
// or month.
constexpr std::string_view k10_0[] = {"fin de", "fin del", "final de", "final del", "a fin de", "a fin del", "a final de", "a final del", "a finales de", "finales de", "al final de", "al final del"};
constexpr std::string_view k11_0[] = {"mediados de", "a mediados de"};
constexpr std::string_view k12_0[] = {"lun", "lunes"};
// The abbreviation is "mart" because "mar" would fit both martes and marzo. For the same reason
// k14_2 lists "marzo" without a short form. Adding "mar" to either array would make that choice
// for the user.
constexpr std::string_view k12_1[] = {"mart", "martes"};
constexpr std::string_view k12_2[] = {"mié", "miér", "miércoles"};
constexpr std::string_view k12_3[] = {"jue", "juev", "jueves"};
constexpr std::string_view k12_4[] = {"vie", "vier", "viernes"};
// Saturday and Sunday list plurals because those names change in the plural. "lunes" to "viernes"
// are the same in both numbers, so they need no extra spelling.
constexpr std::string_view k12_5[] = {"sáb", "sábado", "sábados"};
constexpr std::string_view k12_6[] = {"dom", "domingo", "domingos"};
// Holds full singular names alone, so the plurals "sábados" and "domingos" count as Weekday but
// not as WeekdayFull.
constexpr std::string_view k13_0[] = {"lunes"};
constexpr std::string_view k13_1[] = {"martes"};
constexpr std::string_view k13_2[] = {"miércoles"};
constexpr std::string_view k13_3[] = {"jueves"};
constexpr std::string_view k13_4[] = {"viernes"};
constexpr std::string_view k13_5[] = {"sábado"};
constexpr std::string_view k13_6[] = {"domingo"};
constexpr std::string_view k14_0[] = {"ene", "enero"};
constexpr std::string_view k14_1[] = {"feb", "febrero"};
constexpr std::string_view k14_2[] = {"marzo"};
constexpr std::string_view k14_3[] = {"abr", "abril"};
constexpr std::string_view k14_4[] = {"mayo"};
constexpr std::string_view k14_5[] = {"jun", "junio"};
constexpr std::string_view k14_6[] = {"jul", "julio"};
constexpr std::string_view k14_7[] = {"ago", "agosto"};
constexpr std::string_view k14_8[] = {"sept", "septiembre", "setiembre"};
constexpr std::string_view k14_9[] = {"oct", "octubre"};
constexpr std::string_view k14_10[] = {"nov", "noviembre"};
constexpr std::string_view k14_11[] = {"dic", "diciembre"};
constexpr std::string_view k15_0[] = {"minuto"};
constexpr std::string_view k15_1[] = {"minutos"};
constexpr std::string_view k15_2[] = {"min", "mins"};
constexpr std::string_view k15_3[] = {"hora"};
constexpr std::string_view k15_4[] = {"horas"};
// From here the numbers after the underscore drift from the English ones: k15_3 is "hora", whereas
// in the English file it is the letter "m". The unit and form numbers in kEntries do agree, so
// "hora" is Unit 1, 0 in the same way as "hour".
constexpr std::string_view k15_5[] = {"h", "hs", "hr", "hrs"};
constexpr std::string_view k15_6[] = {"día"};
constexpr std::string_view k15_7[] = {"días"};
constexpr std::string_view k15_8[] = {"semana"};
constexpr std::string_view k15_9[] = {"semanas"};
constexpr std::string_view k15_10[] = {"sem"};
constexpr std::string_view k15_11[] = {"mes"};
constexpr std::string_view k15_12[] = {"meses"};
constexpr std::string_view k15_13[] = {"trimestre"};
constexpr std::string_view k15_14[] = {"trimestres"};
constexpr std::string_view k15_15[] = {"año"};
constexpr std::string_view k15_16[] = {"años"};
// "fin de semana" starts with "fin de" from k10_0 and ends with "semana" from the units. Taken
// apart it would mean the end of the week, so the whole phrase has to win for it to mean the
// weekend.
constexpr std::string_view k16_0[] = {"fin de semana", "finde"};
constexpr std::string_view k17_0[] = {"fines de semana", "findes"};
constexpr std::string_view k18_0[] = {"día laborable", "día hábil"};
constexpr std::string_view k19_0[] = {"días laborables", "días hábiles", "días de semana", "entre semana"};
// All three spellings count as 1, and k34_0 has the definite articles instead. There is no
// separate IndefiniteArticle entry in this language, so "una semana" gets its article through the
// number.
constexpr std::string_view k24_0[] = {"un", "una", "uno"};
constexpr std::string_view k24_1[] = {"dos"};
constexpr std::string_view k24_2[] = {"tres"};
constexpr std::string_view k24_3[] = {"cuatro"};
constexpr std::string_view k24_4[] = {"cinco"};
constexpr std::string_view k24_5[] = {"seis"};
constexpr std::string_view k24_6[] = {"siete"};
constexpr std::string_view k24_7[] = {"ocho"};
constexpr std::string_view k24_8[] = {"nueve"};
constexpr std::string_view k24_9[] = {"diez"};
constexpr std::string_view k24_10[] = {"once"};
constexpr std::string_view k24_11[] = {"doce"};
// Ordinals agree with the noun and shorten before a masculine one, so "primer", "primero" and
// "primera" are all worth 1. The written forms appear with and without the dot, as "1º" and "1.º".
constexpr std::string_view k25_0[] = {"primer", "primero", "primera", "1º", "1.º", "1er"};
constexpr std::string_view k25_1[] = {"segundo", "segunda", "2º", "2.º"};
constexpr std::string_view k25_2[] = {"tercer", "tercero", "tercera", "3º", "3.º", "3er"};
constexpr std::string_view k25_3[] = {"cuarto", "cuarta", "4º", "4.º"};
constexpr std::string_view k25_4[] = {"quinto", "quinta", "5º", "5.º"};
constexpr std::string_view k25_5[] = {"último", "última"};
// Repeats "primero" under DayOrdinal with the value 1, since Spanish can name the first of a month
// this way, as in "primero de mayo". "primer" and "primera" stay out because they are not used for
// that date.
constexpr std::string_view k92_0[] = {"primero"};
constexpr std::string_view k26_0[] = {"por la mañana", "de la mañana", "en la mañana", "a la mañana", "esta mañana", "temprano", "mañanas"};
constexpr std::string_view k26_1[] = {"tarde", "tardes", "por la tarde", "de la tarde", "en la tarde", "a la tarde"};
// The value is DayPart 3, the same as English "night", although this is the third array of its
// group. Spanish has no entry for values 2 and 6, so the codes go 0, 1, 3, 4, 5, 7, 8 and must not
// be renumbered.
constexpr std::string_view k26_2[] = {"noche", "noches", "por la noche", "de la noche", "en la noche", "a la noche"};
// These phrases fix the day as well and get value 4, like "tonight". "hoy por la noche" contains
// "por la noche" from k26_2, so matching the shorter part alone would leave "hoy" behind.
constexpr std::string_view k26_3[] = {"esta noche", "hoy en la noche", "hoy por la noche", "hoy a la noche"};
constexpr std::string_view k26_4[] = {"mediodía", "medio día", "al mediodía"};
constexpr std::string_view k26_5[] = {"hora de comer", "hora del almuerzo"};
constexpr std::string_view k26_6[] = {"medianoche", "a medianoche"};
// The half of the day is expressed in phrases, since this file has no Am or Pm entries and no am
// or pm suffixes. "las 8 de la mañana" is 8:00 and "las 8 de la tarde" is 20:00. Several of these
// phrases are also DayPart words, where they stand for a time of day without an hour.
constexpr std::string_view k89_0[] = {"de la mañana", "de la madrugada", "por la mañana"};
constexpr std::string_view k90_0[] = {"de la tarde", "de la noche", "por la tarde", "por la noche"};
// Adds half an hour to the hour before it: "las tres y media" is 3:30. It needs its own tag
// because "y" and "media" separately mean "and" and "half".
constexpr std::string_view k91_0[] = {"y media"};
// Both numbers are needed because the article agrees with the hour: "a la una" for one o'clock, "a
// las dos" for two.
constexpr std::string_view k29_0[] = {"a las", "a la", "al"};
// Spanish puts a plain article before a date where English uses "on", as in "el lunes". That is
// why "el" is listed under On here, under Article in k34_0 and under DayArticle in k85_0.
constexpr std::string_view k30_0[] = {"el", "el día"};
constexpr std::string_view k32_0[] = {"en", "dentro de"};
constexpr std::string_view k34_0[] = {"el", "la"};
constexpr std::string_view k35_0[] = {"de", "del"};
constexpr std::string_view k36_0[] = {"este", "esta"};
constexpr std::string_view k37_0[] = {"próximo", "próxima", "el próximo", "la próxima", "este próximo", "esta próxima"};
// Holds the words that can follow the noun, as in "la semana que viene" or "el lunes próximo".
// "próximo" is therefore in both this list and k37_0, and removing it from one would lose one of
// the two word orders.
constexpr std::string_view k87_0[] = {"que viene", "próximo", "próxima", "siguiente"};
constexpr std::string_view k38_0[] = {"antes de", "antes del"};
constexpr std::string_view k39_0[] = {"después de", "tras"};
constexpr std::string_view k41_0[] = {"y", "e"};
constexpr std::string_view k42_0[] = {"durante", "por"};
constexpr std::string_view k43_0[] = {"hasta", "hasta el", "hasta la"};
constexpr std::string_view k44_0[] = {"vez", "veces"};
constexpr std::string_view k45_0[] = {"media", "medio"};
// Many of these phrases include the article, so that "para el viernes" leaves just "viernes" when
// the lead is taken off. An added lead normally needs its "el", "la" and "las" variants as well.
constexpr std::string_view k47_0[] = {"para el", "para la", "para las", "antes del", "antes de", "antes de las", "antes de la", "hasta el", "hasta las", "hasta la", "hasta", "fecha límite", "fecha límite el", "plazo", "plazo hasta", "vence", "vence el"};
constexpr std::string_view k48_0[] = {"para"};
constexpr std::string_view k85_0[] = {"el", "la"};
// These leads come before a day given as a bare number, as in "el 15" or "vence el día 15". The
// tag is separate because a number after "el" is far less certain to be a date than a weekday name
// is.
constexpr std::string_view k86_0[] = {"el", "el día", "día", "para el", "para el día", "hasta el", "hasta el día", "antes del", "antes del día", "vence el", "fecha límite el"};
// The plural article alone expresses repetition with a weekday: "los lunes" means every Monday,
// while "el lunes" is a single one. It must not be merged into the singular articles.
constexpr std::string_view k88_0[] = {"los"};
constexpr std::string_view k50_0[] = {"a las", "a la", "al", "el", "en", "para", "hasta", "desde", "antes", "los", "por"};
constexpr std::string_view k51_0[] = {"cada", "todos los", "todas las", "todos", "todas"};
constexpr std::string_view k52_0[] = {"diario", "diaria", "a diario", "diariamente"};
constexpr std::string_view k53_0[] = {"semanal", "semanalmente"};
constexpr std::string_view k54_0[] = {"quincenal", "quincenalmente"};
constexpr std::string_view k55_0[] = {"mensual", "mensualmente"};
constexpr std::string_view k56_0[] = {"trimestral", "trimestralmente"};
constexpr std::string_view k57_0[] = {"anual", "anualmente"};
// Forms with an attached pronoun, such as "terminarlo", are listed whole beside the plain
// infinitive, so these words match without any ending being split off.
constexpr std::string_view k58_0[] = {"completar", "completarla", "completarlo", "terminar", "terminarla", "terminarlo", "hacerla", "hacerlo"};
constexpr std::string_view k59_0[] = {"taza", "tazas", "kilo", "kilos", "kg", "g", "gramo", "gramos", "litro", "litros", "l", "ml", "metro", "metros", "cm", "mm", "km", "docena", "docenas", "unidad", "unidades", "paquete", "paquetes", "cucharada", "cucharadas", "botella", "botellas", "lata", "latas"};
constexpr std::string_view k60_0[] = {"personas", "gente", "veces", "euros", "pesos", "dólares", "por ciento"};
constexpr std::string_view k61_0[] = {"versión", "capítulo", "sección", "apartado", "nota", "página", "artículo", "ejercicio", "figura", "sala"};
constexpr std::string_view k62_0[] = {"proporción", "relación", "ratio", "escala", "marcador"};
constexpr std::string_view k66_0[] = {"hoy", "mañana", "pasado mañana", "el", "para", "para el", "hasta", "hasta el", "antes del", "cada", "próximo", "próxima", "el próximo", "la próxima", "este", "esta", "diario", "semanal", "en", "dentro de"};
constexpr std::string_view k67_0[] = {"hacer", "planear", "planificar", "para", "hasta", "antes"};
constexpr std::string_view k68_0[] = {"recuérdame", "recordarme", "avísame"};
constexpr std::string_view k69_0[] = {"antes", "de antelación", "anterior", "antes de", "antes del", "antes de la", "antes de las"};
constexpr std::string_view k70_0[] = {"la víspera", "en la víspera"};
constexpr std::string_view k71_0[] = {"que", "de"};
constexpr std::string_view k72_0[] = {"en", "dentro de", "cada", "a las", "a la", "hasta las", "antes de las"};
constexpr std::string_view k73_0[] = {"durante", "por", "aprox", "unos", "unas"};
constexpr std::string_view k74_0[] = {"algún día", "algun día", "eventualmente"};
constexpr std::string_view k75_0[] = {"más tarde", "luego", "después"};
constexpr std::string_view k76_0[] = {"pronto", "en algún momento", "próximamente"};
constexpr std::string_view k77_0[] = {"recordar", "recordatorio", "recuérdame", "aviso"};
constexpr std::string_view k77_1[] = {"urgente", "alarma"};
// A tag is one unbroken word, so the phrase "algún día" from k74_0 appears here joined or
// hyphenated. "mástarde" and "más-tarde" in the next array follow the same rule.
constexpr std::string_view k77_2[] = {"algúndía", "algún-día", "algun-dia"};
constexpr std::string_view k77_3[] = {"luego", "mástarde", "más-tarde", "después"};
constexpr std::string_view k77_4[] = {"hoy"};
constexpr std::string_view k77_5[] = {"bandeja", "entrada"};
// "cuesta" is listed here as a sign of effort and again in k64_0 as a word for price. "trámite" is
// also in k102_0, and both of its entries have level 4, so its level should be changed in both
// places.
constexpr std::string_view k78_0[] = {"pesada", "pesado", "fricción", "cuesta", "trámite", "papeleo"};
constexpr std::string_view k78_1[] = {"alta", "alto", "profunda", "profundo", "concentración", "foco"};
constexpr std::string_view k78_2[] = {"media", "medio"};
constexpr std::string_view k78_3[] = {"baja", "bajo", "poca", "rutina"};
constexpr std::string_view k78_4[] = {"rápida", "rápido", "fácil", "victoria", "logro"};
constexpr std::string_view k79_0[] = {"cena", "cenar", "copas", "fiesta", "película", "cine", "concierto", "bar", "noche"};
constexpr std::string_view k80_0[] = {"desayuno", "desayunar", "despertar", "despertarme", "madrugar", "amanecer"};
// Each of these nouns ends in "ar" or "er" and would pass a test against k_infinitive_endings. The
// list is the exception table for that test: "lugar" is a place and not something to do. A noun of
// this shape that is mistaken for a verb belongs here.
constexpr std::string_view k65_0[] = {"bar", "celular", "dólar", "hogar", "lugar", "mujer", "par", "placer", "taller"};
// The degree sign and the masculine ordinal sign look alike but are different characters, so "n°"
// and "nº" are separate spellings. "núm" is also an abbreviation in k84_0.
constexpr std::string_view k63_0[] = {"nº", "n°", "n.º", "núm", "num", "número"};
constexpr std::string_view k64_0[] = {"pagar", "cuesta", "precio", "costo", "coste", "importe"};
constexpr std::string_view k82_0[] = {"alarma", "despertador"};
constexpr std::string_view k83_0[] = {"almuerzo", "almorzar", "comida", "comer"};
constexpr std::string_view k84_0[] = {"etc", "p.ej", "sr", "sra", "srta", "dr", "dra", "pág", "núm", "aprox", "ud", "uds"};
constexpr std::string_view k99_0[] = {"media hora"};
constexpr std::string_view k100_0[] = {"una hora"};
constexpr std::string_view k101_0[] = {"el", "la", "los", "las", "un", "una", "unos", "unas", "de", "del", "al", "y", "o", "que", "con", "para", "por", "en", "mi", "mis", "tu", "tus", "su", "sus", "este", "esta", "eso", "esto", "más", "muy", "también", "hay", "hacer", "nuevo", "nueva", "todo", "todos", "otra", "otro", "sobre", "entre", "desde", "pero", "como"};
constexpr std::string_view k102_0[] = {"impuesto", "impuestos", "hacienda", "seguro", "reclamación", "reclamo", "reembolso", "queja", "multa", "abogado", "hipoteca", "deuda", "juzgado", "visado", "visa", "pasaporte", "declaración", "trámite", "cancelar", "casero"};
constexpr std::string_view k102_1[] = {"llamar", "mensaje", "responder", "contestar", "correo", "confirmar", "avisar", "agradecer", "whatsapp"};
constexpr std::string_view k102_2[] = {"redactar", "diseñar", "escribir", "investigar", "estrategia", "preparar", "presentación", "estudiar", "analizar", "propuesta", "informe", "ensayo", "borrador"};
// Some nouns appear in both numbers, such as "plato" and "platos". As in English, the four topic
// arrays have levels 4, 0, 3 and 1 in that order, so this one is level 1.
constexpr std::string_view k102_3[] = {"limpiar", "lavar", "ropa", "colada", "plato", "platos", "aspirar", "ordenar", "regar", "compra", "compras", "supermercado", "basura", "barrer", "planchar", "fregar"};

// Tags and numbers must mean the same as in the English table, since both use the one LexKind
// type: "martes" and "tuesday" are both Weekday 2, and "último" and "last" are both Ordinal 255.
// When an array is split or joined here, its numbers have to be set by meaning and not by
// position.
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
    {LexKind(LexTag::Unit, 3, 0), k15_8},
    {LexKind(LexTag::Unit, 3, 1), k15_9},
    {LexKind(LexTag::Unit, 3, 2), k15_10},
    {LexKind(LexTag::Unit, 4, 0), k15_11},
    {LexKind(LexTag::Unit, 4, 1), k15_12},
    {LexKind(LexTag::Unit, 5, 0), k15_13},
    {LexKind(LexTag::Unit, 5, 1), k15_14},
    {LexKind(LexTag::Unit, 6, 0), k15_15},
    {LexKind(LexTag::Unit, 6, 1), k15_16},
    {LexKind(LexTag::Weekend), k16_0},
    {LexKind(LexTag::Weekends), k17_0},
    {LexKind(LexTag::WorkingDay), k18_0},
    {LexKind(LexTag::WorkingDays), k19_0},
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
    {LexKind(LexTag::Ordinal, 1, 0), k25_0},
    {LexKind(LexTag::Ordinal, 2, 0), k25_1},
    {LexKind(LexTag::Ordinal, 3, 0), k25_2},
    {LexKind(LexTag::Ordinal, 4, 0), k25_3},
    {LexKind(LexTag::Ordinal, 5, 0), k25_4},
    {LexKind(LexTag::Ordinal, 255, 0), k25_5},
    {LexKind(LexTag::DayOrdinal, 1, 0), k92_0},
    {LexKind(LexTag::DayPart, 0, 0), k26_0},
    {LexKind(LexTag::DayPart, 1, 0), k26_1},
    {LexKind(LexTag::DayPart, 3, 0), k26_2},
    {LexKind(LexTag::DayPart, 4, 0), k26_3},
    {LexKind(LexTag::DayPart, 5, 0), k26_4},
    {LexKind(LexTag::DayPart, 7, 0), k26_5},
    {LexKind(LexTag::DayPart, 8, 0), k26_6},
    {LexKind(LexTag::AmPhrase), k89_0},
    {LexKind(LexTag::PmPhrase), k90_0},
    {LexKind(LexTag::AndHalf), k91_0},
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
    {LexKind(LexTag::DueLead), k47_0},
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
    {LexKind(LexTag::NotInfinitive), k65_0},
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
// The total is specific to this language and need not equal the English 187. It has to change in
// the same edit as kEntries, or the build stops.
static_assert(std::size(kEntries) == 154);

// Several of these short words are spelled like English ones with another meaning: "once" is
// eleven, "ten" is a verb form and "pie" is a foot. English leaves this slot empty, so the list
// belongs to Spanish alone.
constexpr std::string_view k_exclusive_words[] = {"a", "de", "en", "no", "son", "sale", "come", "pie", "con", "la", "el", "lo", "los", "las", "me", "te", "se", "y", "o", "un", "una", "mar", "ten", "once", "dos", "fin", "mes", "sin"};
// The dotted sign comes before the plain one. Taking ".º" off "1.º" leaves 1, while taking "º"
// first would leave "1." with a stray dot. The degree sign covers a common substitute, and "er"
// covers "1er" and "3er".
constexpr std::string_view k_ordinal_suffixes[] = {".º", "º", ".ª", "ª", "°", "er"};
constexpr std::string_view k_plural_suffixes[] = {"s"};
// Spanish infinitives end in one of these three pairs, as in "llamar", "comer" and "escribir".
// They let a verb be recognised without a list of verbs, at the price of the exceptions in k65_0.
constexpr std::string_view k_infinitive_endings[] = {"ar", "er", "ir"};
// These pronouns can be attached to an infinitive and hide its ending. "comprarlo" ends in "lo",
// and once that is removed "comprar" shows the ending "ar".
constexpr std::string_view k_clitic_pronouns[] = {"me", "te", "se", "le", "lo", "la"};
// Forms with "añade" come before the shorter ones they begin with. Cutting at " y luego " too
// early would leave "añade" at the head of the next task. Unlike the English list, " y luego "
// also splits without a word for adding, but a plain " y " does not, so "pan y leche" stays whole.
constexpr std::string_view k_inline_separators[] = {" y luego añade ", " y después añade ", " y también añade ", " y luego ", " y después ", " y también ", " otra tarea ", " y añade ", " también añade "};
// The same order applies at the start of a text: "también añade " stands before "también ", or the
// verb would remain in the task. A lone "añade " is accepted here but not inside a sentence, where
// it could be ordinary wording.
constexpr std::string_view k_leading_separators[] = {"y luego añade ", "y luego ", "y después ", "y también ", "otra tarea:", "otra tarea ", "y añade ", "también añade ", "también ", "añade "};
// "mejor no" overlaps the correction "mejor " in the next list. Read as a correction it would
// leave "no" as the new text, so the order in which the two lists are consulted matters.
constexpr std::string_view k_cancel_phrases[] = {"cancela eso", "olvida eso", "olvídalo", "borra eso", "mejor no"};
// The general "mejor " comes last because "mejor dicho " starts with it. For "mejor dicho el
// martes" the longer phrase leaves "el martes", and the shorter would leave "dicho el martes".
// Likewise "no, espera, cámbialo a " has to precede "no, espera, ".
constexpr std::string_view k_correction_phrases[] = {"no, mejor dicho, ", "no, mejor dicho ", "mejor dicho, ", "mejor dicho ", "no, espera, cámbialo a ", "cámbialo a ", "cambia eso a ", "en realidad, ", "en realidad ", "quiero decir, ", "quiero decir ", "no, mejor ", "no mejor ", "no, espera, ", "no espera ", "o sea, ", "o sea ", "espera, ", "mejor "};

}  // namespace

// The slot order is the same as in kEnglishLexicon, but different slots are empty: the four empty
// pairs in the middle are the hour, minute, am and pm suffixes. The closing flags are plain
// booleans, so a swapped pair compiles without complaint and the names beside them are the only
// guide. Four are on here that are off in English, among them decimal_comma, which fits the
// Spanish way of writing 2,5 for two and a half.
const LexiconData kSpanishLexicon = {
    kEntries,
    k_exclusive_words,
    k_ordinal_suffixes,
    k_plural_suffixes,
    k_infinitive_endings,
    k_clitic_pronouns,
    {},
    {},
    {},
    {},
    k_inline_separators,
    k_leading_separators,
    k_cancel_phrases,
    k_correction_phrases,
    1,
    false,  // split_compounds
    true,  // fold_accents
    true,  // merge_phrases
    true,  // hour_letter_times
    true,  // decimal_comma
    false,  // ordinal_dot
};

}  // namespace orvane::nlp::detail
