// The Portuguese capture lexicon. Generated from the word tables; entry order matters
// (it decides lookup order and the first word of a kind).
#include "lexicon/lexicon_data.hpp"

namespace orvane::nlp::detail {
namespace {

// The number after k groups the arrays of one tag and the suffix tells them apart, so k12_0 to
// k12_6 feed LexTag::Weekday. An array gets its meaning only from the kEntries row that names it,
// so a new array without a row adds nothing to the table. The views point at string literals,
// which live as long as the program.
constexpr std::string_view k0_0[] = {"hoje"};
constexpr std::string_view k1_0[] = {"amanhã", "amnh"};
constexpr std::string_view k2_0[] = {"ontem"};
constexpr std::string_view k3_0[] = {"depois de amanhã"};
constexpr std::string_view k4_0[] = {"hoje mais tarde", "mais tarde hoje"};
// These phrases are complete in themselves. They share their openings with k10_0, where "fim do"
// and the like leave the next word open, as in "fim do mês".
constexpr std::string_view k8_0[] = {"fim do dia", "final do dia", "no fim do dia", "no final do dia", "até o fim do dia", "até o final do dia", "fim do expediente", "final do expediente"};
constexpr std::string_view k10_0[] = {"fim do", "fim da", "fim de", "final do", "final da", "final de", "no fim do", "no fim da", "no final do", "no final da"};
constexpr std::string_view k11_0[] = {"meados de", "em meados de"};
// Weekdays count from Monday as 1 to Sunday as 7, one more than the array suffix: k12_0 is day 1.
// The list mixes short, bare, hyphenated, spaced and plural forms, because each spelling has to be
// a word of its own to be found.
constexpr std::string_view k12_0[] = {"seg", "segunda", "segundas", "segunda-feira", "segunda feira", "segundas-feiras"};
// No three-letter form here: "ter" is also the verb "to have" and stands in k_exclusive_words
// instead. Friday's "sex" is left out of k12_4 and listed there in the same way.
constexpr std::string_view k12_1[] = {"terça", "terças", "terça-feira", "terça feira", "terças-feiras"};
constexpr std::string_view k12_2[] = {"qua", "quarta", "quartas", "quarta-feira", "quarta feira", "quartas-feiras"};
constexpr std::string_view k12_3[] = {"qui", "quinta", "quintas", "quinta-feira", "quinta feira", "quintas-feiras"};
constexpr std::string_view k12_4[] = {"sexta", "sextas", "sexta-feira", "sexta feira", "sextas-feiras"};
constexpr std::string_view k12_5[] = {"sáb", "sábado", "sábados"};
constexpr std::string_view k12_6[] = {"dom", "domingo", "domingos"};
// The full names repeat part of k12 under a second tag, with the same day numbers. Bare "segunda"
// to "sexta" are absent, since without "feira" they can also be ordinals ("segunda vez"). Saturday
// and Sunday have no "feira" form, so the plain name is the full one.
constexpr std::string_view k13_0[] = {"segunda-feira", "segunda feira"};
constexpr std::string_view k13_1[] = {"terça-feira", "terça feira"};
constexpr std::string_view k13_2[] = {"quarta-feira", "quarta feira"};
constexpr std::string_view k13_3[] = {"quinta-feira", "quinta feira"};
constexpr std::string_view k13_4[] = {"sexta-feira", "sexta feira"};
constexpr std::string_view k13_5[] = {"sábado"};
constexpr std::string_view k13_6[] = {"domingo"};
constexpr std::string_view k14_0[] = {"jan", "janeiro"};
constexpr std::string_view k14_1[] = {"fev", "fevereiro"};
// March has no short form, unlike the other months: "mar" is also the word for sea and is listed
// in k_exclusive_words.
constexpr std::string_view k14_2[] = {"março"};
constexpr std::string_view k14_3[] = {"abr", "abril"};
constexpr std::string_view k14_4[] = {"mai", "maio"};
constexpr std::string_view k14_5[] = {"jun", "junho"};
constexpr std::string_view k14_6[] = {"jul", "julho"};
constexpr std::string_view k14_7[] = {"ago", "agosto"};
constexpr std::string_view k14_8[] = {"set", "setembro"};
constexpr std::string_view k14_9[] = {"out", "outubro"};
constexpr std::string_view k14_10[] = {"nov", "novembro"};
constexpr std::string_view k14_11[] = {"dez", "dezembro"};
// Units take two values in kEntries: the unit (0 minute, 1 hour, 2 day, 3 week, 4 month, 5
// quarter, 6 year) and the form (0 singular, 1 plural, 2 abbreviation). "horas" is therefore (1,
// 1) and "hrs" is (1, 2). Some units have no abbreviation row, so the array suffix cannot be
// turned into these values by arithmetic.
constexpr std::string_view k15_0[] = {"minuto"};
constexpr std::string_view k15_1[] = {"minutos"};
constexpr std::string_view k15_2[] = {"min", "mins"};
constexpr std::string_view k15_3[] = {"hora"};
constexpr std::string_view k15_4[] = {"horas"};
constexpr std::string_view k15_5[] = {"h", "hs", "hr", "hrs"};
constexpr std::string_view k15_6[] = {"dia"};
constexpr std::string_view k15_7[] = {"dias"};
constexpr std::string_view k15_8[] = {"semana"};
constexpr std::string_view k15_9[] = {"semanas"};
// "sem" is also the everyday word for "without", and it appears in k_exclusive_words as well.
constexpr std::string_view k15_10[] = {"sem"};
constexpr std::string_view k15_11[] = {"mês"};
constexpr std::string_view k15_12[] = {"meses"};
constexpr std::string_view k15_13[] = {"trimestre"};
constexpr std::string_view k15_14[] = {"trimestres"};
constexpr std::string_view k15_15[] = {"ano"};
constexpr std::string_view k15_16[] = {"anos"};
constexpr std::string_view k16_0[] = {"fim de semana", "fim-de-semana", "fds"};
constexpr std::string_view k17_0[] = {"fins de semana", "fins-de-semana"};
constexpr std::string_view k18_0[] = {"dia útil"};
constexpr std::string_view k19_0[] = {"dias úteis", "dias de semana"};
// Number words run from 1 to 12, the value being the array suffix plus one. Only one and two
// change with gender in this range, hence the paired forms.
constexpr std::string_view k24_0[] = {"um", "uma"};
constexpr std::string_view k24_1[] = {"dois", "duas"};
constexpr std::string_view k24_2[] = {"três"};
constexpr std::string_view k24_3[] = {"quatro"};
constexpr std::string_view k24_4[] = {"cinco"};
constexpr std::string_view k24_5[] = {"seis"};
constexpr std::string_view k24_6[] = {"sete"};
constexpr std::string_view k24_7[] = {"oito"};
constexpr std::string_view k24_8[] = {"nove"};
// "dez" is listed twice, as the number 10 here and as month 12 in k14_11, so the spelling alone
// does not settle its kind: compare "dez minutos" with "5 de dez".
constexpr std::string_view k24_9[] = {"dez"};
constexpr std::string_view k24_10[] = {"onze"};
constexpr std::string_view k24_11[] = {"doze"};
constexpr std::string_view k25_0[] = {"primeiro", "primeira", "1º", "1.º", "1ª"};
// Only the masculine word is given for second, fourth and fifth, because "segunda", "quarta" and
// "quinta" are already weekdays in k12. "primeira" and "terceira" clash with no weekday and are
// kept in k25_0 and k25_2.
constexpr std::string_view k25_1[] = {"segundo", "2º", "2.º"};
constexpr std::string_view k25_2[] = {"terceiro", "terceira", "3º", "3.º"};
constexpr std::string_view k25_3[] = {"quarto", "4º", "4.º"};
constexpr std::string_view k25_4[] = {"quinto", "5º", "5.º"};
// "Last" has no position to count from the front, so its row carries 255, well clear of the real
// ordinals 1 to 5. Code that does arithmetic with an ordinal has to treat this value apart.
constexpr std::string_view k25_5[] = {"último", "última"};
// A separate tag for the first day of a month, as in "primeiro de maio". Portuguese uses cardinal
// numbers for the other days, so one word is enough.
constexpr std::string_view k92_0[] = {"primeiro"};
// The day part numbers in kEntries are not the array suffixes: morning is 0, afternoon 1, night 3,
// tonight 4, noon 5, lunchtime 7 and midnight 8. No row here uses 2 or 6, so k26_2 maps to 3 and
// k26_5 to 7. Keep the explicit values when adding an array.
constexpr std::string_view k26_0[] = {"manhã", "manhãs", "de manhã", "pela manhã", "da manhã", "na manhã", "cedo", "cedinho"};
constexpr std::string_view k26_1[] = {"tarde", "tardes", "à tarde", "de tarde", "pela tarde", "da tarde", "na tarde"};
constexpr std::string_view k26_2[] = {"noite", "noites", "à noite", "de noite", "pela noite", "da noite", "na noite"};
// These phrases fix the day as well as the part of it, so they have a value of their own, apart
// from plain "noite" in k26_2.
constexpr std::string_view k26_3[] = {"hoje à noite", "hoje de noite", "esta noite", "essa noite", "nesta noite", "nessa noite"};
constexpr std::string_view k26_4[] = {"meio-dia", "meio dia", "ao meio-dia", "ao meio dia"};
constexpr std::string_view k26_5[] = {"hora do almoço", "na hora do almoço"};
constexpr std::string_view k26_6[] = {"meia-noite", "meia noite", "à meia-noite", "à meia noite"};
// Apart from "da madrugada", these phrases are also in k26_0. The second tag records the half of
// the day they give to an hour, as in "8 da manhã"; k90_0 does the same for afternoon and night,
// as in "8 da noite".
constexpr std::string_view k89_0[] = {"da manhã", "de manhã", "da madrugada", "pela manhã"};
constexpr std::string_view k90_0[] = {"da tarde", "de tarde", "da noite", "de noite"};
// Half past the hour, as in "sete e meia" for 7:30. The bare "meia" is in k45_0 and "meia hora" in
// k99_0.
constexpr std::string_view k91_0[] = {"e meia"};
constexpr std::string_view k29_0[] = {"às", "por volta das", "por volta de", "lá pelas", "a partir das"};
// "em" is in this list and in k32_0 because it can lead to a date ("em março") or to a span of
// time ("em 3 dias"). What follows it has to decide.
constexpr std::string_view k30_0[] = {"no dia", "dia", "no", "na", "em"};
constexpr std::string_view k32_0[] = {"em", "daqui a", "dentro de", "daqui"};
constexpr std::string_view k34_0[] = {"o", "a"};
constexpr std::string_view k35_0[] = {"de", "do", "da"};
constexpr std::string_view k36_0[] = {"este", "esta", "neste", "nesta", "esse", "essa", "nesse", "nessa"};
// These forms stand before the noun, as in "próxima semana". k87_0 holds those that follow it, as
// in "semana que vem"; "próximo" and "próxima" can do both and are in both lists.
constexpr std::string_view k37_0[] = {"próximo", "próxima", "o próximo", "a próxima", "no próximo", "na próxima", "neste próximo", "nesta próxima", "nesse próximo", "nessa próxima"};
constexpr std::string_view k87_0[] = {"que vem", "próximo", "próxima", "seguinte"};
// The three phrases recur in k47_0, where they lead a deadline, and in k69_0, where they belong to
// a reminder given ahead of time. A change to one list does not carry over to the others.
constexpr std::string_view k38_0[] = {"antes de", "antes do", "antes da"};
constexpr std::string_view k39_0[] = {"depois de", "depois do", "depois da", "após"};
constexpr std::string_view k41_0[] = {"e"};
constexpr std::string_view k42_0[] = {"durante", "por"};
constexpr std::string_view k43_0[] = {"até", "até o", "até a", "até dia", "até o dia"};
constexpr std::string_view k44_0[] = {"vez", "vezes"};
constexpr std::string_view k45_0[] = {"meia", "meio"};
// Contains the whole of k43_0 besides its own deadline words, so "até" is both an end point and a
// due date lead. Phrases are listed with each article because a phrase matches word for word:
// "antes das" is not covered by "antes da".
constexpr std::string_view k47_0[] = {"até", "até o", "até a", "até as", "até às", "até dia", "até o dia", "antes de", "antes do", "antes da", "antes das", "antes do dia", "prazo", "prazo até", "prazo final", "data limite", "vence", "vence dia", "vence em", "vence no dia"};
constexpr std::string_view k48_0[] = {"para", "pra"};
constexpr std::string_view k85_0[] = {"no", "na", "o", "em"};
// Each phrase here ends in "dia", which leaves a bare day number to follow, as in "vence dia 10".
// Several are also deadline leads in k47_0.
constexpr std::string_view k86_0[] = {"dia", "o dia", "no dia", "até dia", "até o dia", "para o dia", "pro dia", "antes do dia", "vence dia", "vence no dia"};
constexpr std::string_view k88_0[] = {"às", "aos", "nas", "nos"};
constexpr std::string_view k50_0[] = {"às", "no", "na", "em", "até", "a partir de", "desde", "antes", "aos", "nas", "nos", "dia", "no dia"};
// Singular and plural are both needed: "toda segunda" and "todas as segundas" express the same
// repetition.
constexpr std::string_view k51_0[] = {"cada", "a cada", "toda", "todo", "todos os", "todas as"};
constexpr std::string_view k52_0[] = {"diariamente"};
constexpr std::string_view k53_0[] = {"semanal", "semanalmente"};
constexpr std::string_view k54_0[] = {"quinzenal", "quinzenalmente"};
constexpr std::string_view k55_0[] = {"mensal", "mensalmente"};
constexpr std::string_view k56_0[] = {"trimestral", "trimestralmente"};
constexpr std::string_view k57_0[] = {"anual", "anualmente"};
constexpr std::string_view k58_0[] = {"concluir", "concluída", "concluído", "terminar", "feito", "feita", "completar"};
// One-letter units such as "g" and "l" are listed next to full nouns. "colher" is in k65_0 too,
// and "caixa" is also a tag keyword in k77_5.
constexpr std::string_view k59_0[] = {"xícara", "xícaras", "quilo", "quilos", "kg", "g", "grama", "gramas", "litro", "litros", "l", "ml", "metro", "metros", "cm", "mm", "km", "dúzia", "dúzias", "unidade", "unidades", "pacote", "pacotes", "colher", "colheres", "garrafa", "garrafas", "lata", "latas", "caixa", "caixas"};
constexpr std::string_view k60_0[] = {"pessoas", "gente", "vezes", "reais", "dólares", "euros", "por cento"};
constexpr std::string_view k61_0[] = {"versão", "capítulo", "seção", "nota", "página", "artigo", "exercício", "figura", "sala"};
// Nouns that go with a ratio or a score, as in "placar 3:2", where the figures around the colon
// are not a clock time.
constexpr std::string_view k62_0[] = {"proporção", "razão", "escala", "placar"};
// Unlike the narrower lists above, this one gathers words from many of them, such as "hoje",
// "cada" and "daqui a". They are copies, so a word added to one of those lists is not a date cue
// until it is added here as well.
constexpr std::string_view k66_0[] = {"hoje", "amanhã", "depois de amanhã", "até", "até o", "toda", "todo", "cada", "a cada", "próxima", "próximo", "na próxima", "no próximo", "dia", "no dia", "para", "pra", "este", "esta", "em", "daqui a", "no", "na"};
constexpr std::string_view k67_0[] = {"fazer", "planejar", "para", "pra", "até"};
constexpr std::string_view k68_0[] = {"me lembre", "me lembra", "lembre-me", "me avise", "me avisa", "lembrar-me"};
constexpr std::string_view k69_0[] = {"antes", "de antecedência", "anterior", "antes de", "antes do", "antes da", "antes das"};
constexpr std::string_view k70_0[] = {"na véspera", "de véspera"};
constexpr std::string_view k71_0[] = {"de", "que"};
constexpr std::string_view k72_0[] = {"em", "daqui a", "dentro de", "cada", "a cada", "às", "até às", "até as"};
constexpr std::string_view k73_0[] = {"durante", "por", "leva", "uns", "umas", "cerca de"};
constexpr std::string_view k74_0[] = {"algum dia", "qualquer dia"};
// Bare "depois" means later, while "depois de" and its contractions, in k39_0, need something
// after them. The same word is also a tag keyword in k77_3.
constexpr std::string_view k75_0[] = {"mais tarde", "depois"};
constexpr std::string_view k76_0[] = {"em breve", "logo mais", "em algum momento", "qualquer hora"};
constexpr std::string_view k77_0[] = {"lembrar", "lembrete", "avisar"};
constexpr std::string_view k77_1[] = {"urgente", "alarme"};
// Variants written as one word or with a hyphen, next to the spaced phrase "algum dia" in k74_0.
// k77_3 treats "mais tarde" in the same way.
constexpr std::string_view k77_2[] = {"algumdia", "algum-dia"};
constexpr std::string_view k77_3[] = {"depois", "maistarde", "mais-tarde"};
constexpr std::string_view k77_4[] = {"hoje"};
constexpr std::string_view k77_5[] = {"caixa", "entrada"};
// Energy levels run against the array suffix: k78_0 is level 4, the heaviest, and k78_4 is level
// 0, the quick and easy end. The level is 4 minus the suffix, so swapping two rows or renumbering
// the arrays by suffix would turn the scale round.
constexpr std::string_view k78_0[] = {"pesada", "pesado", "atrito", "burocracia", "chata", "chatice"};
constexpr std::string_view k78_1[] = {"alta", "alto", "profunda", "profundo", "concentração", "foco"};
constexpr std::string_view k78_2[] = {"média", "médio"};
constexpr std::string_view k78_3[] = {"baixa", "baixo", "pouca", "rotina"};
constexpr std::string_view k78_4[] = {"rápida", "rápido", "fácil", "vitória"};
constexpr std::string_view k79_0[] = {"jantar", "festa", "filme", "cinema", "show", "bar", "balada", "noite", "happy hour"};
// "café da manhã" is breakfast, yet its last two words are themselves a morning phrase in k26_0
// and k89_0. Listing the whole phrase gives it a meaning of its own.
constexpr std::string_view k80_0[] = {"café da manhã", "acordar", "despertar", "madrugar"};
// Nouns that end in "ar" or "er", two of the endings in k_infinitive_endings, and would pass for
// verbs by their ending alone. A new noun of this shape needs an entry here.
constexpr std::string_view k65_0[] = {"bar", "celular", "colher", "dólar", "lugar", "mulher", "par", "prazer"};
// "nº" uses the ordinal indicator and "n°" the degree sign. They look alike but are different
// characters, so neither entry is a duplicate.
constexpr std::string_view k63_0[] = {"nº", "n°", "n.º", "nr", "núm", "num", "número"};
constexpr std::string_view k64_0[] = {"pagar", "custa", "preço", "custo", "valor"};
constexpr std::string_view k82_0[] = {"alarme", "despertador"};
constexpr std::string_view k83_0[] = {"almoço", "almoçar"};
// The abbreviations are stored without the dot that usually follows them in writing, as in "dr."
// or "etc.".
constexpr std::string_view k84_0[] = {"etc", "sr", "sra", "srta", "dr", "dra", "pág", "nº", "ex", "aprox"};
constexpr std::string_view k99_0[] = {"meia hora", "meia-hora"};
constexpr std::string_view k100_0[] = {"uma hora"};
// Many of these words also have a meaning in other lists: "em" leads dates, "um" is the number 1
// and "toda" starts a repetition. Being a stop word does not take those kinds away, as each row
// stands for itself.
constexpr std::string_view k101_0[] = {"o", "a", "os", "as", "um", "uma", "uns", "umas", "de", "do", "da", "dos", "das", "no", "na", "nos", "nas", "ao", "e", "ou", "que", "com", "para", "pra", "por", "em", "meu", "minha", "meus", "minhas", "seu", "sua", "este", "esta", "isso", "isto", "mais", "muito", "também", "fazer", "novo", "nova", "todo", "toda", "outro", "outra", "sobre", "entre", "desde", "mas", "como"};
// Topic words use the energy scale of k78 but in another order: k102_0 is level 4, k102_1 is 0,
// k102_2 is 3 and k102_3 is 1. No topic is given level 2.
constexpr std::string_view k102_0[] = {"imposto", "impostos", "receita", "seguro", "reclamação", "reembolso", "multa", "advogado", "hipoteca", "dívida", "passaporte", "visto", "cartório", "declaração", "cancelar", "processo", "detran"};
constexpr std::string_view k102_1[] = {"ligar", "mensagem", "responder", "confirmar", "avisar", "mandar", "agradecer", "whatsapp", "zap"};
constexpr std::string_view k102_2[] = {"redigir", "escrever", "projetar", "pesquisar", "estratégia", "preparar", "apresentação", "estudar", "analisar", "proposta", "relatório", "redação", "rascunho"};
constexpr std::string_view k102_3[] = {"limpar", "lavar", "roupa", "louça", "aspirar", "arrumar", "regar", "compra", "compras", "mercado", "lixo", "varrer", "passar", "faxina"};

// Each row ties a kind to one array of spellings. The numbers after a tag mean something only
// within that tag: 1 is Monday for Weekday, January for Month and hour for Unit. A row with the
// wrong number still compiles, so check the value against the words in the array.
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
// Stops the build when a row is added or lost without the count being changed too. It counts rows,
// not words, so it says nothing about a spelling added to an existing array, or about an array
// that no row uses.
static_assert(std::size(kEntries) == 154);

// Holds "ter", "sex" and "mar", which the weekday and month arrays leave out, and also "sem",
// "dez" and "set", which those tables do contain. Moving a word between the two places changes
// both sides.
constexpr std::string_view k_exclusive_words[] = {"a", "de", "no", "pena", "do", "da", "mar", "e", "o", "as", "os", "em", "um", "uma", "me", "se", "com", "sem", "ter", "sex", "dez", "set", "pra", "tem", "data"};
// The dotted forms come before the bare ones. "1.º" ends in both ".º" and "º", and a scan that
// takes the first match has to meet the longer suffix first or the dot stays on the number. The
// degree sign is included because it is often typed for "º".
constexpr std::string_view k_ordinal_suffixes[] = {".º", "º", ".ª", "ª", "°"};
constexpr std::string_view k_plural_suffixes[] = {"s"};
// "pôr" is listed whole because it ends in none of the three regular endings.
constexpr std::string_view k_infinitive_endings[] = {"ar", "er", "ir", "pôr"};
// Each separator begins and ends with a space, so it cannot match inside a word. A plain " e " is
// not among them, which keeps "pão e leite" from matching as two tasks.
constexpr std::string_view k_inline_separators[] = {" e depois adicione ", " e também adicione ", " e depois ", " e também ", " outra tarefa ", " e adicione ", " também adicione "};
// The same idea at the start of a text, hence no space in front. Longer forms precede their own
// beginnings, as "e depois adicione " does "e depois ", so that a first match removes the whole
// lead.
constexpr std::string_view k_leading_separators[] = {"e depois adicione ", "e depois ", "e também ", "outra tarefa:", "outra tarefa ", "e adicione ", "também adicione ", "também ", "adicione "};
constexpr std::string_view k_cancel_phrases[] = {"cancela isso", "cancele isso", "esquece isso", "esquece aquilo", "apaga isso", "deixa pra lá"};
// Order matters here for the same reason: "não, melhor dizendo, " must come before "não, melhor ",
// which is its beginning. Variants with and without the comma are separate entries, and the
// trailing space keeps the match at a word boundary.
constexpr std::string_view k_correction_phrases[] = {"não, melhor dizendo, ", "não, melhor dizendo ", "melhor dizendo, ", "melhor dizendo ", "na verdade, ", "na verdade ", "quer dizer, ", "quer dizer ", "ou melhor, ", "ou melhor ", "muda para ", "muda pra ", "troca para ", "troca pra ", "não, espera, ", "não, melhor ", "não melhor ", "espera, "};

}  // namespace

// The fields are filled by position, so the empty braces have to stay: dropping one would shift
// the separators and phrases into the wrong members. With split_compounds and ordinal_dot off,
// this lexicon by itself asks preprocess_tokens only for phrase joining, and fold_accents lets a
// phrase typed without accents match there.
const LexiconData kPortugueseLexicon = {
    kEntries,
    k_exclusive_words,
    k_ordinal_suffixes,
    k_plural_suffixes,
    k_infinitive_endings,
    {},
    {},
    {},
    {},
    {},
    k_inline_separators,
    k_leading_separators,
    k_cancel_phrases,
    k_correction_phrases,
    4,
    false,  // split_compounds
    true,  // fold_accents
    true,  // merge_phrases
    true,  // hour_letter_times
    true,  // decimal_comma
    false,  // ordinal_dot
};

}  // namespace orvane::nlp::detail
