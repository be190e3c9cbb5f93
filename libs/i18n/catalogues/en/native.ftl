### Back-end texts drawn outside the page or written for the user:
### tray, windows, notifications, confirmations, dialogs and file names.

## Windows and tray

window-main-title = Orvane - To Do
window-quick-add-title = Orvane Quick Capture
window-welcome-title = Welcome to Orvane
window-link-request-title = Link a device
tray-open = Open Orvane
tray-quick-capture = Quick Capture...
tray-quit = Quit
tray-tooltip = Orvane - To Do
tray-still-running-title = Orvane is still running
tray-still-running-body = It keeps running in the tray, so your reminders still come. To quit, choose Quit in the tray icon's menu, or press Ctrl+Q in its window.

## App actions (tray and jump list)

app-action-new-task = New task
app-action-new-list = New list
app-action-capture-thoughts = Capture thoughts
app-action-today = Today

## Notifications

notification-reminder-body = Reminder
notification-alarm-body = Urgent alarm
notification-private-reminder-title = You have a reminder
notification-private-alarm-title = You have an urgent alarm
notification-private-body = Open Orvane to see it.
notification-checkin-morning-title = Good morning
notification-checkin-morning-body = Pick what matters most today.
notification-checkin-midday-title = Midday check-in
notification-checkin-midday-body = How is your main focus going?
notification-checkin-evening-title = Time to wind down
notification-checkin-evening-body = Close out today and rest.
notification-test-title = Reminders are working
notification-test-body = This is how a Orvane reminder looks.
notification-vault-done = Orvane finished updating your data.
notification-agent-waiting = { $client } is waiting for your OK in Orvane.
notification-agent-waiting-unnamed = An agent is waiting for your OK in Orvane.
notification-missed-reminders =
    { $count ->
        [one] You missed one reminder
       *[other] You missed { $count } reminders
    }
notification-snooze-minutes =
    { $count ->
        [one] { $count } minute
       *[other] { $count } minutes
    }
notification-snooze-hours =
    { $count ->
        [one] { $count } hour
       *[other] { $count } hours
    }

## Dialogs

dialog-export-save-title = Save export
dialog-export-open-title = Open a Orvane export
dialog-kit-save-title = Save your Recovery Kit
dialog-filter-orvane = Orvane export (encrypted)
dialog-filter-csv = CSV (not encrypted)
dialog-filter-markdown = Markdown (not encrypted)
dialog-filter-json = JSON (not encrypted)
dialog-filter-web-page = Web page
dialog-bridge-allow-title = Allow Orvane to set up { $tool }
dialog-bridge-allow-button = Allow
dialog-bridge-allow-message =
    { $kind ->
        [skills] Orvane will add its skill files for { $tool } to { $item }. You can remove them at any time.
        [app] Orvane will register itself as a tool in { $item } so that { $tool } can reach your tasks.
       *[settings] Orvane will add its connection settings for { $tool } to { $item }. A backup copy of the file is kept first.
    }

## Import summary

import-summary-imported =
    { $count ->
        [one] Imported { $count } task.
       *[other] Imported { $count } tasks.
    }
import-summary-skipped =
    { $count ->
        [one] { $count } row was left out.
       *[other] { $count } rows were left out.
    }
import-summary-copies = { $count ->
    [one] One already here came in as a copy.
   *[other] { $count } already here came in as copies.
}
export-open-passphrase-guidance = Type the passphrase this file was saved with.

## Windows Hello and Touch ID reasons

hello-reason-unlock =
    { $os ->
        [macos] unlock Orvane
       *[other] Unlock Orvane
    }
hello-reason-app-lock-on =
    { $os ->
        [macos] turn on the app lock for Orvane
       *[other] Turn on the app lock for Orvane
    }
hello-reason-app-lock-off =
    { $os ->
        [macos] turn off the app lock for Orvane
       *[other] Turn off the app lock for Orvane
    }
hello-reason-show-locked-task =
    { $os ->
        [macos] show a locked task in Orvane
       *[other] Show a locked task in Orvane
    }
hello-reason-unlock-task =
    { $os ->
        [macos] unlock a task in Orvane for good
       *[other] Unlock a task in Orvane for good
    }
hello-reason-passcode-create =
    { $os ->
        [macos] create a Orvane passcode
       *[other] Create a Orvane passcode
    }
hello-reason-passcode-change =
    { $os ->
        [macos] change your Orvane passcode
       *[other] Change your Orvane passcode
    }
hello-reason-passcode-remove =
    { $os ->
        [macos] remove your Orvane passcode
       *[other] Remove your Orvane passcode
    }
hello-reason-lock-method =
    { $os ->
        [macos] change how Orvane confirms it’s you
       *[other] Change how Orvane confirms it’s you
    }
hello-reason-export-locked =
    { $os ->
        [macos] export your tasks from Orvane, locked ones included
       *[other] Export your tasks from Orvane, locked ones included
    }
hello-reason-bridge-on =
    { $os ->
        [macos] let AI agents connect to Orvane
       *[other] Let AI agents connect to Orvane
    }
hello-reason-bridge-connect =
    { $os ->
        [macos] let an AI agent connect to Orvane
       *[other] Let an AI agent connect to Orvane
    }
hello-reason-bridge-more-access =
    { $os ->
        [macos] give an AI agent more access to Orvane
       *[other] Give an AI agent more access to Orvane
    }
hello-reason-bridge-more-lists =
    { $os ->
        [macos] show an AI agent more of your lists
       *[other] Show an AI agent more of your lists
    }
hello-reason-bridge-resume =
    { $os ->
        [macos] let an AI agent connect to Orvane again
       *[other] Let an AI agent connect to Orvane again
    }
hello-reason-bridge-show-key =
    { $os ->
        [macos] show an AI agent’s key for local web access to Orvane
       *[other] Show an AI agent’s key for local web access to Orvane
    }
hello-reason-bridge-http =
    { $os ->
        [macos] let programs on this Mac reach Orvane through local web access
       *[other] Let programs on this PC reach Orvane through local web access
    }
hello-reason-kit-replace =
    { $os ->
        [macos] make a new Recovery Kit for Orvane
       *[other] Make a new Recovery Kit for Orvane
    }
hello-reason-rotate-keys =
    { $os ->
        [macos] make new encryption keys and a new Recovery Kit for Orvane
       *[other] Make new encryption keys and a new Recovery Kit for Orvane
    }
hello-reason-erase =
    { $os ->
        [macos] erase all your tasks and keys from Orvane
       *[other] Erase all your tasks and keys from Orvane
    }
hello-reason-sync-link-approve =
    { $os ->
        [macos] give another device the keys to your Orvane tasks
       *[other] Give another device the keys to your Orvane tasks
    }
hello-reason-sync-link-kit =
    { $os ->
        [macos] link this device to your Orvane account with your Recovery Kit
       *[other] Link this device to your Orvane account with your Recovery Kit
    }
hello-reason-sync-remove =
    { $os ->
        [macos] remove a device from your Orvane account
       *[other] Remove a device from your Orvane account
    }
hello-reason-share-access =
    { $os ->
        [macos] change who can see and edit a shared list
       *[other] Change who can see and edit a shared list
    }
hello-reason-restore =
    { $os ->
        [macos] restore a backup of your Orvane tasks
       *[other] Restore a backup of your Orvane tasks
    }

## Assistant fallback texts

ai-breakdown-encouragement-fallback = Just focus on the very first 2-minute step. You do not have to finish everything today.
ai-brain-dump-reason-fallback = Safely captured and organized to protect your energy.
ai-brain-dump-reason-parked = { $reason } (Parked in Later to respect Today's 3-task / 5.5-hour focus cap.)
ai-brain-dump-greeting-fallback = Everything on your mind is safely captured. Focus only on Today's small slice.
ai-brain-dump-reason-chosen = You chose this.
ai-brain-dump-reason-dated-today-fits = Dated today, and it fits today's plan.
ai-brain-dump-reason-due-today-fits = Due today. Scheduled into Today to keep the deadline clear.
ai-brain-dump-reason-due-today-full = Due today, but Today's capacity is full. Marked as Upcoming priority.
ai-brain-dump-reason-today-full = Today is full, so it waits in Later.
ai-brain-dump-reason-scheduled = Scheduled for { $date }.
ai-brain-dump-reason-kept = Kept where you put it.
ai-brain-dump-reason-fits = Fits today's plan.
ai-brain-dump-reason-waits-later = Parked in Later until you have room.
ai-brain-dump-greeting-empty = Nothing to sort yet. Write down whatever is on your mind.
ai-brain-dump-greeting-sorted =
    Captured { $items } { $items ->
        [one] item
       *[other] items
    }. { $today } { $today ->
        [one] task
       *[other] tasks
    } on Today (about { $minutes } min); the rest are scheduled or parked in Later.
ai-trim-reason-pinned = Pinned to Today — protected priority.
ai-trim-reason-urgent = Hard deadline within { $hours }h — protected on Today.
ai-trim-reason-model-fallback = Balanced to keep Today sustainable.
ai-trim-reason-not-mentioned = Kept on Today within focus plan.
ai-trim-reason-fits = Fits comfortably within today's energy budget.
ai-trim-reason-break-down = Large task: plan a 15-minute start today, beginning with a 2-minute first step.
ai-trim-reason-later = Parked in Later to protect your energy and avoid burnout.
ai-trim-reason-tomorrow = Moved to tomorrow so you can finish today calm and unhurried.
ai-trim-capacity = your { $minutes }m sustainable capacity (with { $calendar }m calendar blocks)
ai-trim-summary-balanced = Your day is balanced and achievable. No adjustments needed!
ai-trim-summary-optional = Your day already fits { $capacity }, so these changes are optional.
ai-trim-summary-trimmed = Trimmed from { $before }m to { $after }m to fit { $capacity }.
ai-trim-summary-gentle = It's more than { $capacity }, so one thing at a time is plenty.
ai-trim-summary-leaves = This plan leaves { $after }m on Today. { $gentle }
ai-trim-summary-moved = Moved what could move, from { $before }m to { $after }m. The rest is pinned or urgent, so it stays. { $gentle }
ai-trim-summary-all-protected = Today's { $before }m is all pinned or urgent, so it stays. { $gentle }

## Recovery screen

vault-reason-device-key-missing =
    { $os ->
        [macos] This Mac can't open Orvane on its own anymore. This happens after the operating system was reset, a new motherboard, or a security chip reset. Your tasks are safe — enter your Recovery Kit code to open them.
        [linux] This computer can't open Orvane on its own anymore. This happens after the operating system was reset, a new motherboard, or a security chip reset. Your tasks are safe — enter your Recovery Kit code to open them.
       *[other] This PC can't open Orvane on its own anymore. This happens after the operating system was reset, a new motherboard, or a security chip reset. Your tasks are safe — enter your Recovery Kit code to open them.
    }
vault-reason-device-unavailable =
    { $os ->
        [macos] Your login keychain didn't answer in time, so Orvane couldn't open your tasks on its own. This can happen right after you sign in. Your tasks are safe — choose Try again in a moment, which usually works, or enter your Recovery Kit code to open them.
        [linux] Your keyring didn't answer in time, so Orvane couldn't open your tasks on its own. This can happen right after you sign in. Your tasks are safe — choose Try again in a moment, which usually works, or enter your Recovery Kit code to open them.
       *[other] This PC's security chip didn't answer in time, so Orvane couldn't open your tasks on its own. This can happen right after you sign in. Your tasks are safe — choose Try again in a moment, which usually works, or enter your Recovery Kit code to open them.
    }
vault-reason-denied = This account wasn't let open Orvane's key. This happens when you're signed in as a different user, or after your account's password was reset. Your tasks are safe — enter your Recovery Kit code to open them.
vault-reason-code-not-accepted = That code doesn't open these tasks. Check that it's from your newest Recovery Kit and that each group matches. Nothing was changed.
vault-reason-vault-damaged =
    { $os ->
        [macos] Part of Orvane's key file is damaged, so this Mac can't open your tasks on its own. Your tasks are safe — enter your Recovery Kit code to open them, and Orvane will repair the key file.
        [linux] Part of Orvane's key file is damaged, so this computer can't open your tasks on its own. Your tasks are safe — enter your Recovery Kit code to open them, and Orvane will repair the key file.
       *[other] Part of Orvane's key file is damaged, so this PC can't open your tasks on its own. Your tasks are safe — enter your Recovery Kit code to open them, and Orvane will repair the key file.
    }
vault-reason-vault-missing-backup-copy-found = Orvane's key file (vault.json) is missing, but Orvane found its backup copy. Your tasks are safe — enter your Recovery Kit code to open them, and Orvane will put the key file back.
vault-reason-vault-missing =
    { $os ->
        [macos] Orvane's key file (vault.json) is missing, and no copy of it was found. Your tasks are still on this Mac, but they stay locked without that file, and the Recovery Kit code only works together with it. Find a copy of vault.json, put it back in Orvane's folder, then choose Try again.
        [linux] Orvane's key file (vault.json) is missing, and no copy of it was found. Your tasks are still on this computer, but they stay locked without that file, and the Recovery Kit code only works together with it. Find a copy of vault.json, put it back in Orvane's folder, then choose Try again.
       *[other] Orvane's key file (vault.json) is missing, and no copy of it was found. Your tasks are still on this PC, but they stay locked without that file, and the Recovery Kit code only works together with it. Find a copy of vault.json, put it back in Orvane's folder, then choose Try again.
    }
vault-reason-vault-unreadable =
    { $os ->
        [macos] Orvane's key file (vault.json) and its copies are damaged. Your tasks are still on this Mac, but they stay locked until a good copy of vault.json is back. Put a copy in Orvane's folder, then choose Try again.
        [linux] Orvane's key file (vault.json) and its copies are damaged. Your tasks are still on this computer, but they stay locked until a good copy of vault.json is back. Put a copy in Orvane's folder, then choose Try again.
       *[other] Orvane's key file (vault.json) and its copies are damaged. Your tasks are still on this PC, but they stay locked until a good copy of vault.json is back. Put a copy in Orvane's folder, then choose Try again.
    }
vault-reason-wrong-key = Orvane's key file (vault.json) doesn't match your tasks: it may have been damaged, or replaced by another copy. Your tasks weren't opened or changed. The Recovery Kit code can't fix this — put the right copy of vault.json back in Orvane's folder, then choose Try again.
vault-reason-vault-from-newer-version = These tasks were saved by a newer version of Orvane, and this version can't read them. Your tasks are safe and weren't changed. Update Orvane, then open it again.
vault-reason-database-missing-leftover-only = Your task list file is missing, and there's no backup of it. Orvane found an older, unencrypted copy of your tasks from before they were encrypted. Encrypt that copy to get those tasks back (anything you changed after it was made is missing), or start with an empty list.
vault-reason-database-missing =
    { $backups ->
        [one] Your task list file is missing, but Orvane has a backup of it. You don't need your Recovery Kit for this. Restore a backup to get your tasks back, or start with an empty list (the backups are kept).
       *[other] Your task list file is missing, but Orvane has { $backups } backups of it. You don't need your Recovery Kit for this. Restore a backup to get your tasks back, or start with an empty list (the backups are kept).
    }
vault-reason-database-missing-and-leftover =
    { $backups ->
        [one] Your task list file is missing, but Orvane has a backup of it. You don't need your Recovery Kit for this. Restore a backup to get your tasks back, or start with an empty list (the backups are kept). Orvane also found an older, unencrypted copy of your tasks that it can encrypt instead.
       *[other] Your task list file is missing, but Orvane has { $backups } backups of it. You don't need your Recovery Kit for this. Restore a backup to get your tasks back, or start with an empty list (the backups are kept). Orvane also found an older, unencrypted copy of your tasks that it can encrypt instead.
    }
vault-reason-database-from-newer-version = This data was saved by a newer Orvane. Install the latest version to open it.
vault-reason-only-backups-found =
    { $os ->
        [macos] Only Orvane's backups are left on this Mac: the task list and its key file are gone. The tasks in the backups are safe — enter your Recovery Kit code, and Orvane will restore the newest backup that works.
        [linux] Only Orvane's backups are left on this computer: the task list and its key file are gone. The tasks in the backups are safe — enter your Recovery Kit code, and Orvane will restore the newest backup that works.
       *[other] Only Orvane's backups are left on this PC: the task list and its key file are gone. The tasks in the backups are safe — enter your Recovery Kit code, and Orvane will restore the newest backup that works.
    }
vault-reason-backups-without-key-file = Orvane found backups of your tasks, but not the key file that opens them. If you have a copy of vault.json (on OneDrive, in File History, on a USB stick), put it back in Orvane's folder, then choose Try again. Or start fresh — your old backups will be kept aside.
vault-reason-backups-without-key-file-named = Orvane found backups of your tasks, but not the key file that opens them. If you have a copy of vault.json (on OneDrive, in File History, on a USB stick), put it back in the { $folder } folder, then choose Try again. Or start fresh — your old backups will be kept aside.
vault-corrupt-chosen-backup-failed = The backup you chose didn't pass Orvane's check, so nothing was changed. Orvane left the damaged file where it is and deleted nothing. Choose another backup, or let Orvane pick the newest one that works.
vault-corrupt-with-backups = Your task database is damaged, and Orvane couldn't replace it with a backup. Orvane left the damaged file where it is and deleted nothing. Choose a backup to restore. Your newest changes may be missing from it.
vault-corrupt-no-backups =
    { $os ->
        [macos] Your task database is damaged, and Orvane couldn't replace it with a backup. Orvane left the damaged file where it is and deleted nothing. There's no backup on this Mac to restore. If you have a copy of the Orvane folder (in a cloud folder, on a USB stick or on another Mac), put its orvane.db back and try again.
        [linux] Your task database is damaged, and Orvane couldn't replace it with a backup. Orvane left the damaged file where it is and deleted nothing. There's no backup on this computer to restore. If you have a copy of the Orvane folder (in a cloud folder, on a USB stick or on another computer), put its orvane.db back and try again.
       *[other] Your task database is damaged, and Orvane couldn't replace it with a backup. Orvane left the damaged file where it is and deleted nothing. There's no backup on this PC to restore. If you have a copy of the Orvane folder (in a cloud folder, on a USB stick or on another PC), put its orvane.db back and try again.
    }
vault-failure-platform-not-supported = This version of Orvane keeps your encryption keys with the operating system, and this one isn't supported yet.

## A failed start-up step: "vault-failure" built from a step and a reason

vault-failure = Orvane couldn't { $step } because { $why }. Your tasks weren't changed.
vault-failure-step =
    { $step ->
        [save-the-vault] save the vault
        [save-the-vault-backup] save the vault backup
        [encrypt-your-tasks] encrypt your tasks
        [set-aside-the-old-migration] set aside the old migration
        [read-the-old-database] read the old database
        [open-the-restored-backup] open the restored backup
        [keep-your-old-backups-aside] keep your old backups aside
        [find-the-unlocked-vault] find the unlocked vault
        [create-the-backups-folder] create the backups folder
        [set-aside-the-damaged-database] set aside the damaged database
        [read-the-vault] read the vault
        [read-the-vault-backup] read the vault backup
        [read-the-database] read the database
        [put-the-backup-in-place] put the backup in place
        [protect-a-new-key] protect a new key
        [list-the-backups] list the backups
        [finish-erasing-your-data] finish erasing your data
        [find-its-data-folder] find its data folder
        [create-the-recovery-kit] create the Recovery Kit
        [create-the-database] create the database
        [create-its-data-folder] create its data folder
        [create-a-new-key] create a new key
        [create-a-new-database] create a new database
        [open-the-encrypted-database] open the encrypted database
        [move-your-tasks] move your tasks
       *[open-your-tasks] open your tasks
    }
vault-failure-why-disk-full = the disk is full. Free some space, then choose Try again
vault-failure-why-file-locked-move = another program is using your old task file (often an older Orvane still open in the notification area). Close the other Orvane window, then choose Try again
vault-failure-why-file-locked = another program (often antivirus or a sync app) is using Orvane's files. Wait a moment, then choose Try again
vault-failure-why-no-permission = the operating system denied access to Orvane's files. Check that your account owns Orvane's folder and can read and write in it, then choose Try again
vault-failure-why-no-device-protector =
    { $os ->
        [windows] Orvane couldn't protect a new key on this PC. Try again, or restart your PC first
        [macos] Orvane couldn't protect a new key on this Mac. Try again, or restart your Mac first
       *[other] Orvane couldn't protect a new key on this computer. Try again, or restart your computer first
    }
vault-failure-why-key-folder-open = the folder that keeps this computer's key, { $folder }, is open to other users, who could have put a key of their own in it or read it. If nobody else could have, make the folder private with the command chmod 700 "{ $folder }" in a terminal, then choose Try again; if someone could have, move the folder away, then choose Try again
vault-failure-why-conflict = two old copies of your tasks were found. Nothing was changed
vault-failure-why-io =
    { $os ->
        [windows] something went wrong reading Orvane's files. Try again; if it keeps happening, restart your PC
        [macos] something went wrong reading Orvane's files. Try again; if it keeps happening, restart your Mac
       *[other] something went wrong reading Orvane's files. Try again; if it keeps happening, restart your computer
    }

## Typed confirmation words

confirm-word-erase = ERASE
confirm-word-rotate = ROTATE

## File names and list names

file-name-export = Orvane export { $date }
file-name-recovery-kit = Orvane Recovery Kit
file-name-unknown = the file
list-inbox-name = Inbox
