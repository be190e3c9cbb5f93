// The main window's layout by its width: "expanded" from 1008 px, with the
// navigation pane beside the page; "compact" from 641 px, where the pane is
// a rail of icons that opens over the page as a drawer; "minimal" below,
// with no rail, the drawer and a bar of horizons under the page. The sheet
// narrow.css uses the same widths.
const NARROW_QUERY = "(max-width: 1007.98px)";
const MINIMAL_QUERY = "(max-width: 640.98px)";

// Asked positively for the narrow widths, so that a window that cannot be
// measured counts as wide.
function matches(query) {
  return typeof window !== "undefined" && typeof window.matchMedia === "function" && Boolean(window.matchMedia(query).matches);
}

function layout() {
  if (!matches(NARROW_QUERY)) return "expanded";
  return matches(MINIMAL_QUERY) ? "minimal" : "compact";
}

// Wide, the pane is open unless the user folded it; narrower, only while the drawer is out.
function paneOpen(state) { return layout() === "expanded" ? !state.navPaneCollapsed : Boolean(state.navDrawerOpen); }
function overlaid(state) { return layout() !== "expanded" && Boolean(state.navDrawerOpen); }

function onChange(fn) {
  if (typeof window === "undefined" || typeof window.matchMedia !== "function") return;
  for (const query of [NARROW_QUERY, MINIMAL_QUERY]) {
    const list = window.matchMedia(query);
    if (list && typeof list.addEventListener === "function") list.addEventListener("change", fn);
  }
}

export const OrvaneNavLayout = Object.freeze({ layout, paneOpen, overlaid, onChange, NARROW_QUERY, MINIMAL_QUERY });
