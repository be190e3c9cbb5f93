// The line a task of a shared list shows at the top of its pane: who else
// changed it last, as text.
import { OrvaneApp } from "./app.js";
import { OrvaneScreens } from "./screens.js";
import { OrvaneShareData as D } from "./share-data.js";
import { OrvaneViews } from "./views.js";
import { t } from "./i18n.js";

const { state } = OrvaneApp;
const { esc } = OrvaneViews;

function sharedTaskNote(task) {
  if (!task || !D.taskShare(task)) return "";
  const by = state.shareAuthors && state.shareAuthors[task.id];
  const name = by && typeof by.changed_by === "string" ? by.changed_by.trim() : "";
  return name ? `<p class="caption share-changed-by" id="share-changed-by">${esc(t("share-changed-by", { name }))}</p>` : "";
}

const before = OrvaneScreens.slot("task-conflict");
OrvaneScreens.fill("task-conflict", (task) => (before ? before(task) : "") + sharedTaskNote(task));

export const OrvaneShareTask = Object.freeze({ sharedTaskNote });
