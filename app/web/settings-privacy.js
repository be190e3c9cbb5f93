// The Privacy & encryption subpage of Settings: the status of the
// encryption, what it guards against, the recovery rows (restoring a backup,
// the kit, new keys) and where the data may go besides here.
import { parseInstant } from "./kit-rules.js";

// What the encryption guards against and what it does not; true: the item has a note.
const PROTECTS = [["settings-privacy-protects-lost", true], ["settings-privacy-protects-accounts", false],
  ["settings-privacy-protects-copies", true], ["settings-privacy-protects-us", true]];
const NOT_PROTECTS = [["settings-privacy-not-apps", true], ["settings-privacy-not-unlocked", false],
  ["settings-privacy-not-plain", false], ["settings-privacy-not-notifications", true], ["settings-privacy-not-losing", false]];

// k: the kit screens' shared parts (kit-screens.js), through which this
// part reaches the others when it runs.
export function createPrivacySettings(k) {
  const { d, state, doc, esc, t, inChange } = k;
  let privacyReading = false;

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
    return k.confirmedCall("restore_backup_on_restart", args, t("settings-restore-title"), t("settings-restore-go")).then(inChange((res) => {
      r.busy = false;
      if (res.done) r.restarting = true;
      d.renderSettings();
    }), inChange((err) => {
      r.busy = false;
      if (!d.isUiLocked(err)) r.error = d.errorText(err, t("settings-restore-failed"));
      d.renderSettings();
    }));
  }

  return { forgetPrivacy, loadPrivacyStatus, sectionHeading, row, renderYourDataSection, renderPrivacySection,
    renderRecoveryKitSettingsRow, openRestoreBackup, restoreOnRestart };
}
