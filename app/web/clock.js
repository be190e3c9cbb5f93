// The one clock every timer of the planning screens reads: tests hand in
// their own, so no screen waits on the wall clock. Page thread only.
const system = {
  now: () => Date.now(),
  after: (ms, fn) => setTimeout(fn, ms),
  cancel: (id) => clearTimeout(id),
};
let current = system;

export const OrvaneClock = Object.freeze({
  now: () => current.now(),
  today: () => new Date(current.now()),
  after: (ms, fn) => current.after(Math.max(0, Number(ms) || 0), fn),
  cancel: (id) => { if (id !== null && id !== undefined) current.cancel(id); },
  // Null puts the system clock back.
  use: (clock) => { current = clock ? Object.assign({}, system, clock) : system; },
});
