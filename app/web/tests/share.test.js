// Sharing and joining on the whole page against the fake program: the rules
// as tables (invite links, addresses, the sheet's bounded choices, the
// access end, error words, the masked address, the presence line), the
// share sheet's checks before anything is sent, steps on people sent one
// after another, names kept as text, and joining from a pasted link, a
// mailed invite, and the program's own join link.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { openedPage, deferred, INBOX_ID, Element } = require("./harness.js");

const LIST = "00000000-0000-4000-8000-0000000000a1";
const STREAM = "5e1f0a3c-0000-4000-8000-000000000001";
const INVITE = "0C2D4E6F-1111-4222-8333-444455556666";
const SECRET = "abcDEF0123456789_-xyzQ";
const LISTS = [{ id: INBOX_ID, name: "Inbox" }, { id: LIST, name: "Groceries" }];
const OWNED = [{ kind: "list", local_id: LIST, status: "active", role: "owner", stream_id: STREAM, owner_name: "Ada", people: 3, since: "", group_stream_id: "", not_shared: [] }];
const PEOPLE = [
  { user_id: "u-me", display_name: "Ada", role: "owner", me: true },
  { user_id: "u-1", display_name: "<img src=x onerror=alert(1)>", role: "collaborator", me: false },
  { user_id: "u-2", display_name: "Bo", role: "viewer", me: false },
];
const unmark = (s) => s.replace(/[\u2068\u2069]/g, "");

async function sharedPage(handlers, shares) {
  const run = await openedPage({ lists: LISTS, handlers: Object.assign({
    share_states: () => shares || OWNED, share_task_authors: () => [], share_notices: () => [], share_invites_for_me: () => [],
    share_pending_get: () => null, share_members: () => ({ status: "active", stream_id: STREAM, role: "owner", members: PEOPLE }), share_open_invites: () => [],
  }, handlers) });
  await run.clock.advance(100);
  run.w = run.p.window;
  run.html = () => unmark(run.app.innerHTML);
  return run;
}

test("the rules: invite links, addresses, bounded choices, the access end, error words, the masked address, the presence line", async () => {
  const { p } = await openedPage({});
  const R = p.window.OrvaneShareRules;
  const links = [
    [`see https://orvane.app/orvane/join/${INVITE}#${SECRET} soon`, { inviteId: INVITE.toLowerCase(), secret: SECRET }],
    [`orvane-todo://join/${INVITE}#${SECRET}`, { inviteId: INVITE.toLowerCase(), secret: SECRET }],
    [`https://orvane.app/orvane/join/${INVITE}`, { inviteId: INVITE.toLowerCase(), secret: null }],
    [`https://orvane.app/orvane/join/${INVITE}#short`, { inviteId: INVITE.toLowerCase(), secret: null }],
    [`https://orvane.app/orvane/join/${INVITE}#${SECRET}X`, { inviteId: INVITE.toLowerCase(), secret: null }],
    ["https://orvane.app/orvane/join/not-a-uuid", null], ["", null], [INVITE, null],
  ];
  for (const [text, want] of links) assert.deepEqual(JSON.parse(JSON.stringify(R.parseInviteLink(text))), want, text);
  const emails = [["a@b.co", true], [" a@b.co ", true], ["a@b", false], ["@b.co", false], ["a@.co", false], ["a@b.", false],
    ["a@b@c.co", false], ["a b@c.co", false], ["", false]];
  for (const [text, ok] of emails) assert.equal(R.looksLikeEmail(text), ok, text);
  assert.deepEqual([R.clampRole("viewer"), R.clampRole("owner"), R.clampRole(undefined)], ["viewer", "collaborator", "collaborator"]);
  assert.deepEqual([1, 7, 30, 2, "30", null].map(R.clampDays), [1, 7, 30, 7, 30, 7]);
  const end = R.untilInstant("2031-02-03");
  assert.equal(new Date(end).getDate(), 3);
  assert.equal(new Date(end).getHours(), 23);
  assert.equal(new Date(end).getSeconds(), 59);
  assert.deepEqual(["", "2031-02-30", "03.02.2031", "soon"].map(R.untilInstant), [null, undefined, undefined, undefined]);
  const errors = [["SHARE_FULL", "share-error-full"], ['{"code":"SHARE_OWNER_CANT_LEAVE"}', "share-error-owner-cant-leave"],
    [{ code: "SHARE_LINK_INCOMPLETE" }, "share-error-link-incomplete"], ["SHARE_WHATEVER", "share-error-failed"],
    ["SHARE_OWN", "share-error-own-invite"], ["SHARE_WITHDRAWN", "share-error-gone"], ["SHARE_USED", "share-error-used"], ["NOT_AVAILABLE", "share-error-failed"], [null, "share-error-failed"],
    ["signed_out", "share-error-signed-out"], ["SYNC_BUSY", "share-error-busy"], ['{"code":"SYNC_BUSY","args":{}}', "share-error-busy"],
    ["SYNC_SERVER", "share-error-offline"], ["offline", "share-error-offline"], ["SYNC_REFUSED", "share-error-failed"]];
  for (const [err, id] of errors) assert.equal(R.shareErrorId(err), id, JSON.stringify(err));
  assert.deepEqual(["grace@example.org", "", "x"].map(R.maskEmail), ["g•••@example.org", "", "x•••"]);
  assert.deepEqual(["ada", "", " émile", "😀x"].map(R.initialOf), ["A", "?", "É", "😀"]);
  const line = (people) => JSON.parse(JSON.stringify(R.liveLine(people)));
  assert.equal(R.liveLine([]), null);
  assert.deepEqual(line([{ name: "Bo", activity: "editing" }]), { id: "live-editing", args: { name: "Bo" } });
  assert.deepEqual(line([{ name: "Bo", activity: "adding" }, { name: "Cy", activity: "editing" }]), { id: "live-several", args: { first: "Bo", count: 1 } });
  const heard = [
    [{ kind: "list", list_id: "L", user_id: "U", name: "", activity: "editing" }, { name: "Someone", activity: "editing" }],
    [{ kind: "list", list_id: "L", user_id: "U", name: "Bo", activity: "typing" }, { name: "Bo", activity: "adding" }],
    [{ kind: "group", list_id: "L", user_id: "U" }, null], [{ kind: "list", list_id: 3, user_id: "U" }, null], ["list", null], [[], null],
  ];
  for (const [payload, want] of heard) {
    const got = R.liveEntry(payload, 1000, 6000);
    assert.deepEqual(got && { name: got.name, activity: got.activity }, want, JSON.stringify(payload));
    if (got) assert.equal(got.until, 7000);
  }
  // A nameless person is named in the page's language.
  assert.equal(R.liveEntry(heard[0][0], 1000, 6000, "Jemand").name, "Jemand");
});

test("Edit list shows the share's summary; the share sheet refuses a bad address and an unreadable date before sending", async () => {
  const o = await sharedPage({ share_create_invite: () => ({ url: `https://orvane.app/orvane/join/${INVITE}#${SECRET}`, sent: true }) }, []);
  const { w, sent, clock } = o;
  w.openEditListModal("Groceries", LIST);
  assert.match(o.html(), /id="share-section-title">Sharing[\s\S]*Only you can see this list\.[\s\S]*id="share-open-sheet"/);
  w.openShareSheet();
  assert.doesNotMatch(o.html(), /id="list-dialog-title"/, "the sheet takes the list dialog's place");
  w.setShareSheet("email", "grace@example");
  await w.sendShareInvite();
  assert.match(o.html(), /id="share-sheet-note">Type a full email address\./);
  w.setShareSheet("email", "grace@example.org");
  w.setShareSheet("role", "owner");
  w.setShareSheet("days", 3);
  w.setShareSheet("more", true);
  w.setShareSheet("until", "31.12.2031");
  await w.sendShareInvite();
  assert.match(o.html(), /That date can’t be read/);
  assert.equal(sent("share_create_invite").length, 0, "nothing went out");
  w.setShareSheet("until", "");
  await w.sendShareInvite();
  await clock.advance(50);
  assert.deepEqual(JSON.parse(JSON.stringify(sent("share_create_invite")[0].args)), { invite: { kind: "list", localId: LIST, via: "email", role: "collaborator",
    email: "grace@example.org", expiresDays: 7, accessUntil: null, inviterName: null } });
  assert.match(o.html(), /id="share-sheet-note">Invite sent\./);
  assert.equal(o.state.shareSheet.email, "");
  // A link the clipboard refuses is shown to copy by hand.
  await w.copyShareLink();
  await clock.advance(50);
  assert.equal(sent("share_create_invite")[1].args.invite.via, "link");
  // In a field that wraps, so the whole link shows, not its first part.
  assert.match(o.html(), /Couldn’t copy the link[\s\S]*<textarea [^>]*id="share-link-text"[^>]*readonly[^>]*>https:\/\/orvane\.app\/orvane\/join\/[^<]+<\/textarea>/);
  w.closeShareSheet();
  assert.match(o.html(), /id="list-dialog-title"/, "Close goes back to Edit list");
});

test("without an account Edit list says sharing needs one instead of offering Share…; a signed-out answer says the same", async () => {
  const needs = "Sharing needs an account. Sign in or create one in Settings › Account.";
  const none = "Sharing needs an account, and accounts aren’t set up in this version of Orvane.";
  for (const [account, said] of [[{ configured: true, signedIn: false }, needs], [{ configured: false, signedIn: false }, none]]) {
    const o = await sharedPage({ account_state: () => account, share_create_invite: () => { throw "signed_out"; } }, []);
    await o.w.OrvaneAccount.readState();
    o.w.openEditListModal("Groceries", LIST);
    assert.match(o.html(), new RegExp(`id="share-needs-account">${said}<`), JSON.stringify(account));
    assert.doesNotMatch(o.html(), /id="share-open-sheet"/);
    // A page that still takes the user for signed in learns otherwise from the program's answer.
    o.w.OrvanePage.change((s) => { s.account.signedIn = true; s.accountConfigured = account.configured || true; });
    o.w.OrvanePage.drawNow();
    o.w.openShareSheet();
    await o.w.copyShareLink();
    await o.clock.advance(50);
    assert.match(o.html(), new RegExp(`id="share-sheet-note">${needs}<`));
  }
});

test("steps on people go out in order, once each; names stay text; Stop asks first", async () => {
  const waits = [];
  const o = await sharedPage({
    share_remove: () => { const d = deferred(); waits.push(d); return d.promise; },
    share_verify: () => "12345 67890",
    share_stop: () => null,
  });
  const { w, sent, clock } = o;
  w.openEditListModal("Groceries", LIST);
  assert.match(o.html(), /Shared with 2 people/);
  await w.openSharingDialog();
  await clock.advance(50);
  const html = o.html();
  assert.match(html, /&lt;img src=x onerror=alert\(1\)&gt;/);
  assert.doesNotMatch(html, /<img src=x/);
  assert.doesNotMatch(html, /data-on-[a-z]+="[^"]*(u-1|u-2|Bo)/, "handlers name people by place, not by what they sent");
  assert.match(html, /Ada \(you\)/);
  w.removeShareMember(1);
  w.removeShareMember(1);
  w.removeShareMember(2);
  await clock.advance(50);
  assert.deepEqual(sent("share_remove").map((c) => c.args.userId), ["u-1"], "one at a time, the same step once");
  waits[0].resolve(null);
  await clock.advance(50);
  assert.deepEqual(sent("share_remove").map((c) => c.args.userId), ["u-1", "u-2"]);
  assert.doesNotMatch(o.html(), /data-share-person="1"/, "a person removed stays off the list while the roster catches up");
  waits[1].reject('{"code":"SHARE_NOT_OWNER"}');
  await clock.advance(50);
  assert.match(o.html(), /id="share-dialog-note">[^<]*Only the owner can do that\./);
  await w.verifyShareMember(2);
  await clock.advance(50);
  assert.match(o.html(), /Compare this code with Bo:[\s\S]*12345 67890/);
  w.confirmShareAction("stop");
  assert.match(o.html(), /id="share-confirm-text">Stop sharing Groceries\?/);
  assert.equal(sent("share_stop").length, 0);
  await w.stopSharing();
  await clock.advance(50);
  assert.equal(sent("share_stop")[0].args.streamId, STREAM);
  assert.equal(o.state.shareDialog, null);
});

test("joining: a pasted link is kept, previewed and accepted; a joined peek keeps the invite; a mailed invite names the address", async () => {
  const peeks = [{ ok: true, inviter_name: "<b>Ada</b>", role: "viewer" }, { ok: false, reason: "joined" }, { ok: false, reason: "expired" }];
  const o = await sharedPage({
    share_pending_set: () => null, share_pending_clear: () => null, share_peek: () => peeks.shift(),
    share_accept: () => ({ stream_id: STREAM, role: "viewer" }),
  }, []);
  const { w, sent, clock } = o;
  w.openHaveInvite();
  const box = { value: "not a link" };
  const realGet = w.document.getElementById.bind(w.document);
  w.document.getElementById = (id) => (id === "join-paste" ? box : realGet(id));
  await w.readInviteLink();
  assert.match(o.html(), /id="join-error">That isn’t an invite link\./);
  box.value = `Join me: https://orvane.app/orvane/join/${INVITE}#${SECRET} thanks`;
  await w.readInviteLink();
  await clock.advance(50);
  assert.deepEqual(JSON.parse(JSON.stringify(sent("share_pending_set")[0].args)), { inviteId: INVITE.toLowerCase(), secret: SECRET });
  assert.match(o.html(), /&lt;b&gt;Ada&lt;\/b&gt; invited you to a list\.[\s\S]*You’ll be able to see the tasks\./);
  await w.acceptJoin();
  await clock.advance(50);
  assert.deepEqual(JSON.parse(JSON.stringify(sent("share_accept")[0].args)), { inviteId: INVITE.toLowerCase(), secret: SECRET, displayName: "" });
  assert.equal(o.state.join, null);
  assert.equal(sent("share_pending_clear").length, 1);
  // The program's own link opens the same screen; a joined invite stays kept, an expired one goes.
  o.p.emit("open-link", `orvane-todo://join/${INVITE}`);
  await clock.advance(300);
  assert.match(o.html(), /id="join-error">You’re already in this list\./);
  assert.equal(sent("share_pending_clear").length, 1);
  assert.equal(sent("share_pending_set")[1].args.secret, null, "a link without its secret is a mailed invite");
  w.closeJoin();
  o.p.emit("open-link", `orvane-todo://join/${INVITE}`);
  await clock.advance(300);
  assert.match(o.html(), /This invite has expired\./);
  assert.equal(sent("share_pending_clear").length, 2);
});

test("a busy or unreachable sync server is said so in the share sheet and on the join screen; other failures keep the generic words", async () => {
  const busy = "The sync server is busy with your account right now. Try again in a minute.";
  const away = "The sync server can’t be reached right now. Check your connection, or try again in a few minutes.";
  const generic = "That didn’t work. Try again.";
  const codes = [["SYNC_BUSY", busy], ['{"code":"SYNC_BUSY","args":{}}', busy], ["SYNC_SERVER", away], ["offline", away], ["SYNC_REFUSED", generic]];
  for (const [err, text] of codes) {
    const o = await sharedPage({ share_create_invite: () => { throw err; } }, []);
    o.w.openEditListModal("Groceries", LIST);
    o.w.openShareSheet();
    await o.w.copyShareLink();
    await o.clock.advance(50);
    assert.match(o.html(), new RegExp(`id="share-sheet-note">${text}<`), `the sheet on ${err}`);
    await o.w.sendShareInvite();
    o.w.setShareSheet("email", "grace@example.org");
    await o.w.sendShareInvite();
    await o.clock.advance(50);
    assert.match(o.html(), new RegExp(`id="share-sheet-note">${text}<`), `a mailed invite on ${err}`);
  }
  // The preview and the join itself; a preview that failed so asks nobody to sign in.
  for (const [err, text] of codes.slice(0, 4)) {
    for (const failing of ["share_peek", "share_accept"]) {
      const o = await sharedPage(Object.assign({
        share_pending_set: () => null, share_pending_clear: () => null, share_peek: () => ({ ok: true, inviter_name: "Ada", role: "viewer" }),
      }, { [failing]: () => { throw err; } }), []);
      o.p.emit("open-link", `orvane-todo://join/${INVITE}#${SECRET}`);
      await o.clock.advance(300);
      if (failing === "share_accept") {
        await o.w.acceptJoin();
        await o.clock.advance(50);
      }
      assert.match(o.html(), new RegExp(`id="join-error">${text}<`), `${failing} on ${err}`);
    }
  }
});

test("a mailed invite for another address shows the signed-in one masked; without the preview the invite still joins", async () => {
  const o = await sharedPage({
    share_pending_set: () => null, share_invites_for_me: () => [{ invite_id: INVITE, inviter_name: "Ada" }],
    share_accept: () => { throw '{"code":"SHARE_OTHER_EMAIL"}'; },
  }, []);
  const { w, clock } = o;
  w.selectHorizon("today");
  await clock.advance(50);
  assert.match(o.html(), /class="info-bar tone-info join-card"[^>]*><span>Ada invited you to a list\./);
  await w.joinInvite(0);
  await clock.advance(50);
  assert.match(o.html(), /id="join-accept"/, "a program without share_peek still offers Join");
  await w.acceptJoin();
  await clock.advance(50);
  assert.match(o.html(), /This invite is for another address\./);
});

test("declining a mailed invite drops it on the server and takes its card away; a refusal keeps the card", async () => {
  let refuse = true;
  const o = await sharedPage({
    share_invites_for_me: () => [{ invite_id: INVITE, inviter_name: "Ada" }, { invite_id: "b" + INVITE.slice(1), inviter_name: "Bo" }],
    share_withdraw_invite: () => { if (refuse) { refuse = false; throw '{"code":"SYNC_NETWORK"}'; } return null; },
  }, []);
  const { w, sent, clock } = o;
  w.selectHorizon("today");
  await clock.advance(50);
  await w.declineInvite(0);
  await clock.advance(50);
  assert.equal(o.html().match(/join-card"/g).length, 2, "a failed decline keeps the card");
  await w.declineInvite(0);
  await clock.advance(50);
  assert.deepEqual(sent("share_withdraw_invite").map((c) => c.args.inviteId), [INVITE, INVITE]);
  assert.equal(o.html().match(/join-card"/g).length, 1);
  assert.match(o.html(), /Bo invited you to a list\./);
  assert.match(o.html(), /Invite declined\./);
});

test("a join while this computer still sets the account up asks again until it can; a computer to link is told at once", async () => {
  let refusals = 2;
  const o = await sharedPage({
    share_pending_set: () => null, share_pending_clear: () => null, share_peek: () => ({ ok: true, inviter_name: "Ada", role: "collaborator" }),
    share_accept: () => { if (refusals-- > 0) throw '{"code":"SHARE_NEEDS_LINK"}'; return { stream_id: STREAM, role: "collaborator" }; },
  }, []);
  const { w, sent, clock } = o;
  o.p.emit("sync-state", { state: "syncing" });
  o.p.emit("open-link", `orvane-todo://join/${INVITE}#${SECRET}`);
  await clock.advance(300);
  w.acceptJoin();
  await clock.advance(50);
  assert.match(o.html(), /id="join-accept" disabled/, "still joining, not an error");
  await clock.advance(4100);
  assert.equal(sent("share_accept").length, 3);
  assert.equal(o.state.join, null);

  refusals = 1;
  o.p.emit("sync-state", { state: "linking" });
  o.p.emit("open-link", `orvane-todo://join/${INVITE}#${SECRET}`);
  await clock.advance(300);
  w.acceptJoin();
  await clock.advance(50);
  assert.match(o.html(), /id="join-error">Link this computer to your account first\./);
  assert.equal(sent("share_accept").length, 4);
});

test("a join link on a program without the invite preview: Join when the program says signed in, else sign in first", async () => {
  const JOIN = /id="join-accept"/;
  const SIGN_IN = /Sign in to join this list\. The invite is kept until then\./;
  // account_state's answer (undefined: a program without it), the sync's status heard before, what shows;
  // an answer that cannot be read counts as none.
  const cases = [
    [{ signedIn: false, email: "" }, undefined, SIGN_IN],
    [{ signedIn: false, email: "" }, "syncing", SIGN_IN],
    [{ signedIn: true, email: "ada@example.org" }, undefined, JOIN],
    [{ signedIn: true, email: "ada@example.org" }, "signed_out", JOIN],
    ["not an answer", undefined, JOIN],
    ["not an answer", "signed_out", SIGN_IN],
    [undefined, undefined, JOIN],
    [undefined, "signed_out", SIGN_IN],
  ];
  for (const [account, sync, shows] of cases) {
    const handlers = { share_pending_set: () => null };
    if (account !== undefined) handlers.account_state = () => account;
    const o = await sharedPage(handlers, []);
    if (sync) o.p.emit("sync-state", { state: sync });
    o.p.emit("open-link", `orvane-todo://join/${INVITE}#${SECRET}`);
    await o.clock.advance(300);
    assert.match(o.html(), shows, JSON.stringify([account, sync]));
    assert.equal(o.state.join.inviteId, INVITE.toLowerCase());
  }
});

test("the presence line: sent at most every 3 s on a shared list, heard for 6 s, one line for several, none without the command", async () => {
  const o = await sharedPage({ live_activity: () => null });
  const { w, sent, clock } = o;
  const line = () => { const m = /id="live-status-dock"[^>]*>(.*?)<\/div>/.exec(o.html()); return m ? m[1].replace(/<[^>]+>/g, "") : ""; };
  w.selectList("Groceries");
  await clock.advance(50);
  w.handleQuickAddInput("M");
  w.handleQuickAddInput("Mi");
  await clock.advance(20);
  assert.deepEqual(JSON.parse(JSON.stringify(sent("live_activity").map((c) => c.args))), [{ listId: LIST, kind: "adding" }]);
  await clock.advance(3000);
  w.handleQuickAddInput("Mil");
  await clock.advance(20);
  assert.equal(sent("live_activity").length, 2);
  const heard = (user, name, activity) => o.p.emit("live-activity", { kind: "list", list_id: LIST, user_id: user, name, activity });
  heard("u-1", "<b>Bo</b>", "editing");
  o.p.emit("live-activity", { kind: "group", list_id: LIST, user_id: "u-9", name: "Gus", activity: "adding" });
  await clock.advance(50);
  assert.equal(line(), "&lt;b&gt;Bo&lt;/b&gt; is editing a task…");
  heard("u-2", "Cy", "adding");
  await clock.advance(1000);
  assert.equal(line(), "&lt;b&gt;Bo&lt;/b&gt; and 1 other are working on this list…");
  await clock.advance(5100);
  assert.equal(line(), "", "gone 6 s after the last signal");
  heard("u-1", "Bo", "adding");
  await clock.advance(50);
  w.setLiveActivity(false);
  await clock.advance(50);
  assert.equal(line(), "", "switched off, what was heard goes");
});

test("a program without the presence command shows no line and stops asking", async () => {
  const o = await sharedPage({});
  const { w, sent, clock } = o;
  w.selectList("Groceries");
  await clock.advance(50);
  w.handleQuickAddInput("M");
  await clock.advance(3100);
  w.handleQuickAddInput("Mi");
  o.p.emit("live-activity", { kind: "list", list_id: LIST, user_id: "u-1", name: "Bo", activity: "editing" });
  await clock.advance(50);
  assert.equal(sent("live_activity").length, 1);
  assert.doesNotMatch(o.html(), /id="live-status"/);
});

test("share notices above the list: Dismiss goes at once, Remove beside a joined notice removes the person first", async () => {
  const notices = [
    { id: "n1", kind: "joined", person: "<i>Bo</i>", name: "Groceries", user_id: "u-2", stream_id: STREAM },
    { id: "n2", kind: "ended", person: "Cy", name: "Trip", user_id: null, stream_id: "other" },
    { id: "n3", kind: "read_only", person: "Cy", name: "Garden", user_id: null, stream_id: "third" },
    { id: "n4", kind: "read_only", person: "Cy", name: "Trip", user_id: null, stream_id: "fourth", changes: 2, items: ["Hotel", "<b>Visa</b>"] },
  ];
  const removed = [];
  const o = await sharedPage({
    share_notices: () => notices.filter((n) => !removed.includes(n.id)), share_notice_dismiss: (a) => { removed.push(a.id); return null; },
    share_remove: (a) => (a.userId === "u-2" ? null : Promise.reject('{"code":"SHARE_FAILED"}')),
  });
  const { w, sent, clock } = o;
  w.selectHorizon("today");
  await clock.advance(50);
  assert.match(o.html(), /&lt;i&gt;Bo&lt;\/i&gt; joined Groceries\.[\s\S]*id="share-notice-remove-0"[\s\S]*Trip is no longer shared with you\./);
  assert.doesNotMatch(o.html(), /id="share-notice-remove-1"/, "no Remove beside an ended share");
  // Made a viewer: the changes that had not gone out are said to be unshared.
  assert.match(o.html(), /You can now only view Garden: your changes to it that had not gone out yet were not shared\./);
  // Those undone here are counted and named.
  assert.match(o.html(), /You can now only view Trip: (\u2068)?2(\u2069)? changes of yours hadn’t gone out yet, so they weren’t shared and were undone here \((\u2068)?Hotel, &lt;b&gt;Visa&lt;\/b&gt;(\u2069)?\)\./);
  assert.doesNotMatch(o.html(), /id="share-notice-remove-2"/);
  await w.dismissShareNotice(1);
  await clock.advance(50);
  assert.deepEqual(sent("share_notice_dismiss").map((c) => c.args.id), ["n2"]);
  assert.doesNotMatch(o.html(), /Trip is no longer shared/);
  await w.removeFromNotice(0);
  await clock.advance(50);
  assert.deepEqual(JSON.parse(JSON.stringify(sent("share_remove")[0].args)), { streamId: STREAM, userId: "u-2" });
  assert.deepEqual(sent("share_notice_dismiss").map((c) => c.args.id), ["n2", "n1"]);
  assert.doesNotMatch(o.html(), /joined Groceries/);
});

test("a task of a shared list names, as text, the other person who changed it last", async () => {
  const TASK = "00000000-0000-4000-8000-0000000000b1";
  const run = await openedPage({ lists: LISTS, tasks: [{ id: TASK, title: "Oat milk", horizon: "today", list_id: LIST, status: "active" }], handlers: {
    share_states: () => OWNED, share_task_authors: () => [{ task_id: TASK, changed_by: "<b>Bo</b>", completed_by: null }], share_notices: () => [],
    share_invites_for_me: () => [], share_pending_get: () => null,
  } });
  await run.clock.advance(100);
  run.p.window.selectTask(TASK);
  await run.clock.advance(50);
  assert.match(unmark(run.app.innerHTML), /id="share-changed-by">Last changed by &lt;b&gt;Bo&lt;\/b&gt;</);
});

test("a share stopped elsewhere takes the Sharing dialog away and Edit list back; signed out, a kept invite waits", async () => {
  const o = await sharedPage({ share_pending_set: () => null });
  const { w, clock } = o;
  w.openEditListModal("Groceries", LIST);
  await w.openSharingDialog();
  await clock.advance(50);
  assert.match(o.html(), /id="share-dialog"/);
  assert.doesNotMatch(o.html(), /id="list-dialog-title"/);
  o.p.window.OrvanePage.change((s) => { s.shares = []; });
  await clock.advance(50);
  assert.doesNotMatch(o.html(), /id="share-dialog"/);
  assert.match(o.html(), /id="list-dialog-title"/);
  w.closeListModal();
  o.p.window.OrvanePage.change((s) => { s.sync = { state: "signed_out" }; });
  o.p.emit("open-link", `orvane-todo://join/${INVITE}#${SECRET}`);
  await clock.advance(300);
  assert.match(o.html(), /Sign in to join this list\. The invite is kept until then\./);
  assert.equal(o.sent("share_pending_set").length, 1);
});

test("Escape closes the innermost first: the share sheet, the Sharing dialog, then Edit list", async () => {
  const o = await sharedPage({});
  const { w, clock } = o;
  const escape = () => {
    const e = { key: "Escape", target: o.p.document.activeElement, defaultPrevented: false, ctrlKey: false, metaKey: false, shiftKey: false, altKey: false,
      isComposing: false, keyCode: 27, preventDefault() { e.defaultPrevented = true; }, stopImmediatePropagation() {} };
    for (const fn of o.p.windowListeners.keydown.slice()) fn(e);
  };
  w.openEditListModal("Groceries", LIST);
  await w.openSharingDialog();
  w.openShareSheet();
  await clock.advance(50);
  const open = () => [o.state.shareSheet, o.state.shareDialog, o.state.listModal].map(Boolean);
  assert.deepEqual(open(), [true, true, true]);
  for (const want of [[false, true, true], [false, false, true], [false, false, false]]) {
    escape();
    await clock.advance(50);
    assert.deepEqual(open(), want);
  }
});

test("Keep private changes the list at once and puts it back when refused; a role asked again counts only after another", async () => {
  const roles = [];
  const o = await sharedPage({
    share_set_private: (a) => (a.private ? Promise.reject('{"code":"SHARE_NOT_OWNER"}') : null),
    share_set_role: (a) => { roles.push(a.role); return null; },
  });
  const { w, clock, sent } = o;
  o.p.window.OrvanePage.change((s) => { s.shares = []; });
  w.openEditListModal("Groceries", LIST);
  await clock.advance(50);
  const list = () => o.state.lists.find((l) => l.backendId === LIST);
  const p = w.setListPrivate(true);
  assert.equal(list().isPrivate, true, "at once");
  await p;
  await clock.advance(50);
  assert.equal(list().isPrivate, false, "put back");
  assert.match(o.html(), /Only the owner can do that\./);
  assert.deepEqual(JSON.parse(JSON.stringify(sent("share_set_private")[0].args)), { kind: "list", id: LIST, private: true });
  o.p.window.OrvanePage.change((s) => { s.shares = OWNED; });
  await w.openSharingDialog();
  await clock.advance(50);
  w.setShareRole(2, "collaborator");
  w.setShareRole(2, "collaborator");
  w.setShareRole(2, "viewer");
  w.setShareRole(2, "collaborator");
  await clock.advance(100);
  assert.deepEqual(roles, ["collaborator", "viewer", "collaborator"]);
  assert.deepEqual(JSON.parse(JSON.stringify(sent("share_set_role")[0].args)), { streamId: STREAM, userId: "u-2", role: "collaborator", accessUntil: null });
});

test("a viewer's Add bar says the list is read-only and adds nothing; a collaborator adds", async () => {
  for (const [role, refused] of [["viewer", true], ["collaborator", false]]) {
    const shares = [Object.assign({}, OWNED[0], { role, owner_name: "Ada" })];
    const run = await sharedPage({ create_task_from_capture: () => ({ task: { id: "00000000-0000-4000-8000-0000000000b1", title: "Eggs", horizon: "inbox", list_id: LIST } }) }, shares);
    run.w.selectList("Groceries");
    await run.clock.advance(50);
    run.w.OrvanePage.drawNow();
    run.p.document.body.appendChild(new Element("input", { id: "add-bar-input" })).value = "Eggs";
    run.w.handleQuickAdd();
    await run.clock.advance(200);
    assert.equal(run.sent("create_task_from_capture").length, refused ? 0 : 1, role);
    const toast = run.state.toast ? unmark(run.state.toast.message) : "";
    assert.equal(toast === "You can view this list. Only people who can edit add tasks.", refused, `${role}: ${toast}`);
  }
});

test("a task row: a tick per step of an open unlocked task, Start focus and Suggest steps, and who else completed a shared task", async () => {
  const id = (n) => `00000000-0000-4000-8000-0000000000c${n}`;
  const steps = [{ id: "s1", title: "Pack", is_completed: true }, { id: "s2", title: "Label <boxes>", is_completed: false }];
  const tasks = [
    { id: id(1), title: "Move house", horizon: "today", list_id: LIST, status: "active", subtasks: steps },
    { id: id(2), title: "Secret", horizon: "today", list_id: LIST, status: "active", is_locked: true, subtasks: steps },
    { id: id(3), title: "Bread", horizon: "today", list_id: LIST, status: "completed", completed_at: "2030-01-01T10:00:00Z", subtasks: steps },
    { id: id(4), title: "Milk", horizon: "today", list_id: LIST, status: "completed", completed_at: "2030-01-01T10:00:00Z" },
    { id: id(5), title: "Eggs", horizon: "today", list_id: LIST, status: "completed", completed_at: "2030-01-01T10:00:00Z" },
  ];
  const authors = [{ task_id: id(3), changed_by: "Bo", completed_by: "Bo" }, { task_id: id(4), changed_by: "", completed_by: "" },
    { task_id: id(5), changed_by: "Bo", completed_by: null }];
  const run = await openedPage({ lists: LISTS, tasks, handlers: {
    share_states: () => OWNED, share_task_authors: () => authors, share_notices: () => [], share_invites_for_me: () => [], share_pending_get: () => null,
    set_subtasks: () => null,
  } });
  await run.clock.advance(100);
  const w = run.p.window;
  w.selectList("Groceries");
  w.toggleCompleted();
  await run.clock.advance(50);
  // A row's markup runs to the next row or the end of its section.
  const rowOf = (n) => unmark(run.app.innerHTML).split(/(?=<li class="task-row)|<\/section>/).find((x) => x.includes(`data-task-id="${id(n)}"`)) || "";
  // task, step ticks, the commands Start focus / Suggest steps, the Done by tag
  const cases = [
    [1, ["Complete step: Pack", "Complete step: Label &lt;boxes&gt;"], [true, true], null],
    [2, [], [true, false], null],
    [3, [], [false, false], "Done by Bo"],
    [4, [], [false, false], "Done by Someone"],
    [5, [], [false, false], null],
  ];
  for (const [n, ticks, [focus, suggest], doneBy] of cases) {
    const row = rowOf(n);
    assert.ok(row, `row ${n} is drawn`);
    assert.deepEqual([...row.matchAll(/aria-label="(Complete step: [^"]*)"/g)].map((m) => m[1]), ticks, `steps of ${n}`);
    assert.equal(/data-on-click="startFocusMode\(/.test(row), focus, `Start focus on ${n}`);
    assert.equal(/data-on-click="openBreakdownModal\(/.test(row), suggest, `Suggest steps on ${n}`);
    assert.deepEqual([...row.matchAll(/>(Done by [^<]*)</g)].map((m) => m[1]), doneBy ? [doneBy] : [], `done by on ${n}`);
  }
  assert.match(rowOf(1), /<li class="row-step is-done"><input type="checkbox"[^>]*checked /);
  w.toggleSubtask(id(1), "s2");
  await run.clock.advance(1000);
  assert.ok(run.state.tasks.find((x) => x.id === id(1)).subtasks.every((s) => s.completed));
  assert.ok(run.sent("set_subtasks").length >= 1 || run.sent("save_task").length >= 1, "the ticked step is saved");
});

test("every sync turn reads the shares again, at most every 5 s, though the sync's state word stays the same", async () => {
  const o = await sharedPage({});
  const reads = () => o.sent("share_states").length;
  o.p.emit("sync-state", { state: "idle" });
  await o.clock.advance(6000);
  const before = reads();
  // Turns 1 s apart, each one still "idle": the member who joined meanwhile shows within 5 s.
  for (let i = 0; i < 12; i++) { o.p.emit("sync-state", { state: "idle" }); await o.clock.advance(1000); }
  assert.ok(reads() - before >= 2 && reads() - before <= 3, `${reads() - before} reads in 12 s`);
  await o.clock.advance(6000);
  const settled = reads();
  await o.clock.advance(20000);
  assert.equal(reads(), settled, "no reads without a sync");
});
