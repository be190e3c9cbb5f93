// The main page's drawing: pure functions from the page state to HTML text
// (sidebar, tab strip, headings, Today's dashboard, the task-list region,
// Upcoming's groups, search results, task rows, the toast, the placement
// note), with the pages, panes and dialogs that screen files register in
// `OrvaneScreens`. Handlers are named in `data-on-` attributes.
// `OrvaneViews.create(ctx)`; ctx gives state, today() and the lookups.
import { OrvaneActions } from "./actions.js";
import { OrvaneCapture } from "./capture-preview.js";
import { Fmt } from "./fmt.js";
import { I18n, isolate, plain, t } from "./i18n.js";
import { OrvaneIcons } from "./icons.js";
import { OrvaneListLook } from "./list-look.js";
import { OrvaneNavLayout } from "./nav-layout.js";
import { OrvaneRules } from "./rules.js";
import { OrvaneScreens } from "./screens.js";
import { OrvaneShared, esc } from "./shared.js";
import { tasksOf } from "./task-store.js";
import { OrvaneWhenTags } from "./when-tags.js";

const R = () => OrvaneRules;
const slot = (name, ...args) => { const draw = OrvaneScreens.slot(name); return draw ? draw(...args) : ""; };
// A text argument in a handler: its JSON, escaped for the attribute it goes in, once.
const jsArg = (v) => esc(JSON.stringify(String(v)));
// A title inside a dialog's sentence, cut where a line clamp cannot reach.
const SENTENCE_TITLE = 80;
const sentenceTitle = (text) => {
  const chars = Array.from(String(text ?? ""));
  return chars.length > SENTENCE_TITLE ? chars.slice(0, SENTENCE_TITLE - 1).join("").trimEnd() + "…" : chars.join("");
};

const HORIZON_ICONS = { today: "clearDay", upcoming: "calendarEvent", later: "openingTimes", someday: "moon", inbox: "inboxStack" };
const SUGGESTED_SHOWN = 5;
const PALETTE = ["#856BFF", "#2D7FF9", "#18865A", "#E8A317", "#D9480F", "#C2255C"];

function icon(name) {
  const icons = OrvaneIcons;
  const svg = icons && typeof icons[name] === "string" ? icons[name] : "";
  return `<span class="icon" aria-hidden="true">${svg}</span>`;
}

function create(ctx) {
  const state = ctx.state;
  const taskStore = tasksOf(state);

  function listLabel(list) {
    if (!list) return "";
    if (list.backendId === R().INBOX_ID && list.name === "Inbox") return plain(t("list-inbox-name"));
    return list.name;
  }

  function listByName(name) { return state.lists.find((l) => l.name === name) || null; }

  function shownTitle(task) { return task.is_locked ? plain(t("task-locked-title")) : task.title; }

  function sidebarCounts(today) { return taskStore.activeCounts(today); }

  function navItem(o) {
    const count = o.count > 0 ? `<span class="nav-count">${esc(Fmt.number(o.count))}</span>` : "";
    const closed = !OrvaneNavLayout.paneOpen(state);
    return `<li${o.after ? ' class="nav-row"' : ""}><button type="button" class="nav-item${o.selected ? " is-selected" : ""}" id="${esc(o.id)}" ` +
      `${o.selected ? 'aria-current="page" ' : ""}${closed ? `title="${esc(o.label)}" ` : ""}data-on-click="${o.onclick}" ${o.attrs || ""}>` +
      `${o.icon || ""}<span class="nav-label">${esc(o.label)}</span>${o.mark || ""}${count}</button>${o.after || ""}</li>`;
  }

  function paneButton(id, hidden) {
    const open = OrvaneNavLayout.paneOpen(state);
    return `<button type="button" class="icon-button pane-button" id="${id}"${hidden ? " hidden" : ""} aria-expanded="${open}" aria-controls="nav-pane" ` +
      `aria-label="${esc(plain(t("nav-toggle")))}" title="${esc(plain(t("nav-toggle-title", { open: open ? "close" : "open" })))}" ` +
      `data-on-click="toggleNavDrawer()">${icon("menu")}</button>`;
  }

  // A horizon's or list's row is selected only while its list view shows:
  // not behind Settings, a task page, the calendar or a search.
  function listViewFront() {
    return state.activeTab === "tasks" && !state.currentTask && state.activeView !== "calendar" && !state.searchQuery;
  }

  // A folded section or group is closed; one missing from the record is open.
  function groupOpen(key) {
    const saved = state.navGroups || {};
    return saved[key] !== false;
  }

  function navGroup(group, kids, listItem, shared) {
    const key = "group:" + group.id;
    const open = groupOpen(key);
    const holdsOpen = !open && listViewFront() && kids.some((l) => l.name === state.currentList);
    const inner = kids.length ? kids.map((l) => listItem(l, true)).join("") : `<li class="nav-empty">${esc(t("nav-group-no-lists"))}</li>`;
    return `<li class="nav-group"${shared ? "" : ' data-nav-row="group"'} data-group-id="${esc(group.id)}">` +
      `<button type="button" class="nav-item nav-group-row${holdsOpen ? " is-selected" : ""}" id="nav-group-label-${esc(group.id)}" aria-expanded="${open}" ` +
      `${OrvaneNavLayout.paneOpen(state) ? "" : `title="${esc(group.name)}" `}data-on-click="toggleNavGroup(${jsArg(key)})">` +
      `${icon("folder")}<span class="nav-label">${esc(group.name)}</span>` +
      `<span class="nav-chevron${open ? " is-open" : ""}" aria-hidden="true">${OrvaneIcons.chevronRightDirectional || ""}</span></button>` +
      (open ? `<ul id="nav-group-${esc(group.id)}" aria-labelledby="nav-group-label-${esc(group.id)}">${inner}</ul>` : "") + `</li>`;
  }

  // The live share of a list or a group, and whether it is someone else's.
  const shareOf = (kind, id) => (id && ctx.shareOf ? ctx.shareOf(kind, id) || null : null);
  const theirs = (kind, id) => { const sh = shareOf(kind, id); return Boolean(sh) && sh.role !== "owner"; };

  function effectiveGroupId(list, live) {
    const groupable = list.backendId && list.backendId !== R().INBOX_ID;
    return groupable && list.groupId && live.has(list.groupId) ? list.groupId : null;
  }

  // A list shared with the user: its own share is someone else's, or the
  // group it came in is.
  function sharedWithMe(list, live) {
    const group = effectiveGroupId(list, live);
    return theirs("list", list.backendId) || Boolean(group && theirs("group", group));
  }

  // Top-level entries, lists and groups sorted together, each group with
  // its members.
  function navEntries(lists, groups) {
    const live = new Set((state.listGroups || []).map((g) => g.id));
    const members = new Map(groups.map((g) => [g.id, []]));
    const entries = [];
    for (const list of R().byOrderKey(lists)) {
      const group = effectiveGroupId(list, live);
      if (group && members.has(group)) members.get(group).push(list);
      else entries.push({ kind: "list", list, orderKey: list.orderKey, createdAt: list.createdAt });
    }
    for (const g of groups) entries.push({ kind: "group", group: g, members: members.get(g.id), orderKey: g.orderKey, createdAt: g.createdAt });
    return R().byOrderKey(entries);
  }

  function sidebarListEntries() {
    const live = new Set((state.listGroups || []).map((g) => g.id));
    return navEntries(state.lists.filter((l) => !sharedWithMe(l, live)), R().byOrderKey(state.listGroups || []).filter((g) => !theirs("group", g.id)));
  }

  function sharedWithMeEntries() {
    const live = new Set((state.listGroups || []).map((g) => g.id));
    return navEntries(state.lists.filter((l) => sharedWithMe(l, live)), R().byOrderKey(state.listGroups || []).filter((g) => theirs("group", g.id)));
  }

  function navSection(key, id, label, buttons, body, entries) {
    const open = groupOpen(key);
    const closed = !OrvaneNavLayout.paneOpen(state);
    const holdsOpen = !open && !closed && listViewFront() &&
      entries.some((e) => (e.kind === "list" ? [e.list] : e.members).some((l) => l.name === state.currentList));
    return `<div class="nav-section"${key === "lists" ? ' data-nav-row="section"' : ""}><button type="button" class="nav-section-title${holdsOpen ? " is-selected" : ""}" id="${id}-toggle" aria-expanded="${open}" ${closed ? `title="${esc(label)}" ` : ""}data-on-click="toggleNavGroup('${key}')">` +
      `<span class="nav-chevron${open ? " is-open" : ""}" aria-hidden="true">${OrvaneIcons.chevronRightDirectional || ""}</span><span class="nav-label">${esc(label)}</span></button>` +
      buttons + `</div>` + (open || closed ? `<ul class="nav-lists" id="${id}">${body}</ul>` : "");
  }

  function renderSidebar(today) {
    const counts = sidebarCounts(today);
    const viewFront = listViewFront();
    const horizons = R().HORIZONS.map((h) => navItem({
      id: "nav-horizon-" + h, label: plain(t("horizon-" + h)), icon: icon(HORIZON_ICONS[h]),
      selected: viewFront && !state.currentList && state.currentHorizon === h,
      count: counts.horizons.get(h) || 0, onclick: `selectHorizon('${h}')`,
    })).join("");
    // List names can come from other people: they travel in data attributes, not in the handler.
    const picked = new Set(state.listSelection || []);
    const sharedNote = ` <span class="sr-only">${esc(plain(t("nav-list-shared")))}</span>`;
    const listItem = (shared) => (list, child) => {
      const people = Boolean(shareOf("list", list.backendId));
      const editName = plain(t("nav-list-edit", { name: listLabel(list) }));
      const edit = `<button type="button" class="icon-button nav-list-edit" id="nav-list-edit-${esc(list.backendId || list.name)}" title="${esc(editName)}" ` +
        `aria-label="${esc(editName)}" data-list-name="${esc(list.name)}" data-list-id="${esc(list.backendId || "")}" ` +
        `data-on-click="closeNavDrawer(); openEditListModal(this.dataset.listName, this.dataset.listId)">${icon("pencil")}</button>`;
      return navItem({
        after: OrvaneActions.roots.has("openEditListModal") ? edit : "",
        id: "nav-list-" + (list.backendId || list.name), label: listLabel(list),
        icon: OrvaneListLook.listMarker(list),
        selected: viewFront && state.currentList === list.name,
        count: counts.lists.get(list.name) || 0, onclick: "navListClick(event, this.dataset.listName, this.dataset.listId)",
        mark: people ? `<span class="nav-people" aria-hidden="true">${icon("people")}</span>${sharedNote}` : "",
        attrs: `${shared ? "" : 'data-nav-row="list" '}data-list-name="${esc(list.name)}" data-list-id="${esc(list.backendId || "")}"` +
          `${picked.has(list.backendId) ? ' data-picked="1" aria-selected="true"' : ""}${child ? ' data-child="1"' : ""}`,
      });
    };
    const body = (entries, shared) => entries.map((e) => (e.kind === "list" ? listItem(shared)(e.list, false)
      : navGroup(e.group, e.members, listItem(shared), shared))).join("");
    const newList = plain(t("list-new"));
    const newGroup = plain(t("list-group-new"));
    const newListRow = `<ul class="nav-new">${navItem({ id: "nav-new-list", label: newList, icon: icon("plus"), onclick: "closeNavDrawer(); openCreateListModal()" })}</ul>`;
    const listButtons = `<button type="button" class="icon-button" id="nav-new-group" title="${esc(newGroup)}" aria-label="${esc(newGroup)}" data-on-click="createListGroup()">${icon("folder")}</button>`;
    const shared = sharedWithMeEntries();
    const own = sidebarListEntries();
    const closed = !OrvaneNavLayout.paneOpen(state);
    return `<nav id="nav-pane" class="nav-pane" data-pane="${closed ? "closed" : "open"}"${OrvaneNavLayout.overlaid(state) ? ' data-overlay="true"' : ""} aria-label="${esc(plain(t("nav-label")))}">` +
      `<div class="nav-title-row">${paneButton("nav-pane-button")}<span class="nav-title" id="nav-title">${esc(t("nav-title"))}</span></div>` +
      `<div class="nav-scroll"><span class="nav-pill" id="nav-pill" aria-hidden="true" hidden></span><ul class="nav-horizons">${horizons}</ul>${newListRow}` +
      navSection("lists", "nav-lists", plain(t("nav-lists")), listButtons, body(own, false) + slot("nav-lists-end"), own) +
      (shared.length ? navSection("shared", "nav-shared", plain(t("nav-shared")), "", body(shared, true), shared) : "") + `</div>` +
      `<div class="nav-footer">${slot("nav-end")}</div></nav>`;
  }

  function renderTabStrip() {
    const tabs = [];
    for (const key of state.openTabs) {
      const [kind, ...rest] = key.split(":");
      const id = rest.join(":");
      let label = null;
      let mark = "";
      if (kind === "horizon" && R().HORIZONS.includes(id)) { label = plain(t("horizon-" + id)); mark = icon(HORIZON_ICONS[id]); }
      else if (kind === "list") { const l = listByName(id); if (l) { label = listLabel(l); mark = OrvaneListLook.listMarker(l); } }
      else if (kind === "task") {
        const task = state.tasks.find((x) => x.id === id);
        if (task) { label = shownTitle(task); if (task.is_locked) mark = icon("lock"); }
        else if (!ctx.dataLoaded() || pending()) label = plain(t("tabs-task"));
      }
      if (label === null) continue;
      // While the calendar shows, no list or horizon tab is the one in front.
      const active = state.activeTab === "tasks" && ctx.activeTabKey() === key && (kind === "task" || state.activeView !== "calendar");
      const open = kind === "horizon" ? `selectHorizon('${id}')` : kind === "list" ? `selectList(${jsArg(id)})` : `openTaskTab(${jsArg(id)})`;
      tabs.push({ key, label, mark, active, open });
    }
    // The Settings tab counts: beside it even a single view tab can close.
    const closable = tabs.length + (state.settingsTabOpen ? 1 : 0) > 1;
    const items = tabs.map((tab) =>
      `<div class="tab${tab.active ? " is-active" : ""}" role="presentation">` +
      `<button type="button" role="tab" class="tab-button" aria-selected="${tab.active}" data-tab-key="${esc(tab.key)}" ` +
      `data-on-click="${tab.open}"${closable ? ` data-on-auxclick="event.button === 1 ? closeTab(${jsArg(tab.key)}) : null"` : ""}>${tab.mark}<span class="tab-label">${esc(tab.label)}</span></button>` +
      (closable ? `<button type="button" class="tab-close" title="${esc(plain(t("tabs-close-title")))}" aria-label="${esc(plain(t("tabs-close-label", { name: tab.label })))}" data-on-click="closeTab(${jsArg(tab.key)})">×</button>` : "") +
      `</div>`).join("");
    // The arrows name their side by the writing direction: back is left in a left-to-right page.
    const rtl = document.documentElement.dir === "rtl";
    const hidden = ctx.tabStripOverflows() ? "" : " hidden";
    const arrow = (way, side, drawing) => {
      const label = plain(t("tabs-scroll-" + way, { side }));
      return `<button type="button" class="tab-scroll" id="tabs-scroll-${way}" title="${esc(label)}" aria-label="${esc(label)}" ` +
        `aria-controls="tab-list" data-on-click="scrollTabStrip('${way}')"${hidden}>${icon(drawing)}</button>`;
    };
    const settingsTab = OrvaneScreens.slot("tab-strip-end");
    // Settings has no top bar of its own: the strip gives it the pane button.
    const lead = paneButton("tabs-pane-button", state.activeTab !== "settings");
    return `<div class="tab-strip">${lead}${arrow("back", rtl ? "right" : "left", "chevronLeftDirectional")}` +
      `<div role="tablist" class="tab-list" id="tab-list" aria-label="${esc(plain(t("tabs-label")))}">${items}${settingsTab ? settingsTab({ closable: tabs.length > 0 }) : ""}</div>` +
      `${arrow("forward", rtl ? "left" : "right", "chevronRightDirectional")}` +
      `<button type="button" class="tab-new" id="tab-new-list" data-on-click="openCreateListModal()">${esc(t("list-new"))}</button></div>`;
  }

  function tag(label, tone) {
    return `<span class="tag tag-${esc(tone || "neutral")}">${esc(label)}</span>`;
  }

  function whenTags(task) {
    return OrvaneWhenTags.whenTags(task, new Date()).map((c) =>
      `<span class="tag tag-neutral">${icon(c.icon)}${esc(c.label)}</span>`).join("");
  }

  // Who else completed a shared task: their name ("" when they left), or
  // null when the task is not shared or nobody else completed it.
  function doneByOther(task) {
    if (task.status !== "completed") return null;
    const list = listByName(task.list);
    if (!list || !shareOf("list", list.backendId)) return null;
    const by = state.shareAuthors && state.shareAuthors[task.id];
    return by && typeof by.completed_by === "string" ? by.completed_by.trim() : null;
  }

  function renderTaskRow(task, where, extra) {
    const done = task.status !== "active";
    const title = shownTitle(task);
    const energy = OrvaneShared.energyLevels.find((l) => l.id === task.emotionalWeight) || OrvaneShared.energyLevels[2];
    const tags = [];
    const found = Boolean(where && where.search);
    const whereLabel = where && typeof where === "object" ? where.label : where;
    if (where && where.icon) tags.push(`<span class="tag tag-neutral">${icon(where.icon)}${esc(whereLabel)}</span>`);
    else if (where) tags.push(tag(whereLabel, "neutral"));
    if (ctx.isUnsaved(task.id)) tags.push(tag(plain(t("task-not-saved-tag")), "warning"));
    if (task.is_urgent_alarm) tags.push(tag(plain(t("task-urgent-tag")), found ? "neutral" : "error"));
    tags.push(tag(plain(t("task-energy-tag", { energy: energy.label, minutes: task.estimatedMinutes })), task.is_urgent_alarm ? "neutral" : energy.tone));
    tags.push(whenTags(task));
    const due = OrvaneWhenTags.dueTagLabel(task);
    if (due) tags.push(`<span class="tag tag-neutral task-due">${icon("flag")}${esc(due)}</span>`);
    for (const name of task.tags || []) tags.push(tag("#" + name, "neutral"));
    const list = listByName(task.list);
    if (list && list.backendId !== R().INBOX_ID && whereLabel !== listLabel(list)) tags.push(tag(listLabel(list), "neutral"));
    const steps = task.subtasks || [];
    if (steps.length && !task.is_locked) tags.push(tag(steps.filter((s) => s.completed).length + "/" + steps.length, "neutral"));
    if (task.is_pinned) tags.push(tag(plain(t("task-focus-tag")), "accent"));
    if (task.recurrence) tags.push(`<span class="tag tag-neutral">${icon("repeat")}${esc(OrvaneWhenTags.recurrenceLabel(task))}</span>`);
    const doneBy = doneByOther(task);
    if (doneBy !== null) tags.push(tag(plain(t("share-done-by", { name: doneBy || plain(t("share-someone")) })), "neutral"));
    const notes = !task.is_locked && task.notes ? `<p class="task-notes">${esc(String(task.notes).split("\n")[0])}</p>` : "";
    const selected = state.selectedTaskId === task.id;
    const commands = done ? "" :
      `<div class="task-commands" data-on-click="event.stopPropagation()">` +
      `<button type="button" class="icon-button" data-on-click="togglePinTask(${jsArg(task.id)})">${esc(t(task.is_pinned ? "task-unpin" : "task-pin"))}</button>` +
      (OrvaneActions.roots.has("startFocusMode") ? `<button type="button" class="icon-button" data-on-click="startFocusMode(${jsArg(task.id)})">${esc(t("task-start-focus"))}</button>` : "") +
      (task.is_locked || !OrvaneActions.roots.has("openBreakdownModal") ? "" : `<button type="button" class="icon-button" data-on-click="openBreakdownModal(${jsArg(task.id)})">${esc(t("task-suggest-steps"))}</button>`) +
      `<button type="button" class="icon-button" data-on-click="letGoTask(${jsArg(task.id)})">${esc(t("task-let-go"))}</button></div>`;
    const stepList = done || task.is_locked || !steps.length ? "" :
      `<ul class="row-steps" data-on-click="event.stopPropagation()">${steps.map((s) =>
        `<li class="row-step${s.completed ? " is-done" : ""}"><input type="checkbox" data-check-key="step:${esc(task.id)}:${esc(s.id)}" ${s.completed ? "checked " : ""}` +
        `aria-label="${esc(plain(t("task-step-complete-label", { title: s.title })))}" data-on-change="toggleSubtask(${jsArg(task.id)}, ${jsArg(s.id)})">` +
        `<span class="row-step-title" dir="auto">${esc(s.title)}</span></li>`).join("")}</ul>`;
    const finishing = Boolean(state.finishing && state.finishing[task.id]);
    const placed = state.justPlacedId === task.id ? " is-just-placed" : "";
    return `<li class="task-row${done ? " is-done" : ""}${task.status === "let_go" ? " is-let-go" : ""}${finishing ? " is-finishing" : ""}${placed}" tabindex="0" ` +
      `data-task-id="${esc(task.id)}"${selected ? ' aria-current="true"' : ""} ` +
      `data-on-click="clickTaskRow(${jsArg(task.id)})" data-on-keydown="handleTaskRowKey(event, this)">` +
      `<input type="checkbox" class="task-check" data-check-key="task:${esc(task.id)}" ${task.status === "completed" || finishing ? "checked " : ""}` +
      `aria-label="${esc(plain(t("task-complete-label", { title })))}" data-on-click="event.stopPropagation()" data-on-change="toggleTask(${jsArg(task.id)})">` +
      `<div class="task-main"><span class="task-title">${task.is_locked ? icon("lock") : ""}${esc(title)}</span>${notes}${ctx.movedOnLine ? ctx.movedOnLine(task) : ""}` +
      `<div class="task-tags">${tags.join("")}</div>${stepList}</div>${commands}${extra || ""}</li>`;
  }

  // A long list draws only the rows near the screen, between two spacers
  // that keep the scroll bar true; ctx.rowWindow says which rows. `above`,
  // the rows drawn ahead of it in the view, places a list not yet on screen.
  function taskList(key, tasks, rowOf, above) {
    const w = ctx.rowWindow ? ctx.rowWindow(key, tasks.length, above) : null;
    if (!w) return `<ul class="task-list" role="list">${tasks.map((x) => rowOf(x)).join("")}</ul>`;
    const gap = (rows, end) => `<li class="row-gap" id="row-gap-${key}-${end}" aria-hidden="true" style="height:${Math.round(rows * w.pitch)}px"></li>`;
    return `<ul class="task-list" role="list" data-window="${key}" data-from="${w.from}" data-to="${w.to}" data-count="${tasks.length}">` +
      (w.from > 0 ? gap(w.from, "top") : "") + tasks.slice(w.from, w.to).map((x) => rowOf(x)).join("") +
      (w.to < tasks.length ? gap(tasks.length - w.to, "end") : "") + `</ul>`;
  }

  function section(title, key, tasks, rowOf, above) {
    return `<section class="task-section"><h2 class="section-title">${esc(title)}</h2>${taskList(key, tasks, rowOf || ((x) => renderTaskRow(x)), above)}</section>`;
  }

  function viewTasks(today) {
    let completed;
    let active;
    let title;
    let subtitle;
    let suggested = [];
    if (state.currentList) {
      const list = listByName(state.currentList);
      title = list ? listLabel(list) : "";
      active = taskStore.inList("active", state.currentList, today);
      completed = taskStore.inList("completed", state.currentList, today);
      subtitle = plain(t("list-active-count", { count: active.length }));
    } else {
      const h = state.currentHorizon;
      title = plain(t("horizon-" + h));
      subtitle = plain(t("horizon-" + h + "-subtitle"));
      active = taskStore.inView("active", h, today);
      completed = taskStore.inView("completed", h, today);
      if (h === "today") suggested = R().sortedByDay(taskStore.inPlace("active", "suggested", today));
    }
    const carried = active.filter((x) => x.isCarriedOver);
    let focus = active.filter((x) => !x.isCarriedOver);
    if (!state.currentList && state.currentHorizon === "today") focus = R().pinnedFirst(focus);
    return { title, subtitle, activeTasks: active, carriedOverTasks: carried, todayFocusTasks: focus, completedTasks: completed, suggestedTasks: suggested };
  }

  // Between a read's two parts the completed tasks are not in yet: what
  // shows or counts them says it is loading instead.
  const pending = () => Boolean(ctx.completedPending && ctx.completedPending());
  const pendingLine = () => `<section class="task-section" id="completed-pending"><p class="caption" role="status">${esc(t("tasks-loading"))}</p></section>`;

  function emptyState(view) {
    // The completed section's line stands for both.
    if (pending()) return "";
    if (view.completedTasks.length) {
      const today = !state.currentList && state.currentHorizon === "today";
      return `<div class="empty-state"><h2>${esc(t(today ? "empty-all-done-today-title" : "empty-all-done-title"))}</h2>` +
        `<p>${esc(t(today ? "empty-all-done-today-body" : "empty-all-done-body"))}</p></div>`;
    }
    if (state.currentList) {
      return `<div class="empty-state"><h2>${esc(t("list-empty-title", { name: view.title }))}</h2><p>${esc(t("list-empty-body"))}</p></div>`;
    }
    const h = state.currentHorizon;
    const capture = h === "inbox" && OrvaneActions.roots.has("openBrainDumpModal")
      ? `<button type="button" class="button accent" id="horizon-inbox-empty-action" data-on-click="openBrainDumpModal()">${esc(t("horizon-inbox-empty-action"))}</button>` : "";
    return `<div class="empty-state"><h2>${esc(t("horizon-" + h + "-empty-title"))}</h2><p>${esc(t("horizon-" + h + "-empty-body"))}</p>${capture}</div>`;
  }

  function completedSection(view) {
    if (pending()) return pendingLine();
    if (!view.completedTasks.length) return "";
    const open = Boolean(state.completedOpen);
    return `<section class="task-section"><button type="button" id="toggle-completed" class="button subtle" aria-expanded="${open}" data-on-click="toggleCompleted()">` +
      `${esc(t(open ? "completed-hide" : "completed-show"))}</button>` +
      (open ? taskList("completed", view.completedTasks, (x) => renderTaskRow(x)) : "") + `</section>`;
  }

  function suggestionsSection(view) {
    if (!view.suggestedTasks.length || ctx.suggestionsHidden()) return "";
    const open = Boolean(state.suggestedOpen);
    const all = view.suggestedTasks.length;
    const rows = open ? view.suggestedTasks.slice(0, state.suggestedAll ? undefined : SUGGESTED_SHOWN).map((x) => renderTaskRow(x, null,
      `<div class="suggestion-choices" data-on-click="event.stopPropagation()">` +
      `<button type="button" class="button subtle" data-on-click="keepInToday(${jsArg(x.id)})">${esc(t("suggested-add-today"))}</button>` +
      `<button type="button" class="button subtle" data-on-click="clickTaskRow(${jsArg(x.id)})">${esc(t("suggested-pick-day"))}</button>` +
      `<button type="button" class="button subtle" data-on-click="updateTaskHorizon(${jsArg(x.id)}, 'later')">${esc(t("suggested-move-later"))}</button>` +
      `<button type="button" class="button subtle" data-on-click="letGoTask(${jsArg(x.id)})">${esc(t("suggested-let-go"))}</button></div>`)) : [];
    const more = open && all > SUGGESTED_SHOWN
      ? `<button type="button" class="button subtle" id="suggested-more" aria-expanded="${Boolean(state.suggestedAll)}" data-on-click="toggleSuggestedAll()">` +
        `${esc(state.suggestedAll ? t("suggested-show-fewer") : t("suggested-show-more", { count: all - SUGGESTED_SHOWN }))}</button>` : "";
    return `<section class="info-bar" role="region" aria-labelledby="suggested-title"><h2 id="suggested-title">${esc(t("suggested-today-title"))}</h2>` +
      `<p>${esc(t("suggested-today-desc", { count: view.suggestedTasks.length }))}</p>` +
      `<button type="button" class="button" data-on-click="toggleSuggested()">${esc(t(open ? "suggested-hide" : "suggested-review"))}</button>` +
      `<button type="button" class="button subtle" data-on-click="hideSuggestedToday()">${esc(t("suggested-hide-today"))}</button>` +
      (rows.length ? `<ul class="task-list" role="list">${rows.join("")}</ul>` : "") + more + `</section>`;
  }

  function renderTaskListRegion(view) {
    if (!ctx.dataLoaded()) {
      if (ctx.loadFailed()) return `<div class="empty-state" role="status"><h2>${esc(t("tasks-load-failed-title"))}</h2><p>${esc(t("tasks-load-failed-body"))}</p></div>`;
      return `<div class="empty-state" role="status"><p>${esc(t("tasks-loading"))}</p></div>`;
    }
    const out = [];
    if (view.carriedOverTasks.length) out.push(section(plain(t("section-from-earlier")), "earlier", view.carriedOverTasks));
    if (!view.todayFocusTasks.length) out.push(suggestionsSection(view));
    const today = !state.currentList && state.currentHorizon === "today";
    if (view.todayFocusTasks.length) out.push(section(plain(t(today ? "section-today-focus" : "section-tasks")), "focus", view.todayFocusTasks));
    else if (!view.carriedOverTasks.length) out.push(emptyState(view));
    if (view.todayFocusTasks.length) out.push(suggestionsSection(view));
    out.push(completedSection(view));
    return out.join("");
  }

  function groupTitle(g) {
    if (g.kind === "none") return plain(t("upcoming-no-date"));
    if (g.kind === "earlier") return plain(t("section-from-earlier"));
    if (g.kind === "tomorrow") return Fmt.capitalize(Fmt.relativeDay(R().dayDate(g.day)));
    if (g.kind === "day") return Fmt.date(R().dayDate(g.day), { weekday: "long", day: "numeric", month: "long" });
    if (g.kind === "week") return plain(t("upcoming-later-this-week"));
    if (g.kind === "next-week") return plain(t("upcoming-next-week"));
    return Fmt.date(R().dayDate(g.day.slice(0, 7) + "-01"), { month: "long", year: "numeric" });
  }

  function renderUpcoming(view, today) {
    if (!view.activeTasks.length) return emptyState(view) + completedSection(view);
    const weekStart = R().isoDay(Fmt.weekStart(R().dayDate(today)));
    const groups = R().upcomingGroups(view.activeTasks, today, weekStart);
    // Each group's heading counts as a row, so the groups far below the
    // screen are drawn as their spacing alone.
    let above = 0;
    return groups.map((g, i) => {
      const html = section(groupTitle(g), "upcoming-" + i, g.tasks, (x) => renderTaskRow(x,
        x.horizon === "inbox" ? plain(t("task-suggested-tag")) : null), above);
      above += g.tasks.length + 1;
      return html;
    }).join("") + completedSection(view);
  }

  // A search row's first tag: the horizon of its view, with its icon.
  function searchWhere(x, today) {
    const h = R().viewOf(x, today);
    const name = plain(t("horizon-" + h));
    return { label: x.isCarriedOver ? plain(t("search-where-earlier", { horizon: name })) : name, icon: HORIZON_ICONS[h], search: true };
  }

  function renderSearchResults(today) {
    const found = R().searchTasks(state.tasks, state.searchQuery, taskStore.revision());
    const sync = OrvaneScreens.slot("sync-notice");
    const head = `<header class="view-head"><h1 id="view-title" tabindex="-1">${esc(t("search-results-title"))}</h1><p>${esc(t("search-results-subtitle"))}</p></header>` + (sync ? sync() : "");
    if (pending()) {
      // The open matches are all in and come first, as below.
      const active = found ? found.active : [];
      return head + (active.length ? section(plain(t("section-tasks")), "found", active, (x) => renderTaskRow(x, searchWhere(x, today)), 0) : "") + pendingLine();
    }
    if (!found || found.total === 0) {
      return head + `<div class="empty-state"><h2>${esc(t("search-empty-title", { query: state.searchQuery }))}</h2><p>${esc(t("search-empty-body"))}</p>` +
        `<button type="button" class="button accent" data-on-click="clearSearch()">${esc(t("search-clear"))}</button></div>`;
    }
    const where = (x) => searchWhere(x, today);
    let html = head;
    // Placed as Upcoming's groups are, so the finished matches below a
    // screen of active ones are drawn as their spacing alone.
    if (found.active.length) html += section(plain(t("section-tasks")), "found", found.active, (x) => renderTaskRow(x, where(x)), 0);
    if (found.completed.length) html += section(plain(t("section-completed")), "found-done", found.completed, (x) => renderTaskRow(x, where(x)),
      found.active.length ? found.active.length + 1 : 0);
    if (found.total > found.shown) html += `<p class="search-more">${esc(t("search-more", { shown: found.shown, total: found.total }))}</p>`;
    return html;
  }

  function greeting() {
    if (state.firstLaunch) return plain(t("home-welcome"));
    const hour = new Date(ctx.now()).getHours();
    const which = hour < 12 ? "home-good-morning" : hour < 17 ? "home-good-afternoon" : "home-good-evening";
    const name = state.settings && state.settings.user_display_name;
    const named = name && name !== "You" && name !== plain(t("settings-display-name-default"));
    return plain(t(which + (named ? "-name" : ""), named ? { name } : undefined));
  }

  // The active count (with the calendar's busy time when there is some) and how full the day is.
  function capacityLine(count, cap) {
    const tasks = cap.busy > 0 ? plain(t("capacity-active-busy", { count, busy: Fmt.hours(cap.busy) })) : plain(t("capacity-active", { count }));
    return tasks + " · " + plain(t("capacity-percent", { percent: Fmt.percent(cap.ratio) }));
  }

  function capacityCard(today) {
    const todays = taskStore.activeToday(today);
    const cap = R().calculateCapacity(todays, state.settings, state.calendar_blocks, today);
    const active = todays.length;
    if (!active && !cap.busy) return "";
    const pct = Math.min(100, Math.round(cap.ratio * 100));
    const advice = cap.ratio <= 0.95
      ? t("capacity-free", { free: Fmt.hours(Math.max(0, cap.capacity - cap.total)) })
      : cap.total - cap.capacity > 0 ? t("capacity-over", { over: Fmt.hours(cap.total - cap.capacity) }) : t("capacity-full");
    return `<section class="capacity-card" aria-labelledby="capacity-caption"><p id="capacity-caption" class="caption">${esc(t("capacity-caption"))}</p>` +
      `<h2>${esc(t("capacity-title", { planned: Fmt.hours(cap.total), target: Fmt.hours(cap.capacity) }))}</h2>` +
      `<span class="badge ${cap.ratio > 1.15 ? "tone-warning" : "tone-success"}">${esc(t("capacity-state", { level: cap.level }))}</span>` +
      `<div class="progress${cap.ratio > 1.15 ? " is-red" : cap.ratio > 0.95 ? " is-amber" : ""}" role="progressbar" aria-valuemin="0" aria-valuemax="100" aria-valuenow="${pct}"><span style="width:${pct}%"></span></div>` +
      `<p class="caption" id="capacity-line">${esc(capacityLine(active, cap))}</p>` +
      `<p>${esc(advice)}</p>${slot("capacity-actions", cap)}</section>`;
  }

  function notice(id, title, text, buttons) {
    return `<section class="info-bar" role="region" aria-labelledby="${id}-title"><h2 id="${id}-title">${esc(title)}</h2><p>${esc(text)}</p>` +
      buttons.map((b) => `<button type="button" class="button${b.accent ? " accent" : ""}" data-on-click="${b.onclick}">${esc(b.label)}</button>`).join("") + `</section>`;
  }

  // Today's notices: an absence, reminders missed while closed, tasks carried over.
  function dashboard(view) {
    const out = [];
    const carried = view.carriedOverTasks.length;
    const moveKeep = [{ label: plain(t("home-away-move-later")), onclick: "executeFreshStart()", accent: true },
      { label: plain(t("home-away-keep-today")), onclick: "dismissFreshStart()" }];
    if (state.absence_detected) {
      const days = Number.isFinite(state.absenceDays) ? state.absenceDays : 0;
      out.push(carried
        ? notice("home-away", plain(t("home-away-title")), plain(t("home-away-carried", { days, count: carried })), moveKeep)
        : notice("home-away", plain(t("home-away-title")), plain(t("home-away-nothing-carried", { days })),
          [{ label: plain(t("home-notice-got-it")), onclick: "dismissAbsenceBanner()" }]));
    }
    const missed = state.missedReminders || [];
    if (missed.length) {
      // Each title is set apart on its own: joined, one title's override would carry into the next.
      const titles = missed.slice(0, 3).map((m) => isolate(m.redacted ? plain(t("task-locked-title")) : m.title));
      const text = missed.length > 3 ? t("home-missed-reminders-more", { titles: Fmt.list(titles), more: missed.length - 3 })
        : t("home-missed-reminders", { titles: Fmt.list(titles), count: missed.length });
      out.push(notice("home-missed", plain(t("home-missed-title")), text,
        [{ label: plain(t("home-notice-got-it")), onclick: "dismissMissedReminders()" }]));
    }
    if (ctx.movedOnNotice) out.push(ctx.movedOnNotice());
    if (carried && !state.freshStartDismissed) {
      // Beside the away notice, which already offers the two choices, it only counts.
      out.push(notice("home-carried", plain(t("home-carried-title", { count: carried })), "", state.absence_detected ? [] : moveKeep));
    } else if (state.firstLaunch && !view.activeTasks.length) {
      out.push(`<section class="info-bar greeting-card" id="home-first-launch" role="region" aria-labelledby="home-first-launch-text">` +
        `<p id="home-first-launch-text">${esc(t("home-first-launch"))}</p>` +
        (OrvaneActions.roots.has("openBrainDumpModal")
          ? `<button type="button" class="button accent" id="home-first-launch-capture" data-on-click="openBrainDumpModal()">${esc(t("home-capture-thoughts"))}</button>` : "") +
        `</section>`);
    }
    return out.join("");
  }

  function renderViewHead(view, today) {
    if (!state.currentList && state.currentHorizon === "today") {
      const date = Fmt.date(R().dayDate(today), { weekday: "long", month: "short", day: "numeric" });
      const active = taskStore.activeToday(today).length;
      return `<header class="view-head"><p class="eyebrow">${esc(date)}</p><h1 id="view-title" tabindex="-1">${esc(greeting())}</h1>` +
        `<p>${esc(active ? t("home-today-count", { count: active }) : t("home-today-open"))}</p></header>` + slot("under-heading") +
        (ctx.dataLoaded() ? dashboard(view) + capacityCard(today) : "");
    }
    const edit = state.currentList && listByName(state.currentList)
      ? `<button type="button" class="button subtle" id="list-edit" data-on-click="openEditListModal(${jsArg(state.currentList)})">${esc(t("list-edit"))}</button>` : "";
    return `<header class="view-head"><h1 id="view-title" tabindex="-1">${esc(view.title)}</h1><p>${esc(view.subtitle)}</p>${edit}</header>` + slot("under-heading");
  }

  function renderMain(today) {
    let body;
    if (state.searchQuery.trim()) body = renderSearchResults(today);
    else if (state.currentTask && OrvaneScreens.slot("task-page")) body = slot("task-page");
    else if (state.activeView === "calendar" && OrvaneScreens.slot("calendar")) body = slot("calendar");
    else {
      const view = viewTasks(today);
      body = renderViewHead(view, today) + (!state.currentList && state.currentHorizon === "upcoming" ? renderUpcoming(view, today) : renderTaskListRegion(view));
    }
    return `<main id="main-view" class="fluent-page">` +
      `<div class="top-bar">${OrvaneNavLayout.paneOpen(state) ? "" : paneButton("top-pane-button")}${slot("top-bar-tools")}${searchBox()}${viewSwitch()}</div>${body}</main>`;
  }

  // The week and month views come from the calendar screen when it is loaded.
  function viewSwitch() {
    const calendar = Boolean(OrvaneScreens.slot("calendar"));
    const shown = calendar && state.activeView === "calendar" ? (state.calendarMode === "month" ? "month" : "week") : "list";
    const later = esc(plain(t("view-switch-not-yet")));
    const mode = (id, label, handler) => {
      const on = shown === id;
      const live = id === "list" || calendar;
      return `<button type="button" class="segment${on ? " is-selected" : ""}" id="view-switch-${id}" aria-pressed="${on}" ` +
        (live ? `data-on-click="${handler}"` : `disabled title="${later}" aria-describedby="view-switch-later"`) + `>${esc(t(label))}</button>`;
    };
    return `<div class="segmented view-switch" role="group" aria-label="${esc(plain(t("view-switch-label")))}">` +
      mode("list", "view-switch-list", "setActiveView('list')") + mode("week", "view-switch-week", "showCalendar('week')") +
      mode("month", "view-switch-month", "showCalendar('month')") +
      (calendar ? "" : `<span class="sr-only" id="view-switch-later">${later}</span>`) + `</div>`;
  }

  function searchBox() {
    return `<div class="search-box" role="search"><input type="search" id="top-nav-search-input" class="text-box" ` +
      `value="${esc(state.searchQuery)}" placeholder="${esc(plain(t("search-placeholder")))}" aria-label="${esc(plain(t("search-label")))}" ` +
      `data-on-input="handleSearchInput(this.value)">` +
      `<button type="button" class="icon-button search-clear" id="top-nav-search-clear" title="${esc(plain(t("search-clear-title")))}" ` +
      `aria-label="${esc(plain(t("search-clear")))}" data-on-mousedown="event.preventDefault()" data-on-click="clearSearch()">${icon("xMark")}</button></div>`;
  }

  function addBar() {
    const tint = state.currentList && !state.searchQuery.trim() ? OrvaneListLook.listAddBar(listByName(state.currentList),
      document.documentElement.getAttribute("data-theme") === "dark") : null;
    return `<form id="add-bar" class="add-bar${tint ? " " + tint.className : ""}"${tint ? ` style="${tint.style}"` : ""} data-on-submit="event.preventDefault(); handleQuickAdd()">` +
      `<input type="text" id="add-bar-input" class="text-box" dir="auto" autocomplete="off" spellcheck="false" value="${esc(ctx.addBarText())}" ` +
      `aria-label="${esc(plain(t("capture-bar-label")))}" placeholder="${esc(ctx.addBarHint() || plain(t("capture-bar-placeholder", { example: OrvaneCapture.captureExample() })))}" ` +
      `aria-describedby="add-bar-preview" data-on-input="handleQuickAddInput(this.value)" data-on-keydown="handleQuickAddKeydown(event)">` +
      `<button type="submit" class="button accent" id="add-bar-submit">${esc(t("capture-bar-add"))}</button>` +
      `<div id="add-bar-preview" class="add-bar-preview" aria-live="polite">${ctx.capturePreviewHtml()}</div></form>`;
  }

  function renderToast() {
    const toast = state.toast;
    if (!toast) return "";
    const action = toast.actionLabel
      ? `<button type="button" class="button" id="toast-action" title="${esc(plain(t("toast-undo-title")))}" ` +
        `${plain(toast.actionLabel) === plain(t("toast-undo")) ? `aria-label="${esc(plain(t("toast-undo-aria", { message: toast.message })))}" ` : ""}data-on-click="runToastAction()">${esc(toast.actionLabel)}</button>` : "";
    return `<div class="toast" role="status"><span class="toast-text">${esc(toast.message)}</span>${action}` +
      `<button type="button" class="icon-button" id="toast-dismiss" aria-label="${esc(plain(t("toast-dismiss")))}" data-on-click="dismissToast()">×</button></div>`;
  }

  function renderPlacementNote() {
    const note = state.placementNote;
    if (!note) return "";
    return `<div class="placement-note" role="status" id="placement-note">${icon("check")}<span class="toast-text">${esc(note.text)}</span>` +
      `<button type="button" class="button subtle" data-on-mousedown="event.preventDefault()" data-on-click="showPlacedTask()">${esc(t("capture-placement-show"))}</button>` +
      `<button type="button" class="button subtle" data-on-mousedown="event.preventDefault()" title="${esc(plain(t("toast-undo-title")))}" data-on-click="undoPlacement()">${esc(t("toast-undo"))}</button></div>`;
  }

  function renderAppHtml(today) {
    const screens = OrvaneScreens;
    const page = state.activeTab === "tasks" ? (v, day) => renderMain(day) : screens.page(state.activeTab);
    const overlays = screens.dialogs().map((draw) => draw(api, today)).join("");
    const panes = screens.panes().map((draw) => draw(api, today)).join("");
    return renderTabStrip() +
      `<div class="app-body">${renderSidebar(today)}<div class="page-column">${page ? page(api, today) : ""}` +
      `<div class="bottom-dock"><div id="toast-dock">${overlays ? "" : renderToast()}</div><div id="placement-dock">${renderPlacementNote()}</div>` +
      `<div id="live-status-dock" aria-live="polite">${slot("live-status")}</div>${state.activeTab === "tasks" ? addBar() : ""}</div>${slot("horizon-bar")}</div>${panes}</div>` +
      overlays + `<div id="toast-float">${overlays ? renderToast() : ""}</div>`;
  }

  const api = {
    renderAppHtml, renderSidebar, sidebarListEntries, sharedWithMeEntries, renderTabStrip, renderTaskRow, renderMain, addBar, viewTasks, renderToast,
    renderPlacementNote, renderSearchResults, sidebarCounts, listLabel, shownTitle, PALETTE,
  };
  return api;
}

export const OrvaneViews = Object.freeze({ create, esc, jsArg, plain, icon, sentenceTitle, PALETTE, HORIZON_ICONS });
