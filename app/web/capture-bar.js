// The Add bar: its capture controller, adding what was typed, and the note
// saying where a task went when it is not in the view. Page thread only.
import { OrvaneApp, ask, provide } from "./app.js";
import { OrvaneCapture } from "./capture-preview.js";
import { OrvaneRender } from "./render.js";
import { OrvaneToast } from "./toast.js";
import { OrvaneActions } from "./actions.js";
import { OrvaneCalendarRules } from "./calendar-rules.js";
import { isolate, plain, t } from "./i18n.js";

// The handlers this file gives the markup, registered at its end.
const on = {};

const { I18n, R, B, PLACEMENT_MS, state, tasks, change, asChange, afterDraw, handle, invokeBackend, today, saver, loader, views, findTask, bridge } = OrvaneApp;
const render = () => OrvaneRender.redraw();
const renderSoon = (...a) => OrvaneRender.renderSoon(...a);
const announce = (...a) => OrvaneRender.announce(...a);
const showToast = (...a) => OrvaneToast.showToast(...a);
// How long a row the placement note showed stays marked.
const JUST_PLACED_MS = 1600;

function captureView() {
  if (state.currentList) {
    const list = state.lists.find((l) => l.name === state.currentList);
    if (list && list.backendId) return { list_id: list.backendId };
    return { list_name: state.currentList };
  }
  return { horizon: state.currentHorizon === "home" ? "inbox" : state.currentHorizon };
}

const capture = OrvaneCapture.createController({
  invoke: (cmd, args) => invokeBackend(cmd, args, { quiet: true }),
  view: captureView,
  onChange: () => {
    const box = document.getElementById("add-bar-preview");
    if (box) box.innerHTML = views && capture ? (capture.state.problem ? OrvaneCapture.renderProblem(capture.state.problem)
      : OrvaneCapture.renderPreview(capture.state.draft)) : "";
  },
});
OrvaneCapture.active = capture;

on.handleQuickAddInput = (value) => { if (state.currentList) ask("sendLiveActivity", state.currentList, "adding"); return capture.input(value); };
on.handleQuickAddKeydown = function (event) {
  if (event.key === "z" && (event.ctrlKey || event.metaKey) && !event.target.value && state.placementNote) {
    event.preventDefault();
    window.undoPlacement();
    return;
  }
  capture.keydown(event);
};
on.handleQuickAdd = function () {
  const box = document.getElementById("add-bar-input");
  const raw = box ? box.value : "";
  // A day hint left by a click in the calendar is no task of its own.
  // A viewer of a shared list may read it, not add to it.
  if (ask("currentViewerShare")) { showToast(t("share-viewer-read-only")); return; }
  if (!raw.trim() || OrvaneCalendarRules.isTimeHint(raw)) return;
  addCapturedTask(raw);
};

// The Add bar's captures on their way (each with the lock epoch it was
// sent in: an answer a lock came between never comes), and the ids of the
// tasks their answers put on the page whose lists the page knows. The
// program's event about such a task tells the page nothing it lacks, so it
// reads nothing again: that read carries every task's id and would land in
// the frame the new row is drawn in.
const capturesOut = new Map();
const answeredHere = new Set();
const ANSWERED_KEPT = 64;

function noteAnswered(id) {
  answeredHere.add(id);
  if (answeredHere.size > ANSWERED_KEPT) answeredHere.delete(answeredHere.values().next().value);
}

// Whether the task `id` came to the page in the answer to its own Add
// bar's capture: once the captures on their way have come back (the event
// comes before its answer), or the app locks.
function capturedHere(id) {
  const key = id === null || id === undefined ? "" : String(id);
  const settle = () => answeredHere.delete(key) && Boolean(findTask(key));
  for (const [call, epoch] of capturesOut) if (epoch !== bridge.lockEpoch) capturesOut.delete(call);
  if (!key || answeredHere.has(key) || !capturesOut.size) return Promise.resolve(settle());
  return Promise.race([Promise.all(Array.from(capturesOut.keys())), bridge.nextAppLock()]).then(settle, settle);
}

function addCapturedTask(raw) {
  const box = document.getElementById("add-bar-input");
  const taken = capture.take();
  if (box) box.value = "";
  const readSeq = loader.seq;
  const call = invokeBackend("create_task_from_capture", taken.args).then(
    // The answer to the user's Enter is drawn as it comes, as a handler's change is.
    (answer) => handle(() => {
      const got = answer && Array.isArray(answer.tasks) ? answer.tasks : [answer && answer.task ? answer.task : answer];
      const added = got.filter((x) => x && x.id).map((x) => {
        const list = state.lists.find((l) => l.backendId === String(x.list_id));
        if (list) noteAnswered(String(x.id));
        return R.taskFromBackend(x, list ? list.name : (taken.draft && taken.draft.list && taken.draft.list.name) || loader.defaultListName(), today());
      });
      // The program makes a capture's id as it saves it, so only a read
      // taken since can have put a task of that id on the page: without
      // one, the new tasks go to the top with no search for them.
      if (readSeq !== null && loader.seq === readSeq) added.forEach((task, i) => tasks.insertAt(task, i));
      else tasks.addAtTop(added);
      if (taken.draft && taken.draft.list && taken.draft.list.kind === "new") loader.syncFromBackend();
      notePlacement(added, raw);
      render();
    }),
    (err) => {
      const text = B.isDbLocked(err) ? t("capture-not-open") : B.isUiLocked(err) ? t("capture-app-locked")
        : err && err.code ? I18n.errorText(err) : t("capture-add-failed");
      showToast(text);
      const again = document.getElementById("add-bar-input");
      if (again && !again.value) { again.value = raw; capture.restore(taken, raw); }
      return undefined;
    },
  );
  capturesOut.set(call, bridge.lockEpoch);
  const out = () => { capturesOut.delete(call); };
  call.then(out, out);
  return call;
}

function shownInView(task) {
  if (state.activeTab !== "tasks" || state.currentTask) return false;
  if (state.currentList) return task.list === state.currentList;
  return R.inView(task, state.currentHorizon, today()) || (state.currentHorizon === "today" && R.placeOf(task, today()) === "suggested");
}

let placementTimer = null;
function notePlacement(tasks, raw) {
  const away = tasks.filter((x) => !shownInView(x));
  if (!away.length) return;
  // The same words as the preview's place: a day in Upcoming is named.
  const horizonPlace = (x) => {
    const view = R.viewOf(x, today());
    return view === "upcoming" && x.do_date ? OrvaneCapture.dateInPhrase(x.do_date) : plain(t("horizon-" + view));
  };
  const horizonKind = (x) => OrvaneCapture.placementKind(R.viewOf(x, today()), x.do_date);
  const placeOf = (x) => {
    const list = state.lists.find((l) => l.name === x.list);
    // Set apart from the horizon joined to it, which its own override would turn round.
    const listName = isolate(list ? views.listLabel(list) : x.list);
    if (state.currentList) return { place: x.horizon === "inbox" ? listName : listName + " · " + horizonPlace(x), kind: "list" };
    const h = horizonPlace(x);
    return { place: list && list.backendId !== R.INBOX_ID ? h + " · " + listName : h, kind: horizonKind(x) };
  };
  const places = [];
  for (const p of away.map(placeOf)) if (!places.some((q) => q.place === p.place)) places.push(p);
  const text = tasks.length === 1 ? t("capture-saved-to", places[0])
    : places.length === 1 ? t("capture-saved-many-to", { count: tasks.length, away: away.length, place: places[0].place, kind: places[0].kind })
      : t("capture-saved-many-elsewhere", { count: tasks.length, away: away.length });
  if (placementTimer !== null) clearTimeout(placementTimer);
  change((s) => { s.placementNote = { text, ids: tasks.map((x) => x.id), showId: away[0].id, raw }; });
  const check = () => {
    const note = document.getElementById("placement-note");
    if (note && (note.matches(":hover") || note.contains(document.activeElement))) { placementTimer = setTimeout(check, 1500); return; }
    placementTimer = null;
    change((s) => { s.placementNote = null; });
    refreshPlacement();
  };
  placementTimer = setTimeout(check, PLACEMENT_MS);
  announce(text);
  refreshPlacement();
}

function refreshPlacement() {
  const dock = document.getElementById("placement-dock");
  if (dock) dock.innerHTML = views.renderPlacementNote(); else renderSoon();
}

on.showPlacedTask = function () {
  const note = state.placementNote;
  if (!note) return;
  state.placementNote = null;
  const task = findTask(note.showId);
  if (!task) { render(); return; }
  if (state.currentList) window.selectList(task.list); else window.selectHorizon(R.viewOf(task, today()));
  requestAnimationFrame(() => {
    const row = document.querySelector(`.task-row[data-task-id="${task.id}"]`);
    if (row) { row.scrollIntoView({ block: "nearest" }); row.focus(); }
    markPlaced(task.id);
  });
};

// The row the user was shown stands out for a moment.
let placedTimer = null;
function markPlaced(id) {
  if (placedTimer !== null) clearTimeout(placedTimer);
  change((s) => { s.justPlacedId = id; });
  placedTimer = setTimeout(() => {
    placedTimer = null;
    if (state.justPlacedId === id) change((s) => { s.justPlacedId = null; });
  }, JUST_PLACED_MS);
}

on.undoPlacement = function () {
  const note = state.placementNote;
  if (!note) return;
  state.placementNote = null;
  if (placementTimer !== null) clearTimeout(placementTimer);
  const ids = new Set(note.ids);
  const gone = tasks.removeWhere((x) => ids.has(x.id));
  if (ids.has(state.selectedTaskId)) state.selectedTaskId = null;
  afterDraw(() => {
    const box = document.getElementById("add-bar-input");
    if (box && !box.value) { box.value = note.raw; capture.input(note.raw); box.focus(); }
  });
  render();
  announce(t("capture-taken-back"));
  gone.reduce((p, task) => p.then(() => saver.chainOf(task)).then(() => invokeBackend("delete_task", { id: task.id }).catch((err) => {
    if (B.isCode(err, "NOT_FOUND")) return;
    if (B.isLockedError(err)) { saver.queueDelete(task.id, 0); return; }
    showToast(t("capture-take-back-failed"));
    loader.syncFromBackend();
  })), Promise.resolve());
};

// A capture whose words the program corrected: the toast names each fix,
// and its Undo asks the program to keep the words as they were typed.
function noteSpellingFixes(id, title, captured, fixes) {
  const list = Array.isArray(fixes) ? fixes.filter((f) => f && typeof f.typed === "string" && typeof f.fixed === "string") : [];
  if (!list.length || !findTask(id)) return;
  const pairs = list.map((f) => plain(t("capture-label-spelled", { typed: f.typed, fixed: f.fixed }))).join(", ");
  const c = captured && typeof captured === "object" ? captured : {};
  const capture = { rawText: String(c.rawText || ""), ignoredSpans: Array.isArray(c.ignoredSpans) ? c.ignoredSpans : [],
    overrides: c.overrides || null, referenceNow: c.referenceNow || null };
  if (c.view) capture.view = c.view;
  showToast(t("capture-spelling-fixed-toast", { fixes: pairs }), t("toast-undo"), () => {
    const args = { taskId: id, words: list.map((f) => String(f.value !== undefined ? f.value : f.typed)), expectedTitle: title, capture };
    return invokeBackend("keep_capture_spelling", args).then(asChange((answer) => {
      const now = findTask(id);
      if (!now || !answer) return;
      const home = state.lists.find((l) => l.backendId === String(answer.list_id));
      tasks.patch(now, R.taskFromBackend(answer, home ? home.name : now.list, today()), { id: now.id });
      render();
    }), (err) => { if (!B.isLockedError(err)) showToast(t("capture-spelling-undo-failed")); });
  });
}

function previewHtml() {
  return capture.state.problem ? OrvaneCapture.renderProblem(capture.state.problem) : OrvaneCapture.renderPreview(capture.state.draft);
}

// The Add bar's hint with a sample that shows whole in the field's room: a
// narrow window takes another sample, or the bare hint when none fits.
let measure = null;
function hintFor(field) {
  const hint = (example) => plain(t("capture-bar-placeholder", { example }));
  const style = field ? getComputedStyle(field) : null;
  const room = style ? field.clientWidth - parseFloat(style.paddingInlineStart || 0) - parseFloat(style.paddingInlineEnd || 0) : 0;
  if (!(room > 0)) return hint(OrvaneCapture.captureExample());
  measure = measure || document.createElement("canvas").getContext("2d");
  if (!measure) return hint(OrvaneCapture.captureExample());
  measure.font = `${style.fontStyle} ${style.fontWeight} ${style.fontSize} ${style.fontFamily}`;
  const example = OrvaneCapture.captureExample((sample) => measure.measureText(hint(sample)).width <= room);
  return example === null ? plain(t("capture-bar-label")) : hint(example);
}

function fitAddBarHint() {
  const field = document.getElementById("add-bar-input");
  if (!field) return;
  const hint = hintFor(field);
  if (field.getAttribute("placeholder") !== hint) field.setAttribute("placeholder", hint);
}
window.addEventListener("resize", fitAddBarHint);
document.addEventListener("transitionend", (e) => {
  if (e.target && e.target.id === "nav-pane") fitAddBarHint();
});

export const OrvaneCaptureBar = Object.freeze({ capture, previewHtml, notePlacement, noteSpellingFixes, capturedHere });

window.OrvaneCaptureBar = OrvaneCaptureBar;
provide("addBarText", () => OrvaneCaptureBar.capture.state.raw);
provide("capturePreviewHtml", () => OrvaneCaptureBar.previewHtml());
provide("addBarHint", () => hintFor(document.getElementById("add-bar-input")));
provide("fitAddBarHint", fitAddBarHint);
OrvaneActions.register(on);
