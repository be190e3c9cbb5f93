// Before the first paint: the root's platform, theme, accent and language,
// so the start-up screen paints at once in the right look. Only attribute
// and storage work here.
import { OrvaneShared } from "./shared.js";

const root = document.documentElement;
const shared = OrvaneShared;

function read(key) {
  try { return window.localStorage.getItem(key); } catch (_) { return null; }
}

if (shared) {
  root.setAttribute("data-os", shared.platform.os);
  root.setAttribute("data-theme", shared.storedTheme());
}

try {
  const accent = JSON.parse(read("orvane-accent"));
  if (accent && typeof accent === "object") {
    for (const [shade, colour] of Object.entries(accent)) {
      if (typeof colour === "string") root.style.setProperty("--win-accent-" + shade, colour);
    }
  }
} catch (_) { /* the style sheet's own accent stays */ }

try {
  const locale = JSON.parse(read("orvane.locale"));
  if (locale && typeof locale.ui_locale === "string" && locale.ui_locale) {
    root.setAttribute("lang", locale.ui_locale);
    root.setAttribute("dir", locale.dir === "rtl" ? "rtl" : "ltr");
    root.dataset.bootLocale = locale.ui_locale;
    if (window.performance && typeof window.performance.mark === "function") {
      window.performance.mark("orvane-locale-boot");
    }
  }
} catch (_) { /* the string layer sets the language later */ }
