// The click a mouse drag ends in opens nothing: a drag that moved marks it,
// and this one listener takes that click away. A click that never comes
// (the button let go outside the page) leaves no mark behind.
let swallow = false;
document.addEventListener("click", (event) => {
  if (!swallow) return;
  swallow = false;
  event.stopImmediatePropagation();
  event.preventDefault();
}, true);

export function swallowDragClick() {
  swallow = true;
  setTimeout(() => { swallow = false; }, 0);
}
