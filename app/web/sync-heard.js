// The page's copy of the sync status has two sources: the engine's
// `sync-state` events and the sync commands' answers. An answer read before
// an event that reached the page since is older than that event and must not
// replace it: the engine sends a status only when it changes, so the page
// would go on showing the older one.
import { OrvaneApp } from "./app.js";

const { state, change } = OrvaneApp;

change((s) => { s.syncHeard = 0; });

export const OrvaneSyncHeard = {
  // The event's status, the newest there is.
  event(status) {
    change((s) => { s.sync = status; s.syncHeard += 1; });
  },
  // Taken as a request leaves, and given back with its answer.
  mark() {
    return state.syncHeard;
  },
  // The status a command answered, kept unless an event came after the
  // request left; whether it was kept.
  answer(status, mark) {
    if (!status || typeof status !== "object" || Array.isArray(status)) return false;
    if (mark !== state.syncHeard) return false;
    change((s) => { s.sync = status; });
    return true;
  },
};
