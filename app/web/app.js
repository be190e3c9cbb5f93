// The main page's start: follows the program's language, shows the window
// once the first frame is painted, removes the start-up screen after the
// first answer from the back end, and answers a quit with its flush.
(function () {
  "use strict";
  const I18n = window.I18n;
  const Fmt = window.Fmt;
  const ipc = window.__ORVANE_IPC__;
  const invoke = ipc ? I18n.wrapInvoke(ipc.invoke) : null;
  const status = document.getElementById("status");
  const root = document.documentElement;
  root.setAttribute("data-os", window.OrvaneShared.platform.os);
  root.dataset.nativeLook = window.OrvaneShared.platform.nativeLook;

  function showStatus(id) {
    status.setAttribute("data-i18n", id);
    status.textContent = I18n.has(id) ? I18n.tPlain(id) : status.textContent;
  }

  // The start-up screen may not leave before its reveal has played.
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

  function applyLocale(locale) {
    if (!locale || typeof locale !== "object") return Promise.resolve();
    Fmt.configure(locale);
    return I18n.setLocale(locale);
  }
  I18n.onChange((resolution) => Fmt.configure(resolution));

  // The window shows once the first frame is painted: after two animation
  // frames or 60 ms, whichever comes first.
  function whenPainted() {
    return new Promise((resolve) => {
      let done = false;
      const once = () => { if (!done) { done = true; resolve(); } };
      requestAnimationFrame(() => requestAnimationFrame(once));
      setTimeout(once, 60);
    });
  }

  if (!invoke) {
    I18n.ready.then(() => showStatus("app-status-no-connection"));
    dismissSplash();
    return;
  }

  // Nothing is held yet, so the flush is done at once.
  ipc.listen("app-quitting", () => invoke("flush_done")).catch(() => undefined);

  I18n.ready.then(whenPainted).then(() => invoke("app_ready")).then(
    () => { showStatus("app-status-ready"); document.body.dataset.ready = "true"; },
    (error) => { status.removeAttribute("data-i18n"); status.textContent = I18n.errorText(error); },
  );

  invoke("get_bootstrap_state")
    .then((state) => applyLocale(state && state.locale), () => undefined)
    .finally(dismissSplash);
})();
