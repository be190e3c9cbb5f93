// The main window's entry: the start-up screen's look before its first
// paint, then the rest of the page, fetched once that screen could paint.
// (index.html preloads the two modules the first paint waits for.)
import "./boot.js";

// Laid out now, the screen counts as shown content at once, and the engine
// asks for its first frame before the page's modules arrive.
document.body.getBoundingClientRect();
import("./splash-reveal.js");
import("./page.js");
