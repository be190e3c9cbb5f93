// The main window's entry: the start-up screen's look before its first
// paint, then the rest of the page, fetched once that screen could paint.
// Nothing is preloaded: the web view left its preloaded copies of the
// modules of the page's own scheme unused, and said so at every start.
import "./boot.js";

// Laid out now, the screen counts as shown content at once, and the engine
// asks for its first frame before the page's modules arrive.
document.body.getBoundingClientRect();
import("./splash-reveal.js");
import("./page.js");
