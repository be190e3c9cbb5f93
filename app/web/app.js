// Until the real page arrives: tells the program the page is up, so the
// main window shows, answers a quit with its flush, and says so on the page.
(function () {
  "use strict";
  const status = document.getElementById("status");
  const ipc = window.__ORVANE_IPC__;
  if (!ipc) {
    status.textContent = "No connection to the program.";
    return;
  }
  // Nothing is held yet, so the flush is done at once.
  ipc.listen("app-quitting", () => ipc.invoke("flush_done")).catch(() => undefined);
  ipc.invoke("app_ready").then(
    () => { status.textContent = "Ready."; document.body.dataset.ready = "true"; },
    (error) => { status.textContent = String(error); },
  );
})();
