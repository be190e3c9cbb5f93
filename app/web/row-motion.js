// The motion of task rows as a task is ticked: the box just ticked pops,
// and after the list re-sorts the rows that moved slide from their old
// place while the ticked row and new rows rise into view. Nothing moves
// under reduced motion. Page thread only.
const SHORT_MS = 220;
const POP = [{ transform: "scale(0.8)" }, { transform: "scale(1.15)", offset: 0.6 }, { transform: "scale(1)" }];
const POP_EASING = "cubic-bezier(0.175, 0.885, 0.32, 1.275)";

const still = () => typeof matchMedia === "function" && matchMedia("(prefers-reduced-motion: reduce)").matches;
const rows = () => Array.from(document.querySelectorAll("#main-view .task-row"));
const boxOf = (id) => {
  const row = rows().find((r) => r.getAttribute("data-task-id") === id);
  return row ? row.querySelector("input.task-check") : null;
};

let popped = null;

function pop(box) {
  if (!box || still() || typeof box.animate !== "function") return;
  popped = box;
  box.animate(POP, { duration: SHORT_MS, easing: POP_EASING });
}

// The box of the task just ticked.
function popBox(id) { pop(boxOf(id)); }

// Where every row stands before the list re-sorts.
function before() {
  const at = new Map();
  if (still()) return at;
  for (const row of rows()) at.set(row.getAttribute("data-task-id"), { el: row, top: row.getBoundingClientRect().top });
  return at;
}

// After the re-sort's draw: a redraw that replaced the ticked box pops the
// new one; moved rows slide back from where they stood.
function after(at, toggledId) {
  if (still()) return;
  const box = boxOf(toggledId);
  if (box && box !== popped) pop(box);
  popped = null;
  for (const row of rows()) {
    if (typeof row.animate !== "function") continue;
    const id = row.getAttribute("data-task-id");
    const was = at.get(id);
    if (id === toggledId || !was) {
      row.animate([{ opacity: 0, transform: "translateY(4px)" }, { opacity: 1, transform: "none" }], { duration: SHORT_MS, easing: "ease-out" });
      continue;
    }
    const dy = was.top - row.getBoundingClientRect().top;
    if (Math.abs(dy) >= 1) row.animate([{ transform: `translateY(${dy}px)` }, { transform: "none" }], { duration: SHORT_MS, easing: "cubic-bezier(0, 0, 0, 1)" });
  }
}

export const OrvaneRowMotion = Object.freeze({ popBox, before, after });
