// The Recovery Kit flow (make, keep and confirm the code the program writes
// into its kit page), the nudge until a kit is kept, the Privacy & encryption
// subpage with its recovery rows, and the erase dialog. The code lives only in
// the open flow and its view and is overwritten when the flow ends.
// `OrvaneKitScreens.create(deps)` builds the page's one controller; the nudge
// rule, the QR check and the erase word's folding are pure.
import { OrvaneShared } from "./shared.js";

const KIT_NUDGES = { day30: 30, day7: 7, day1: 1 };
const KIT_TASK_NUDGE = 100;
const REPLACED_MARGIN_MS = 60000;
const DAY_MS = 86400000;
const ERASE_CONFIRMATION = "ERASE";
// What the encryption guards against and what it does not; true: the item has a note.
const PROTECTS = [["settings-privacy-protects-lost", true], ["settings-privacy-protects-accounts", false],
  ["settings-privacy-protects-copies", true], ["settings-privacy-protects-us", true]];
const NOT_PROTECTS = [["settings-privacy-not-apps", true], ["settings-privacy-not-unlocked", false],
  ["settings-privacy-not-plain", false], ["settings-privacy-not-notifications", true], ["settings-privacy-not-losing", false]];
const KIT_NUDGE_MS = 5000;
const KIT_NUDGE_FADE_MS = 300;

function parseInstant(value) {
  if (typeof value !== "string" || !value) return null;
  const ms = /^\d{4}-\d{2}-\d{2}$/.test(value) ? Date.parse(value + "T12:00:00") : Date.parse(value);
  return Number.isFinite(ms) ? ms : null;
}

// The milestones due now for a kit status, less those already shown.
function dueKitNudges(status, shownFlags, taskCount, now) {
  if (!status || status.state === "verified" || !Array.isArray(shownFlags)) return [];
  const created = parseInstant(status.created_at);
  const vault = parseInstant(status.vault_created_at);
  const replaced = created !== null && vault !== null && created - vault > REPLACED_MARGIN_MS;
  const since = created !== null ? created : vault;
  const due = [];
  if (since !== null) {
    const days = (now - since) / DAY_MS;
    for (const [key, count] of Object.entries(KIT_NUDGES)) if (days >= count) due.push(key);
  }
  if (replaced && status.state === "needs_setup") due.push("now");
  if (taskCount >= KIT_TASK_NUDGE) due.push("tasks100");
  const shown = new Set(shownFlags);
  const kitKey = typeof status.created_at === "string" && status.created_at ? status.created_at : null;
  return due.filter((key) => !shown.has(kitKey ? key + "@" + kitKey : key) && !(shown.has(key) && (!kitKey || !replaced)));
}

function nudgeFlag(status, key) {
  return status && typeof status.created_at === "string" && status.created_at ? key + "@" + status.created_at : key;
}

// Only a plain drawing: no script, no foreign content, no handler or link.
function safeQr(svg) {
  if (typeof svg !== "string" || !/^<svg[\s>]/.test(svg)) return "";
  if (/<script|<foreignObject|\son[A-Za-z0-9_]+\s*=|href=/i.test(svg)) return "";
  return svg;
}

function foldWord(text) {
  return String(text === null || text === undefined ? "" : text).trim().replace(/\s+/g, " ").normalize("NFC").toLowerCase();
}

function eraseWordAccepted(typed, localWord) {
  const got = foldWord(typed);
  if (!got) return false;
  return got === foldWord(ERASE_CONFIRMATION) || (Boolean(localWord) && got === foldWord(localWord));
}

// deps: state (the page state), invoke, t (plain text), errorText(err,
// fallback), isUiLocked(err), isCode(err, code), escapeHtml, document,
// askPasscode(title, text, label, run), renderSettings(), render(),
// uiLocked(), inProgram, announce(text), longDate(ms), eraseWord() (the UI
// language's word), os, clearStorage(), taskCount(), saveNudges(flags),
// nudgeFlags(), lockSettings() (the app-lock cards' markup), print(),
// setTimeout, clearTimeout, setInterval, focusAddBar().
function create(deps) {
  const d = deps;
  const state = d.state;
  // The kit's flow lives in the page's state: each step writes it inside a change.
  const change = d.change || ((fn) => fn(state));
  const inChange = (fn) => (...a) => change(() => fn(...a));
  const doc = d.document;
  const esc = d.escapeHtml;
  const t = d.t;
  change(() => {
    if (!("kitStatus" in state)) state.kitStatus = null;
    if (!("recoveryKit" in state)) state.recoveryKit = null;
    if (!("privacy" in state)) state.privacy = null;
    if (!("eraseDialog" in state)) state.eraseDialog = null;
    if (!("restoreOnRestart" in state)) state.restoreOnRestart = { list: null, choice: "", busy: false, error: "", restarting: false };
  });
  let interrupted = false;
  let flowReturn = null;
  let privacyReading = false;

  // Runs a sensitive command, asking for the passcode when the program
  // wants it: { done, value } or { done: false } when the prompt closed.
  function confirmedCall(command, args, title, label) {
    return d.invoke(command, args, { quiet: true }).then((value) => ({ done: true, value }), (err) => {
      if (!d.isCode(err, "PASSCODE_NEEDED")) throw err;
      let value;
      return d.askPasscode(title, t("passcode-confirm-text"), label, (passcode) => d.invoke(command, Object.assign({}, args, { passcode }), { quiet: true })
        .then((v) => { value = v; })).then((done) => (done ? { done: true, value } : { done: false }));
    });
  }

  function kitError(err, fallbackId) {
    if (err && typeof err === "object" && err.code) return d.errorText(err, t(fallbackId));
    if (typeof err === "string" && err && err !== "ORVANE_LOCKED" && err !== "ORVANE_UI_LOCKED") return err;
    return t(fallbackId);
  }

  // --- the kit flow --------------------------------------------------------------------

  function kitView() {
    let view = doc.getElementById("kit-view");
    if (!view) {
      view = doc.createElement("div");
      view.setAttribute("id", "kit-view");
      view.setAttribute("class", "kit-view");
      view.setAttribute("role", "dialog");
      view.setAttribute("aria-modal", "true");
      view.setAttribute("aria-labelledby", "kit-title");
      doc.body.appendChild(view);
    }
    return view;
  }

  function setPageInert(on) {
    const app = doc.getElementById("app");
    if (!app) return;
    if (on) app.setAttribute("inert", "");
    else if (!d.uiLocked()) app.removeAttribute("inert");
  }

  function openRecoveryKit(mode) {
    if (d.uiLocked() || !d.inProgram || state.recoveryKit) return;
    const m = ["setup", "new", "confirm", "rotate", "resume"].includes(mode) ? mode : "setup";
    const active = doc.activeElement;
    flowReturn = active && active !== doc.body ? active : null;
    removeNudge();
    state.recoveryKit = { mode: m, step: m === "confirm" ? "confirm" : "intro", groups: null, qrSvg: "", createdAt: null,
      savedAs: null, printed: false, busy: false, error: "", typed: "" };
    setPageInert(true);
    drawKit();
  }

  function wipeFlow(flow) {
    if (!flow) return;
    if (Array.isArray(flow.groups)) for (let i = 0; i < flow.groups.length; i++) flow.groups[i] = "";
    flow.groups = null;
    flow.qrSvg = "";
    flow.typed = "";
  }

  function closeRecoveryKit() {
    const flow = state.recoveryKit;
    if (!flow) return;
    wipeFlow(flow);
    state.recoveryKit = null;
    forgetPrivacy();
    doc.documentElement && doc.documentElement.removeAttribute && doc.documentElement.removeAttribute("data-printing-kit");
    const view = doc.getElementById("kit-view");
    if (view) { view.innerHTML = ""; if (view.remove) view.remove(); }
    setPageInert(false);
    if (flowReturn && flowReturn.isConnected !== false && typeof flowReturn.focus === "function") flowReturn.focus();
    flowReturn = null;
  }

  function stepOf(n) { return `<p class="kit-step-of">${esc(t("control-step-of", { step: n, count: 3 }))}</p>`; }

  function groupsLabel(groups) {
    return t("kit-code-label") + " " + groups.map((g, i) => t("kit-code-group", { number: i + 1, chars: Array.from(g).join(" ") })).join(" ");
  }

  function sheet(flow) {
    if (!flow.groups) return "";
    const created = flow.createdAt ? d.longDate(parseInstant(flow.createdAt)) : "";
    return `<section class="kit-sheet" aria-hidden="true"><h2>${esc(t("kit-sheet-title"))}</h2>` +
      (created ? `<p>${esc(t("kit-sheet-created", { date: created }))}</p>` : "") +
      `<p class="kit-sheet-code">${esc(flow.groups.join("-"))}</p><div class="kit-sheet-qr">${safeQr(flow.qrSvg)}</div>` +
      `<p><strong>${esc(t("kit-sheet-keep"))}</strong> ${esc(t("kit-sheet-anyone"))}</p><p>${esc(t("kit-sheet-how"))}</p></section>`;
  }

  function closeButtonOf(flow) {
    if (flow.step === "done") return "";
    const fresh = flow.mode === "new" || flow.mode === "rotate";
    const off = flow.busy ? " disabled" : "";
    if (fresh && flow.step === "intro") return `<button type="button" class="button" id="kit-close" data-on-click="recoveryKitLater()"${off}>${esc(t("common-cancel"))}</button>`;
    if (fresh && (flow.step === "code" || flow.step === "keep")) {
      return `<p class="kit-close-warning">${esc(t("kit-close-warning"))}</p>` +
        `<button type="button" class="button" id="kit-close" data-on-click="recoveryKitLater()"${off}>${esc(t("kit-close-without"))}</button>`;
    }
    return `<button type="button" class="button" id="kit-close" data-on-click="recoveryKitLater()"${off}>${esc(t("kit-remind-later"))}</button>`;
  }

  function drawKit() {
    const flow = state.recoveryKit;
    if (!flow) return;
    const view = kitView();
    const off = flow.busy ? " disabled" : "";
    const button = (id, label, action, accent, extra) =>
      `<button type="button" class="button${accent ? " accent" : ""}" id="${id}" data-on-click="${action}"${off}${extra || ""}>${esc(label)}</button>`;
    const error = `<p id="kit-error" role="alert">${esc(flow.error)}</p>`;
    let body = "";
    if (flow.step === "intro") {
      const intro = {
        rotate: ["kit-rotate-title", `<p>${esc(t("kit-rotate-intro"))}</p><ul><li>${esc(t("kit-rotate-old-kit"))}</li><li>${esc(t("kit-rotate-backups"))}</li><li>${esc(t("kit-rotate-exports"))}</li></ul>`, "kit-rotate"],
        new: ["kit-new-title", `<p>${esc(t("kit-new-intro"))}</p>`, "kit-new-create"],
        resume: ["kit-finish-title", `<p>${esc(t("kit-resume-intro"))}</p>`, "kit-show-code"],
        setup: ["kit-setup-title", `<p>${esc(t("kit-setup-intro"))}</p><p>${esc(t("kit-setup-minute"))}</p>`, "kit-show-code"],
      }[flow.mode] || ["kit-setup-title", "", "kit-show-code"];
      body = `<h1 id="kit-title" tabindex="-1">${esc(t(intro[0]))}</h1>${intro[1]}${error}` +
        button("kit-begin", t(intro[2]), "recoveryKitShowCode()", true);
    } else if (flow.step === "code") {
      body = stepOf(1) + `<h1 id="kit-title" tabindex="-1">${esc(t("kit-code-title"))}</h1><p>${esc(t("kit-code-intro"))}</p>` +
        `<p class="kit-code" id="kit-code" aria-label="${esc(groupsLabel(flow.groups))}">${esc(flow.groups.join("-"))}</p>` +
        `<div class="kit-qr" aria-hidden="true">${safeQr(flow.qrSvg)}</div>${error}` + button("kit-code-next", t("kit-code-next"), "recoveryKitKeep()", true);
    } else if (flow.step === "keep") {
      body = stepOf(2) + `<h1 id="kit-title" tabindex="-1">${esc(t("kit-keep-title"))}</h1><p>${esc(t("kit-keep-intro"))}</p><p>${esc(t("kit-keep-documents"))}</p>` +
        `<button type="button" class="button" id="kit-save" data-on-click="recoveryKitSave()"${flow.busy || flow.savedAs !== null ? " disabled" : ""}>` +
        `${esc(flow.savedAs !== null ? t("kit-saved") : t("kit-save-file"))}</button>` +
        (flow.savedAs !== null ? `<p id="kit-saved-as">${esc(t("kit-saved-as", { name: flow.savedAs || t("kit-saved-unnamed") }))}</p>` : "") +
        button("kit-print", t("kit-print"), "recoveryKitPrint()", false) +
        (flow.printed ? `<p id="kit-printed">${esc(t("kit-printed"))}</p>` : "") + error +
        `<div class="kit-actions">${button("kit-back", t("common-back"), "recoveryKitBack()", false)}${button("kit-next", t("kit-next"), "recoveryKitToConfirm()", true)}</div>`;
    } else if (flow.step === "confirm") {
      body = stepOf(3) + `<h1 id="kit-title" tabindex="-1">${esc(t("kit-confirm-title"))}</h1><p>${esc(t("kit-confirm-intro"))}</p>` +
        `<form id="kit-confirm-form" data-on-submit="event.preventDefault(); recoveryKitConfirm(event)">` +
        `<label for="kit-confirm-input">${esc(t("kit-confirm-label"))}</label>` +
        `<input id="kit-confirm-input" class="text-box" autocomplete="off" autocapitalize="characters" spellcheck="false" maxlength="9" aria-describedby="kit-confirm-help"` +
        ` data-on-input="recoveryKitTyped(this.value)" value="${esc(flow.typed)}"${flow.error ? ' aria-invalid="true"' : ""}${off}>` +
        `<p id="kit-confirm-help">${esc(t("kit-confirm-help"))}</p>${error}` +
        `<div class="kit-actions">${flow.groups ? button("kit-back", t("common-back"), "recoveryKitBack()", false) : ""}` +
        `<button type="submit" class="button accent" id="kit-confirm"${off}>${esc(t("kit-confirm"))}</button></div></form>`;
    } else {
      body = `<h1 id="kit-title" tabindex="-1">${esc(t("kit-done-title"))}</h1><p>${esc(t("kit-done-text"))}</p>` +
        button("kit-done", t("common-done"), "recoveryKitFinish()", true);
    }
    view.innerHTML = `<div class="kit-panel" data-on-keydown="recoveryKitKeydown(event)">${body}${closeButtonOf(flow)}</div>` +
      (flow.step === "code" || flow.step === "keep" ? sheet(flow) : "");
    const focus = flow.focus || (flow.step === "confirm" ? "kit-confirm-input" : "kit-title");
    flow.focus = null;
    const el = doc.getElementById(focus);
    if (el && typeof el.focus === "function") el.focus();
  }

  function busyRun(flow, promise, fallbackId, onDone) {
    flow.busy = true;
    flow.error = "";
    drawKit();
    return promise.then(inChange((value) => {
      if (state.recoveryKit !== flow) return;
      flow.busy = false;
      onDone(value);
      drawKit();
    }), inChange((err) => {
      if (state.recoveryKit !== flow) return;
      flow.busy = false;
      flow.error = kitError(err, fallbackId);
      drawKit();
    }));
  }

  function showCode() {
    const flow = state.recoveryKit;
    if (!flow || flow.busy) return Promise.resolve();
    const rotate = flow.mode === "rotate";
    const call = rotate ? confirmedCall("rotate_keys", { confirm: "ROTATE" }, t("kit-rotate-title"), t("kit-rotate"))
      : confirmedCall("recovery_kit_begin", {}, t("kit-new-title"), t("kit-show-code"));
    return busyRun(flow, call, rotate ? "kit-rotate-failed" : "kit-begin-failed", (r) => {
      if (!r.done) return;
      if (rotate) forgetPrivacy();
      const kit = r.value;
      if (!kit || !Array.isArray(kit.groups)) return;
      flow.groups = kit.groups.map((g) => String(g));
      kit.groups.fill("");
      flow.qrSvg = typeof kit.qr_svg === "string" ? kit.qr_svg : "";
      flow.createdAt = kit.created_at || null;
      flow.step = "code";
    });
  }

  function save() {
    const flow = state.recoveryKit;
    if (!flow || flow.busy || flow.savedAs !== null) return Promise.resolve();
    return busyRun(flow, d.invoke("recovery_kit_save", { format: "html" }, { quiet: true }), "kit-save-failed", (r) => {
      if (!r || !r.saved) return;
      flow.savedAs = r.file_name || "";
      if (r.status && typeof r.status === "object") state.kitStatus = r.status;
      flow.focus = "kit-print";
    });
  }

  function print() {
    const flow = state.recoveryKit;
    if (!flow || flow.busy) return Promise.resolve();
    const root = doc.documentElement;
    if (root && root.setAttribute) root.setAttribute("data-printing-kit", "");
    try { if (d.print) d.print(); } catch (_) { /* printing is optional */ }
    if (root && root.removeAttribute) root.removeAttribute("data-printing-kit");
    return busyRun(flow, d.invoke("recovery_kit_print", {}, { quiet: true }), "kit-print-failed", (status) => {
      if (status && typeof status === "object") state.kitStatus = status;
      flow.printed = true;
    });
  }

  function toConfirm() {
    const flow = state.recoveryKit;
    if (!flow || flow.busy) return;
    if (flow.savedAs === null && !flow.printed) { flow.error = t("kit-keep-first"); flow.focus = "kit-save"; drawKit(); return; }
    flow.error = "";
    flow.step = "confirm";
    drawKit();
  }

  function confirm() {
    const flow = state.recoveryKit;
    if (!flow || flow.busy) return Promise.resolve();
    const box = doc.getElementById("kit-confirm-input");
    const typed = String(box ? box.value : flow.typed).trim();
    flow.typed = typed;
    if (!typed) { flow.error = t("kit-confirm-empty"); flow.focus = "kit-confirm-input"; drawKit(); return Promise.resolve(); }
    flow.busy = true;
    flow.error = "";
    drawKit();
    return d.invoke("recovery_kit_verify", { lastGroup: typed }, { quiet: true }).then(inChange((status) => {
      if (state.recoveryKit !== flow) return;
      flow.busy = false;
      if (status && typeof status === "object") state.kitStatus = status;
      wipeFlow(flow);
      flow.step = "done";
      drawKit();
    }), inChange((err) => {
      if (state.recoveryKit !== flow) return;
      flow.busy = false;
      flow.error = kitError(err, "task-lock-failed");
      flow.focus = "kit-confirm-input";
      drawKit();
    }));
  }

  function later() {
    const flow = state.recoveryKit;
    if (!flow || flow.busy) return Promise.resolve();
    closeRecoveryKit();
    return readKitStatus().then(() => { d.renderSettings(); drawNudge(); });
  }

  function finish() {
    closeRecoveryKit();
    d.renderSettings();
  }

  function back() {
    const flow = state.recoveryKit;
    if (!flow || flow.busy) return;
    if (flow.step === "confirm" && flow.groups) flow.step = "keep";
    else if (flow.step === "keep") flow.step = "code";
    flow.error = "";
    drawKit();
  }

  // --- status, nudge and the lock ----------------------------------------------------------

  function readKitStatus() {
    return d.invoke("recovery_kit_status", {}, { quiet: true }).then(inChange((s) => {
      state.kitStatus = s && typeof s === "object" ? s : null;
      return state.kitStatus;
    }), inChange(() => { state.kitStatus = null; return null; }));
  }

  let nudgeTimer = null;
  function checkRecoveryKit() {
    if (!d.inProgram || d.uiLocked()) return Promise.resolve();
    return readKitStatus().then((s) => {
      if (!s || state.recoveryKit) return;
      d.renderSettings();
      if (interrupted && s.state === "needs_setup") { interrupted = false; openRecoveryKit("resume"); return; }
      interrupted = false;
      drawNudge();
      if (nudgeTimer === null && d.setInterval) nudgeTimer = d.setInterval(() => { if (!state.recoveryKit) checkRecoveryKit(); }, 30 * 60000);
    });
  }

  function dueNow() {
    const flags = d.nudgeFlags();
    return dueKitNudges(state.kitStatus, flags, d.taskCount(), d.now());
  }

  let nudgeClose = null;
  function stopNudgeClose() {
    if (nudgeClose !== null && d.clearTimeout) d.clearTimeout(nudgeClose);
    nudgeClose = null;
  }

  // The nudge closes by itself after a while, counted as "Not now", unless
  // it is pointed at, holds the focus or sits behind a dialog.
  function scheduleNudgeClose() {
    stopNudgeClose();
    if (!d.setTimeout) return;
    nudgeClose = d.setTimeout(() => {
      nudgeClose = null;
      const el = doc.getElementById("kit-nudge");
      if (!el) return;
      const held = (el.matches && el.matches(":hover")) || (el.contains && el.contains(doc.activeElement)) ||
        el.getAttribute("inert") !== null;
      if (held) { scheduleNudgeClose(); return; }
      fadeNudge(el);
    }, KIT_NUDGE_MS);
  }

  // It fades out before it goes, unless motion is reduced.
  function fadeNudge(el) {
    const still = typeof matchMedia === "function" && matchMedia("(prefers-reduced-motion: reduce)").matches;
    if (still || !el.classList) { dismissNudge(false); return; }
    el.classList.add("is-fading");
    nudgeClose = d.setTimeout(() => { nudgeClose = null; dismissNudge(false); }, KIT_NUDGE_FADE_MS);
  }

  // Pointing at it or focusing inside stops the count; leaving starts it again.
  function holdNudge(el) {
    if (typeof el.addEventListener !== "function") return;
    const hold = () => { stopNudgeClose(); if (el.classList) el.classList.remove("is-fading"); };
    const release = (e) => {
      const to = e && e.relatedTarget;
      if (to && el.contains(to)) return;
      if (e.type === "mouseleave" && el.contains(doc.activeElement)) return;
      if (e.type === "focusout" && el.matches && el.matches(":hover")) return;
      scheduleNudgeClose();
    };
    el.addEventListener("mouseenter", hold);
    el.addEventListener("focusin", hold);
    el.addEventListener("mouseleave", release);
    el.addEventListener("focusout", release);
  }

  function removeNudge() {
    stopNudgeClose();
    const el = doc.getElementById("kit-nudge");
    if (el) { el.innerHTML = ""; if (el.remove) el.remove(); }
  }

  // After every render: the nudge hides while anything modal is open.
  function syncKitNudge() {
    const el = doc.getElementById("kit-nudge");
    if (!el || !doc.querySelector) return;
    const modal = doc.querySelector("[role=dialog], [aria-modal=true], #focus-screen");
    if (modal) { el.setAttribute("inert", ""); el.setAttribute("hidden", ""); }
    else { el.removeAttribute("inert"); el.removeAttribute("hidden"); }
  }

  function drawNudge() {
    const due = dueNow();
    if (!due.length || state.recoveryKit || d.uiLocked()) { removeNudge(); return; }
    const s = state.kitStatus;
    let el = doc.getElementById("kit-nudge");
    const fresh = !el;
    if (!el) {
      el = doc.createElement("aside");
      el.setAttribute("id", "kit-nudge");
      el.setAttribute("class", "kit-nudge");
      el.setAttribute("role", "status");
      doc.body.appendChild(el);
      holdNudge(el);
    }
    const confirmable = s.state === "saved_unverified" && s.can_confirm;
    const title = confirmable ? "kit-finish-title" : due.includes("now") ? "kit-nudge-now-title" : "kit-nudge-title";
    const text = s.state === "saved_unverified" ? "kit-nudge-confirm-text" : due.includes("now") ? "kit-nudge-now-text"
      : due.includes("tasks100") ? "kit-nudge-tasks-text" : due.includes("day30") || due.includes("day7") ? "kit-nudge-later-text" : "kit-nudge-text";
    el.innerHTML = `<button type="button" class="icon-button kit-nudge-close" id="kit-nudge-close" title="${esc(t("common-close"))}" ` +
      `aria-label="${esc(t("common-close"))}" data-on-click="dismissKitNudge()">${d.closeIcon || "×"}</button>` +
      `<h2>${esc(t(title))}</h2><p>${esc(t(text))}</p>` +
      `<button type="button" class="button" id="kit-nudge-not-now" data-on-click="dismissKitNudge()">${esc(t("kit-nudge-not-now"))}</button>` +
      `<button type="button" class="button accent" id="kit-nudge-act" data-on-click="actOnKitNudge()">${esc(t(confirmable ? "kit-nudge-confirm" : "kit-nudge-set-up"))}</button>`;
    if (fresh) { if (d.announce) d.announce(t("kit-nudge-announce", { text: t(text) })); scheduleNudgeClose(); }
  }

  function markShown() {
    const due = dueNow();
    if (!due.length) return;
    const flags = d.nudgeFlags().slice();
    for (const key of due) { const f = nudgeFlag(state.kitStatus, key); if (!flags.includes(f)) flags.push(f); }
    d.saveNudges(flags);
  }

  function dismissNudge(byUser) {
    markShown();
    removeNudge();
    if (byUser !== false && d.focusAddBar) d.focusAddBar();
  }
  function actOnNudge() {
    const s = state.kitStatus;
    markShown();
    removeNudge();
    openRecoveryKit(s && s.state === "saved_unverified" && s.can_confirm ? "confirm" : "setup");
  }

  // The app lock engaged: a flow part-way is closed (the code wiped) and
  // resumed with a new code after the unlock.
  function onLock() {
    const flow = state.recoveryKit;
    if (flow && flow.mode !== "confirm" && (flow.busy || flow.groups)) interrupted = true;
    closeRecoveryKit();
    closeEraseDialog(true);
    removeNudge();
    state.kitStatus = null;
    forgetPrivacy();
  }

  // --- the Privacy & encryption subpage ---------------------------------------------------------

  // What the privacy subpage shows is out of date (a rotation, a lock, a vault notice): a read
  // already under way answers from before, and is dropped for a new one.
  function forgetPrivacy() {
    state.privacy = null;
    state.privacyAsked = (state.privacyAsked || 0) + 1;
  }

  function loadPrivacyStatus() {
    if (privacyReading || d.uiLocked() || !d.inProgram) return Promise.resolve();
    privacyReading = true;
    const asked = state.privacyAsked || 0;
    const current = () => (state.privacyAsked || 0) === asked;
    return d.invoke("privacy_status", {}, { quiet: true }).then(inChange((p) => {
      if (current()) state.privacy = p && typeof p === "object" && !Array.isArray(p) ? p : { failed: true };
    }), inChange((err) => { if (current() && !d.isUiLocked(err)) state.privacy = { failed: true }; })).then(() => {
      privacyReading = false;
      d.renderSettings();
    });
  }

  function bar(id, text, tone) {
    return `<div class="info-bar ${tone || "warning"}" id="${id}" role="status">${esc(text)}</div>`;
  }
  // Headed as Settings' own sections, so the navigation pane follows them.
  function sectionHeading(name) {
    return `<h2 class="settings-section-title" id="settings-section-${name}" tabindex="-1">${esc(t("settings-section-" + name))}</h2>`;
  }
  function row(id, title, desc, control) {
    return `<div class="settings-card" id="${id}"><div class="settings-card-text"><span class="settings-card-title">${esc(title)}</span>` +
      `<span class="settings-card-description">${esc(desc || "")}</span></div><div class="settings-card-control">${control || ""}</div></div>`;
  }
  function dateText(value) {
    const ms = parseInstant(value);
    return ms === null ? "" : d.longDate(ms);
  }

  function unlocksWith(p) {
    const dp = p.device_protection;
    // Here the per-user key lives in the login keyring or a private file.
    if (dp === "dpapi" && d.os === "linux") return t("settings-privacy-unlock-user-key");
    if (dp === "tpm" || dp === "both" || dp === "dpapi") return t("settings-privacy-unlock-" + dp);
    if (["keychain", "secret_service", "sandbox_file", "none"].includes(dp)) return t("settings-privacy-unlock-other", { method: dp });
    return t("settings-privacy-unlock-device");
  }

  function whatList(id, items) {
    return `<ul id="${id}">` + items.map(([key, note]) => `<li>${esc(t(key))}` +
      (note ? `<span class="settings-card-description">${esc(t(key + "-note"))}</span>` : "") + `</li>`).join("") + `</ul>`;
  }

  // The last section of the privacy subpage: where the data may go besides here.
  function renderYourDataSection() {
    if (!d.inProgram) return "";
    const provider = (d.aiProvider && d.aiProvider()) || "heuristic";
    return sectionHeading("your-data") +
      row("settings-privacy-ai", t("settings-privacy-ai-title"), d.aiLine ? d.aiLine() : t(provider === "heuristic" ? "settings-privacy-ai-offline" : "settings-privacy-ai-unset")) +
      row("settings-export-card", t("settings-export-title"), t("settings-export-description"),
        `<button type="button" class="button" id="settings-export-open" data-on-click="openImportModal(); setImportTab('export')">${esc(t("tools-backup-import"))}</button>`);
  }

  function renderPrivacySection() {
    if (!d.inProgram) return "";
    const p = state.privacy;
    if (p === null) loadPrivacyStatus();
    const good = p && !p.failed;
    let html = "";
    if (good) {
      if (p.backup_problem) html += bar("settings-privacy-backup", t(p.backup_problem.kind === "disk_full" ? "settings-privacy-backup-disk-full" : "settings-privacy-backup-failed"));
      if (p.integrity === "damaged") html += bar("settings-privacy-damaged", t("settings-privacy-damaged"));
      if (p.plaintext_leftover) html += bar("settings-privacy-plaintext", t("settings-privacy-plaintext-leftover"));
      if (p.onedrive_warning) html += bar("settings-privacy-cloud", t("settings-privacy-cloud-folder"));
    }
    const [head, desc] = good ? ["settings-privacy-encrypted", "settings-privacy-only-you"]
      : p && p.failed ? ["settings-privacy-check-failed", "settings-privacy-still-encrypted"] : ["settings-privacy-checking", null];
    html += `<div class="settings-card privacy-status" id="settings-privacy-status"><div class="settings-card-text"><span class="settings-card-title">${esc(t(head))}</span>` +
      (desc ? `<span class="settings-card-description">${esc(t(desc))}</span>` : "") + `</div></div>`;
    if (good) {
      const kit = (p.recovery_kit && p.recovery_kit.state) || (state.kitStatus && state.kitStatus.state);
      let note = "";
      if (p.device_protection === "both") note = kit !== "verified" ? t("settings-privacy-unlock-note-kit") : p.tpm_proven === false ? t("settings-privacy-unlock-note-chip") : "";
      html += row("settings-privacy-unlocks", t("settings-privacy-unlocks-with"), unlocksWith(p) + (note ? " " + note : ""));
      const disk = d.os === "windows" && (p.disk_encryption === "on" || p.disk_encryption === "off") ? "settings-privacy-disk-" + p.disk_encryption : "settings-privacy-disk-unknown";
      html += row("settings-privacy-disk", t("settings-privacy-disk"), t(disk));
      const last = dateText(p.last_backup);
      html += row("settings-privacy-backups", t("settings-privacy-backups-title"),
        last ? t("settings-privacy-backups", { date: last, count: Number(p.backup_count) || 0 }) : t("settings-privacy-backups-none"));
    }
    html += `<details id="settings-privacy-what"${state.privacyWhatOpen ? " open" : ""}><summary data-on-click="togglePrivacyWhat()">${esc(t("settings-privacy-what"))}</summary>` +
      `<h3>${esc(t("settings-privacy-protects"))}</h3>${whatList("settings-privacy-protects-list", PROTECTS)}` +
      `<h3>${esc(t("settings-privacy-not-protects"))}</h3>${whatList("settings-privacy-not-protects-list", NOT_PROTECTS)}</details>`;
    if (good) {
      const cipher = String(p.cipher || "SQLCipher 4").replace(/\s*\(AES-256\)/, "");
      const version = typeof p.cipher_version === "string" && p.cipher_version.trim() ? " " + p.cipher_version.trim().split(/\s+/)[0] : "";
      const rotated = dateText(p.keys_rotated_at);
      html += `<details id="settings-privacy-tech"${state.privacyTechOpen ? " open" : ""}><summary data-on-click="togglePrivacyTech()">${esc(t("settings-privacy-tech"))}</summary>` +
        row("settings-privacy-cipher", t("settings-privacy-tech-encryption"), "AES-256 (" + cipher + version + ")") +
        (rotated ? row("settings-privacy-rotated", t("settings-privacy-tech-keys-changed"), rotated) : "") +
        (p.old_backups_set_aside ? row("settings-privacy-older", t("settings-privacy-tech-older-backups"), t("settings-privacy-tech-older-backups-text")) : "") +
        `</details>`;
    }
    html += sectionHeading("recovery") + (good ? renderRestoreRow(p) : "") +
      renderRecoveryKitSettingsRow() + renderRotateRow(good ? p : null);
    html += sectionHeading("locks") + (d.lockSettings ? d.lockSettings() : "");
    return html;
  }

  function renderRecoveryKitSettingsRow() {
    const s = state.kitStatus;
    const button = (id, label, mode) => `<button type="button" class="button" id="${id}" data-on-click="openRecoveryKit('${mode}')">${esc(label)}</button>`;
    if (!s) return row("settings-kit-row", t("settings-kit-title"), t("settings-kit-unknown"), button("settings-kit-set-up", t("settings-kit-set-up"), "setup"));
    if (s.state === "verified") {
      return row("settings-kit-row", t("settings-kit-title"), t("settings-kit-verified", { date: dateText(s.verified_at) }), button("settings-kit-new", t("settings-kit-new"), "new"));
    }
    if (s.state === "saved_unverified") {
      return row("settings-kit-row", t("settings-kit-title"), t("settings-kit-saved", { date: dateText(s.saved_at) }),
        (s.can_confirm ? button("settings-kit-confirm", t("settings-kit-confirm"), "confirm") : "") + button("settings-kit-new", t("settings-kit-new"), "new"));
    }
    return row("settings-kit-row", t("settings-kit-title"), t("settings-kit-not-set-up"), button("settings-kit-set-up", t("settings-kit-set-up"), "setup"));
  }

  function renderRotateRow(p) {
    const after = p ? parseInstant(p.rotate_after) : null;
    const waiting = after !== null && after > d.now();
    return row("settings-rotate-row", t("kit-rotate"), waiting ? t("settings-rotate-wait", { date: d.longDateTime(after) }) : t("settings-rotate-description"),
      `<button type="button" class="button" id="settings-rotate-open" data-on-click="openRecoveryKit('rotate')"${waiting ? " disabled" : ""}>${esc(t("settings-rotate-open"))}</button>`);
  }

  function renderRestoreRow(p) {
    if (!(p.integrity === "damaged" || p.restore_requested)) return "";
    const r = state.restoreOnRestart;
    if (r.restarting || p.restore_requested) return row("settings-restore-row", t(r.restarting ? "settings-restore-restarting" : "settings-restore-requested"), "");
    let control = `<button type="button" class="button" id="settings-restore-open" data-on-click="openRestoreBackup()">${esc(t("settings-restore-open"))}</button>`;
    if (r.list !== null) {
      const option = (value, label) => `<label><input type="radio" name="settings-restore-which" value="${esc(value)}" data-on-change="chooseRestoreBackup(this.value)"` +
        `${r.choice === value ? " checked" : ""}> ${esc(label)}</label>`;
      control = `<fieldset><legend>${esc(t("settings-restore-which"))}</legend>${option("", t("settings-restore-newest"))}` +
        r.list.map((b) => option(b.name, d.backupLabel(b))).join("") + `</fieldset>` +
        `<p id="settings-restore-error" role="alert">${esc(r.error)}</p>` +
        `<button type="button" class="button accent" id="settings-restore-go" data-on-click="restoreBackupOnRestart()"${r.busy ? " disabled" : ""}>` +
        `${esc(t(r.busy ? "settings-restore-restarting-button" : "settings-restore-go"))}</button>`;
    }
    return row("settings-restore-row", t("settings-restore-title"), t("settings-restore-description"), control);
  }

  function openRestoreBackup() {
    const r = state.restoreOnRestart;
    return d.invoke("list_restorable_backups", {}, { quiet: true }).then(inChange((list) => { r.list = Array.isArray(list) ? list : []; }), inChange(() => { r.list = []; }))
      .then(() => { d.renderSettings(); const go = doc.getElementById("settings-restore-go"); if (go && go.focus) go.focus(); });
  }

  function restoreOnRestart() {
    const r = state.restoreOnRestart;
    if (r.busy) return Promise.resolve();
    r.busy = true;
    r.error = "";
    d.renderSettings();
    const args = r.choice ? { backup: r.choice } : {};
    return confirmedCall("restore_backup_on_restart", args, t("settings-restore-title"), t("settings-restore-go")).then(inChange((res) => {
      r.busy = false;
      if (res.done) r.restarting = true;
      d.renderSettings();
    }), inChange((err) => {
      r.busy = false;
      if (!d.isUiLocked(err)) r.error = d.errorText(err, t("settings-restore-failed"));
      d.renderSettings();
    }));
  }

  // --- erasing everything --------------------------------------------------------------------------

  function renderEraseSettingsRow() {
    return sectionHeading("danger") +
      row("settings-erase-row", t("settings-erase-title"), t("settings-erase-description"),
        `<button type="button" class="button danger" id="settings-erase-open" data-on-click="openEraseDialog()">${esc(t("settings-erase-open"))}</button>`);
  }

  function eraseHost() {
    let host = doc.getElementById("erase-dialog-host");
    if (!host) {
      host = doc.createElement("div");
      host.setAttribute("id", "erase-dialog-host");
      doc.body.appendChild(host);
    }
    return host;
  }

  function renderEraseDialog() {
    const e = state.eraseDialog;
    if (!e) return;
    const host = eraseHost();
    let inner;
    if (e.done) {
      inner = `<h2 id="erase-title">${esc(t("erase-done-title"))}</h2><p role="status">${esc(t("erase-done-text"))}</p>`;
    } else {
      const off = e.busy ? " disabled" : "";
      const word = d.eraseWord() || ERASE_CONFIRMATION;
      inner = `<form id="erase-form" data-on-submit="event.preventDefault(); submitEraseAll(event)">` +
        `<h2 id="erase-title">${esc(t("erase-title"))}</h2><p>${esc(t("erase-intro"))}</p><ul>` +
        `<li>${esc(t("erase-keys"))}</li><li>${esc(t("erase-restarts"))}</li><li>${esc(t("erase-account-stays"))}</li><li>${esc(t("erase-copies-stay", { os: d.os }))}</li></ul>` +
        `<label for="erase-confirm-input">${esc(t("erase-type-word", { word }))}</label>` +
        `<input id="erase-confirm-input" class="text-box" autocomplete="off" autocapitalize="characters" spellcheck="false" aria-describedby="erase-type-help"` +
        ` data-on-input="typeEraseConfirmation(this.value)" value="${esc(e.typed)}"${e.error ? ' aria-invalid="true"' : ""}${off}>` +
        `<p id="erase-type-help">${esc(t("erase-type-help"))}</p><p id="erase-error" role="alert">${esc(e.error)}</p>` +
        `<div class="modal-actions"><button type="submit" class="button accent danger" id="erase-confirm"${off}>${esc(t(e.busy ? "erase-erasing" : "erase-confirm"))}</button>` +
        `<button type="button" class="button" id="erase-cancel" data-on-click="closeEraseDialog()"${off}>${esc(t("common-cancel"))}</button></div></form>`;
    }
    host.innerHTML = `<div class="modal-backdrop"><div class="modal erase-dialog" role="dialog" aria-modal="true" aria-labelledby="erase-title">${inner}</div></div>`;
    const box = doc.getElementById("erase-confirm-input");
    if (box && !e.busy && typeof box.focus === "function") box.focus();
  }

  // The control that opened the dialog, for the focus when it closes: the
  // dialog is drawn outside the page, so the page's own return misses it.
  let eraseOpener = null;

  function openEraseDialog() {
    if (state.eraseDialog || d.uiLocked()) return;
    eraseOpener = d.focusSnapshot ? d.focusSnapshot() : null;
    state.eraseDialog = { typed: "", error: "", busy: false, done: false };
    renderEraseDialog();
  }

  function closeEraseDialog(force) {
    const e = state.eraseDialog;
    if (!e || (!force && (e.busy || e.done))) return;
    state.eraseDialog = null;
    const host = doc.getElementById("erase-dialog-host");
    if (host) { host.innerHTML = ""; if (host.remove) host.remove(); }
    const opener = eraseOpener;
    eraseOpener = null;
    // The lock closes it with the page going away: nothing to focus then.
    if (!force && d.returnFocus) d.returnFocus(opener);
  }

  function submitEraseAll() {
    const e = state.eraseDialog;
    if (!e || e.busy || e.done) return Promise.resolve();
    const box = doc.getElementById("erase-confirm-input");
    if (box) e.typed = String(box.value);
    if (!eraseWordAccepted(e.typed, d.eraseWord())) {
      e.error = d.errorText("ERASE_NOT_CONFIRMED", t("erase-failed"));
      renderEraseDialog();
      return Promise.resolve();
    }
    e.busy = true;
    e.error = "";
    renderEraseDialog();
    return confirmedCall("erase_all_data", { confirm: e.typed }, t("erase-title"), t("erase-confirm")).then(inChange((r) => {
      if (state.eraseDialog !== e) return;
      e.busy = false;
      if (r.done) { e.done = true; d.clearStorage(); }
      renderEraseDialog();
    }), inChange((err) => {
      if (state.eraseDialog !== e) return;
      e.busy = false;
      e.error = d.errorText(err, t("erase-failed"));
      renderEraseDialog();
    }));
  }

  const handlers = {
    openRecoveryKit: (mode) => openRecoveryKit(mode),
    recoveryKitShowCode: () => showCode(),
    recoveryKitKeep: () => { const f = state.recoveryKit; if (f && !f.busy && f.groups) { f.step = "keep"; f.error = ""; drawKit(); } },
    recoveryKitBack: () => back(),
    recoveryKitSave: () => save(),
    recoveryKitPrint: () => print(),
    recoveryKitToConfirm: () => toConfirm(),
    recoveryKitConfirm: () => confirm(),
    recoveryKitTyped: (value) => { if (state.recoveryKit) state.recoveryKit.typed = String(value || ""); },
    recoveryKitLater: () => later(),
    recoveryKitFinish: () => finish(),
    recoveryKitKeydown: (event) => {
      if (!event || event.key !== "Escape" || (OrvaneShared && OrvaneShared.isComposingKey(event))) return;
      if (event.preventDefault) event.preventDefault();
      const f = state.recoveryKit;
      if (f && f.step === "done") finish(); else later();
    },
    dismissKitNudge: () => dismissNudge(true),
    actOnKitNudge: () => actOnNudge(),
    openRestoreBackup: () => openRestoreBackup(),
    chooseRestoreBackup: (name) => { state.restoreOnRestart.choice = String(name || ""); },
    restoreBackupOnRestart: () => restoreOnRestart(),
    openEraseDialog: () => openEraseDialog(),
    closeEraseDialog: () => closeEraseDialog(false),
    typeEraseConfirmation: (value) => { if (state.eraseDialog) state.eraseDialog.typed = String(value || ""); },
    submitEraseAll: () => submitEraseAll(),
    togglePrivacyWhat: () => { state.privacyWhatOpen = !state.privacyWhatOpen; },
    togglePrivacyTech: () => { state.privacyTechOpen = !state.privacyTechOpen; },
  };

  for (const name of Object.keys(handlers)) handlers[name] = inChange(handlers[name]);
  return {
    handlers, checkRecoveryKit: inChange(checkRecoveryKit), closeRecoveryKit: inChange(closeRecoveryKit), onLock: inChange(onLock),
    drawNudge, removeNudge, syncKitNudge, renderPrivacySection, renderYourDataSection,
    renderRecoveryKitSettingsRow, renderEraseSettingsRow, renderEraseDialog, loadPrivacyStatus, forgetPrivacy: inChange(forgetPrivacy), confirmedCall,
  };
}

export const OrvaneKitScreens = Object.freeze({ create, dueKitNudges, safeQr, eraseWordAccepted, ERASE_CONFIRMATION });
