// The brain-dump draft: kept in the database only (never local storage),
// saved once typing has settled and at once before the page goes. Text the
// database has not confirmed waits in memory, also through a lock, and goes
// with the next change, the next flush or the unlock. Page thread only.
import { OrvaneApp } from "./app.js";
import { OrvanePageEvents } from "./page-events.js";
import { OrvaneActions } from "./actions.js";

// The handlers this file gives the markup, registered at its end.
const on = {};

const { state, change, run, bridge, invokeBackend } = OrvaneApp;
const SETTLE_MS = 600;
let waiting = null;
let timer = null;

function saveBrainDumpDraftSoon(text) {
  waiting = String(text);
  if (timer !== null) clearTimeout(timer);
  timer = setTimeout(flushBrainDumpDraft, SETTLE_MS);
}

function saveBrainDumpDraft(text) {
  change((s) => { s.brainDumpText = String(text); });
  saveBrainDumpDraftSoon(state.brainDumpText);
}

function flushBrainDumpDraft() {
  if (timer !== null) { clearTimeout(timer); timer = null; }
  if (waiting === null || !bridge.hasIpc || !run.vaultUnlocked || bridge.uiLocked) return Promise.resolve();
  const text = waiting;
  return invokeBackend("save_brain_dump_draft", { text }, { quiet: true, deliverLate: true }).then(
    () => { if (waiting === text) waiting = null; },
    () => undefined,
  );
}

// What the box shows: text still waiting, else the database's draft when the box is empty.
function loadBrainDumpDraft() {
  return flushBrainDumpDraft().then(() => {
    if (waiting !== null) { change((s) => { s.brainDumpText = waiting; }); return waiting; }
    return invokeBackend("get_brain_dump_draft", {}, { quiet: true }).then((text) => {
      if (typeof text === "string" && text && !state.brainDumpText) change((s) => { s.brainDumpText = text; });
      return state.brainDumpText || "";
    }, () => state.brainDumpText || "");
  });
}

// Once a brain dump has become tasks its draft is emptied at once.
function clearBrainDumpDraft() {
  change((s) => { s.brainDumpText = ""; });
  waiting = "";
  return flushBrainDumpDraft();
}

on.saveBrainDumpDraft = saveBrainDumpDraft;
OrvanePageEvents.addFlusher(flushBrainDumpDraft);

export const OrvaneDraft = Object.freeze({
  saveBrainDumpDraft, saveBrainDumpDraftSoon, flushBrainDumpDraft, loadBrainDumpDraft, clearBrainDumpDraft,
  get waiting() { return waiting; },
});

OrvaneActions.register(on);
