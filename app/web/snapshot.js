// The start-up snapshot read as a response body of the program's own scheme:
// the program writes it as it goes and the page parses it once, so it is
// never one JavaScript text. `routed(invoke)` gives an invoke that reads
// get_bootstrap_state that way and sends every other call to `invoke`; a
// refusal rejects with the same text the command's call would. Each read
// leaves a measure "orvane-snapshot-read" from its start to the parsed value.
export const SNAPSHOT_URL = "orvane://localhost/snapshot";

function routed(invoke, fetchFn) {
  const get = fetchFn || (typeof fetch === "function" ? fetch : null);
  if (!get) return invoke;
  return function (command, args) {
    if (command !== "get_bootstrap_state") return invoke(command, args);
    const start = typeof performance !== "undefined" ? performance.now() : 0;
    const refused = {};
    return get(SNAPSHOT_URL, { cache: "no-store" })
      .then((r) => (r.ok ? r.json() : r.text().then((text) => { refused.text = text; throw refused; })))
      .then((value) => {
        try { performance.measure("orvane-snapshot-read", { start }); } catch (_) { /* no measures */ }
        return value;
      }, (e) => {
        // As the bridge's rejections: the text alone.
        throw e === refused ? refused.text : e && typeof e.message === "string" ? e.message : e;
      });
  };
}

export const OrvaneSnapshot = Object.freeze({ routed, SNAPSHOT_URL });
