// The start-up snapshot read as a response body of the program's own scheme:
// the program writes it as it goes and the page parses it once, so it is
// never one JavaScript text. `routed(invoke)` gives an invoke that reads
// get_bootstrap_state that way and sends every other call to `invoke`; a
// refusal rejects with the same text the command's call would. Each read
// leaves a measure "orvane-snapshot-read" from its start to the parsed value.
//
// `openFirst(onFirst, onRest)` makes the arguments of a read in two parts:
// the reply without its completed tasks goes to `onFirst` as soon as it is
// parsed, the completed tasks to `onRest` (optional) a line at a time, and
// the read resolves with {tasks, places}, all the completed tasks and their
// places, their lines parsed once the first is painted unless `onFirst`
// returned false ("orvane-snapshot-first" measures the first, and
// "orvane-snapshot-first-frame" to the frame it is drawn in). Where the
// read goes through the bridge instead, the arguments are plain {} and it
// resolves with the whole reply, `onFirst` never called.
export const SNAPSHOT_URL = "orvane://localhost/snapshot";
const PARTS_URL = SNAPSHOT_URL + "?parts=2";
// A key JSON leaves out: the bridge sends these arguments as {}.
const FIRST = Symbol("orvane-snapshot-first");
const REST = Symbol("orvane-snapshot-rest");
const NEWLINE = 10;

function openFirst(onFirst, onRest) {
  return onRest ? { [FIRST]: onFirst, [REST]: onRest } : { [FIRST]: onFirst };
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

// The body's texts, a line each: the first handed on once its newline
// arrives, then the completed tasks' lines, each parsed as it comes and
// handed to `onRest` (optional) in order, the last one with their places;
// the read gives {tasks, places} of them all. The rest of the body is read
// on while the first part's frame is awaited, as a window whose thread
// takes each chunk as it comes may paint no frame until the last one is in;
// the lines wait for that frame, and their parsing gives the thread back
// now and then, so no one long text holds it at the end.
const SLICE_MS = 40;

function yieldThread() {
  return new Promise((resolve) => setTimeout(resolve, 0));
}

function clock() {
  return typeof performance !== "undefined" ? performance.now() : Date.now();
}

async function readParts(r, onFirst, onRest, start) {
  const rest = { tasks: [], places: null };
  const lines = [];
  let first = true;
  let painted = null;
  let framed = false;
  let since = clock();
  const takeLine = (text) => {
    if (!first) { lines.push(text); return; }
    first = false;
    const value = JSON.parse(text);
    measure("orvane-snapshot-first", start);
    if (onFirst(value) !== false) painted = firstFrame(start).then(() => { framed = true; });
    else framed = true;
    since = clock();
  };
  const parseLines = async () => {
    while (framed && lines.length) {
      const text = lines.shift();
      if (rest.places !== null) {
        if (text.trim()) throw new SyntaxError("the snapshot went on after its end");
        continue;
      }
      const piece = JSON.parse(text);
      if (!piece || !Array.isArray(piece.tasks)) throw new SyntaxError("the snapshot's second part is not whole");
      for (const t of piece.tasks) rest.tasks.push(t);
      if (onRest) onRest(piece.tasks);
      if (Array.isArray(piece.places)) rest.places = piece.places;
      if (clock() - since > SLICE_MS) { await yieldThread(); since = clock(); }
    }
  };
  if (!r.body || typeof r.body.getReader !== "function") {
    const texts = (await r.text()).split("\n");
    if (texts.length < 2) throw new SyntaxError("the snapshot ended before its second part");
    texts.forEach(takeLine);
  } else {
    const reader = r.body.getReader();
    const decoder = new TextDecoder();
    let line = [];
    try {
      for (;;) {
        const { done, value } = await reader.read();
        if (done) break;
        let from = 0;
        for (let at = value.indexOf(NEWLINE); at >= 0; at = value.indexOf(NEWLINE, from)) {
          line.push(decoder.decode(value.subarray(from, at), { stream: true }));
          takeLine(line.join(""));
          line = [];
          from = at + 1;
        }
        line.push(decoder.decode(value.subarray(from), { stream: true }));
        await parseLines();
      }
    } catch (e) {
      // A line refused midway: the rest of the body is not wanted.
      if (typeof reader.cancel === "function") reader.cancel().catch(() => {});
      throw e;
    }
    line.push(decoder.decode());
    // The last text has no newline after it.
    if (!first) takeLine(line.join(""));
  }
  if (first) throw new SyntaxError("the snapshot ended before its second part");
  if (painted) await painted;
  await parseLines();
  if (rest.places === null) throw new SyntaxError("the snapshot ended before its second part");
  return rest;
}

function routed(invoke, fetchFn) {
  const get = fetchFn || (typeof fetch === "function" ? fetch : null);
  if (!get) return invoke;
  return function (command, args) {
    if (command !== "get_bootstrap_state") return invoke(command, args);
    const onFirst = args && typeof args[FIRST] === "function" ? args[FIRST] : null;
    const onRest = onFirst && typeof args[REST] === "function" ? args[REST] : null;
    const start = typeof performance !== "undefined" ? performance.now() : 0;
    const refused = {};
    const parts = Boolean(onFirst) && typeof TextDecoder === "function";
    return get(parts ? PARTS_URL : SNAPSHOT_URL, { cache: "no-store" })
      .then((r) => {
        if (!r.ok) return r.text().then((text) => { refused.text = text; throw refused; });
        return parts ? readParts(r, onFirst, onRest, start) : r.json();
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
