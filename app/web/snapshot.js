// The start-up snapshot read as a response body of the program's own scheme:
// the program writes it as it goes and the page parses it once, so it is
// never one JavaScript text. `routed(invoke)` gives an invoke that reads
// get_bootstrap_state that way and sends every other call to `invoke`; a
// refusal rejects with the same text the command's call would. Each read
// leaves a measure "orvane-snapshot-read" from its start to the parsed value.
//
// `openFirst(onFirst)` makes the arguments of a read in two parts: the
// reply without its completed tasks goes to `onFirst` as soon as it is
// parsed, and the read resolves with the second text, the completed tasks
// and their places, once the first is painted unless `onFirst` returned
// false ("orvane-snapshot-first" measures the first, and
// "orvane-snapshot-first-frame" to the frame it is drawn in). Where the
// read goes through the bridge instead, the arguments are plain {} and it
// resolves with the whole reply, `onFirst` never called.
export const SNAPSHOT_URL = "orvane://localhost/snapshot";
const PARTS_URL = SNAPSHOT_URL + "?parts=2";
// A key JSON leaves out: the bridge sends these arguments as {}.
const FIRST = Symbol("orvane-snapshot-first");
const NEWLINE = 10;

function openFirst(onFirst) {
  return { [FIRST]: onFirst };
}

function measure(name, start) {
  try { performance.measure(name, { start }); } catch (_) { /* no measures */ }
}

// The first part's frame is painted before this settles: the rest, most
// often in already, would hold the thread past it. The first part's draw
// may itself hold the thread longer than any timer, so the wait for a
// frame that does not come (a window that paints none) starts once that
// draw is done, and a window known to be hidden does not wait at all.
const NO_FRAME_MS = 250;
function firstFrame(start) {
  return new Promise((resolve) => {
    let done = false;
    const go = () => { if (!done) { done = true; resolve(); } };
    if (typeof requestAnimationFrame === "function") {
      requestAnimationFrame(() => { measure("orvane-snapshot-first-frame", start); setTimeout(go, 0); });
    }
    const hidden = typeof document !== "undefined" && document.visibilityState === "hidden";
    setTimeout(() => setTimeout(go, hidden ? 0 : NO_FRAME_MS), 0);
  });
}

// The body's two texts: the first handed on once its newline arrives, the
// second returned when the body ends. The rest of the body is read on while
// the first part's frame is awaited: a window whose thread takes each chunk
// as it comes may paint no frame until the last one is in.
async function readParts(r, onFirst, start) {
  if (!r.body || typeof r.body.getReader !== "function") {
    const text = await r.text();
    const at = text.indexOf("\n");
    if (at < 0) throw new SyntaxError("the snapshot ended before its second part");
    const first = JSON.parse(text.slice(0, at));
    measure("orvane-snapshot-first", start);
    if (onFirst(first) !== false) await firstFrame(start);
    return JSON.parse(text.slice(at + 1));
  }
  const reader = r.body.getReader();
  const decoder = new TextDecoder();
  const head = [];
  const tail = [];
  let inFirst = true;
  let painted = null;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    if (!inFirst) { tail.push(decoder.decode(value, { stream: true })); continue; }
    const at = value.indexOf(NEWLINE);
    if (at < 0) { head.push(decoder.decode(value, { stream: true })); continue; }
    head.push(decoder.decode(value.subarray(0, at)));
    inFirst = false;
    const first = JSON.parse(head.join(""));
    head.length = 0;
    measure("orvane-snapshot-first", start);
    if (onFirst(first) !== false) painted = firstFrame(start);
    tail.push(decoder.decode(value.subarray(at + 1), { stream: true }));
  }
  tail.push(decoder.decode());
  if (inFirst) throw new SyntaxError("the snapshot ended before its second part");
  if (painted) await painted;
  return JSON.parse(tail.join(""));
}

function routed(invoke, fetchFn) {
  const get = fetchFn || (typeof fetch === "function" ? fetch : null);
  if (!get) return invoke;
  return function (command, args) {
    if (command !== "get_bootstrap_state") return invoke(command, args);
    const onFirst = args && typeof args[FIRST] === "function" ? args[FIRST] : null;
    const start = typeof performance !== "undefined" ? performance.now() : 0;
    const refused = {};
    const parts = Boolean(onFirst) && typeof TextDecoder === "function";
    return get(parts ? PARTS_URL : SNAPSHOT_URL, { cache: "no-store" })
      .then((r) => {
        if (!r.ok) return r.text().then((text) => { refused.text = text; throw refused; });
        return parts ? readParts(r, onFirst, start) : r.json();
      })
      .then((value) => {
        measure("orvane-snapshot-read", start);
        return value;
      }, (e) => {
        // As the bridge's rejections: the text alone.
        throw e === refused ? refused.text : e && typeof e.message === "string" ? e.message : e;
      });
  };
}

export const OrvaneSnapshot = Object.freeze({ routed, openFirst, SNAPSHOT_URL });
