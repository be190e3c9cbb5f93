// The recovery screen that stands over the page while the vault cannot open
// the tasks: what went wrong, a guide for that cause, the Recovery Kit code
// with its live check, the backups to restore and the other ways out. The
// screen is drawn from the last status; the typed code lives only in its
// field. Page thread only.
import { OrvaneApp } from "./app.js";
import { Fmt } from "./fmt.js";
import { OrvaneRecoveryCode } from "./recovery-code.js";
import { OrvaneShared } from "./shared.js";
import { plain, t } from "./i18n.js";

const { I18n, invokeBackend } = OrvaneApp;
const esc = (s) => OrvaneShared.escapeHtml(s);
const say = (id, args) => plain(t(id, args));

// Causes with a title of their own; a wrong code stays on the screen it was typed on.
const TITLED = new Set(["device_key_missing", "device_unavailable", "denied", "vault_damaged", "vault_missing",
  "vault_missing_backup_copy_found", "vault_unreadable", "wrong_key", "vault_from_newer_version", "database_missing",
  "database_from_newer_version", "only_backups_found", "backups_without_key_file", "database_damaged", "disk_full",
  "file_locked", "no_device_protector", "conflict", "io", "database", "platform_not_supported"]);
const NEWER = new Set(["vault_from_newer_version", "database_from_newer_version"]);
const RETRIED = new Set(["vault_missing", "vault_unreadable", "wrong_key", "backups_without_key_file", "device_unavailable"]);
const PLACEHOLDER = "XXXX-XXXX-XXXX-XXXX-XXXX-XXXX-XXXX";

const screen = {
  shown: null, key: null, focusedKey: null, busy: false, error: "",
  backups: { key: null, list: null, error: null }, choice: "", askCode: false,
};
let hooks = { apply: () => undefined, endProgress: () => undefined, view: () => null };

function connect(given) { hooks = Object.assign({}, hooks, given); }

// The folder as the user finds it on this system.
function dataFolder() {
  const os = OrvaneShared.platform.os;
  if (os === "macos") return "~/Library/Application Support/com.orvane.todo";
  if (os === "linux") return "~/.local/share/com.orvane.todo";
  return "%LOCALAPPDATA%\\com.orvane.todo";
}

// A message id with arguments, whose arguments may be messages themselves.
function rendered(rc) {
  if (!rc || typeof rc.code !== "string" || !I18n.has(rc.code)) return null;
  const args = {};
  for (const [name, value] of Object.entries(rc.args && typeof rc.args === "object" ? rc.args : {})) {
    if (value && typeof value === "object") {
      const inner = rendered(value);
      if (inner === null) return null;
      args[name] = inner;
    } else args[name] = value;
  }
  return plain(t(rc.code, args));
}
function reasonText(s) {
  const text = rendered(s.reason_code);
  return text !== null ? text : typeof s.reason === "string" ? s.reason : "";
}

function titleOf(s) {
  if (s.cause && TITLED.has(s.cause)) return say("vault-title", { cause: s.cause });
  if (s.state === "failed") return say("vault-title-failed");
  if (s.accepts_recovery_code) return say("vault-title", { cause: "device_key_missing" });
  return say("vault-title-cant-open");
}

function canTryAgain(s) {
  if (s.cause === "platform_not_supported" || NEWER.has(s.cause)) return false;
  return s.state === "failed" || (s.state === "corrupt" && !s.can_restore_backup) || RETRIED.has(s.cause);
}

function para(id, args, elementId) {
  return `<p${elementId ? ` id="${elementId}"` : ""}>${esc(say(id, args))}</p>`;
}

function copyGuide(s, kind) {
  const places = [s.onedrive_warning ? "vault-copy-cloud-synced" : "vault-copy-cloud", "vault-copy-usb",
    "vault-copy-backup-app", "vault-copy-bin"];
  return para("vault-copy-where", { kind }) +
    `<ul id="vault-copy-places">${places.map((id) => `<li>${esc(say(id))}</li>`).join("")}</ul>` +
    para("vault-copy-put-back", { folder: dataFolder() });
}

function guideOf(s) {
  switch (s.cause) {
    case "vault_missing": case "vault_unreadable": case "wrong_key": return copyGuide(s, "key");
    case "backups_without_key_file":
      return copyGuide(s, "backups") + (s.can_start_fresh_keep_backups ? para("vault-start-fresh-help") : "");
    case "denied": return para("vault-denied-help");
    case "vault_from_newer_version": case "database_from_newer_version": return para("vault-newer-help");
    case "device_unavailable": return para("vault-unavailable-help", { code: s.accepts_recovery_code ? "yes" : "no" });
    case "conflict": return para("vault-conflict-help", { folder: dataFolder() });
    default:
      if (!s.accepts_recovery_code) return "";
      return para("vault-code-backups-help") + (s.can_start_fresh_keep_backups ? para("vault-start-fresh-no-kit-help") : "");
  }
}

function noticesOf(s) {
  const texts = [];
  if (s.icloud_restore === "restored") texts.push(say("vault-icloud-backup-found"));
  for (const n of Array.isArray(s.notices) ? s.notices : []) {
    const text = typeof n === "string" ? n : n && typeof n.text === "string" ? n.text : "";
    if (text) texts.push(text);
  }
  return texts.length ? `<ul id="vault-notices">${texts.map((x) => `<li>${esc(x)}</li>`).join("")}</ul>` : "";
}

function button(id, handler, label, busyLabel, accent) {
  const text = screen.busy === id && busyLabel ? say(busyLabel) : label;
  return `<button type="button" id="${id}" class="button${accent ? " accent" : ""}" data-on-click="${handler}()"${screen.busy ? " disabled" : ""}>` +
    `${esc(text)}</button>`;
}

// The code field with its live check; `prefix` names its parts.
function codeField(prefix, label, help) {
  const invalid = prefix === "vault" && screen.error ? ' aria-invalid="true"' : "";
  return `<label for="${prefix}-code-input">${esc(say(label))}</label>` +
    `<input id="${prefix}-code-input" class="text-box code-box" maxlength="60" autocomplete="off" autocapitalize="characters"` +
    ` spellcheck="false" placeholder="${PLACEHOLDER}" aria-describedby="${help ? `${prefix}-code-help ` : ""}${prefix}-code-feedback"` +
    ` data-on-input="onRecoveryCodeInput(event)"${invalid}${screen.busy ? " disabled" : ""}>` +
    (help ? `<p id="${prefix}-code-help" class="field-help">${esc(say(help))}</p>` : "") +
    `<p id="${prefix}-code-feedback" class="code-feedback" aria-live="polite"><span id="${prefix}-code-count"></span> <span id="${prefix}-code-message"></span></p>` +
    `<p id="${prefix}-code-detail" class="code-detail"></p><p id="${prefix}-code-mirror" class="code-mirror" aria-hidden="true"></p>`;
}

// One accent button a screen: Try again has it when it comes first.
function codeForm(accent) {
  return `<form id="vault-code-form" class="vault-box" data-on-submit="event.preventDefault(); submitRecoveryCode()">` +
    codeField("vault", "app-lock-kit-code", "vault-code-help") +
    `<button type="submit" id="vault-unlock" class="button${accent ? " accent" : ""}"${screen.busy ? " disabled" : ""}>` +
    `${esc(say(screen.busy === "vault-unlock" ? "app-lock-checking" : "app-lock-unlock"))}</button></form>`;
}

function backupLabel(b) {
  const m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(String(b.date || ""));
  const day = m ? new Date(Number(m[1]), Number(m[2]) - 1, Number(m[3])) : null;
  const parts = [day && !Number.isNaN(day.getTime()) ? Fmt.date(day, "long") : say("vault-backup-unknown-date"),
    say("vault-backup-kind", { kind: b.kind === "pre_migration" || b.kind === "earlier" ? b.kind : "daily" })];
  if (Number(b.size) > 0) parts.push(Fmt.fileSize(Number(b.size)));
  return parts.join(" · ");
}

function restoreBox(s) {
  const b = screen.backups;
  const off = screen.busy ? " disabled" : "";
  const choice = (id, value, label, hint) => `<label class="vault-choice"><input type="radio" name="vault-backup" id="${id}" value="${esc(value)}"` +
    ` data-on-change="chooseVaultBackup(this.value)"${screen.choice === value ? " checked" : ""}${off}> <span>${esc(label)}</span>` +
    (hint ? ` <span class="field-help">${esc(hint)}</span>` : "") + `</label>`;
  let list = choice("vault-backup-newest", "", say("settings-restore-newest"), say("vault-backups-newest-hint"));
  if (b.list) list += b.list.map((x, i) => choice(`vault-backup-${i + 1}`, String(x.name), backupLabel(x))).join("");
  else if (b.error !== null) list += `<p id="vault-backups-status">${esc(b.error)}</p>`;
  else list += `<p id="vault-backups-status" aria-live="polite">${esc(say("vault-backups-looking"))}</p>`;
  return `<fieldset id="vault-restore-box" class="vault-box"><legend>${esc(say("vault-restore-title"))}</legend>` +
    para("vault-restore-help", { missing: s.cause === "database_missing" ? "yes" : "no" }, "vault-restore-help") +
    `<div id="vault-backups" class="vault-choices">${list}</div>` +
    (screen.askCode ? `<div id="vault-restore-code" class="vault-box">${codeField("vault-restore", "vault-restore-code", "")}</div>` : "") +
    button("vault-restore", "restoreVaultBackup", say("vault-restore"), "vault-restoring", !s.accepts_recovery_code) + `</fieldset>`;
}

function leftoverLabel(s) {
  const m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(String(s.leftover_date || ""));
  return m ? say("vault-leftover-dated", { date: Fmt.date(new Date(Number(m[1]), Number(m[2]) - 1, Number(m[3])), "long") }) : say("vault-leftover");
}

function loadBackups(key) {
  const b = screen.backups;
  if (b.key === key) return;
  Object.assign(b, { key, list: null, error: null });
  invokeBackend("list_restorable_backups", {}, { quiet: true }).then((list) => {
    if (b.key !== key) return;
    b.list = Array.isArray(list) ? list.filter((x) => x && typeof x.name === "string" && x.name) : [];
    if (screen.choice && !b.list.some((x) => x.name === screen.choice)) screen.choice = "";
    redraw();
  }, (err) => {
    if (b.key !== key) return;
    b.error = codeOf(err) ? say("vault-backups-error", { error: plain(I18n.errorText(err)) }) : say("vault-backups-failed");
    screen.choice = "";
    redraw();
  });
}

function codeOf(err) {
  if (err && typeof err === "object" && err.isPageError) return err.code;
  const parsed = I18n.parseError(err);
  return parsed ? parsed.code : null;
}

// Draws the status; a wrong code only adds its reason to the screen it was typed on.
function draw(status) {
  if (status.cause === "code_not_accepted" && screen.shown) screen.error = reasonText(status);
  else screen.shown = status;
  const s = screen.shown;
  const key = `${s.state}:${s.cause || ""}`;
  if (key !== screen.key && status.cause !== "code_not_accepted") { screen.error = ""; screen.askCode = false; }
  screen.key = key;
  if (s.can_restore_backup) loadBackups(screen.key);
  redraw();
}

function redraw() {
  const s = screen.shown;
  const view = hooks.view();
  if (!s || !view) return;
  // The card of long work stands in for the screen until the action ends.
  if (screen.busy && document.getElementById("vault-progress")) return;
  const active = document.activeElement;
  const hadFocus = active && active.id && view.contains && view.contains(active) ? active.id : null;
  const typed = {};
  for (const prefix of ["vault", "vault-restore"]) {
    const field = document.getElementById(`${prefix}-code-input`);
    if (field) typed[prefix] = field.value;
  }
  const retry = canTryAgain(s);
  const retryFirst = retry && s.cause === "device_unavailable";
  const retryButton = (accent) => button("vault-retry", "retryOpenVault", say("common-try-again"), "vault-trying", accent);
  view.innerHTML = `<section id="vault-screen" class="vault-screen" aria-labelledby="vault-title">` +
    `<h1 id="vault-title" tabindex="-1">${esc(titleOf(s))}</h1>` +
    `<p id="vault-reason">${esc(reasonText(s))}</p>` +
    `<div id="vault-guide" class="vault-guide">${guideOf(s)}</div>` + noticesOf(s) +
    (retryFirst ? `<div class="vault-actions">${retryButton(true)}</div>` : "") +
    (s.accepts_recovery_code ? codeForm(!retryFirst) : "") +
    (s.can_restore_backup ? restoreBox(s) : "") +
    `<div class="vault-actions">` +
    (s.cause === "database_missing" && s.can_reencrypt_leftover ? button("vault-leftover", "bringBackLeftover", leftoverLabel(s), "vault-leftover-busy") : "") +
    (s.can_start_empty ? button("vault-start-empty", "startWithEmptyDatabase", say("vault-start-empty")) : "") +
    (s.can_start_fresh_keep_backups ? button("vault-start-fresh", "startFreshKeepBackups", say("vault-start-fresh"), "vault-starting-fresh") : "") +
    (retry && !retryFirst ? retryButton(false) : "") + `</div>` +
    `<p id="vault-error" class="vault-error" role="alert">${esc(screen.error)}</p></section>`;
  for (const [prefix, value] of Object.entries(typed)) {
    const field = document.getElementById(`${prefix}-code-input`);
    if (field) { field.value = value; updateCodeFeedback(prefix); }
  }
  // A redraw replaces every element: the focus goes back where it was.
  const again = hadFocus ? document.getElementById(hadFocus) : null;
  if (again && again.focus && !again.disabled) again.focus();
  if (screen.busy || screen.focusedKey === screen.key) return;
  screen.focusedKey = screen.key;
  const first = (retryFirst && document.getElementById("vault-retry")) || document.getElementById("vault-code-input") ||
    document.getElementById("vault-title");
  if (first && first.focus) first.focus();
}

// The live check under a code field: how far the code is, what is wrong, and where.
function updateCodeFeedback(prefix) {
  const field = document.getElementById(`${prefix}-code-input`);
  if (!field) return;
  const value = String(field.value || "");
  const result = OrvaneRecoveryCode.check(value);
  const said = OrvaneRecoveryCode.describe(value, result);
  const set = (id, text) => { const el = document.getElementById(`${prefix}-${id}`); if (el && el.textContent !== text) el.textContent = text; };
  set("code-count", result.count ? say("vault-code-count", { count: result.count, total: OrvaneRecoveryCode.CODE_CHARS }) : "");
  set("code-message", plain(said.message || ""));
  set("code-detail", plain(said.detail || ""));
  const mirror = document.getElementById(`${prefix}-code-mirror`);
  if (mirror) mirror.innerHTML = result.error === "bad_char" ? OrvaneRecoveryCode.highlight(value, result.index) : "";
  if (said.invalid || (prefix === "vault" && screen.error)) field.setAttribute("aria-invalid", "true");
  else field.removeAttribute("aria-invalid");
}

// The code as typed, if the page's check lets it go; else the error says why.
function typedCode(prefix) {
  const field = document.getElementById(`${prefix}-code-input`);
  const value = field ? String(field.value || "") : "";
  const result = OrvaneRecoveryCode.check(value);
  if (result.ok) return result.code;
  const said = OrvaneRecoveryCode.describe(value, result);
  screen.error = (result.error === "wrong_length" && result.count < OrvaneRecoveryCode.CODE_CHARS) || !said.message
    ? say("passcode-enter-kit-code") : say("sentence-end", { text: plain([said.message, said.detail].filter(Boolean).join(". ")) });
  redraw();
  const again = document.getElementById(`${prefix}-code-input`);
  if (again && again.focus) again.focus();
  return null;
}

function failureText(err) {
  if (codeOf(err)) return plain(I18n.errorText(err));
  return say("task-lock-failed");
}

// One action at a time; its answer is applied as a status is.
function act(id, command, args) {
  if (screen.busy || !screen.shown) return Promise.resolve();
  // The fields are disabled meanwhile; the focus comes back when the screen stays.
  const active = document.activeElement;
  const back = active && active.id ? active.id : id;
  const key = screen.key;
  const refocus = (target) => {
    const el = document.getElementById(target);
    if (screen.key === key && el && el.focus) el.focus();
  };
  screen.busy = id;
  screen.error = "";
  redraw();
  return invokeBackend(command, args || {}, { quiet: true }).then((s) => {
    screen.busy = false;
    if (command === "restore_from_backup") screen.askCode = false;
    hooks.apply(s);
    refocus(back);
  }, (err) => {
    screen.busy = false;
    hooks.endProgress();
    const askNow = command === "restore_from_backup" && !screen.askCode && codeOf(err) === "RESTORE_NEEDS_KIT_CODE";
    if (askNow) screen.askCode = true;
    screen.error = failureText(err);
    redraw();
    refocus(askNow ? "vault-restore-code-input" : back);
  });
}

const handlers = {
  retryOpenVault: () => act("vault-retry", "retry_open"),
  startWithEmptyDatabase: () => act("vault-start-empty", "resolve_missing_database", { choice: "start_empty" }),
  bringBackLeftover: () => act("vault-leftover", "resolve_missing_database", { choice: "from_leftover" }),
  startFreshKeepBackups: () => act("vault-start-fresh", "start_fresh_keep_backups"),
  chooseVaultBackup: (value) => { screen.choice = typeof value === "string" ? value : ""; },
  restoreVaultBackup: () => {
    if (screen.busy) return Promise.resolve();
    const args = {};
    if (screen.choice) args.backup = screen.choice;
    if (screen.askCode) {
      const code = typedCode("vault-restore");
      if (code === null) return Promise.resolve();
      args.code = code;
    }
    return act("vault-restore", "restore_from_backup", args);
  },
  submitRecoveryCode: () => {
    if (screen.busy) return Promise.resolve();
    const code = typedCode("vault");
    return code === null ? Promise.resolve() : act("vault-unlock", "unlock_with_recovery_code", { code });
  },
  onRecoveryCodeInput: (event) => {
    OrvaneRecoveryCode.handleInput(event);
    const id = event && event.target && event.target.id;
    if (typeof id === "string" && id.endsWith("-code-input")) updateCodeFeedback(id.slice(0, -"-code-input".length));
  },
};

export const OrvaneVaultScreen = Object.freeze({
  connect, draw, redraw, updateCodeFeedback, handlers, busy: () => Boolean(screen.busy), reasonText, backupLabel,
});
