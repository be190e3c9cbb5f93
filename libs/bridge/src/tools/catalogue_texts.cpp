#include "catalogue_texts.hpp"

namespace orvane::bridge::tools::detail {

// One text per tool, in catalogue order.
const std::array<std::string_view, 44> tool_descriptions = {
    // status
    R"~(What this connection may do: its permissions, the tools it may call, the lists it sees and how many requests are left this minute; and the user's time zone (time_zone), where a bare due_date day ends. Call it first, and when a call is refused.)~",
    // get_confirmation
    R"~(What the user decided about a request that answered PENDING_CONFIRMATION: pending (not answered yet), done (with the result), denied (with a reason when it was approved but couldn't run any more) or expired (nobody answered within 24 hours; nothing changed). Only this connection's own requests. It answers at once: check now and then, never in a tight loop.)~",
    // help
    R"~(How to use these tools well: the first calls, saving the user's plans, what each error means and what to do next, the rate limit, timeouts and how to retry, and requests that wait for the user. With no topic, lists the topics; pass one (start, planning, errors, limits, confirmations, skill) to read it. Call it when unsure what to try next.)~",
    // list_lists
    R"~(The user's lists this connection sees (Inbox included), in the sidebar's order, with how many active tasks each holds. A page holds up to 200; pass next_cursor back as cursor for the next.)~",
    // list_tags
    R"~(The tags this connection may see, by name. A page holds up to 200; pass next_cursor back as cursor.)~",
    // search_tasks
    R"~(Find tasks by text, list, horizon, status, tag, dates or recent change, newest first. Titles and metadata only (get_task gives notes and steps). A page holds up to 200; pass next_cursor back as cursor. A due or do date that has passed is "from earlier", never overdue.)~",
    // get_task
    R"~(One task with its notes and its steps.)~",
    // today
    R"~(The user's Today: its tasks and how full the day is (planned minutes against capacity), and under suggested the dated tasks nobody sorted yet whose day has come (they aren't on the plan until the user adds them). A full day isn't a failure, and nothing is ever overdue.)~",
    // check_name
    R"~(Whether a name is free: a list or tag name anywhere, a task name in a list (scope: the list id; Inbox when left out), a step name on a task (scope: the task id). Advisory: the write checks again.)~",
    // list_list_groups
    R"~(The list groups (folders in the sidebar) this connection sees, in the sidebar's order, each with the ids of its lists that this connection sees. A group holds lists, never other groups.)~",
    // upcoming
    R"~(What the user's Upcoming view lists: every open task whose day (its do-date, else its due date) is still ahead, and tasks filed in Upcoming with no day, by day. Each has its day and suggested: true when nobody sorted it yet (filed in Inbox).)~",
    // create_tasks
    R"~(Save the user's to-dos and plans in Orvane, their to-do list (a trip, bills, errands, chores, a project): use it instead of a list in the chat or an artifact. Add 1 to 100 tasks. The answer has one result per item, and one item that is refused doesn't stop the others; one batch_id lets the user undo them together. A task with the same name already active in the same list is refused with the existing one (set allow_duplicate to add it anyway). A list is named by list_id, or by list_name when exactly one list has it; a name no list has is refused unless create_list_if_missing is true. Send client_request_id to make a retry safe: the same id within 24 hours returns the first result and adds nothing. If the whole call fails (INTERNAL), none of the tasks was saved: send it again with the same id. Adding to Today never fails because the day is full; the answer says how full it is.)~",
    // update_task
    R"~(Change some fields of a task. Fields left out stay as they are; null clears a field that can be empty (notes, dates, reminder, estimate, weight, tags, time zone, repeat). Send if_revision (the revision you read) to be told instead of overwriting a newer change. Dates that are past are "from earlier", never overdue or failed.)~",
    // complete_task
    R"~(Mark a task done. A repeating task moves on to its next date instead. changed is false when there was nothing to do: it was done already, or the repeat was already done today.)~",
    // reopen_task
    R"~(Take a done or let-go task back to active.)~",
    // let_go_task
    R"~(Let a task go: a normal, good outcome that takes it off the user's plate, not a failure. A short reason is optional.)~",
    // skip_repeat
    R"~(Skip this time of a repeating task: it moves to its next date.)~",
    // add_steps
    R"~(Add the parts of a task (a packing list, documents to bring, items to buy): 1 to 100 steps at the end of its steps, one result each. A step with the same name on the task is refused with the existing one, unless allow_duplicate, and doesn't stop the others. client_request_id and a failed call work as in create_tasks.)~",
    // update_step
    R"~(Rename a step or tick it off. Other steps are left alone.)~",
    // remove_step
    R"~(Remove one step. Other steps are left alone.)~",
    // reorder_steps
    R"~(Put a task's steps in a new order: send every step id once. If the steps changed since you read them, nothing moves and the current steps come back.)~",
    // create_list
    R"~(Make a list for a bigger plan (a trip, a move, an event, a project). A name another list already has (ignoring case and extra spaces) is refused with NAME_TAKEN. A client limited to some lists can't make lists. Send client_request_id to make a retry safe: the same id within 24 hours returns the first list and makes nothing. In a group the user shares (group_id), its people see the list: that needs the share permission and waits for the user (PENDING_CONFIRMATION).)~",
    // update_list
    R"~(Rename a list, change its colour or icon, or move it into a list group (group_id; null takes it out of its group). It keeps its id, so its tasks stay in it. Fields left out stay as they are; icon null removes the icon. Inbox can't be renamed or grouped. Send if_revision to be told instead of overwriting a newer change. Moving it in or out of a group the user shares changes who sees it: that needs the share permission and waits for the user (PENDING_CONFIRMATION).)~",
    // create_list_group
    R"~(Make a list group (a folder in the sidebar) to organise lists, and optionally put lists in it at once (list_ids; each leaves any group it was in; Inbox can't be in one). A name another group already has is refused with NAME_TAKEN (a list may share it). Send client_request_id to make a retry safe. Taking a list out of a group the user shares needs the share permission and waits for the user (PENDING_CONFIRMATION).)~",
    // update_list_group
    R"~(Rename a list group. It keeps its id and its lists. Send if_revision to be told instead of overwriting a newer change. To move a list in or out of a group, use update_list's group_id.)~",
    // create_tag
    R"~(Make a new tag. A name another tag already has is refused with NAME_TAKEN. Send client_request_id to make a retry safe.)~",
    // rename_tag
    R"~(Rename a tag. It keeps its id, and every task with the tag shows the new name. Send if_revision to be told instead of overwriting a newer change.)~",
    // delete_task
    R"~(Delete a task. Prefer let_go_task when the user is simply done with it. Five deletes in 10 minutes run at once; from the sixth on, each waits for the user to confirm it in Orvane: the answer is PENDING_CONFIRMATION with a confirmation_id, nothing is deleted yet, and get_confirmation tells you what the user decided. Don't wait in a loop: carry on, and check later.)~",
    // delete_tag
    R"~(Delete a tag: it comes off every task that has it, and the tasks themselves stay as they are.)~",
    // delete_list
    R"~(Delete a list. It always waits for the user to confirm it in Orvane: the answer is PENDING_CONFIRMATION with a confirmation_id, and nothing changes until the user approves. Say where its tasks go in move_tasks_to: another list's id or name, or Inbox. Once approved, this can't be undone: the list is gone for good (its id is never reused), and its tasks stay in the list they moved to. Inbox can't be deleted. A list the user shares is lost to its people too, and tasks moved into a shared list are seen by its people, so either needs the share permission as well. Check the outcome with get_confirmation; don't wait in a loop.)~",
    // delete_list_group
    R"~(Delete a list group (a sidebar folder). Only the folder goes: its lists come out of it and stay, with all their tasks; no list or task is deleted. Refused with FORBIDDEN_SCOPE when the group also holds lists this connection can't see. For a group the user shares, its people lose it and its lists: that needs the share permission too and waits for the user (PENDING_CONFIRMATION).)~",
    // preview_import
    R"~(See what importing a file would do, without importing anything: how many tasks, lists and tags it holds, and how many of its active tasks have the same name as an active task already in the same list (matching_active). Send the file's bytes as base64 in data, and its format. A .orvane file must be one this Orvane saved (it opens with this vault's own key); a file saved with a passphrase can only be imported in Orvane itself. Files over 20 MB are refused.)~",
    // import_tasks
    R"~(Import tasks from a file (base64 in data, with its format), as Orvane's own Import does: lists with the same name as an existing one are reused. It always waits for the user to confirm it in Orvane: the answer is PENDING_CONFIRMATION with a confirmation_id, and nothing is imported until the user approves. get_confirmation then gives the result, with a batch_id. Set skip_duplicates to leave out active tasks whose name an active task in the same list already has. Old dates come in gently (sanitize_mode fresh_start, the default); as_is keeps them. A file that puts tasks into a shared list, or a list into a group the user shares, needs the share permission too. Don't wait in a loop.)~",
    // undo_import
    R"~(Take back an import this connection made, within 24 hours, by its batch_id. Tasks the user changed since stay, and so do lists and tags that still hold something. If that takes away a list the user shares since, it needs the share permission and waits for the user (PENDING_CONFIRMATION).)~",
    // export_encrypted
    R"~(Export the tasks this connection sees as an encrypted .orvane file (base64 in data) that only this Orvane, or one restored with its Recovery Kit, can open. Locked tasks are never included: omitted_locked says how many were left out, and partial is true when this isn't everything, so don't treat it as a full backup.)~",
    // export_plain
    R"~(Export the tasks this connection sees as plain CSV, Markdown or JSON text. It is not encrypted: set confirm_unencrypted to true to say that is intended. It always waits for the user to approve it in Orvane: the answer is PENDING_CONFIRMATION with a confirmation_id, and nothing is exported yet. Once approved, get_confirmation hands the export over in its result (text, format, file_name), once: save it then, because asking again answers only that it was collected. Locked tasks are never included: omitted_locked says how many were left out, and partial is true when this isn't everything. Prefer export_encrypted. Don't wait in a loop.)~",
    // list_shares
    R"~(The people of a shared list or group (list_id or group_id): names and roles, never an email, and the user's own role. shared is false when it isn't shared.)~",
    // share_list
    R"~(Share a list (list_id) or a group (group_id) with a person, as role collaborator (can add and tick off tasks) or viewer (can see them). With email, Orvane emails them an invite; without, the result is an invite link to pass on. Only when the user asked for it. It always waits for the user to approve it in Orvane: PENDING_CONFIRMATION with a confirmation_id; get_confirmation then gives the link or that the email went out. Never put the list's contents in a message. Don't wait in a loop.)~",
    // share_group
    R"~(Share a list (list_id) or a group (group_id) with a person, as role collaborator (can add and tick off tasks) or viewer (can see them). With email, Orvane emails them an invite; without, the result is an invite link to pass on. Only when the user asked for it. It always waits for the user to approve it in Orvane: PENDING_CONFIRMATION with a confirmation_id; get_confirmation then gives the link or that the email went out. Never put the list's contents in a message. Don't wait in a loop.)~",
    // set_member_role
    R"~(Change a person's role (collaborator or viewer) in a list or group the user shares, by user_id from list_shares. Waits for the user's OK.)~",
    // remove_member
    R"~(Remove a person from a list or group the user shares, by user_id from list_shares: they lose it at once. Waits for the user's OK.)~",
    // withdraw_invite
    R"~(Withdraw an invite the user sent, by the invite_id its result gave: its link stops working. Waits for the user's OK.)~",
    // stop_sharing
    R"~(Stop sharing a list or group the user shares: everyone else loses it at once. Waits for the user's OK.)~",
    // leave_share
    R"~(Leave a list or group someone shared with the user: it goes from their devices. Waits for the user's OK.)~",
};

}  // namespace orvane::bridge::tools::detail
