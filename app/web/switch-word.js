// The on/off word drawn beside every switch of the main window. Both words
// are drawn and CSS shows the one that matches the check box right before
// them, so the word follows a flip at once, before any redraw. `t` is the
// caller's message lookup.
import { esc } from "./shared.js";

const bare = (text) => String(text).replace(/[\u2068\u2069]/g, "");

export function switchWords(t) {
  return `<span class="switch-word" aria-hidden="true"><span class="switch-word-on">${esc(bare(t("control-toggle-on")))}</span>` +
    `<span class="switch-word-off">${esc(bare(t("control-toggle-off")))}</span></span>`;
}
