// What the link prompt window shows and does, apart from its markup: the
// request from another computer, the eight digits the user types, the
// approval or refusal, and the program's events about the request and the
// lock. Only an approval the program answers with the text "approved" shows
// the computer as linked; any other answer is treated as no answer.
import { OrvaneBridge } from "./bridge.js";

const LINKED_CLOSE_MS = 1500;

function digitsOf(value) {
  return String(value === null || value === undefined ? "" : value).replace(/[^0-9]/g, "").slice(0, 8);
}

function idOf(request) {
  return request && typeof request.request_id === "string" && request.request_id ? request.request_id : null;
}

function isLockFailure(err) {
  return err === "PASSCODE_NEEDED" || (err && err.message === "PASSCODE_NEEDED") || OrvaneBridge.isLockedError(err);
}

// deps: invoke(cmd, args) -> Promise, errorText(err) -> text or null, changed()
// after every change, later(fn, ms) for the linked view's close, closeSelf()
// when the program cannot close the window, refreshStatus() where the caller
// may read the sync status (the main window; the prompt window may not).
function create(deps) {
  const d = deps;
  const state = {
    request: null, locked: false, code: "", busy: null, error: null, ended: null, linked: false, mismatch: false,
    closed: false,
  };
  const changed = () => { if (d.changed) d.changed(state); };
  const close = () => {
    if (state.closed) return;
    state.closed = true;
    changed();
    d.invoke("link_prompt_close", {}).catch(() => { if (d.closeSelf) d.closeSelf(); });
  };
  const failureText = (err) => {
    const text = d.errorText ? d.errorText(err) : null;
    return text ? { text } : { id: "settings-sync-link-failed" };
  };
  const quiet = () => state.busy !== null || state.linked;

  function start() {
    return d.invoke("link_prompt_request", {}).then((answer) => {
      if (!answer || !idOf(answer.request)) { close(); return; }
      state.request = answer.request;
      state.locked = answer.locked === true;
      changed();
    }, () => close());
  }

  function type(value) {
    if (state.busy !== null) return;
    state.code = digitsOf(value);
    changed();
  }

  function canApprove() {
    return state.busy === null && !state.ended && !state.locked && state.code.length === 8 && idOf(state.request) !== null;
  }

  function approve() {
    if (!canApprove()) return Promise.resolve();
    state.busy = "approve";
    state.error = null;
    changed();
    return d.invoke("link_approve", { requestId: idOf(state.request), code: state.code }).then((answer) => {
      state.busy = null;
      state.code = "";
      const outcome = answer && typeof answer.outcome === "string" ? answer.outcome : null;
      if (outcome === "approved") {
        state.linked = true;
        changed();
        d.later(close, LINKED_CLOSE_MS);
        return;
      }
      if (outcome === "code_mismatch") {
        state.error = { id: "settings-sync-link-code-mismatch" };
        state.mismatch = true;
        state.request = Object.assign({}, state.request, { request_id: null });
        changed();
        return;
      }
      // "no_answer", or an answer that says nothing: nothing confirms the
      // link, so the page asks the program where sync stands.
      state.ended = "no_answer";
      changed();
      if (outcome !== "no_answer" && d.refreshStatus) d.refreshStatus();
    }, (err) => {
      state.busy = null;
      if (isLockFailure(err)) state.locked = true;
      else state.error = failureText(err);
      changed();
    });
  }

  function refuse() {
    if (state.busy !== null || state.ended) return Promise.resolve();
    const id = idOf(state.request);
    if (!id) { close(); return Promise.resolve(); }
    state.busy = "refuse";
    changed();
    return d.invoke("link_refuse", { requestId: id }).then(() => {
      state.busy = null;
      close();
    }, (err) => {
      state.busy = null;
      if (isLockFailure(err)) { state.locked = true; state.code = ""; } else state.error = failureText(err);
      changed();
    });
  }

  function escape() {
    if (!quiet()) close();
  }

  const events = {
    "link-prompt-request": (request) => {
      if (quiet()) return;
      if (!idOf(request)) { close(); return; }
      // The new computer's next request takes the refused one's place; the
      // mismatch sentence stays until digits are typed.
      if (!state.mismatch) state.error = null;
      state.request = request;
      state.code = "";
      state.ended = null;
      state.mismatch = false;
      changed();
    },
    "sync-link-request": (payload) => {
      if (quiet() || !payload || !("ended" in payload)) return;
      if (!idOf(state.request) || payload.request_id !== idOf(state.request)) return;
      if (payload.ended === "expired") { state.ended = "expired"; changed(); } else close();
    },
    "link-prompt-yield": () => { if (!quiet()) close(); },
    "app-locked": () => {
      if (quiet()) return;
      state.locked = true;
      state.code = "";
      changed();
    },
    "app-unlocked": () => {
      if (!state.locked) return;
      state.locked = false;
      changed();
    },
  };

  return { state, start, type, approve, refuse, escape, canApprove, events };
}

// What the window shows, first match wins: { kind, text: {id} or {text},
// buttons: [{ id, action, primary, disabled }] }.
function view(state) {
  const name = state.request && typeof state.request.new_device_name === "string" ? state.request.new_device_name : "";
  const args = { name };
  const base = { title: { id: "settings-sync-link-title", args }, args };
  if (state.linked) return Object.assign(base, { kind: "linked", text: { id: "settings-sync-link-linked", args }, buttons: [] });
  if (state.locked) {
    return Object.assign(base, { kind: "locked", text: { id: "link-prompt-locked", args }, buttons: [
      { id: "link-prompt-open", action: "open", primary: true }, { id: "common-close", action: "close" }] });
  }
  if (state.ended) {
    const id = state.ended === "expired" ? "settings-sync-link-expired" : "settings-sync-link-no-answer";
    return Object.assign(base, { kind: "ended", text: { id, args }, buttons: [{ id: "common-close", action: "close", primary: true }] });
  }
  const checking = state.busy === "approve";
  return Object.assign(base, {
    kind: "asking",
    text: { id: checking ? "settings-sync-link-checking" : "settings-sync-link-hint", args },
    code: state.code.length > 4 ? state.code.slice(0, 4) + " " + state.code.slice(4) : state.code,
    error: state.error,
    progress: state.busy !== null,
    buttons: state.busy !== null ? [] : [
      { id: "settings-sync-link-approve", action: "approve", primary: true,
        disabled: !(state.code.length === 8 && idOf(state.request) !== null) },
      { id: "settings-sync-link-refuse", action: "refuse" }],
  });
}

export const OrvaneLinkPrompt = Object.freeze({ create, view, digitsOf, LINKED_CLOSE_MS });
