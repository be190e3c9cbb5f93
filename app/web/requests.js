// Numbered requests: each kind (a brain dump, a replan, the model list, a
// step suggestion) has one counter, and only the answer to its latest
// number lands. A kind's requests may also be run one after another, so a
// newer request never overtakes the one still on its way. Page thread only.
const counters = new Map();
const queues = new Map();

// A new number for `kind`; every older number of it stops counting.
function next(kind) {
  const n = (counters.get(kind) || 0) + 1;
  counters.set(kind, n);
  return n;
}

function isLatest(kind, n) { return counters.get(kind) === n; }

// Drops whatever answer of `kind` is on its way (a dialog closed, Back).
function drop(kind) { next(kind); }

// Runs `start` once every earlier request of `kind` has settled; the answer
// goes to `land` only while its number is the latest. Gives whether it landed.
function latest(kind, start, land, fail) {
  const n = next(kind);
  const before = queues.get(kind) || Promise.resolve();
  const run = before.then(() => (isLatest(kind, n) ? start() : skipped)).then(
    (value) => { if (value !== skipped && isLatest(kind, n)) { land(value); return true; } return false; },
    (err) => { if (isLatest(kind, n) && fail) { fail(err); return true; } return false; });
  queues.set(kind, run.then(() => undefined, () => undefined));
  return run;
}
const skipped = Symbol("skipped");

export const OrvaneRequests = Object.freeze({ next, isLatest, drop, latest });
