// The page opened in a plain browser, without the program, is a preview:
// three lists and seven tasks whose words come from the catalogues.
import { OrvaneRules as R } from "./rules.js";
import { I18n } from "./i18n.js";

const LISTS = [["personal", "#856BFF"], ["work", "#2D7FF9"], ["home", "#18865A"]];
// message, horizon, list, done
const TASKS = [
  ["sample-task-plan-week", "today", 1, false], ["sample-task-reply-email", "today", 1, false],
  ["sample-task-groceries", "today", 2, true], ["sample-task-dentist", "upcoming", 0, false],
  ["sample-task-plants", "later", 2, false], ["sample-task-read", "someday", 0, false],
  ["sample-task-bread", "inbox", 0, false],
];

export function previewSamples(today) {
  const lists = LISTS.map(([key, color], i) => R.listFromBackend({ id: "sample-list-" + (i + 1), name: I18n.tPlain("sample-list-" + key), color_hex: color }));
  const tasks = TASKS.map(([id, horizon, list, done], i) => R.taskFromBackend({
    id: "sample-task-" + (i + 1), title: I18n.tPlain(id), horizon, status: done ? "completed" : "active",
    list_id: lists[list].backendId, do_date: horizon === "today" ? today : null,
  }, lists[list].name, today));
  return { lists, tasks };
}
