// Where a screen file hooks into the page's drawing without editing the core:
// a main-area page for a tab key (`state.activeTab`), a pane beside the page
// column, or a dialog over everything. Register at load time; each drawer is
// `(views, today) => html` and returns "" when it has nothing to show. A
// slot is one named place in the core's markup that a screen fills.
const pages = new Map();
const panes = [];
const dialogs = [];
const slots = new Map();

export const OrvaneScreens = Object.freeze({
  addPage: (tab, draw) => { pages.set(String(tab), draw); },
  addPane: (draw) => { panes.push(draw); },
  addDialog: (draw) => { dialogs.push(draw); },
  page: (tab) => pages.get(tab) || null,
  panes: () => panes.slice(),
  dialogs: () => dialogs.slice(),
  fill: (name, draw) => { slots.set(String(name), draw); },
  slot: (name) => slots.get(name) || null,
});
