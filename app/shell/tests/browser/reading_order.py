# Where the words of a text land on screen: a text cut into the names it
# holds and the words between them, and the pairs of pieces that stand out
# of reading order (left to right on a line, lines top to bottom), or a
# fault when none of the names shows. A name with a bidi override may turn
# itself round, never the words around it.
OUT_OF_ORDER = r"""
const [selector, given] = arguments;
// Isolation marks are no words: names and words are found in the text without them.
const MARK = /[\u2066-\u2069]/;
const names = given.map((n) => n.replace(/[\u2066-\u2069]/g, ""));
const out = [];
let named = false;
for (const el of document.querySelectorAll(selector)) {
  const nodes = [];
  let raw = "";
  const walker = document.createTreeWalker(el, NodeFilter.SHOW_TEXT);
  for (let n; (n = walker.nextNode());) { nodes.push([n, raw.length]); raw += n.data; }
  const kept = [];
  let text = "";
  for (let i = 0; i < raw.length; i++) if (!MARK.test(raw[i])) { kept.push(i); text += raw[i]; }
  if (!names.some((name) => text.includes(name))) continue;
  named = true;
  const at = (i) => { for (let k = nodes.length - 1; k >= 0; k--) if (nodes[k][1] <= i) return [nodes[k][0], i - nodes[k][1]]; return null; };
  const box = (a, b) => {
    const r = document.createRange();
    const [sn, so] = at(kept[a]);
    const [en, eo] = at(kept[b - 1]);
    r.setStart(sn, so);
    r.setEnd(en, eo + 1);
    return r.getBoundingClientRect();
  };
  const pieces = [];
  let from = 0;
  for (;;) {
    const hits = names.map((name) => [text.indexOf(name, from), name]).filter(([i]) => i >= 0).sort((x, y) => x[0] - y[0]);
    const end = hits.length ? hits[0][0] : text.length;
    const words = /\S+/g;
    const between = text.slice(0, end);
    words.lastIndex = from;
    for (let m; (m = words.exec(between));) pieces.push({ piece: m[0], a: m.index, b: m.index + m[0].length });
    if (!hits.length) break;
    pieces.push({ piece: hits[0][1], a: hits[0][0], b: hits[0][0] + hits[0][1].length });
    from = hits[0][0] + hits[0][1].length;
  }
  const placed = pieces.map((p) => Object.assign(p, { r: box(p.a, p.b) }));
  for (let i = 1; i < placed.length; i++) {
    const x = placed[i - 1].r, y = placed[i].r;
    const sameLine = Math.abs(x.top - y.top) < Math.min(x.height, y.height) / 2;
    if (sameLine ? y.left < x.right - 1 : y.top < x.top) out.push([text, placed[i - 1].piece, placed[i].piece]);
  }
}
return named ? out : [["no name shown in", selector]];
"""


def out_of_order(d, selector, names):
    return d.execute_script(OUT_OF_ORDER, selector, names)
