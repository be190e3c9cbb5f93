// A document just rich enough for screens drawn as markup text: setting
// innerHTML makes one element per id in the text (with its value, disabled,
// checked and aria-invalid as written), so a redraw replaces every field the
// way the browser does and a test can type, read and click by id.
"use strict";

class MarkupElement {
  constructor(doc, id, tag, attrs) {
    this.doc = doc;
    this.id = id;
    this.tagName = tag.toUpperCase();
    this.value = attrs.value === undefined ? "" : attrs.value;
    this.disabled = "disabled" in attrs;
    this.checked = "checked" in attrs;
    this.attrs = attrs;
    this.textContent = "";
    this.parent = null;
    this._html = "";
    this.isConnected = true;
  }
  get innerHTML() { return this._html; }
  set innerHTML(html) { this.doc.replaceInside(this, String(html)); }
  setAttribute(k, v) { this.attrs[k] = String(v); if (k === "id") { this.id = String(v); this.doc.byId.set(this.id, this); } }
  getAttribute(k) { return k in this.attrs ? this.attrs[k] : null; }
  removeAttribute(k) { delete this.attrs[k]; }
  focus() { this.doc.activeElement = this; }
  contains(other) { return Boolean(other) && (other === this || other.parent === this); }
  appendChild(child) { child.parent = this; if (child.id) this.doc.byId.set(child.id, child); return child; }
  remove() { this.doc.drop(this); }
  setSelectionRange(a) { this.selectionStart = a; this.selectionEnd = a; }
}

function decode(text) {
  return text.replace(/&quot;/g, '"').replace(/&#39;/g, "'").replace(/&lt;/g, "<").replace(/&gt;/g, ">").replace(/&amp;/g, "&");
}

function makeDocument() {
  const doc = {
    byId: new Map(),
    activeElement: null,
    createElement: (tag) => new MarkupElement(doc, "", tag, {}),
    getElementById: (id) => doc.byId.get(id) || null,
    replaceInside(host, html) {
      for (const [id, el] of doc.byId) if (el.parent === host) { el.isConnected = false; doc.byId.delete(id); }
      host._html = html;
      for (const m of html.matchAll(/<([a-z0-9]+)\b([^>]*)>/g)) {
        const attrs = {};
        for (const a of m[2].matchAll(/([\w-]+)(?:="([^"]*)")?/g)) attrs[a[1]] = a[2] === undefined ? "" : decode(a[2]);
        if (!attrs.id) continue;
        const el = new MarkupElement(doc, attrs.id, m[1], attrs);
        el.parent = host;
        const close = html.indexOf("</" + m[1] + ">", m.index);
        if (close > 0) el.textContent = decode(html.slice(m.index + m[0].length, close).replace(/<[^>]*>/g, ""));
        doc.byId.set(attrs.id, el);
      }
      if (doc.activeElement && !doc.activeElement.isConnected) doc.activeElement = null;
    },
    drop(el) {
      el.isConnected = false;
      for (const [id, child] of doc.byId) if (child === el || child.parent === el) { child.isConnected = false; doc.byId.delete(id); }
    },
  };
  doc.body = new MarkupElement(doc, "", "body", {});
  return doc;
}

module.exports = { makeDocument };
