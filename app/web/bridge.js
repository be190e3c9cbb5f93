// The main page's one road to the program: `invokeBackend` with its two lock
// refusals and the lock epoch that keeps late answers away from a locked
// page, the page-failure report (once per failure, 20 per load) and event
// subscription that never leaks a rejection. `OrvaneBridge.create` is given
// the host's invoke (already converting coded errors) and listen.
const REPORT_MAX = 20;

function errorCode(err) {
  if (typeof err === "string") return err;
  if (err && typeof err === "object") return err.code || err.message || null;
  return null;
}

function isUiLocked(err) { return errorCode(err) === "ORVANE_UI_LOCKED" || (err && err.message === "ORVANE_UI_LOCKED"); }
function isDbLocked(err) { return errorCode(err) === "ORVANE_LOCKED" || (err && err.message === "ORVANE_LOCKED"); }
function isLockedError(err) { return isUiLocked(err) || isDbLocked(err); }
function isCode(err, code) { return errorCode(err) === code || (err && err.message === code); }

// hooks: enterLock() (the app lock takes over), dropPrivate() (drops what
// the user wrote once the lock is on), console.
function create(invoke, listen, hooks) {
  const h = hooks || {};
  let lockEpoch = 0;
  let uiLocked = false;
  const lockWaiters = [];
  const reported = new Set();

  function never() { return new Promise(() => {}); }

  function invokeBackend(command, args, opts) {
    if (!invoke) {
      return Promise.reject(new Error("The command " + command + " needs the desktop application."));
    }
    const epoch = lockEpoch;
    const late = Boolean(opts && opts.deliverLate);
    return invoke(command, args === undefined ? {} : args).then(
      (value) => (lockEpoch !== epoch && !late ? never() : value),
      (err) => {
        if (isUiLocked(err)) {
          if (lockEpoch === epoch && h.enterLock) h.enterLock();
          setTimeout(() => { if (uiLocked && h.dropPrivate) h.dropPrivate(); }, 0);
          throw err;
        }
        if (lockEpoch !== epoch && !late) return never();
        if (!isLockedError(err) && !(opts && opts.quiet) && window.console) {
          window.console.warn("Command " + command + " failed:", err);
        }
        throw err;
      },
    );
  }

  function setLocked(on) {
    if (on === uiLocked) return;
    uiLocked = on;
    lockEpoch += 1;
    if (on) while (lockWaiters.length) lockWaiters.shift()();
  }

  // Resolves at the next app lock, at once while locked.
  function nextAppLock() {
    if (uiLocked) return Promise.resolve("locked");
    return new Promise((resolve) => lockWaiters.push(() => resolve("locked")));
  }

  function reportPageError(kind, error) {
    if (!invoke) return;
    let name;
    let message;
    let stack;
    if (typeof error === "string") { name = error; message = error; stack = ""; }
    else {
      name = (error && error.name) || "Error";
      message = (error && error.message) || "";
      stack = (error && error.stack) || "";
    }
    const key = [kind, name, String(stack).split("\n").slice(0, 3).join("\n")].join("|");
    if (reported.has(key) || reported.size >= REPORT_MAX) return;
    reported.add(key);
    invoke("report_page_error", { kind, name, message: String(message), stack: String(stack) }).catch(() => undefined);
  }

  function onEvent(name, handler) {
    if (!listen) return Promise.resolve(null);
    const run = (event) => {
      try {
        const r = handler(event ? event.payload : undefined);
        if (r && typeof r.then === "function") r.catch((e) => reportPageError("event-" + name, e));
      } catch (e) {
        reportPageError("event-" + name, e);
      }
    };
    return Promise.resolve()
      .then(() => listen(name, run))
      .catch((e) => {
        if (window.console) window.console.error("Could not listen to " + name, e);
        return null;
      });
  }

  return {
    invokeBackend,
    reportPageError,
    onEvent,
    nextAppLock,
    setLocked,
    get lockEpoch() { return lockEpoch; },
    get uiLocked() { return uiLocked; },
    hasIpc: Boolean(invoke),
  };
}

export const OrvaneBridge = Object.freeze({ create, isLockedError, isUiLocked, isDbLocked, isCode, errorCode });
