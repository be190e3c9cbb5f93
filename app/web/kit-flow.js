// The Recovery Kit flow: make, keep and confirm the code the program writes
// into its kit page. The code lives only in the open flow and its view and
// is overwritten when the flow ends.
import { parseInstant, safeQr } from "./kit-rules.js";

// k: the kit screens' shared parts (kit-screens.js), through which this
// part reaches the others when it runs.
export function createKitFlow(k) {
  const { d, state, doc, esc, t, inChange } = k;
  let interrupted = false;
  let flowReturn = null;

  function kitError(err, fallbackId) {
    if (err && typeof err === "object" && err.code) return d.errorText(err, t(fallbackId));
    if (typeof err === "string" && err && err !== "ORVANE_LOCKED" && err !== "ORVANE_UI_LOCKED") return err;
    return t(fallbackId);
  }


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
    k.removeNudge();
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
    k.forgetPrivacy();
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
    const call = rotate ? k.confirmedCall("rotate_keys", { confirm: "ROTATE" }, t("kit-rotate-title"), t("kit-rotate"))
      : k.confirmedCall("recovery_kit_begin", {}, t("kit-new-title"), t("kit-show-code"));
    return busyRun(flow, call, rotate ? "kit-rotate-failed" : "kit-begin-failed", (r) => {
      if (!r.done) return;
      if (rotate) k.forgetPrivacy();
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
    return k.readKitStatus().then(() => { d.renderSettings(); k.drawNudge(); });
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

  // The app lock engaged: a flow part-way is closed (the code wiped) and
  // resumed with a new code after the unlock.
  function closeForLock() {
    const flow = state.recoveryKit;
    if (flow && flow.mode !== "confirm" && (flow.busy || flow.groups)) interrupted = true;
    closeRecoveryKit();
  }

  // Once the status is read again: true when a flow the lock closed was
  // opened again.
  function resumeInterrupted(status) {
    const resume = interrupted && status.state === "needs_setup";
    interrupted = false;
    if (resume) openRecoveryKit("resume");
    return resume;
  }

  return { openRecoveryKit, closeRecoveryKit, drawKit, showCode, save, print, toConfirm, confirm, later, finish, back,
    closeForLock, resumeInterrupted };
}
