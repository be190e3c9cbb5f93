// Puts new page markup into a live element by changing only what differs:
// nodes that match (same key, or same tag in the same place) are kept and
// patched, so focus, caret, scroll and running animations stay with them.
// A node's key is its id, or its task id for a task row. Page thread only.
function keyOf(node) {
  if (node.nodeType !== 1) return null;
  const id = node.getAttribute("id");
  if (id) return "#" + id;
  const task = node.getAttribute("data-task-id");
  return task ? node.tagName + ":" + task : null;
}

function sameKind(a, b) {
  return a.nodeType === b.nodeType && (a.nodeType !== 1 || a.tagName === b.tagName);
}

function isTextInput(el) {
  return el.tagName === "INPUT" && !["checkbox", "radio", "button", "submit", "reset", "range", "file", "color", "image"].includes(el.type);
}

function chosenOption(select) {
  const options = select.querySelectorAll("option");
  for (const o of options) if (o.hasAttribute("selected")) return o.getAttribute("value") ?? o.textContent;
  return options.length ? options[0].getAttribute("value") ?? options[0].textContent : "";
}

function openPopover(el) {
  try { return el.matches(":popover-open"); } catch (_) { return false; }
}

function patchAttributes(live, fresh) {
  const want = fresh.attributes;
  for (let i = 0; i < want.length; i += 1) {
    const a = want[i];
    if (live.getAttribute(a.name) !== a.value) live.setAttribute(a.name, a.value);
  }
  const have = live.attributes;
  // An open menu keeps the place it was given under its button.
  const placed = live.classList && live.classList.contains("menu-popover") && openPopover(live);
  for (let i = have.length - 1; i >= 0; i -= 1) {
    const name = have[i].name;
    if (!fresh.hasAttribute(name) && !(placed && name === "style")) live.removeAttribute(name);
  }
}

// What the markup last said of each disclosure, so a redraw that says the
// same again leaves the one a user opened or closed as it is.
const markupOpen = new WeakMap();

function noteMarkup(node) {
  if (node.nodeType !== 1) return;
  if (node.tagName === "DETAILS") markupOpen.set(node, node.hasAttribute("open"));
  for (const d of node.querySelectorAll("details")) markupOpen.set(d, d.hasAttribute("open"));
}

// A field with focus keeps what is being typed unless the page state itself
// changed the value (the markup's value differs from the last markup's).
function patchElement(live, fresh) {
  const focused = live.ownerDocument.activeElement === live;
  const tag = live.tagName;
  if (tag === "INPUT") {
    const before = live.getAttribute("value") ?? "";
    patchAttributes(live, fresh);
    if (isTextInput(live)) {
      const after = fresh.getAttribute("value") ?? "";
      if ((!focused || after !== before) && live.value !== after) live.value = after;
    } else if (live.type === "checkbox" || live.type === "radio") {
      live.checked = fresh.hasAttribute("checked");
    }
    return;
  }
  if (tag === "TEXTAREA") {
    const before = live.defaultValue;
    patchAttributes(live, fresh);
    const after = fresh.textContent;
    if (live.defaultValue !== after) live.defaultValue = after;
    if ((!focused || after !== before) && live.value !== after) live.value = after;
    return;
  }
  if (tag === "SELECT") {
    const before = chosenOption(live);
    patchAttributes(live, fresh);
    morphChildren(live, fresh);
    const after = chosenOption(live);
    if ((!focused || after !== before) && live.value !== after) live.value = after;
    return;
  }
  if (tag === "DETAILS") {
    const open = live.open, after = fresh.hasAttribute("open");
    const said = markupOpen.has(live) ? markupOpen.get(live) !== after : after;
    patchAttributes(live, fresh);
    morphChildren(live, fresh);
    markupOpen.set(live, after);
    const want = said ? after : open;
    if (live.open !== want) live.open = want;
    return;
  }
  patchAttributes(live, fresh);
  morphChildren(live, fresh);
}

function patch(live, fresh) {
  if (live.nodeType !== 1) {
    if (live.nodeValue !== fresh.nodeValue) live.nodeValue = fresh.nodeValue;
    return;
  }
  if (live.isEqualNode(fresh)) return;
  patchElement(live, fresh);
}

function morphChildren(live, fresh) {
  const keyed = new Map();
  for (let c = live.firstChild; c; c = c.nextSibling) {
    const k = keyOf(c);
    if (k && !keyed.has(k)) keyed.set(k, c);
  }
  let cursor = live.firstChild;
  for (let f = fresh.firstChild; f;) {
    const next = f.nextSibling;
    const k = keyOf(f);
    let match = null;
    if (k) {
      match = keyed.get(k) || null;
      if (match && !sameKind(match, f)) match = null;
      keyed.delete(k);
    } else if (cursor && !keyOf(cursor) && sameKind(cursor, f)) {
      match = cursor;
    }
    if (match) {
      if (match === cursor) cursor = cursor.nextSibling;
      else live.insertBefore(match, cursor);
      patch(match, f);
    } else {
      live.insertBefore(f, cursor);
      noteMarkup(f);
    }
    f = next;
  }
  while (cursor) {
    const n = cursor.nextSibling;
    live.removeChild(cursor);
    cursor = n;
  }
}

// Morphs `target`'s children into `html`; false when the document cannot
// parse markup apart (the caller then sets innerHTML).
function morph(target, html) {
  const doc = target.ownerDocument;
  const template = doc && typeof doc.createElement === "function" ? doc.createElement("template") : null;
  if (!template || !template.content) return false;
  template.innerHTML = html;
  morphChildren(target, template.content);
  // A box ticked by a click whose action changed nothing sits in a part
  // that compared equal; its tick follows the markup as a fresh box would.
  for (const box of target.querySelectorAll("input[type=checkbox], input[type=radio]")) {
    const want = box.hasAttribute("checked");
    if (box.checked !== want) box.checked = want;
  }
  return true;
}

// Morphs one live element into `html`, markup of that same element alone;
// false when the markup is not that element (the caller draws it all).
function morphElement(live, html) {
  const doc = live.ownerDocument;
  const template = doc && typeof doc.createElement === "function" ? doc.createElement("template") : null;
  if (!template || !template.content) return false;
  template.innerHTML = html;
  const fresh = template.content.firstChild;
  if (!fresh || fresh.nextSibling || keyOf(fresh) !== keyOf(live) || !sameKind(live, fresh)) return false;
  patch(live, fresh);
  for (const box of live.querySelectorAll("input[type=checkbox], input[type=radio]")) {
    const want = box.hasAttribute("checked");
    if (box.checked !== want) box.checked = want;
  }
  return true;
}

export const OrvaneMorph = Object.freeze({ morph, morphElement });
