/*
 * Matches the cells of a CSV header to task fields, allowing for several languages and small
 * misspellings. The words for a field come from the table here and from the message catalogs, and
 * they are folded in the same way as the header cells. A first pass over the cells takes equal
 * words only, and a second offers the cells and fields still free to near misses. Both passes
 * share the same record of what is taken, so a cell goes to at most one field and a field to at
 * most one cell.
 */
#include "orvane/archive/import/header_match.hpp"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "orvane/archive/import/labels.hpp"
#include "orvane/base/unicode.hpp"

namespace orvane::archive {
namespace {

using F = CsvField;
using Aliases = std::initializer_list<std::string_view>;

// The message id names the catalog text for the field, which is looked up in each catalog
// language; the aliases are further words that count whatever the language. The list only points
// at its words, which live as long as the table does.
struct FieldWords {
    std::string_view message_id;
    Aliases aliases;
};

// Indexed by CsvField.
const FieldWords kFields[kCsvFieldCount] = {
    {"csv-header-list",
     {"list", "list name", "listname", "project", "project name", "category", "folder", "folder name", "workspace",
      "group", "lista", "nombre de lista", "nombre de la lista", "proyecto", "nombre del proyecto", "categoría",
      "carpeta", "grupo", "liste", "nom de la liste", "nom de liste", "projet", "nom du projet", "catégorie",
      "dossier", "groupe", "listenname", "projekt", "projektname", "kategorie", "ordner", "gruppe", "nome da lista",
      "projeto", "nome do projeto", "categoria", "pasta"}},
    {"csv-header-title",
     {"title", "task", "task name", "name", "content", "item", "summary", "subject", "todo", "título", "tarea",
      "nombre de la tarea", "nombre", "contenido", "asunto", "elemento", "pendiente", "titre", "tâche",
      "nom de la tâche", "nom", "contenu", "sujet", "élément", "intitulé", "titel", "aufgabe", "aufgabenname",
      "inhalt", "betreff", "eintrag", "bezeichnung", "tarefa", "nome da tarefa", "nome", "conteúdo", "assunto"}},
    {"csv-header-description",
     {"description", "notes", "note", "details", "body", "memo", "comment", "descripción", "notas", "nota",
      "detalles", "comentario", "comentarios", "détails", "commentaire", "commentaires", "beschreibung", "notizen",
      "notiz", "kommentar", "anmerkung", "anmerkungen", "descrição", "detalhes", "comentário", "observações"}},
    {"csv-header-status",
     {"status", "completed", "done", "checked", "state", "estado", "completada", "completado", "hecho", "situação",
      "concluída", "concluído", "feito", "statut", "état", "terminé", "terminée", "fait", "erledigt", "zustand",
      "abgeschlossen"}},
    {"csv-header-horizon", {"horizon", "vista", "bucket", "schedule", "horizonte", "horizont"}},
    {"csv-header-do-date",
     {"dodate", "do date", "start date", "startdate", "date", "planned", "scheduled", "when", "do", "fecha",
      "fecha de inicio", "fecha planificada", "fecha prevista", "programada", "cuándo", "date de début",
      "date prévue", "prévu", "prévue", "planifié", "quand", "datum", "startdatum", "anfangsdatum", "beginn",
      "geplant", "wann", "data", "data de início", "data planejada", "data prevista", "agendada", "quando"}},
    {"csv-header-due-date",
     {"duedate", "due date", "due", "deadline", "target", "finish by", "due datetime", "fecha de vencimiento",
      "vencimiento", "fecha límite", "fecha de entrega", "plazo", "vence", "échéance", "date d'échéance",
      "date limite", "date de remise", "délai", "fälligkeitsdatum", "fälligkeit", "fällig", "fällig am", "frist",
      "termin", "abgabe", "data de vencimento", "vencimento", "prazo", "data limite", "data de entrega"}},
    {"csv-header-priority",
     {"priority", "weight", "emotional weight", "emotionalweight", "energy", "priority level", "prioridad", "peso",
      "energía", "importancia", "priorité", "poids", "énergie", "importance", "priorität", "gewicht", "energie",
      "wichtigkeit", "dringlichkeit", "prioridade", "energia", "importância"}},
    {"csv-header-estimated-minutes",
     {"estimated minutes", "estimatedminutes", "estimate", "duration", "duration minutes", "time estimate",
      "minutes", "mins", "minutos estimados", "estimación", "estimativa", "duración", "duração", "tiempo estimado",
      "tempo estimado", "minutos", "minutes estimées", "estimation", "durée", "temps estimé", "geschätzte minuten",
      "schätzung", "dauer", "zeitaufwand", "aufwand", "minuten"}},
    {"csv-header-tags",
     {"tags", "tag", "labels", "label", "contexts", "keywords", "etiquetas", "etiqueta", "contextos",
      "palabras clave", "marcadores", "rótulos", "palavras-chave", "étiquettes", "étiquette", "libellés",
      "mots-clés", "schlagwörter", "schlagwort", "stichwörter", "etiketten"}},
    {"csv-header-subtasks",
     {"subtasks", "subtask", "checklist", "steps", "subtareas", "subtarea", "lista de verificación", "pasos",
      "sous-tâches", "sous-tâche", "liste de contrôle", "étapes", "unteraufgaben", "unteraufgabe", "teilaufgaben",
      "checkliste", "schritte", "subtarefas", "subtarefa", "lista de verificação", "etapas", "passos"}},
    {"csv-header-completed-at",
     {"completedat", "completed at", "completion date", "completed date", "finished at", "done at",
      "fecha de finalización", "completada el", "completado el", "fecha de completado", "terminé le",
      "date d'achèvement", "achevé le", "erledigt am", "abgeschlossen am", "erledigungsdatum", "concluída em",
      "concluído em", "data de conclusão"}},
};

// "completed at" is tried before "status" so that its longer words win.
constexpr F kExactOrder[] = {F::list,     F::title,    F::description,       F::completed_at,
                             F::status,   F::horizon,  F::do_date,           F::due_date,
                             F::priority, F::estimated_minutes, F::tags,     F::subtasks};
// The order matters when a cell is close to two fields. "du date" is one letter from both "due
// date" and "do date", and with due_date tried first it is read as the due date if that field is
// still free.
constexpr F kNearOrder[] = {F::title,    F::list,     F::description,       F::completed_at,
                            F::status,   F::horizon,  F::due_date,          F::do_date,
                            F::priority, F::estimated_minutes, F::tags,     F::subtasks};

// Accepts words at most one step apart, so "priorty" fits "priority". Words under four bytes must
// be equal, since among such short ones a single letter makes another word.
bool near_miss(const std::string& cell, const std::string& alias) {
    if (cell == alias) return true;
    if (cell.size() < 4 || alias.size() < 4) return false;
    auto a = base::count_scalars(cell), b = base::count_scalars(alias);
    // Words whose lengths differ by more than one letter cannot be one step apart, so the distance
    // need not be worked out. Letters are counted here, not bytes, so "é" is one. Taking the
    // smaller from the larger keeps an unsigned count from wrapping.
    if ((a > b ? a - b : b - a) > 1) return false;
    return label_distance(cell, alias) <= 1;
}

}  // namespace

HeaderMatch match_csv_header(const i18n::Localisation& texts, const std::vector<std::string>& header) {
    std::array<std::vector<std::string>, kCsvFieldCount> aliases;
    const auto languages = catalog_languages(texts.environment());
    for (std::size_t f = 0; f < kCsvFieldCount; ++f) {
        // Folded like the header cells below; an alias left unfolded could miss a cell that says
        // the same word.
        for (auto alias : kFields[f].aliases) aliases[f].push_back(fold_label(alias));
        for (const auto& language : languages) {
            std::string word = fold_label(texts.t_plain_in(language, kFields[f].message_id));
            // An empty word must stay out, since it would equal a blank header cell and give that
            // column to the field. A word already in the list is left out because it could match
            // nothing new.
            if (!word.empty() && std::find(aliases[f].begin(), aliases[f].end(), word) == aliases[f].end())
                aliases[f].push_back(std::move(word));
        }
    }
    std::vector<std::string> cells;
    cells.reserve(header.size());
    for (const auto& cell : header) cells.push_back(fold_label(cell));

    HeaderMatch match;
    std::vector<bool> taken(cells.size(), false);
    // Cells are the outer loop, so the field order only decides which field a cell gets. Between
    // two cells that fit one field, the left one wins: in a header with "Name" before "Title",
    // "Name" takes the title field and "Title" can no longer claim it.
    auto run_pass = [&](const F (&order)[kCsvFieldCount], auto&& fits) {
        for (std::size_t c = 0; c < cells.size(); ++c) {
            if (taken[c]) continue;
            for (F field : order) {
                auto& slot = match.columns[static_cast<std::size_t>(field)];
                // A field filled earlier, in this pass or the one before, is not offered again.
                if (slot) continue;
                const auto& list = aliases[static_cast<std::size_t>(field)];
                if (std::any_of(list.begin(), list.end(), [&](const std::string& a) { return fits(cells[c], a); })) {
                    slot = c;
                    taken[c] = true;
                    break;
                }
            }
        }
    };
    // Equal words go first over the whole header, so a near miss on the left cannot take a field
    // whose right word stands further along: with "Titles" before "Title", it is "Title" that gets
    // the field.
    run_pass(kExactOrder, [](const std::string& cell, const std::string& alias) { return cell == alias; });
    run_pass(kNearOrder, near_miss);
    // Fields nobody claimed stay empty. That is no error here; the caller decides which ones it
    // cannot do without.
    return match;
}

}  // namespace orvane::archive
