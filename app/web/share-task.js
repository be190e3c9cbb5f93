// A task on a shared list: the line at the top of its pane (who else changed
// it last, the owner's one-time note on private tasks, a viewer's Copy to
// my lists) and the owner's Private toggle in the pane's header.
import { OrvaneApp, provide } from "./app.js";
import { OrvaneActions } from "./actions.js";
import { OrvanePrefs as Prefs } from "./prefs.js";
import { OrvaneRender } from "./render.js";
import { OrvaneScreens } from "./screens.js";
import { OrvaneShareData as D } from "./share-data.js";
import { OrvaneToast } from "./toast.js";
import { OrvaneViews } from "./views.js";
import { plain, t } from "./i18n.js";

const on = {};
const { state, change, tasks, invokeBackend, findTask, R, loader } = OrvaneApp;
const { esc, jsArg } = OrvaneViews;
const NOTE_KEY = "orvane-share-private-note";
const tx = (id, args) => plain(t(id, args));
const render = () => OrvaneRender.redraw();
const toast = (text) => OrvaneToast.showToast(text);

// The task the private-tasks note was first shown on, which keeps it while
// it stays open; false once that task was closed.
let noteTask = null;

const ownerShare = (task) => { const sh = D.taskShare(task); return sh && sh.role === "owner" ? sh : null; };

const isOpen = (id) => state.selectedTaskId === id || state.currentTask === id;

function privateNote(task) {
  if (!ownerShare(task) || !R.isSavedId(task.id)) return "";
  if (noteTask !== task.id) {
    if (noteTask !== null) return "";
    // Shown once ever; where the mark cannot be kept, never.
    if (Prefs.read(NOTE_KEY) === "1" || !Prefs.write(NOTE_KEY, "1")) return "";
    noteTask = task.id;
  }
  return `<p class="info-bar tone-info share-private-note" role="status" id="share-private-note">${esc(t("share-private-note"))}</p>`;
}

function copyButton(task) {
  const sh = D.taskShare(task);
  if (!sh || sh.role !== "viewer") return "";
  return `<button type="button" class="button share-copy-to-mine" id="share-copy-to-mine" data-on-click="copyTaskToMine(${jsArg(task.id)})">${esc(t("share-copy-to-mine"))}</button>`;
}

function sharedTaskNote(task) {
  if (!task || !D.taskShare(task)) return "";
  const by = state.shareAuthors && state.shareAuthors[task.id];
  const name = by && typeof by.changed_by === "string" ? by.changed_by.trim() : "";
  const changed = name ? `<p class="caption share-changed-by" id="share-changed-by">${esc(t("share-changed-by", { name }))}</p>` : "";
  return changed + privateNote(task) + copyButton(task);
}

// The owner's Private toggle: not on a locked task, which is private anyway, nor on one not saved yet.
function taskPrivateButton(task) {
  if (!task || task.is_locked || !R.isSavedId(task.id) || !ownerShare(task)) return "";
  const label = tx(task.is_private ? "share-task-unprivate" : "share-task-private");
  return `<button type="button" class="button subtle share-task-private" id="task-private-button" aria-pressed="${Boolean(task.is_private)}" ` +
    `data-on-click="setTaskPrivate(${jsArg(task.id)}, ${task.is_private ? "false" : "true"})">${esc(label)}</button>`;
}

on.setTaskPrivate = function (id, wanted) {
  const task = findTask(id);
  if (!task || !ownerShare(task) || task.is_locked) return undefined;
  const before = Boolean(task.is_private);
  const next = Boolean(wanted);
  if (before === next) return undefined;
  change(() => tasks.patch(task, { is_private: next }));
  if (next) OrvaneRender.announce(tx("share-task-private-announce"));
  render();
  return invokeBackend("share_set_private", { kind: "task", id: task.id, private: next }, { quiet: true }).then(() => D.requestShareReload(false), (err) => {
    change(() => tasks.patch(task, { is_private: before }));
    if (!D.refusedByLock(err)) toast(D.shareErrorText(err));
    render();
  });
};

// A viewer keeps their own copy: a new task of the same title and notes in the Inbox.
on.copyTaskToMine = function (id) {
  const task = findTask(id);
  const sh = task && D.taskShare(task);
  if (!sh || sh.role !== "viewer") return undefined;
  const payload = { id: null, title: task.title, description: task.notes || task.description || null, horizon: "inbox", list_id: R.INBOX_ID,
    tag_names: [], is_pinned: false, is_urgent_alarm: false };
  return invokeBackend("save_task", { payload }, { quiet: true }).then(() => {
    toast(tx("share-copied-to-mine"));
    loader.syncFromBackend();
  }, (err) => toast(D.shareErrorText(err)));
};

const before = OrvaneScreens.slot("task-conflict");
OrvaneScreens.fill("task-conflict", (task) => (before ? before(task) : "") + sharedTaskNote(task));
OrvaneScreens.fill("task-share-head", taskPrivateButton);
// Every draw: once its task is closed, the note is done for good.
OrvaneScreens.addPane(() => { if (noteTask !== null && noteTask !== false && !isOpen(noteTask)) noteTask = false; return ""; });
provide("isShareMemberOf", (task) => D.isShareMemberOf(task));
OrvaneActions.register(on);

export const OrvaneShareTask = Object.freeze({ sharedTaskNote, taskPrivateButton });
