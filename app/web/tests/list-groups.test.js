// List groups on the whole page: each change shows at once and is sent,
// a refusal puts it back, a taken name brings the dialog back, Ungroup's
// Undo makes the group again, and list names stay out of handler texts.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { openedPage, plain, INBOX_ID, unmarked } = require("./harness.js");

const ID = (n) => `00000000-0000-4000-8000-${String(n).padStart(12, "0")}`;
const LISTS = [
  { id: INBOX_ID, name: "Inbox", order_key: "a0" },
  { id: ID(11), name: "Errands", order_key: "c0" },
  { id: ID(12), name: "Bo's \"list\" <b>", order_key: "b0" },
  { id: ID(13), name: "Garden", order_key: "d0", group_id: ID(21) },
];
const GROUPS = [{ id: ID(21), name: "Home", order_key: "e0", created_at: "2026-01-01T00:00:00Z" }];

// `handlers` get the program's lists and groups to change as it would.
async function page(handlers) {
  const db = JSON.parse(JSON.stringify({ lists: LISTS, list_groups: GROUPS }));
  const snapshot = () => JSON.parse(JSON.stringify(Object.assign({ tasks: [], changes_seq: 1 }, db)));
  for (const [k, fn] of Object.entries(handlers)) handlers[k] = (args) => fn(args, db);
  const opened = await openedPage({ handlers: Object.assign({ get_bootstrap_state: snapshot }, handlers) });
  const G = opened.p.modules.get("list-groups.js").exports.OrvaneListGroups;
  const groupOf = (name) => {
    const list = opened.state.lists.find((l) => l.name === name);
    const group = opened.state.listGroups.find((g) => g.id === list.groupId);
    return group ? group.name : null;
  };
  return Object.assign(opened, { G, groupOf });
}

test("a group made from two lists stands where the upper one stood, and a refusal takes it away", async () => {
  const cases = [
    ["accepted", () => ({ id: ID(22) }), "Trip", null],
    ["refused", () => { throw '{"code":"DATABASE_BUSY","args":{}}'; }, null, "Couldn’t save the change to your groups. Try again in a moment."],
    ["too long", () => { throw '{"code":"GROUP_NAME_TOO_LONG","args":{}}'; }, null, "A group’s name can hold at most 1,000 characters. Shorten it, then save again."],
  ];
  for (const [name, answer, after, toast] of cases) {
    const { G, clock, state, sent, groupOf } = await page({ create_list_group: answer });
    const made = G.createListGroup("Trip", [ID(11), ID(12), INBOX_ID]);
    const local = state.listGroups.find((g) => g.name === "Trip");
    assert.match(local.id, /^local:/, name);
    assert.equal(local.orderKey, "b0", `${name}: the smaller key of the two`);
    await clock.advance(0);
    assert.deepEqual(plain(sent("create_list_group")[0].args), { name: "Trip", listIds: [ID(11), ID(12)] }, `${name}: the Inbox never joins`);
    await made;
    await clock.advance(50);
    if (after) continue;
    assert.equal(groupOf("Errands"), null, name);
    assert.equal(state.listGroups.some((g) => g.name === "Trip"), false, name);
    assert.equal(state.toast && state.toast.message, toast, name);
  }
});

test("a taken name keeps the dialog, here or when the program says so", async () => {
  const { G, clock, state, sent } = await page({ create_list_group: () => { throw '{"code":"NAME_TAKEN","args":{}}'; } });
  G.openGroupModal([ID(11)], null);
  assert.equal(state.listModal.name, "New group", "the first free default name");
  G.saveGroupModal(Object.assign({}, state.listModal, { name: " home " }));
  assert.equal(sent("create_list_group").length, 0, "a name another group has is caught on the page");
  G.saveGroupModal(Object.assign({}, state.listModal, { name: "Trip" }));
  await clock.advance(50);
  assert.equal(state.listModal && state.listModal.taken, true);
  assert.equal(state.listModal.name, "Trip");
  assert.equal(state.listGroups.some((g) => g.name === "Trip"), false);
});

test("moves send only the lists whose group changes; a rename and its refusal", async () => {
  const { G, clock, state, sent, groupOf } = await page({ set_list_group: (a, db) => { for (const l of db.lists) if (a.listIds.includes(l.id)) l.group_id = a.groupId; }, rename_list_group: () => { throw "offline"; } });
  await G.moveListsToGroup([ID(13)], ID(21));
  assert.equal(sent("set_list_group").length, 0, "all already there: nothing is sent");
  G.moveListsToGroup([ID(11), ID(13)], ID(21));
  assert.equal(groupOf("Errands"), "Home");
  await clock.advance(0);
  assert.deepEqual(plain(sent("set_list_group")[0].args), { listIds: [ID(11)], groupId: ID(21) });
  G.moveListsToGroup([ID(11), ID(13)], null);
  await clock.advance(0);
  assert.deepEqual(plain(sent("set_list_group")[1].args), { listIds: [ID(11), ID(13)], groupId: null });
  await G.renameListGroup(state.listGroups[0], "House");
  await clock.advance(50);
  assert.equal(state.listGroups[0].name, "Home", "a refused rename is put back");
});

test("Ungroup keeps the lists, says so, and its Undo makes the group again", async () => {
  const { p, G, clock, state, sent, groupOf } = await page({ delete_list_group: (a, db) => {
    db.list_groups = [];
    for (const l of db.lists) l.group_id = null;
  }, create_list_group: () => ({ id: ID(23) }) });
  G.ungroupListGroup(ID(21));
  assert.equal(groupOf("Garden"), null);
  assert.equal(state.listGroups.length, 0);
  await clock.advance(0);
  assert.deepEqual(plain(sent("delete_list_group")[0].args), { id: ID(21) });
  assert.equal(unmarked(state.toast.message), "Ungrouped Home. Its lists are still here.");
  p.window.runToastAction();
  assert.equal(groupOf("Garden"), "Home");
  await clock.advance(0);
  assert.deepEqual(plain(sent("create_list_group")[0].args), { name: "Home", listIds: [ID(13)] });
});

test("a list's name reaches the sidebar only as text and data, and a click opens it", async () => {
  const { p, app, clock, state } = await page({});
  const row = /<button[^>]*id="nav-list-00000000-0000-4000-8000-000000000012"[^>]*>/.exec(app.innerHTML)[0];
  assert.match(row, /data-on-click="navListClick\(event, this\.dataset\.listName, this\.dataset\.listId\)"/);
  assert.match(row, /data-list-name="Bo&#39;s &quot;list&quot; &lt;b&gt;"/);
  p.window.navListClick({ ctrlKey: true, preventDefault() {} }, LISTS[1].name, ID(11));
  p.window.navListClick({ ctrlKey: true, preventDefault() {} }, LISTS[2].name, ID(12));
  assert.deepEqual(plain(state.listSelection), [ID(11), ID(12)]);
  p.window.navListClick({ preventDefault() {} }, LISTS[2].name, ID(12));
  await clock.advance(50);
  assert.deepEqual(plain(state.listSelection), [], "a plain click drops the pick");
  assert.equal(state.currentList, LISTS[2].name);
});
