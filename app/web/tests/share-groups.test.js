// Sharing a list group and a shared list's tasks on the whole page against
// the fake program: the group dialog's Sharing section with its scope line,
// the group's share sheet, "Not shared yet" and its Share button, leaving a
// group, the owner's Private toggle with its one-time note, a member's pane
// without a lock, and a viewer's copy of a task.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { openedPage, plain, INBOX_ID } = require("./harness.js");

const ID = (n) => `00000000-0000-4000-8000-${String(n).padStart(12, "0")}`;
const GROUP = ID(21);
const GROUP_STREAM = "5e1f0a3c-0000-4000-8000-000000000021";
const LISTS = [
  { id: INBOX_ID, name: "Inbox", order_key: "a0" },
  { id: ID(11), name: "Garden", order_key: "b0", group_id: GROUP },
  { id: ID(12), name: "Diary", order_key: "c0", group_id: GROUP, is_private: true },
  { id: ID(13), name: "Bills", order_key: "d0", group_id: GROUP },
  { id: ID(14), name: "Club", order_key: "e0", group_id: GROUP },
  { id: ID(15), name: "Errands", order_key: "f0" },
];
const GROUPS = [{ id: GROUP, name: "Home", order_key: "g0", created_at: "2026-01-01T00:00:00Z" }];
const share = (o) => Object.assign({ status: "active", role: "owner", owner_name: "Ada", people: 2, since: "", group_stream_id: "", not_shared: [] }, o);
// Bills shared on its own, Club shared with the user by someone else: with Diary kept private, three stay outside.
const OWN_LISTS = [
  share({ kind: "list", local_id: ID(13), stream_id: "s-13" }),
  share({ kind: "list", local_id: ID(14), stream_id: "s-14", role: "collaborator", owner_name: "Bo" }),
];
const unmark = (s) => s.replace(/[\u2068\u2069]/g, "");

async function page(shares, handlers, tasks) {
  const snapshot = () => JSON.parse(JSON.stringify({ tasks: tasks || [], lists: LISTS, list_groups: GROUPS, changes_seq: 1 }));
  const run = await openedPage({ handlers: Object.assign({
    get_bootstrap_state: snapshot, share_states: () => shares, share_task_authors: () => [], share_notices: () => [],
    share_invites_for_me: () => [], share_pending_get: () => null, share_open_invites: () => [],
    share_members: () => ({ members: [{ user_id: "u-me", display_name: "Ada", role: "owner", me: true }] }),
  }, handlers) });
  await run.clock.advance(100);
  run.w = run.p.window;
  run.html = () => unmark(run.app.innerHTML);
  run.settle = () => run.clock.advance(100);
  return run;
}

test("an unshared group's dialog says who sees it, counts the lists left outside and shares the group", async () => {
  const o = await page(OWN_LISTS, { share_create_invite: () => ({ url: "", sent: true }) });
  o.p.modules.get("list-groups.js").exports.OrvaneListGroups.openGroupModal([], GROUP);
  await o.settle();
  const html = o.html();
  assert.match(html, /id="share-section-title">Sharing[\s\S]*id="share-only-you">Only you can see this group\./);
  assert.match(html, /id="share-scope">3 lists of this group stay outside its share\./);
  assert.doesNotMatch(html, /share-keep-private/, "a group is not kept private");
  o.w.openShareSheet();
  assert.match(o.html(), /id="share-sheet-title">Share Home[\s\S]*3 lists of this group stay outside/);
  o.w.setShareSheet("email", "grace@example.org");
  await o.w.sendShareInvite();
  await o.settle();
  assert.deepEqual(plain(o.sent("share_create_invite")[0].args.invite), { kind: "group", localId: GROUP, via: "email", role: "collaborator",
    email: "grace@example.org", expiresDays: 7, accessUntil: null, inviterName: null });
  o.w.closeShareSheet();
  assert.match(o.html(), /id="nav-group-dialog-name"/, "Close goes back to the group dialog");

  // A list of the group: its own scope line and its Keep private switch; a list outside a group has no switch.
  o.w.closeListModal();
  o.w.openEditListModal("Garden", ID(11));
  assert.match(o.html(), /This list is in Home\. Sharing it here shares this list only\.[\s\S]*id="share-keep-private"/);
  o.w.closeListModal();
  o.w.openEditListModal("Errands", ID(15));
  assert.doesNotMatch(o.html(), /share-scope|share-keep-private/);
  // The owner of a list shared inside a group keeps it private from the Sharing dialog.
  o.w.closeListModal();
  o.w.openEditListModal("Bills", ID(13));
  await o.w.openSharingDialog();
  await o.settle();
  assert.match(o.html(), /id="share-dialog"[\s\S]*id="share-keep-private"/);
});

test("the owner of a shared group shares a list it does not reach yet; a failure says so", async () => {
  const answers = [null, () => { throw '{"code":"SHARE_NOT_OWNER"}'; }];
  const shares = [share({ kind: "group", local_id: GROUP, stream_id: GROUP_STREAM, people: 3, not_shared: [ID(11), "not-a-list"] })];
  const o = await page(shares, { share_set_private: () => { const a = answers.shift(); return typeof a === "function" ? a() : a; } });
  o.p.modules.get("list-groups.js").exports.OrvaneListGroups.openGroupModal([], GROUP);
  await o.settle();
  assert.match(o.html(), /id="share-summary">Shared with 2 people[\s\S]*id="share-scope">One list of this group stays outside its share\./, "the private one");
  await o.w.openSharingDialog();
  await o.settle();
  const html = o.html();
  assert.match(html, /id="share-not-yet-title">Not shared yet[\s\S]*Garden[\s\S]*id="share-not-yet-0" aria-label="Share Garden with the group"/);
  assert.doesNotMatch(html, /id="share-not-yet-1"/, "only lists the page knows");
  const reads = o.sent("share_states").length;
  await o.w.shareListWithGroup(0);
  await o.settle();
  assert.deepEqual(plain(o.sent("share_set_private")[0].args), { kind: "list", id: ID(11), private: false });
  assert.equal(o.state.toast.message, "\u2068Garden\u2069 is being shared with the group.", "the name is isolated");
  assert.ok(o.sent("share_states").length > reads, "the shares are read again");
  await o.w.shareListWithGroup(0);
  await o.settle();
  assert.equal(o.state.toast.message, "Only the owner can do that.");
});

test("a member leaves a shared group after saying so", async () => {
  const shares = [share({ kind: "group", local_id: GROUP, stream_id: GROUP_STREAM, role: "viewer", owner_name: "Bo" })];
  const o = await page(shares, { share_leave: () => null });
  o.p.modules.get("list-groups.js").exports.OrvaneListGroups.openGroupModal([], GROUP);
  await o.settle();
  assert.match(o.html(), /Shared by Bo\. You can view\./);
  await o.w.openSharingDialog();
  await o.settle();
  assert.match(o.html(), /id="share-leave"[^>]*>Leave group</);
  assert.doesNotMatch(o.html(), /Not shared yet/);
  o.w.confirmShareAction("leave");
  assert.match(o.html(), /id="share-confirm-text">Leave Home\?[\s\S]*id="share-confirm-action"[^>]*>Leave group</);
  await o.w.leaveShare();
  await o.settle();
  assert.equal(o.sent("share_leave")[0].args.streamId, GROUP_STREAM);
  assert.equal(o.state.shareDialog, null);
  assert.equal(o.state.listModal, null);
  assert.equal(o.state.toast.message, "You left the group.");
});

const TASKS = [
  { id: ID(31), title: "Prune roses", description: "before March", horizon: "today", list_id: ID(11) },
  { id: ID(32), title: "Mow", horizon: "today", list_id: ID(11) },
  { id: ID(33), title: "Pay rent", horizon: "today", list_id: ID(13) },
];

test("the owner's Private toggle changes at once and goes back on a refusal; the private-tasks note shows once", async () => {
  const answers = [null, () => { throw '{"code":"SHARE_NOT_OWNER"}'; }];
  const shares = [share({ kind: "list", local_id: ID(11), stream_id: "s-11" })];
  const o = await page(shares, { share_set_private: () => { const a = answers.shift(); return typeof a === "function" ? a() : a; } }, TASKS);
  o.w.selectTask(ID(31));
  assert.match(o.html(), /id="share-private-note"/);
  assert.equal(o.w.localStorage.getItem("orvane-share-private-note"), "1");
  assert.match(o.html(), /id="task-lock-button"[\s\S]*id="task-private-button" aria-pressed="false"[^>]*>Make private</);
  o.w.setTaskPrivate(ID(31), true);
  assert.match(o.html(), /id="task-private-button" aria-pressed="true"[^>]*>Share with the list</, "shown before the answer");
  await o.settle();
  assert.deepEqual(plain(o.sent("share_set_private")[0].args), { kind: "task", id: ID(31), private: true });
  assert.match(o.html(), /id="share-private-note"/, "the note stays while its task is open");
  o.w.setTaskPrivate(ID(31), false);
  await o.settle();
  assert.match(o.html(), /id="task-private-button" aria-pressed="true"/, "a refusal puts it back");
  assert.equal(o.state.toast.message, "Only the owner can do that.");
  o.w.selectTask(null);
  o.w.selectTask(ID(31));
  assert.doesNotMatch(o.html(), /share-private-note/, "not again on its first task once that was closed");
  o.w.selectTask(ID(32));
  assert.doesNotMatch(o.html(), /share-private-note/, "once ever");
  o.w.selectTask(ID(33));
  assert.doesNotMatch(o.html(), /task-private-button/, "not on a list that is not shared");
});

test("a member's task has no lock and no Private toggle; a viewer copies it to their Inbox", async () => {
  const shares = [share({ kind: "list", local_id: ID(11), stream_id: "s-11", role: "viewer", owner_name: "Bo" }),
    share({ kind: "list", local_id: ID(13), stream_id: "s-13", role: "collaborator", owner_name: "Bo" })];
  const o = await page(shares, { save_task: () => ({ id: ID(99) }) }, TASKS);
  o.w.selectTask(ID(33));
  assert.doesNotMatch(o.html(), /task-lock-button|task-private-button|share-copy-to-mine|share-private-note/);
  o.w.selectTask(ID(31));
  assert.doesNotMatch(o.html(), /task-lock-button|task-private-button/);
  assert.match(o.html(), /id="share-copy-to-mine"[^>]*>Copy to my lists</);
  await o.w.copyTaskToMine(ID(31));
  await o.settle();
  const copy = plain(o.sent("save_task")[0].args.payload);
  assert.equal(copy.id, null);
  assert.deepEqual([copy.title, copy.description, copy.list_id], ["Prune roses", "before March", INBOX_ID]);
  assert.equal(o.state.toast.message, "Copied to your Inbox.");
});
