// The page's start: the string layer's defaults, telling the program the
// page is ready, and asking for the vault's state. Loaded last.
(function () {
  "use strict";
  const { I18n, Fmt, hostInvoke, run, bridge, invokeBackend } = window.OrvaneApp;
  const renderSoon = (...a) => window.OrvaneRender.renderSoon(...a);
  const dismissSplash = (...a) => window.OrvaneVaultBoot.dismissSplash(...a);
  const applyVaultStatus = (...a) => window.OrvaneVaultBoot.applyVaultStatus(...a);

  I18n.setDefaultArgs(() => ({ os: window.OrvaneShared.platform.os, auth: "windows_hello" }));
  I18n.onChange((resolution) => { Fmt.configure(resolution); if (run.appStarted) renderSoon(); });

  function whenPainted() {
    return new Promise((resolve) => {
      let done = false;
      const once = () => { if (!done) { done = true; resolve(); } };
      requestAnimationFrame(() => requestAnimationFrame(once));
      setTimeout(once, 60);
    });
  }

  const status = document.getElementById("status");
  function showStatus(id) {
    if (!status) return;
    status.setAttribute("data-i18n", id);
    status.textContent = I18n.has(id) ? I18n.tPlain(id) : status.textContent;
  }

  if (!hostInvoke) {
    I18n.ready.then(() => showStatus("app-status-no-connection"));
    dismissSplash();
    return;
  }

  const ipcReady = I18n.ready.then(whenPainted).then(() => hostInvoke("app_ready")).then(
    () => { showStatus("app-status-ready"); document.body.dataset.ready = "true"; },
    (error) => { if (status) { status.removeAttribute("data-i18n"); status.textContent = I18n.errorText(error); } },
  );

  I18n.ready.then(() => Promise.all([bridge.onEvent("vault-state", applyVaultStatus),
    bridge.onEvent("vault-progress", (report) => window.OrvaneVaultBoot.takeProgress(report))]))
    .then(() => invokeBackend("vault_status", {}, { quiet: true }))
    .then(applyVaultStatus, () => applyVaultStatus(null));

  window.OrvaneStart = Object.freeze({ ready: ipcReady });
})();
