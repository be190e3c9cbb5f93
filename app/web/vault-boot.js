// The vault's start-up screens (opening, recovery code, the ways out when the
// database cannot be opened), the splash, and the start of the page once
// the vault is open. Page thread only.
(function () {
  "use strict";
  const { I18n, t, plain, VAULT_POLL_MS, state, run, bridge, invokeBackend, loader } = window.OrvaneApp;
  const render = (...a) => window.OrvaneRender.render(...a);

  let vaultPoll = null;
  let vaultBusy = false;
  let vaultError = null;
  let vaultShown = null;

  function dismissSplash() {
    const splash = document.getElementById("splash");
    if (!splash || splash.dataset.leaving) return;
    splash.dataset.leaving = "1";
    const min = Number(splash.dataset.minMs);
    const wait = Math.max(0, (Number.isFinite(min) && splash.dataset.minMs ? min : 700) - performance.now());
    setTimeout(() => {
      if (performance.mark) performance.mark("orvane-splash-leaving", { detail: { minMs: splash.dataset.minMs || null } });
      splash.classList.add("is-leaving");
      const leave = () => { if (splash.isConnected) splash.remove(); };
      splash.addEventListener("transitionend", leave, { once: true });
      const longest = parseFloat(getComputedStyle(document.documentElement).getPropertyValue("--dur-3")) || 420;
      setTimeout(leave, longest);
    }, wait);
  }
  window.OrvaneSplash = Object.freeze({ dismiss: dismissSplash });

  function applyVaultStatus(status) {
    if (run.appStarted) return;
    if (vaultPoll !== null) { clearTimeout(vaultPoll); vaultPoll = null; }
    const s = status && typeof status === "object" && typeof status.state === "string" ? status
      : { state: "failed", reason_code: { code: "vault-check-failed", args: {} } };
    if (s.state === "unlocked") { startApp(s); return; }
    renderVaultView(s);
    if (s.state === "opening") vaultPoll = setTimeout(() => invokeBackend("vault_status", {}, { quiet: true }).then(applyVaultStatus, () => applyVaultStatus(null)), VAULT_POLL_MS);
    else dismissSplash();
  }

  function reasonText(s) {
    const rc = s.reason_code;
    if (rc && rc.code && I18n.has(rc.code)) return plain(t(rc.code, rc.args || {}));
    return s.reason || "";
  }

  function renderVaultView(s) {
    let view = document.getElementById("vault-view");
    if (!view) {
      view = document.createElement("div");
      view.setAttribute("id", "vault-view");
      view.setAttribute("class", "vault-view");
      view.setAttribute("role", "main");
      document.body.appendChild(view);
    }
    document.getElementById("app").setAttribute("inert", "");
    const esc = window.OrvaneShared.escapeHtml;
    if (s.state === "opening") { view.innerHTML = `<h1 id="vault-title" tabindex="-1">${esc(t("vault-opening"))}</h1>`; return; }
    const code = s.cause === "code_not_accepted" && vaultShown ? vaultShown : s;
    if (s.cause === "code_not_accepted") vaultError = reasonText(s);
    else vaultShown = s;
    const tryAgain = code.state === "failed" || ["vault_missing", "vault_unreadable", "wrong_key", "backups_without_key_file", "device_unavailable"].includes(code.cause);
    const title = code.accepts_recovery_code ? t("vault-title-code") : code.state === "failed" ? t("vault-title-failed") : t("vault-title-cant-open");
    const busy = vaultBusy ? " disabled" : "";
    view.innerHTML = `<h1 id="vault-title" tabindex="-1">${esc(title)}</h1><p>${esc(reasonText(code))}</p>` +
      (code.accepts_recovery_code ? `<form data-on-submit="event.preventDefault(); submitRecoveryCode()"><label for="vault-code-input">${esc(t("vault-code-label"))}</label>` +
        `<input id="vault-code-input" class="text-box" maxlength="60" autocomplete="off" spellcheck="false" placeholder="XXXX-XXXX-XXXX-XXXX-XXXX-XXXX-XXXX"${busy}>` +
        `<button type="submit" class="button accent"${busy}>${esc(t("vault-unlock"))}</button></form>` : "") +
      (code.can_restore_backup ? `<button type="button" class="button" data-on-click="restoreVaultBackup()"${busy}>${esc(t("vault-restore"))}</button>` : "") +
      (code.can_start_empty ? `<button type="button" class="button" data-on-click="startWithEmptyDatabase()"${busy}>${esc(t("vault-start-empty"))}</button>` : "") +
      (code.can_reencrypt_leftover ? `<button type="button" class="button" data-on-click="bringBackLeftover()"${busy}>${esc(t("vault-leftover"))}</button>` : "") +
      (code.can_start_fresh_keep_backups ? `<button type="button" class="button" data-on-click="startFreshKeepBackups()"${busy}>${esc(t("vault-start-fresh"))}</button>` : "") +
      (tryAgain ? `<button type="button" class="button" data-on-click="retryOpenVault()"${busy}>${esc(t("common-try-again"))}</button>` : "") +
      `<p id="vault-error" role="alert">${esc(vaultError || "")}</p>`;
  }

  function vaultAction(command, args) {
    if (vaultBusy) return;
    vaultBusy = true;
    vaultError = null;
    const status = vaultShown;
    if (status) renderVaultView(status);
    invokeBackend(command, args || {}, { quiet: true }).then((s) => { vaultBusy = false; applyVaultStatus(s); }, (err) => {
      vaultBusy = false;
      vaultError = err && (err.code || typeof err === "string") ? I18n.errorText(err) : plain(t("task-lock-failed"));
      if (status) renderVaultView(status);
    });
  }
  window.retryOpenVault = () => vaultAction("retry_open");
  window.startWithEmptyDatabase = () => vaultAction("resolve_missing_database", { choice: "start_empty" });
  window.bringBackLeftover = () => vaultAction("resolve_missing_database", { choice: "from_leftover" });
  window.startFreshKeepBackups = () => vaultAction("start_fresh_keep_backups");
  window.restoreVaultBackup = () => vaultAction("restore_from_backup", {});
  window.submitRecoveryCode = function () {
    const box = document.getElementById("vault-code-input");
    const code = box ? box.value.replace(/[^0-9A-Za-z]/g, "").toUpperCase() : "";
    if (box) box.value = "";
    if (code.length !== 28) { vaultError = plain(t("passcode-enter-kit-code")); renderVaultView(vaultShown); return; }
    vaultAction("unlock_with_recovery_code", { code });
  };
  window.minimizeOrvane = () => undefined;

  function startApp() {
    if (run.appStarted) return;
    run.appStarted = true;
    run.vaultUnlocked = true;
    const view = document.getElementById("vault-view");
    if (view) view.remove();
    const app = document.getElementById("app");
    app.removeAttribute("inert");
    render();
    window.OrvaneDraft.loadBrainDumpDraft().catch(() => undefined);
    loader.syncFromBackend().then(() => {
      dismissSplash();
      render();
      if (loader.dataLoaded) window.OrvaneLegacyStorage.migrateLocalStorage();
      try { performance.mark("orvane-tasks-painted", { detail: { tasks: state.tasks.length } }); } catch (_) { /* no marks */ }
      return window.OrvaneStart.ready;
    }).catch((e) => bridge.reportPageError("startup", e));
  }

  window.OrvaneVaultBoot = Object.freeze({ dismissSplash, applyVaultStatus });
})();
