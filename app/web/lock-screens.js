// The app lock's screens: the full-window lock screen with its passcode,
// Windows Hello and Recovery Kit code forms and the wait after wrong tries,
// the passcode dialog every screen asks through, the app-lock and passcode
// settings cards and the report of activity for the idle timer.
// `OrvaneLockScreens.create(deps)` builds the one controller of the page;
// `passcodeRule` is pure. Runs on the page's script thread.
import { OrvaneShared } from "./shared.js";
import { switchWords } from "./switch-word.js";

const ACTIVITY_MS = 5000;
const TICK_MS = 250;
const IDLE_CHOICES = [1, 5, 15, 60, 0];
const DEFAULT_IDLE = 5;
const PASSCODE_MAX = 128;
const CODE_MAX = 60;

// The first rule a new passcode breaks, or null.
function passcodeRule(kind, value) {
  const chars = Array.from(String(value === null || value === undefined ? "" : value));
  const digitsOnly = chars.length > 0 && chars.every((c) => c >= "0" && c <= "9");
  if (kind === "pin") {
    if (!digitsOnly) return "pin-digits";
    if (chars.length < 6) return "pin-short";
    if (chars.length > PASSCODE_MAX) return "long";
    return null;
  }
  if (digitsOnly) return "digits-only";
  if (chars.length < 8) return "short";
  if (new Set(chars).size < 4) return "repeats";
  if (chars.length > PASSCODE_MAX) return "long";
  return null;
}

// deps: invoke(command, args, opts) (the page's bridge), t(id, args) plain
// text, errorText(err, fallback), isUiLocked(err), isCode(err, code),
// escapeHtml, document, setTimeout, clearTimeout, now(), recovery (the
// code reader), logo (address), inProgram (bool), appLockSetting() ("hello"
// or "off"), vaultOpen(), lockOn() (the app lock or any locked task),
// announce(text), toast(text), renderSettings(), onUnlocked(), onLockShown(),
// os ("windows", "linux", …; Windows Hello is offered only on Windows).
function create(deps) {
  const d = deps;
  const doc = d.document;
  const esc = d.escapeHtml;
  const t = d.t;

  // --- the lock screen -----------------------------------------------------------------

  const screen = {
    shown: false, lockStatus: null, passcode: null, busy: false, showCode: false, error: "",
    waitEnds: 0, waitTimer: null, waitOver: false, helloFailed: false, codeValue: "",
  };

  function usesPasscode(s) { return Boolean(s && s.method === "passcode"); }
  function helloUsable(s) { return Boolean(s && s.hello_available); }
  function offersHello() { return d.os === undefined || d.os === "windows"; }
  function paused() { return Boolean(screen.passcode && screen.passcode.set && screen.passcode.attempts_left === 0); }
  function waitLeft() { return Math.max(0, Math.ceil((screen.waitEnds - d.now()) / 1000)); }

  function lockView() {
    let view = doc.getElementById("app-lock-view");
    if (!view) {
      view = doc.createElement("div");
      view.setAttribute("id", "app-lock-view");
      view.setAttribute("class", "app-lock-view");
      view.setAttribute("role", "main");
      doc.body.appendChild(view);
    }
    return view;
  }

  function reasonText(s) {
    if (usesPasscode(s) && paused()) return t("app-lock-paused");
    if (usesPasscode(s)) return t("app-lock-hidden-passcode");
    if (s && !helloUsable(s) && !offersHello()) return t("app-lock-hidden");
    if (s && !helloUsable(s)) {
      const why = s.hello_unavailable_reason;
      if (why) return d.errorText(why, t("app-lock-hello-unavailable"));
      return t("app-lock-hello-unavailable");
    }
    return t("app-lock-hidden");
  }

  function drawLockScreen() {
    if (!screen.shown) return;
    const view = lockView();
    const keep = doc.getElementById("app-lock-code-input");
    if (keep) screen.codeValue = keep.value;
    const s = screen.lockStatus;
    const passcodeForm = usesPasscode(s) && !paused();
    const codeForm = screen.showCode || paused() || (s && !helloUsable(s) && !usesPasscode(s)) || screen.helloFailed;
    const waiting = waitLeft() > 0;
    const busy = screen.busy ? " disabled" : "";
    const invalid = screen.error ? ' aria-invalid="true"' : "";
    let html = `<img class="app-lock-logo" src="${esc(d.logo)}" width="56" height="56" alt="">` +
      `<h1 id="app-lock-title" tabindex="-1">${esc(t("app-lock-title"))}</h1>` +
      `<p id="app-lock-reason">${esc(s ? reasonText(s) : "")}</p>`;
    if (passcodeForm) {
      const numeric = screen.passcode && screen.passcode.kind === "pin" ? ' inputmode="numeric"' : "";
      const off = screen.busy || waiting ? " disabled" : "";
      const label = screen.busy ? t("app-lock-checking") : waiting ? t("passcode-wait-button", { seconds: waitLeft() }) : t("app-lock-unlock");
      const line = waiting ? t("passcode-wait", { seconds: waitLeft() }) : screen.waitOver ? t("passcode-wait-over") : "";
      html += `<form id="app-lock-passcode-form" data-on-submit="event.preventDefault(); appLockUnlockPasscode()">` +
        `<label for="app-lock-passcode-input">${esc(t("passcode-name"))}</label>` +
        `<input id="app-lock-passcode-input" type="password" class="text-box" maxlength="${PASSCODE_MAX}" autocomplete="off"${numeric}${invalid}${off}>` +
        `<p id="app-lock-wait" aria-live="polite">${esc(line)}</p>` +
        `<button type="submit" id="app-lock-unlock" class="button accent"${off}>${esc(label)}</button></form>`;
    }
    const helloButton = !(usesPasscode(s) && !helloUsable(s)) && (offersHello() || helloUsable(s));
    if (helloButton) {
      const accent = usesPasscode(s) ? "" : " accent";
      const off = screen.busy || (s && !helloUsable(s)) ? " disabled" : "";
      html += `<button type="button" id="app-lock-unlock-hello" class="button${accent}" data-on-click="appLockUnlockHello()"${off}>` +
        `${esc(screen.busy === "hello" ? t("task-reveal-waiting") : t("app-lock-unlock-hello"))}</button>`;
    }
    if (!codeForm) {
      html += `<button type="button" id="app-lock-use-code" class="button" data-on-click="appLockShowCode()"${busy}>${esc(t("app-lock-use-code"))}</button>`;
    } else {
      const check = codeCheck(screen.codeValue);
      html += `<form id="app-lock-code-form" data-on-submit="event.preventDefault(); appLockUnlockCode()">` +
        `<label for="app-lock-code-input">${esc(t("app-lock-kit-code"))}</label>` +
        `<input id="app-lock-code-input" class="text-box code-box" maxlength="${CODE_MAX}" autocomplete="off" autocapitalize="characters" spellcheck="false"` +
        ` placeholder="XXXX-XXXX-XXXX-XXXX-XXXX-XXXX-XXXX" aria-describedby="app-lock-code-help app-lock-code-feedback" data-on-input="appLockCodeInput(event)"` +
        ` value="${esc(screen.codeValue)}"${screen.error || check.invalid ? ' aria-invalid="true"' : ""}${busy}>` +
        `<p id="app-lock-code-help" class="field-help">${esc(t("app-lock-code-help"))}</p>` +
        `<p id="app-lock-code-feedback" class="code-feedback" aria-live="polite"><span id="app-lock-code-count">${esc(check.count)}</span> ` +
        `<span id="app-lock-code-message">${esc(check.message)}</span></p>` +
        `<p id="app-lock-code-detail" class="code-detail">${esc(check.detail)}</p>` +
        `<p id="app-lock-code-mirror" class="code-mirror" aria-hidden="true">${check.mirror}</p>` +
        `<button type="submit" id="app-lock-unlock-code" class="button${usesPasscode(s) || !helloUsable(s) ? " accent" : ""}"${busy}>` +
        `${esc(screen.busy === "code" ? t("app-lock-checking") : t("app-lock-unlock-code"))}</button></form>`;
    }
    html += `<p id="app-lock-error" role="alert">${esc(screen.error)}</p>`;
    const typed = doc.getElementById("app-lock-passcode-input");
    const typedValue = typed ? typed.value : "";
    view.innerHTML = html;
    const again = doc.getElementById("app-lock-passcode-input");
    if (again && typedValue) again.value = typedValue;
    if (screen.busy) return;
    const code = doc.getElementById("app-lock-code-input");
    const target = (codeForm && (screen.showCode || !helloButton) ? code : null) ||
      (again && !again.disabled ? again : null) || doc.getElementById("app-lock-unlock-hello") || code;
    if (target && typeof target.focus === "function") target.focus();
  }

  function startWait(seconds) {
    if (screen.waitTimer !== null) d.clearTimeout(screen.waitTimer);
    screen.waitTimer = null;
    if (!(seconds > 0)) return;
    screen.waitEnds = d.now() + seconds * 1000;
    screen.waitOver = false;
    let shown = waitLeft();
    const tick = () => {
      screen.waitTimer = null;
      if (!screen.shown) return;
      const left = waitLeft();
      if (left <= 0) {
        screen.waitOver = true;
        drawLockScreen();
        return;
      }
      if (left !== shown) { shown = left; updateWait(); }
      screen.waitTimer = d.setTimeout(tick, TICK_MS);
    };
    drawLockScreen();
    screen.waitTimer = d.setTimeout(tick, TICK_MS);
  }

  // Only the wait's line and button change each second, so what the user
  // typed elsewhere on the screen is never touched.
  function updateWait() {
    const line = doc.getElementById("app-lock-wait");
    const button = doc.getElementById("app-lock-unlock");
    if (line) line.textContent = t("passcode-wait", { seconds: waitLeft() });
    if (button) button.textContent = t("passcode-wait-button", { seconds: waitLeft() });
  }

  function readStatuses() {
    const lockRead = d.invoke("app_lock_status", {}, { quiet: true }).then((s) => { screen.lockStatus = s && typeof s === "object" ? s : null; },
      () => undefined);
    const passRead = d.invoke("passcode_status", {}, { quiet: true }).then((p) => { screen.passcode = p && typeof p === "object" ? p : null; },
      () => { screen.passcode = null; });
    return Promise.all([lockRead, passRead]).then(() => {
      if (!screen.shown) return;
      if (screen.lockStatus && screen.lockStatus.locked === false) { leave(); return; }
      if (paused()) screen.showCode = true;
      drawLockScreen();
      if (screen.passcode && screen.passcode.wait_seconds > 0) startWait(screen.passcode.wait_seconds);
    });
  }

  // The page locked: the screen comes up with no status yet.
  function show() {
    closePasscodeDialog(true);
    if (screen.shown) return Promise.resolve();
    Object.assign(screen, { shown: true, lockStatus: null, passcode: null, busy: false, showCode: false, error: "",
      waitEnds: 0, waitOver: false, helloFailed: false, codeValue: "" });
    drawLockScreen();
    if (d.onLockShown) d.onLockShown();
    return readStatuses();
  }

  function hide() {
    screen.shown = false;
    if (screen.waitTimer !== null) d.clearTimeout(screen.waitTimer);
    screen.waitTimer = null;
    screen.codeValue = "";
    const view = doc.getElementById("app-lock-view");
    if (view) { view.innerHTML = ""; if (view.remove) view.remove(); }
  }

  function leave() {
    hide();
    if (d.onUnlocked) d.onUnlocked();
  }

  // The wait line and the button count the wait down, so the error line
  // never carries a count of its own that would stand still.
  function failureText(err) {
    const coded = codedOf(err);
    if (coded && coded.code === "PASSCODE_WAIT") return "";
    if (coded && coded.code === "PASSCODE_WRONG" && coded.args.show_wait === "yes") {
      return d.errorText(JSON.stringify({ code: coded.code, args: Object.assign({}, coded.args, { show_wait: "no" }) }), t("task-lock-failed"));
    }
    return d.errorText(err, t("task-lock-failed"));
  }

  function codedOf(err) {
    let value = err;
    if (typeof err === "string" && err.startsWith("{")) { try { value = JSON.parse(err); } catch (_) { return null; } }
    if (!value || typeof value !== "object" || typeof value.code !== "string") return null;
    return { code: value.code, args: value.args && typeof value.args === "object" ? value.args : {} };
  }

  function unlock(how, command, args) {
    if (screen.busy || !screen.shown) return Promise.resolve();
    screen.error = "";
    screen.busy = how;
    drawLockScreen();
    return d.invoke(command, args, { quiet: true, deliverLate: true }).then((answer) => {
      screen.busy = false;
      if (answer && answer.locked === false) { leave(); return; }
      drawLockScreen();
    }, (err) => {
      screen.busy = false;
      if (how === "hello") screen.helloFailed = true;
      screen.error = failureText(err);
      if (how !== "passcode") { drawLockScreen(); return; }
      return d.invoke("passcode_status", {}, { quiet: true, deliverLate: true }).then((p) => { screen.passcode = p; }, () => undefined).then(() => {
        if (paused()) screen.showCode = true;
        drawLockScreen();
        if (screen.passcode && screen.passcode.wait_seconds > 0) startWait(screen.passcode.wait_seconds);
      });
    });
  }

  function unlockWithPasscode() {
    if (screen.busy || waitLeft() > 0) return Promise.resolve();
    const box = doc.getElementById("app-lock-passcode-input");
    const passcode = box ? String(box.value) : "";
    if (box) box.value = "";
    if (!passcode) { screen.error = t("passcode-enter"); drawLockScreen(); return Promise.resolve(); }
    return unlock("passcode", "unlock_app_with_passcode", { passcode });
  }

  function unlockWithCode() {
    const box = doc.getElementById("app-lock-code-input");
    const typed = box ? String(box.value) : "";
    const result = d.recovery.check(typed);
    if (!result.ok) {
      const said = d.recovery.describe(typed, result);
      screen.error = result.error === "wrong_length" && result.count < d.recovery.CODE_CHARS ? t("passcode-enter-kit-code")
        : [said.message, said.detail].filter(Boolean).join(". ");
      drawLockScreen();
      return Promise.resolve();
    }
    if (box) box.value = "";
    screen.codeValue = "";
    return unlock("code", "unlock_app_with_recovery_code", { code: result.code });
  }

  // --- activity for the idle timer -------------------------------------------------------

  let inputSince = false;
  let activityTimer = null;
  function noteInput() { inputSince = true; }
  function activityTick() {
    activityTimer = d.setTimeout(activityTick, ACTIVITY_MS);
    if (!inputSince || screen.shown || !d.vaultOpen() || d.appLockSetting() !== "hello") return;
    inputSince = false;
    d.invoke("note_app_activity", {}, { quiet: true }).catch(() => undefined);
  }
  function startActivity(target) {
    ["pointerdown", "pointermove", "keydown", "wheel", "touchstart"].forEach((type) =>
      target.addEventListener(type, noteInput, { passive: true, capture: true }));
    if (activityTimer === null) activityTimer = d.setTimeout(activityTick, ACTIVITY_MS);
  }
  function noteAppActivity() {
    if (screen.shown || !d.vaultOpen()) return;
    d.invoke("note_app_activity", {}, { quiet: true }).catch(() => undefined);
  }

  // --- the passcode dialog -----------------------------------------------------------------

  let dialog = null;
  const FIELDS = ["passcode-new", "passcode-confirm", "passcode-proof", "passcode-proof-code", "passcode-current"];

  function dialogHost() {
    let host = doc.getElementById("passcode-dialog-host");
    if (!host) {
      host = doc.createElement("div");
      host.setAttribute("id", "passcode-dialog-host");
      doc.body.appendChild(host);
    }
    return host;
  }

  function firstProof(mode) {
    if (mode === "prompt") return "none";
    const set = Boolean(settingsPasscode && settingsPasscode.set);
    const hello = helloUsable(settingsLock);
    if (mode === "create" && !set) return hello ? "hello" : d.lockOn() ? "code" : "none";
    if (set) return "passcode";
    return hello ? "hello" : "code";
  }

  // mode: "create", "change", "remove" or "prompt"; opts for a prompt:
  // title, text, submitLabel, run(passcode) -> promise, onCancel; after(the
  // new passcode, its status) once a create went through.
  function openPasscodeDialog(mode, opts) {
    closePasscodeDialog(false);
    const o = opts || {};
    const active = doc.activeElement;
    dialog = {
      mode, proof: firstProof(mode), kind: "pin", busy: false, waiting: false, error: "", show: false,
      returnTo: active && active !== doc.body ? active : null, title: o.title || "", text: o.text || "",
      submitLabel: o.submitLabel || "", run: o.run || null, onCancel: o.onCancel || null, after: o.after || null,
      waitEnds: 0, waitTimer: null, focus: null,
    };
    drawDialog();
    if (mode === "prompt") readDialogWait();
  }

  function readDialogWait() {
    const mine = dialog;
    return d.invoke("passcode_status", {}, { quiet: true }).then((p) => {
      if (dialog !== mine || !p) return;
      settingsPasscode = p;
      if (p.wait_seconds > 0) dialogWait(p.wait_seconds);
    }, () => undefined);
  }

  function dialogWait(seconds) {
    if (!dialog) return;
    if (dialog.waitTimer !== null) d.clearTimeout(dialog.waitTimer);
    dialog.waitEnds = d.now() + seconds * 1000;
    dialog.waiting = true;
    const mine = dialog;
    const tick = () => {
      if (dialog !== mine) return;
      const left = Math.ceil((mine.waitEnds - d.now()) / 1000);
      if (left <= 0) { mine.waiting = false; mine.waitTimer = null; drawDialog(); return; }
      const line = doc.getElementById("passcode-wait-line");
      if (line) line.textContent = t("passcode-wait", { seconds: left });
      mine.waitTimer = d.setTimeout(tick, TICK_MS);
    };
    drawDialog();
    mine.waitTimer = d.setTimeout(tick, TICK_MS);
  }

  function field(id, label, type, extra) {
    return `<label for="${id}">${esc(label)}</label><input id="${id}" type="${type}" class="text-box" autocomplete="off" spellcheck="false"${extra || ""}>`;
  }

  function proofBox() {
    const p = dialog.proof;
    if (p === "none") return "";
    const set = Boolean(settingsPasscode && settingsPasscode.set);
    const hello = helloUsable(settingsLock);
    let body = "";
    if (p === "passcode") body = field("passcode-current", t("passcode-current"), dialog.show ? "text" : "password", ` maxlength="${PASSCODE_MAX}"`);
    else if (p === "code") body = field("passcode-proof-code", t("app-lock-kit-code"), "text", ` maxlength="${CODE_MAX}" autocapitalize="characters" data-on-input="passcodeProofCodeInput(event)"`);
    else body = `<p id="passcode-proof-hello">${esc(t("passcode-proof-hello"))}</p>`;
    const others = [];
    if (set && p !== "passcode") others.push(["passcode", t("passcode-use-current")]);
    if (hello && p !== "hello") others.push(["hello", t("passcode-use-hello")]);
    if (p !== "code") others.push(["code", set ? t("passcode-forgot") : t("passcode-use-code")]);
    return `<fieldset id="passcode-proof-box"><legend>${esc(t("passcode-proof"))}</legend>${body}` +
      others.map(([k, label]) => `<button type="button" class="button subtle" id="passcode-proof-${k}-button" data-on-click="choosePasscodeProof('${k}')">${esc(label)}</button>`).join("") +
      `</fieldset>`;
  }

  function drawDialog() {
    if (!dialog) return;
    const host = dialogHost();
    const typed = {};
    FIELDS.forEach((id) => { const el = doc.getElementById(id); if (el) typed[id] = el.value; });
    const focused = doc.activeElement && doc.activeElement.id;
    const m = dialog.mode;
    const busy = dialog.busy ? " disabled" : "";
    const waitSecs = Math.max(0, Math.ceil((dialog.waitEnds - d.now()) / 1000));
    const errorLine = `<p id="passcode-error" role="alert">${esc(dialog.error)}</p>`;
    let title;
    let body = "";
    let submit;
    if (m === "prompt") {
      title = dialog.title;
      body = (dialog.text ? `<p>${esc(dialog.text)}</p>` : "") +
        field("passcode-proof", t("passcode-name"), "password", ` maxlength="${PASSCODE_MAX}"`) +
        `<p id="passcode-wait-line" aria-live="polite">${esc(dialog.waiting ? t("passcode-wait", { seconds: waitSecs }) : "")}</p>` +
        errorLine + `<p class="passcode-forgot">${esc(t("passcode-forgot"))}</p>`;
      submit = dialog.submitLabel || t("common-ok");
    } else if (m === "remove") {
      title = t("passcode-remove-title");
      body = `<p>${esc(t("passcode-remove-text"))}</p>` + proofBox() + errorLine;
      submit = t("passcode-remove");
    } else {
      title = m === "create" ? t("passcode-create-title") : t("passcode-change-title");
      const kindRadio = (k) => `<label><input type="radio" name="passcode-kind" value="${k}" id="passcode-kind-${k}" data-on-change="choosePasscodeKind('${k}')"` +
        `${dialog.kind === k ? " checked" : ""}${busy}> ${esc(t("passcode-kind-" + k))}</label>`;
      const type = dialog.show ? "text" : "password";
      const numeric = dialog.kind === "pin" ? ' inputmode="numeric"' : "";
      body = (m === "create" ? `<p>${esc(t("passcode-create-intro"))}</p>` : "") +
        `<fieldset class="passcode-kind"><legend>${esc(t("passcode-kind"))}</legend>${kindRadio("pin")}${kindRadio("password")}</fieldset>` +
        field("passcode-new", m === "create" ? t("passcode-field") : t("passcode-new"), type, ` maxlength="${PASSCODE_MAX}" aria-describedby="passcode-rules"${numeric}`) +
        `<p id="passcode-rules">${esc(t(dialog.kind === "pin" ? "passcode-rules-pin" : "passcode-rules-password"))}</p>` +
        `<p id="passcode-new-error" role="alert">${esc(dialog.fieldError || "")}</p>` +
        field("passcode-confirm", t("passcode-again"), type, ` maxlength="${PASSCODE_MAX}"${numeric}`) +
        `<label><input type="checkbox" id="passcode-show" data-on-change="togglePasscodeShow()"${dialog.show ? " checked" : ""}> ${esc(t("passcode-show"))}</label>` +
        proofBox() + errorLine;
      submit = m === "create" ? t("passcode-create") : t("passcode-change");
    }
    const label = dialog.busy ? (dialog.proof === "hello" ? t("task-reveal-waiting") : t("app-lock-checking")) : submit;
    const submitOff = dialog.busy || dialog.waiting ? " disabled" : "";
    host.innerHTML = `<div class="modal-backdrop"><div class="modal passcode-dialog" role="dialog" aria-modal="true" aria-labelledby="passcode-dialog-title">` +
      `<form id="passcode-dialog-form" data-on-submit="event.preventDefault(); submitPasscodeDialog()" data-on-keydown="passcodeDialogKeydown(event)">` +
      `<h2 id="passcode-dialog-title">${esc(title)}</h2>${body}<div class="modal-actions">` +
      `<button type="submit" id="passcode-submit" class="button accent"${submitOff}>${esc(label)}</button>` +
      `<button type="button" id="passcode-cancel" class="button" data-on-click="closePasscodeDialog()"${busy}>${esc(t("common-cancel"))}</button>` +
      `</div></form></div></div>`;
    FIELDS.forEach((id) => { const el = doc.getElementById(id); if (el && typed[id]) el.value = typed[id]; });
    const want = dialog.focus || focused;
    dialog.focus = null;
    // Focus stays where it was only inside the dialog: opening it moves focus into its first field.
    const named = want && doc.getElementById(want);
    const kept = named && host.contains(named) ? named : null;
    const first = kept || FIELDS.map((id) => doc.getElementById(id)).find(Boolean) || doc.getElementById("passcode-submit");
    if (first && typeof first.focus === "function") first.focus();
  }

  function emptyFields() {
    FIELDS.forEach((id) => { const el = doc.getElementById(id); if (el) el.value = ""; });
  }

  // locking: the app is locking, so nothing runs and focus stays away.
  function closePasscodeDialog(locking) {
    if (!dialog) return;
    const closing = dialog;
    emptyFields();
    if (closing.waitTimer !== null) d.clearTimeout(closing.waitTimer);
    dialog = null;
    const host = doc.getElementById("passcode-dialog-host");
    if (host) { host.innerHTML = ""; if (host.remove) host.remove(); }
    if (locking === true) return;
    if (closing.onCancel) closing.onCancel();
    if (closing.returnTo && closing.returnTo.isConnected !== false && typeof closing.returnTo.focus === "function") closing.returnTo.focus();
  }

  function readField(id) {
    const el = doc.getElementById(id);
    const v = el ? String(el.value) : "";
    if (el) el.value = "";
    return v;
  }

  function dialogRefused(mine, err) {
    if (dialog !== mine) return;
    mine.busy = false;
    if (d.isUiLocked(err)) { closePasscodeDialog(true); return; }
    const text = typeof err === "string" ? err : (err && err.message) || "";
    if (mine.mode === "create" && !(settingsPasscode && settingsPasscode.set) &&
        (d.isCode(err, "PASSCODE_KIT_CODE_NEEDED") || /Recovery Kit/.test(text))) mine.proof = "code";
    const said = d.errorText(err, t("task-lock-failed"));
    mine.error = said && said.length < 300 ? said : t("task-lock-failed");
    drawDialog();
    if (mine.mode === "prompt" || mine.proof === "passcode") readDialogWait();
  }

  function submitPasscodeDialog() {
    const mine = dialog;
    if (!mine || mine.busy || mine.waiting) return Promise.resolve();
    const values = {};
    FIELDS.forEach((id) => { values[id] = readField(id); });
    mine.error = "";
    mine.fieldError = "";
    if (mine.mode === "prompt") {
      if (!values["passcode-proof"]) { mine.error = t("passcode-enter"); mine.focus = "passcode-proof"; drawDialog(); return Promise.resolve(); }
      mine.busy = true;
      drawDialog();
      return Promise.resolve().then(() => mine.run(values["passcode-proof"])).then(() => {
        if (dialog !== mine) return;
        mine.onCancel = null;
        closePasscodeDialog(false);
        if (mine.resolve) mine.resolve(true);
      }, (err) => dialogRefused(mine, err));
    }
    if (mine.mode !== "remove") {
      const rule = passcodeRule(mine.kind, values["passcode-new"]);
      if (rule) { mine.fieldError = t("passcode-rule", { rule }); mine.focus = "passcode-new"; drawDialog(); return Promise.resolve(); }
      if (values["passcode-new"] !== values["passcode-confirm"]) {
        mine.fieldError = t("passcode-mismatch"); mine.focus = "passcode-new"; drawDialog(); return Promise.resolve();
      }
    }
    let proof = null;
    if (mine.proof === "passcode") {
      if (!values["passcode-current"]) { mine.error = t("passcode-enter-current"); mine.focus = "passcode-current"; drawDialog(); return Promise.resolve(); }
      proof = { kind: "passcode", passcode: values["passcode-current"] };
    } else if (mine.proof === "code") {
      const r = d.recovery.check(values["passcode-proof-code"]);
      if (!r.ok) { mine.error = t("passcode-enter-kit-code"); mine.focus = "passcode-proof-code"; drawDialog(); return Promise.resolve(); }
      proof = { kind: "recovery_code", code: r.code };
    } else if (mine.proof === "hello") {
      proof = { kind: "hello" };
    }
    mine.busy = true;
    drawDialog();
    const sent = mine.mode === "remove" ? d.invoke("remove_passcode", { currentProof: proof }, { quiet: true })
      : d.invoke("set_passcode", { passcode: values["passcode-new"], currentProof: proof }, { quiet: true });
    return sent.then((status) => {
      if (dialog !== mine) return;
      if (status && typeof status === "object") settingsPasscode = status;
      mine.onCancel = null;
      closePasscodeDialog(false);
      d.announce(t("passcode-done", { mode: mine.mode }));
      readLockStatus(true);
      if (mine.mode === "create" && mine.after) mine.after(values["passcode-new"], status);
      values["passcode-new"] = "";
    }, (err) => dialogRefused(mine, err));
  }

  // Asks for the passcode on behalf of another screen: true once `run`
  // succeeded, false when the dialog was closed.
  function askPasscode(title, text, submitLabel, run) {
    return new Promise((resolve) => {
      openPasscodeDialog("prompt", { title, text, submitLabel, run, onCancel: () => resolve(false) });
      dialog.resolve = resolve;
    });
  }

  // --- the app-lock and passcode settings cards ------------------------------------------------

  let settingsLock = null;
  let settingsPasscode = null;
  let lockReading = false;
  let passReading = false;
  // A read that failed is not asked again by each redraw, which its own
  // answer would cause, until the statuses are forgotten or forced.
  let lockFailed = false;
  let passFailed = false;
  const card = { error: "", confirming: null };

  function readLockStatus(force) {
    if (lockReading || ((settingsLock || lockFailed) && !force) || screen.shown) return Promise.resolve();
    lockReading = true;
    return d.invoke("app_lock_status", {}, { quiet: true }).then((s) => { lockFailed = !(s && typeof s === "object"); if (!lockFailed) settingsLock = s; }, () => { lockFailed = true; })
      .then(() => { lockReading = false; d.renderSettings(); });
  }
  function readPasscodeStatus(force) {
    if (passReading || ((settingsPasscode || passFailed) && !force) || screen.shown) return Promise.resolve();
    passReading = true;
    return d.invoke("passcode_status", {}, { quiet: true }).then((s) => { passFailed = !(s && typeof s === "object"); if (!passFailed) settingsPasscode = s; }, () => { passFailed = true; })
      .then(() => { passReading = false; d.renderSettings(); });
  }

  function settingsCard(id, title, desc, control) {
    return `<div class="settings-card" id="${id}"><div class="settings-card-text"><span class="settings-card-title" id="${id}-title">${esc(title)}</span>` +
      `<span class="settings-card-description">${esc(desc)}</span></div><div class="settings-card-control">${control || ""}</div></div>`;
  }

  function renderAppLockSettings() {
    if (!d.inProgram) return "";
    if (!settingsLock) readLockStatus(false);
    if (!settingsPasscode) readPasscodeStatus(false);
    if (!settingsLock) return "";
    const s = settingsLock;
    const on = s.mode === "hello";
    const noMethod = !s.method && !on;
    const line = card.error ? card.error
      : card.confirming ? t("app-lock-confirming", { on: card.confirming })
        : noMethod && !offersHello() ? t("app-lock-create-passcode")
        : noMethod ? t("app-lock-create-instead", { reason: s.hello_unavailable_reason ? d.errorText(s.hello_unavailable_reason, t("app-lock-hello-unavailable-pc")) : t("app-lock-hello-unavailable-pc") })
          : usesPasscode(s) ? t(on ? "app-lock-by-passcode" : "app-lock-off-by-passcode") : t(on ? "app-lock-by-hello" : "app-lock-off-by-hello");
    const sw = `<input type="checkbox" role="switch" id="app-lock-switch" aria-labelledby="app-lock-card-title" data-on-change="toggleAppLock()"${on ? " checked" : ""}${noMethod || card.confirming ? " disabled" : ""}>${switchWords(t)}` +
      (noMethod ? `<button type="button" class="button" id="passcode-create-open" data-on-click="openPasscodeCreate()">${esc(t("passcode-create-open"))}</button>` : "");
    let html = settingsCard("app-lock-card", t("app-lock-name"), line, sw);
    if (on) {
      const idle = Number.isInteger(s.idle_minutes) ? s.idle_minutes : DEFAULT_IDLE;
      const options = IDLE_CHOICES.map((m) => `<option value="${m}"${m === idle ? " selected" : ""}>${esc(t("app-lock-idle", { minutes: m }))}</option>`).join("");
      html += settingsCard("app-lock-after-card", t("app-lock-after"), t("app-lock-after-description"),
        `<select id="app-lock-idle" aria-labelledby="app-lock-after-card-title" data-on-change="chooseAppLockIdle(this.value)">${options}</select>` +
        `<button type="button" class="button" id="app-lock-now" data-on-click="lockAppNow()">${esc(t("app-lock-now"))}</button>`);
    }
    const hello = helloUsable(s);
    // Windows Hello is offered only where the system has it; elsewhere
    // nothing is chosen until the passcode is.
    const method = s.method || (offersHello() ? "hello" : null);
    const radio = (value, label, off) => `<label><input type="radio" name="lock-method" id="lock-method-${value}" value="${value}" data-on-change="chooseLockMethod('${value}')"` +
      `${method === value ? " checked" : ""}${off ? " disabled" : ""}> ${esc(label)}</label>`;
    const p = settingsPasscode;
    const set = Boolean(p && p.set);
    // Without Windows Hello only a passcode can open Orvane, and until one
    // exists nothing does: say what to make rather than what opens it.
    const noPasscode = Boolean(p) && !set;
    const why = hello ? t("passcode-unlock-with-description")
      : noPasscode && offersHello() ? t("app-lock-create-instead", { reason: t("app-lock-hello-unavailable-pc") })
        : noPasscode ? t("app-lock-create-passcode")
          : t(offersHello() ? "passcode-unlock-with-no-hello" : "passcode-unlock-with-passcode-only");
    html += settingsCard("passcode-unlock-with-card", t("passcode-unlock-with"), why,
      (offersHello() || hello ? radio("hello", t("lock-method-system"), !hello) : "") + radio("passcode", t("passcode-name"), false));
    html += settingsCard("passcode-card", t("passcode-name"),
      set ? t("passcode-settings-set", { kind: p.kind || "pin", paused: p.attempts_left === 0 ? "yes" : "no" }) : t("passcode-settings-unset"),
      set ? `<button type="button" class="button" id="passcode-change-open" data-on-click="openPasscodeChange()">${esc(t("passcode-change-open"))}</button>` +
        `<button type="button" class="button" id="passcode-remove-open" data-on-click="openPasscodeRemove()">${esc(t("passcode-remove-open"))}</button>`
        : `<button type="button" class="button" id="passcode-create-open-card" data-on-click="openPasscodeCreate()">${esc(t("passcode-create-open"))}</button>`);
    return html;
  }

  function settingsErrorText(err) {
    const text = typeof err === "string" ? err : "";
    if (err && err.code) return d.errorText(err, t("app-lock-change-failed"));
    if (text.length < 240 && /^(Windows Hello|This PC has no Windows Hello|Orvane couldn’t reach Windows Hello)/.test(text)) return text;
    return t("app-lock-change-failed");
  }

  function focusById(id) {
    const el = doc.getElementById(id);
    if (el && typeof el.focus === "function") el.focus();
  }

  function saveAppLock(mode, idle) {
    const s = settingsLock;
    if (!s) return Promise.resolve();
    card.error = "";
    const send = (passcode) => d.invoke("set_app_lock", Object.assign({ mode, idleMinutes: idle }, passcode ? { passcode } : {}), { quiet: true });
    const applied = (status) => {
      card.confirming = null;
      if (status && typeof status === "object") settingsLock = status;
      if (d.settingsFollow) d.settingsFollow(settingsLock.mode, settingsLock.idle_minutes);
      noteAppActivity();
      d.renderSettings();
    };
    const refused = (err) => {
      card.confirming = null;
      if (d.isUiLocked(err)) return;
      if (d.isCode(err, "PASSCODE_NEEDED")) {
        return readLockStatus(true).then(() => (usesPasscode(settingsLock) ? askFor() : undefined));
      }
      card.error = settingsErrorText(err);
      d.renderSettings();
      return undefined;
    };
    const askFor = () => askPasscode(t("app-lock-turn-title"), t("app-lock-turn-text"), t("app-lock-turn"),
      (passcode) => send(passcode).then(applied)).then((done) => { if (!done) { d.renderSettings(); focusById("app-lock-switch"); } });
    if (usesPasscode(s) && mode !== s.mode) return askFor();
    card.confirming = mode === "hello" ? "on" : "off";
    d.renderSettings();
    return send(null).then(applied, refused);
  }

  function setLockMethod(method) {
    const s = settingsLock;
    if (!s) return Promise.resolve();
    const current = s.method || "hello";
    if (method === current) return Promise.resolve();
    if (method === "passcode" && !(settingsPasscode && settingsPasscode.set)) {
      openPasscodeDialog("create", { after: (passcode) => sendMethod("passcode", passcode) });
      return Promise.resolve();
    }
    const text = helloUsable(s) ? t("passcode-switch-text-hello") : t("passcode-enter");
    return askPasscode(t("passcode-switch-title"), text, t("passcode-switch"), (passcode) => sendMethod(method, passcode, true))
      .then(() => { d.renderSettings(); focusById("lock-method-" + ((settingsLock && settingsLock.method) || "hello")); });
  }

  // inPrompt: the answer's refusal goes back to the passcode prompt.
  function sendMethod(method, passcode, inPrompt) {
    return d.invoke("set_lock_method", Object.assign({ method }, passcode ? { passcode } : {}), { quiet: true }).then((status) => {
      if (status && typeof status === "object") settingsLock = status;
      d.renderSettings();
    }, (err) => {
      if (inPrompt && !d.isCode(err, "SETTINGS_UNREADABLE")) throw err;
      if (d.isUiLocked(err)) return;
      if (d.isCode(err, "SETTINGS_UNREADABLE")) { d.toast(t("passcode-method-unreadable")); return; }
      if (d.isCode(err, "PASSCODE_NEEDED")) { readLockStatus(true).then(() => setLockMethod(method)); return; }
      d.toast(d.errorText(err, t("app-lock-change-failed")));
    });
  }

  function lockNow() {
    return d.invoke("lock_app_now", {}, { quiet: true }).catch((err) => {
      if (!d.isUiLocked(err)) d.toast(d.errorText(err, t("app-lock-change-failed")));
    });
  }

  function forgetSettingsStatus() { settingsLock = null; settingsPasscode = null; lockFailed = false; passFailed = false; card.error = ""; card.confirming = null; }

  const handlers = {
    appLockUnlockPasscode: () => unlockWithPasscode(),
    appLockUnlockHello: () => unlock("hello", "unlock_app", {}),
    appLockUnlockCode: () => unlockWithCode(),
    appLockShowCode: () => { screen.showCode = true; drawLockScreen(); },
    appLockCodeInput: (event) => { d.recovery.handleInput(event); const el = event && event.target; screen.codeValue = el ? el.value : ""; updateCodeCheck(); },
    passcodeProofCodeInput: (event) => { d.recovery.handleInput(event); },
    submitPasscodeDialog: () => submitPasscodeDialog(),
    closePasscodeDialog: () => closePasscodeDialog(false),
    passcodeDialogKeydown: (event) => {
      if (event && event.key === "Escape" && !(OrvaneShared && OrvaneShared.isComposingKey(event))) {
        if (event.preventDefault) event.preventDefault();
        if (dialog && !dialog.busy) closePasscodeDialog(false);
      }
    },
    choosePasscodeKind: (kind) => { if (dialog) { dialog.kind = kind === "password" ? "password" : "pin"; dialog.focus = "passcode-new"; drawDialog(); } },
    choosePasscodeProof: (proof) => { if (dialog) { dialog.proof = proof; dialog.error = ""; drawDialog(); } },
    togglePasscodeShow: () => { if (dialog) { dialog.show = !dialog.show; dialog.focus = "passcode-show"; drawDialog(); } },
    openPasscodeCreate: () => openPasscodeDialog("create", {}),
    openPasscodeChange: () => openPasscodeDialog("change", {}),
    openPasscodeRemove: () => openPasscodeDialog("remove", {}),
    toggleAppLock: () => {
      const s = settingsLock;
      if (!s) return undefined;
      return saveAppLock(s.mode === "hello" ? "off" : "hello", Number.isInteger(s.idle_minutes) ? s.idle_minutes : DEFAULT_IDLE);
    },
    chooseAppLockIdle: (value) => (settingsLock ? saveAppLock(settingsLock.mode, Number(value)) : undefined),
    chooseLockMethod: (method) => setLockMethod(method),
    lockAppNow: () => lockNow(),
  };

  // The live check under the code field, as the vault screen's: how far the
  // code is, what is wrong, and a mirror that marks a wrong character.
  function codeCheck(value) {
    const result = d.recovery.check(value);
    const said = d.recovery.describe(value, result);
    return {
      count: result.count ? t("vault-code-count", { count: result.count, total: d.recovery.CODE_CHARS }) : "",
      message: said.message || "", detail: said.detail || "", invalid: Boolean(said.invalid),
      mirror: result.error === "bad_char" ? d.recovery.highlight(value, result.index) : "",
    };
  }

  function updateCodeCheck() {
    const field = doc.getElementById("app-lock-code-input");
    if (!field) return;
    const check = codeCheck(screen.codeValue);
    const set = (id, text) => { const el = doc.getElementById(id); if (el && el.textContent !== text) el.textContent = text; };
    set("app-lock-code-count", check.count);
    set("app-lock-code-message", check.message);
    set("app-lock-code-detail", check.detail);
    const mirror = doc.getElementById("app-lock-code-mirror");
    if (mirror) mirror.innerHTML = check.mirror;
    if (check.invalid || screen.error) field.setAttribute("aria-invalid", "true");
    else field.removeAttribute("aria-invalid");
  }

  return {
    show, hide, drawLockScreen, startActivity, noteAppActivity, askPasscode, openPasscodeDialog, closePasscodeDialog,
    renderAppLockSettings, forgetSettingsStatus, handlers,
    get shown() { return screen.shown; },
    get dialogOpen() { return Boolean(dialog); },
  };
}

export const OrvaneLockScreens = Object.freeze({ create, passcodeRule, IDLE_CHOICES, ACTIVITY_MS });
