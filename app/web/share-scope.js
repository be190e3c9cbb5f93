// What a share reaches, for the Sharing section, the Sharing dialog and the
// share sheet: the list or group a dialog is about, how many of a group's
// lists stay outside its share, and the group's lists its people do not get
// yet. Reads the state, changes nothing.
import { OrvaneApp } from "./app.js";
import { OrvaneShareData as D } from "./share-data.js";

const { state, R } = OrvaneApp;

const listById = (id) => state.lists.find((l) => l.backendId === id) || null;
const groupById = (id) => (state.listGroups || []).find((g) => g.id === id) || null;
const savedGroup = (id) => Boolean(id) && !String(id).startsWith("local:");

// The list or group the open list dialog is about: `{ kind, localId, name }`, or null.
function targetOf(m) {
  if (!m) return null;
  if (m.mode === "group") {
    const group = savedGroup(m.groupId) ? groupById(m.groupId) : null;
    return group ? { kind: "group", localId: group.id, name: group.name } : null;
  }
  if (m.mode !== "edit" || !m.backendId || m.backendId === R.INBOX_ID) return null;
  const list = listById(m.backendId);
  return list ? { kind: "list", localId: list.backendId, name: OrvaneApp.views.listLabel(list) } : null;
}

const groupLists = (groupId) => state.lists.filter((l) => l.backendId && l.groupId === groupId);

// A list of the group that the group's share leaves out: kept private,
// shared on its own, or shared by someone else.
function outsideGroupShare(list, groupShare) {
  if (list.isPrivate) return true;
  const own = D.shareOf("list", list.backendId);
  if (!own) return false;
  if (own.role !== "owner") return true;
  return !groupShare || !own.group_stream_id || own.group_stream_id !== groupShare.stream_id;
}

const outsideCount = (groupId) => {
  const share = D.shareOf("group", groupId);
  return groupLists(groupId).filter((l) => outsideGroupShare(l, share)).length;
};

// The group's lists its people do not get yet, as the program counts them, in the sidebar's order.
function notSharedYet(groupId) {
  const share = D.shareOf("group", groupId);
  if (!share || share.role !== "owner" || !Array.isArray(share.not_shared)) return [];
  const ids = new Set(share.not_shared.map(String));
  return R.byOrderKey(state.lists.filter((l) => ids.has(l.backendId)));
}

// The scope line's message for a target, or null.
function scopeLine(target) {
  if (!target) return null;
  if (target.kind === "group") return { id: "share-group-scope", args: { count: outsideCount(target.localId) } };
  const list = listById(target.localId);
  const group = list && list.groupId ? groupById(list.groupId) : null;
  return group ? { id: "share-list-in-group-scope", args: { group: group.name } } : null;
}

// Whether a list belongs to a group that the user shares.
function inSharedGroup(listId) {
  const list = listById(listId);
  const share = list && list.groupId ? D.shareOf("group", list.groupId) : null;
  return Boolean(share) && share.role === "owner";
}

export const OrvaneShareScope = Object.freeze({ targetOf, outsideCount, notSharedYet, scopeLine, inSharedGroup, listById, groupById });
