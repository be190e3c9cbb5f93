### Texts of the main views and the other windows' pages.
### Placeables are isolated on the page; keep every { $variable } as it is.

## Window and start-up

# The main window's title; the product name stays as it is.
app-window-title = Orvane - To Do
# Read by screen readers while the start-up screen shows.
app-splash-loading = Loading Orvane - To Do
# Shown under the title until the program has answered.
app-status-starting = Starting…
# Shown once the program has answered.
app-status-ready = Ready.
# Shown when the page runs outside the program, in a plain browser.
app-status-no-connection = No connection to the program.
# The preview the page shows without the program.
sample-list-personal = Personal
sample-list-work = Work
sample-list-home = Home
sample-task-plan-week = Plan the week
sample-task-reply-email = Reply to Sam’s email
sample-task-groceries = Buy groceries
sample-task-dentist = Book a dentist appointment
sample-task-plants = Water the plants
sample-task-read = Read a chapter of a book
sample-task-bread = Learn to bake bread

## Energy levels (stored ids never change; only these names do)

# A task that takes a few minutes.
energy-quick-win = Quick Win
# A task for a tired moment.
energy-low-energy = Low Energy
# A task that needs some focus.
energy-medium-focus = Medium Focus
# A task that needs long, deep focus.
energy-deep-flow = Deep Flow
# Admin work that drags: forms, calls, paperwork.
energy-heavy-friction = Heavy Friction

## Date and time boxes

# Letters for the day field in the date box's pattern (as in DD/MM/YYYY).
date-box-day = DD
# Letters for the month field in the date box's pattern.
date-box-month = MM
# Letters for the year field in the date box's pattern.
date-box-year = YYYY
# Letters for the hour field in the time box's pattern (as in HH:MM).
time-box-hour = HH
# Letters for the minute field in the time box's pattern.
time-box-minute = MM

## Navigation pane and tabs

# Accessible name of the navigation pane.
nav-label = Navigation
# Heading of the Lists section of the pane.
nav-lists = Lists
# Shown inside a list group that holds no list.
nav-group-no-lists = No lists
# Heading of the pane's section of the lists other people share with the user.
nav-shared = Shared with me
# Spoken after the name of a shared list in the pane.
nav-list-shared = shared
nav-list-edit = Rename or customize { $name }
# Item at the foot of the pane that opens the feedback form in the browser.
nav-feedback = Feedback
# Heading of the navigation pane, beside its pane button.
nav-title = Orvane - To Do
# Spoken name of the buttons that open and close the navigation pane.
nav-toggle = Navigation
# Tooltip of those buttons. $open is open (the pane is closed) or close.
nav-toggle-title = { $open ->
    [open] Open Navigation (Ctrl+B)
   *[close] Close Navigation (Ctrl+B)
}
# The view switch of the top bar.
view-switch-label = View
view-switch-list = List
view-switch-week = Week
view-switch-month = Month
# Tooltip of the switch's week and month choices, which this version does not have.
view-switch-not-yet = The week and month views are not in this version yet.
# Accessible name of the row of open tabs.
tabs-label = Open tabs
# A task's tab before the tasks have loaded.
tabs-task = Task
# Tooltip of a tab's close button.
tabs-close-title = Close tab
# Spoken name of a tab's close button. $name is the tab's title.
tabs-close-label = Close { $name } tab
# The tab strip's arrows, shown while the tabs do not fit. $side is where the arrow scrolls them on screen.
tabs-scroll-back = { $side ->
    [right] Scroll the tabs to the right
   *[left] Scroll the tabs to the left
}
tabs-scroll-forward = { $side ->
    [left] Scroll the tabs to the left
   *[right] Scroll the tabs to the right
}

## Horizons

# The horizon of what is planned for today.
horizon-today = Today
horizon-today-subtitle = Ready when you are.
horizon-today-empty-title = Nothing planned for today
horizon-today-empty-body = Add what matters, or pull something in from Upcoming.
# The horizon of what has a day ahead.
horizon-upcoming = Upcoming
horizon-upcoming-subtitle = What's next, so today can stay light.
horizon-upcoming-empty-title = Nothing coming up
horizon-upcoming-empty-body = Tasks with a day ahead show here.
# The horizon of what can wait.
horizon-later = Later
horizon-later-subtitle = Not now, but not forgotten.
horizon-later-empty-title = Nothing for later
horizon-later-empty-body = Move a task here when it can wait.
# The horizon of ideas and maybes.
horizon-someday = Someday
horizon-someday-subtitle = Ideas and maybes, with no deadline.
horizon-someday-empty-title = No ideas parked yet
horizon-someday-empty-body = Put maybes here so they stop nagging.
# The horizon of what has no place yet.
horizon-inbox = Inbox
horizon-inbox-subtitle = Everything captured, waiting for a home.
horizon-inbox-empty-title = Inbox zero
horizon-inbox-empty-body = Everything you capture without a place lands here.
horizon-inbox-empty-action = Capture thoughts

## Task views

# Heading of tasks carried over from earlier days.
section-from-earlier = From earlier
# Heading of today's tasks.
section-today-focus = Today's focus
# Heading of the tasks of a view.
section-tasks = Tasks
# Heading of completed tasks in search results.
section-completed = Completed
# Button that unfolds a view's completed tasks.
completed-show = Show completed to-dos
# Button that folds a view's completed tasks.
completed-hide = Hide completed to-dos
empty-all-done-today-title = All done for today
empty-all-done-today-body = The rest of the day is yours.
empty-all-done-title = All done here
empty-all-done-body = Everything here is finished. Nice work.
# Shown until the first tasks arrive.
tasks-loading = Loading your tasks…
tasks-load-failed-title = Couldn’t load your tasks — trying again
tasks-load-failed-body = Your tasks are safe. Orvane keeps trying in the background.
# Subtitle of a list view.
list-active-count = { $count ->
    [0] No active tasks
    [one] { $count } active task
   *[other] { $count } active tasks
}
# An empty list. $name is the list's name.
list-empty-title = { $name } is empty
list-empty-body = Add a task below and it lands here.
# Button that opens the list dialog.
list-edit = Edit
# Button that makes a new list.
list-new = New list
# Group of Upcoming without a day.
upcoming-no-date = No date
upcoming-later-this-week = Later this week
upcoming-next-week = Next week
# Dated tasks offered for today.
suggested-today-title = Suggested for today
suggested-today-desc = { $count ->
    [one] { $count } dated task isn't on your plan yet.
   *[other] { $count } dated tasks aren't on your plan yet.
}
suggested-review = Review
suggested-hide = Hide
suggested-hide-today = Hide until tomorrow
suggested-add-today = Add to today
suggested-move-later = Move to Later
suggested-pick-day = Pick a day
suggested-let-go = Won't Do
suggested-show-more = Show { $count } more
suggested-show-fewer = Show fewer

## Search

# Placeholder of the search box.
search-placeholder = Search tasks... (Ctrl+F)
# Accessible name of the search box.
search-label = Search tasks
search-clear = Clear search
search-clear-title = Clear search (Esc)
search-results-title = Search results
search-results-subtitle = From every horizon and list.
# $query is what was typed.
search-empty-title = No matches for “{ $query }”
search-empty-body = Try fewer words, or another spelling.
search-more = Showing the first { $shown } of { $total }. Keep typing to narrow it down.
# $horizon is a horizon's name.
search-where-earlier = { $horizon }, from earlier

## Today's heading and capacity

home-welcome = Welcome to Orvane
# Today's card on a first launch while nothing is on the plan.
home-first-launch = Start by getting what's on your mind out of your head. Type it in the Add bar; sorting comes later.
# The card's button, which opens the brain dump.
home-capture-thoughts = Capture thoughts
home-good-morning = Good morning
# $name is the user's display name.
home-good-morning-name = Good morning, { $name }
home-good-afternoon = Good afternoon
home-good-afternoon-name = Good afternoon, { $name }
home-good-evening = Good evening
home-good-evening-name = Good evening, { $name }
home-today-count = { $count ->
    [one] { $count } task on today's plan. Take it one step at a time.
   *[other] { $count } tasks on today's plan. Take them one at a time.
}
home-today-open = Your day is still open.
capacity-caption = Daily capacity
# $planned and $target are durations.
capacity-title = { $planned } of { $target }
# How full today is.
capacity-state = { $level ->
    [overloaded] Overloaded
    [full] Full
    [balanced] Balanced
   *[spacious] Spacious
}
# $free is a duration.
capacity-free = { $free } free. Room for more, or keep it light.
# $over is a duration.
capacity-over = { $over } more than fits today. Trim it to what you can do.
capacity-full = Today is full. Trim it to keep it doable.
capacity-active = { $count ->
    [one] One active task
   *[other] { $count } active tasks
}
capacity-active-busy = { $count ->
    [one] One active task, { $busy } in the calendar
   *[other] { $count } active tasks, { $busy } in the calendar
}
capacity-percent = { $percent } of capacity

## Task rows and the task pane

# The title shown for a locked task.
task-locked-title = Locked task
# Name of a task's check box. $title is the task's title.
task-complete-label = Complete: { $title }
# Name of a step's check box.
task-step-complete-label = Complete step: { $title }
# $energy is the energy level, $minutes the estimate.
task-energy-tag = { $energy } ({ $minutes }m)
task-not-saved-tag = Not saved yet
task-urgent-tag = Urgent
task-focus-tag = Focus
task-suggested-tag = Suggested
# The deadline in a task's row and pane. $date is the day.
task-due-tag = Due { $date }
# The deadline of a task kept on a time zone: $date is the weekday, day and month there, $city the zone's city.
task-due-tag-zone = Due { $date } · { $city }
task-pin = Pin to focus
task-unpin = Unpin from focus
task-let-go = Won't do
task-start-focus = Start focus
task-pane-title = Task details
task-field-title = Title
task-field-notes = Notes
task-field-horizon = When
task-field-list = List
task-field-steps = Steps
task-step-add = Add a step
task-step-delete = Delete step
task-delete = Delete task

## Toasts

toast-undo = Undo
toast-undo-aria = Undo: { $message }
toast-undo-title = Undo (Ctrl+Z)
toast-dismiss = Dismiss
# $message is the toast's text.
toast-undo-announce = { $message } Press Ctrl+Z to undo.
# $title is the task's title.
task-completed-toast = Completed “{ $title }”.
task-let-go-toast = Let go of “{ $title }”.
task-deleted-toast = Deleted “{ $title }”.
task-update-failed = Couldn’t update “{ $title }”. Try again.
task-let-go-failed = Couldn’t let go of “{ $title }”. It’s back.
task-undo-failed = Couldn’t undo “{ $title }”.
task-not-saved = “{ $title }” isn’t saved yet. Orvane will keep trying.
task-steps-not-saved = The steps of “{ $title }” aren’t saved yet. Orvane will keep trying.
task-steps-locked-again = That task locked again, so its steps weren’t changed.
task-delete-failed = A task you deleted couldn’t be deleted, so it is back.
task-lock-failed = That didn’t work. Try again.

## Capture

# Accessible name of the Add bar.
capture-bar-label = Add a task
capture-bar-placeholder = Add a task, like “{ $example }”
capture-bar-add = Add
capture-not-open = Your tasks aren’t open yet. Tasks can be added once Orvane has opened.
capture-app-locked = Orvane is locked. Unlock it to add tasks.
capture-add-failed = Couldn’t add that task. Try again.
# $place is where the task went; $kind what it names first: a date, a relative day word
# (tomorrow), a horizon or a list.
capture-saved-to = { $kind ->
    [date] Saved for { $place }
    [relative] Saved for { $place }
    [horizon] Saved to { $place }
   *[list] Saved to { $place }
}
capture-saved-many-to = { $kind ->
    [date] Saved { $count } tasks; { $away } planned for { $place }
    [relative] Saved { $count } tasks; { $away } planned for { $place }
    [horizon] Saved { $count } tasks; { $away } went to { $place }
   *[list] Saved { $count } tasks; { $away } went to { $place }
}
capture-saved-many-elsewhere = Saved { $count } tasks; { $away } went elsewhere
# A word the capture corrected: as typed, an arrow, as fixed.
capture-label-spelled = { $typed } → { $fixed }
# $fixes lists the corrections, joined by commas.
capture-spelling-fixed-toast = Fixed the spelling: { $fixes }
capture-spelling-undo-failed = Couldn’t keep the words as you typed them. The corrected task is saved.
capture-placement-show = Show
capture-taken-back = Taken back.
capture-take-back-failed = Couldn’t take that back. It’s still saved.
capture-label-today = Today
capture-label-tomorrow = Tomorrow
# $date is a day and time.
capture-chip-due = Due { $date }
capture-chip-repeats = Repeats
# Repeat rules in words. $interval is how many days, weeks, months or years apart.
capture-repeat-after-days = { $interval ->
    [one] Every day after completion
   *[other] Every { $interval } days after completion
}
capture-repeat-after-weeks = { $interval ->
    [one] Every week after completion
   *[other] Every { $interval } weeks after completion
}
capture-repeat-daily = { $interval ->
    [one] Every day
   *[other] Every { $interval } days
}
# $days is one weekday, or several short ones as a list.
capture-repeat-weekly = { $interval ->
    [1] Every { $days }
    [2] Every other { $days }
   *[other] Every { $interval } weeks on { $days }
}
capture-repeat-weekdays = { $interval ->
    [1] Every weekday
    [2] Every other week on weekdays
   *[other] Every { $interval } weeks on weekdays
}
capture-repeat-weekend = { $interval ->
    [1] Every weekend
    [2] Every other weekend
   *[other] Every { $interval } weeks at the weekend
}
# $day is a day of the month (capture-repeat-day-number or capture-repeat-last-day), or several as a list.
capture-repeat-monthly = { $interval ->
    [one] Every month on the { $day }
   *[other] Every { $interval } months on the { $day }
}
capture-repeat-monthly-last-day = Every last day of the month
# $place is a place in the month (capture-repeat-place), or several as a list; $weekday is a weekday.
capture-repeat-monthly-nth = { $interval ->
    [one] Every { $place } { $weekday } of the month
   *[other] Every { $interval } months on the { $place } { $weekday }
}
# As above, counting every day of the month.
capture-repeat-monthly-nth-day = { $interval ->
    [one] Every month on the { $place } day
   *[other] Every { $interval } months on the { $place } day
}
capture-repeat-monthly-workday = { $interval ->
    [one] Every { $place } workday of the month
   *[other] Every { $interval } months on the { $place } workday
}
# $date is a day and month.
capture-repeat-yearly = { $interval ->
    [one] Every year on { $date }
   *[other] Every { $interval } years on { $date }
}
# A repeat with an end. $rule is the repeat in words, $date its last day.
capture-repeat-until = { $rule } until { $date }
# A place in the month: 1 to 5 from its start, -1 the last.
capture-repeat-place = { $place ->
    [-1] last
   *[other] { NUMBER($place, type: "ordinal") ->
        [one] { $place }st
        [two] { $place }nd
        [few] { $place }rd
       *[other] { $place }th
    }
}
# A day of the month.
capture-repeat-day-number = { NUMBER($day, type: "ordinal") ->
    [one] { $day }st
    [two] { $day }nd
    [few] { $day }rd
   *[other] { $day }th
}
capture-repeat-last-day = last day
capture-chip-dismiss = Remove
capture-pill-add = + { $label }
capture-chip-date-time = { $date }, { $time }
# $zone is the city of the time zone the text named.
capture-chip-date-time-zone = { $date }, { $time } ({ $zone })
capture-chip-new-list = New list: { $name }
capture-chip-remind-before = Remind { $duration } before
capture-chip-remind-me = Remind me
capture-chip-alarm = Alarm
capture-chip-later = Later
capture-label-remind-at = Remind at { $time }
# $title is the task, $place where it goes, $kind what it names first (as above).
capture-summary = { $kind ->
    [date] “{ $title }” is planned for { $place }
    [relative] “{ $title }” is planned for { $place }
    [horizon] “{ $title }” goes to { $place }
   *[list] “{ $title }” goes to { $place }
}
# $accepted of $total tasks with the word $feature got $value in $field.
capture-reason-learned-habit = { $field ->
    [estimate_minutes] You gave { $accepted } of { $total } “{ $feature }” tasks about { $value }
    [list] You gave { $accepted } of { $total } “{ $feature }” tasks the { $value } list
   *[other] You gave { $accepted } of { $total } “{ $feature }” tasks { $value }
}
capture-reason-word-suggests-weight = “{ $word }” tasks are often { $weight }
capture-reason-mentions-list = Mentions your “{ $list }” list
capture-reason-list-matched = “@{ $typed }” matched your { $list } list
capture-reason-in-list = You’re in your { $list } list
capture-reason-in-horizon = You’re in { $horizon }
capture-reason-typical-for-weight = Typical for { $weight }
capture-reason-reminds-at-time = Reminds you at the time you set
capture-reason-spelling-fixed = “{ $typed }” looked like a typo of “{ $fixed }”
capture-ask-which-date = Which date is “{ $raw }”?
capture-ask-today-or-next-week = Today is { $weekday }. Did you mean today or next week?
capture-ask-am-pm = Did you mean { $time } in the morning or in the evening?
capture-ask-horizon = “{ $word }” is open-ended. Which horizon fits best?
capture-ask-which-do-date = This has more than one date. Which one?
capture-ask-which-deadline = This has more than one deadline. Which one?
capture-ask-passed-today = { $time } has passed today. Tomorrow?
capture-ask-when-remind = When should it remind you?
capture-option-today-on = Today ({ $date })
capture-option-next-weekday = Next { $weekday } ({ $date })
capture-option-tomorrow-on = Tomorrow ({ $date })
capture-option-today-past = Today (already past)
capture-option-in-an-hour = In an hour
capture-option-this-evening = This evening, { $time }
capture-option-tomorrow-at = Tomorrow, { $time }
capture-voice-cancelled = Left out “{ $clause }” because you said “{ $trigger }”
capture-voice-cancel-marker = Took back what came before “{ $trigger }”
capture-voice-replaced-time = Changed the time in “{ $phrase }” to “{ $with }” because you said “{ $trigger }”
capture-voice-set-time = Set the time to { $time } because you said “{ $trigger }”
capture-voice-replaced = Changed “{ $from }” to “{ $to }” because you said “{ $trigger }”
capture-voice-applied = Used “{ $text }” because you said “{ $trigger }”
# Sample captures for the Add bar's placeholder; each is one the capture parser reads.
capture-example-1 = Call Sam tomorrow at 9 #home
capture-example-2 = Pay the rent by Friday
capture-example-3 = Water the plants every Monday
capture-example-4 = Write the report ~45m
capture-example-5 = Book a haircut next week
capture-example-6 = Learn the guitar someday
capture-example-7 = Take out the bins every Tuesday at 7pm
capture-example-8 = Send the invoice by the 30th
capture-example-9 = Buy milk #errands
capture-example-10 = Clean the kitchen every Saturday
capture-example-11 = Plan the trip ~2h
capture-example-12 = Renew the passport in 2 weeks
capture-example-13 = Call the dentist on Monday at 10:30

## The list dialog

list-dialog-create-title = New list
list-dialog-edit-title = Edit List
list-dialog-name = Name
list-dialog-colour = Colour
list-dialog-name-taken = A list with this name already exists.
list-dialog-delete = Delete list
list-group-dialog-title = New group
list-group-dialog-name = Group name
list-group-new = New group
# $name is the list's name.
list-create-failed = Couldn’t make the list “{ $name }”. Try again in a moment.
list-save-failed = Couldn’t save the changes to “{ $name }”. It may have been deleted.
# $inbox is the Inbox's name.
list-delete-failed = Couldn’t delete “{ $name }”, so it’s back. Its tasks are in { $inbox }.
list-inbox-not-deletable = { $name } can't be deleted. It holds every task that has no other list.
common-save = Save
common-create = Create
common-cancel = Cancel
common-try-again = Try again

## Opening the tasks

vault-opening = Opening your data…
vault-title-failed = Orvane couldn’t open your tasks
vault-title-cant-open = Your tasks can’t be opened right now
vault-check-failed = Orvane couldn’t check whether your tasks are open. Close Orvane and open it again.
vault-restore = Restore
vault-start-empty = Start with an empty list
vault-leftover = Bring back the older copy
vault-start-fresh = Start fresh and keep the backups
# $kind: protecting (encrypting the tasks), updating (after a new version), restoring (from a backup).
vault-progress-title = { $kind ->
    [protecting] Protecting your tasks
    [updating] Updating your tasks
   *[restoring] Restoring your tasks
}
vault-progress-why = { $kind ->
    [protecting] Orvane is encrypting your tasks on this computer. This happens once.
    [updating] Orvane saved a backup and is bringing your tasks up to date for this version.
   *[restoring] Orvane is putting your tasks back from a backup.
}
# $label is the step's name; $part and $parts count the parts after the backup.
vault-progress-part = { $label } (part { $part } of { $parts })
vault-progress-safe = Your tasks stay safe while this runs.
vault-minimize = Minimize
# $cause: why the tasks didn't open.
vault-title = { $cause ->
    [device_key_missing] Enter your Recovery Kit code
    [device_unavailable] The key to your tasks didn’t answer
    [denied] This account can’t open your tasks
    [vault_damaged] Orvane’s key file is damaged
    [vault_missing] Orvane’s key file is missing
    [vault_missing_backup_copy_found] Orvane’s key file is missing
    [vault_unreadable] Orvane can’t read its key file
    [wrong_key] Orvane’s key file doesn’t match your tasks
    [vault_from_newer_version] A newer Orvane saved these tasks
    [database_missing] Your task list is missing
    [database_from_newer_version] A newer Orvane saved these tasks
    [only_backups_found] Only backups of your tasks were found
    [backups_without_key_file] The key file for your backups is missing
    [database_damaged] Your task list is damaged
    [disk_full] The disk is full
    [file_locked] Another program is using Orvane’s files
    [no_device_protector] There’s no safe place for Orvane’s key
    [conflict] Two copies of your tasks were found
    [io] Orvane couldn’t read or write its files
    [database] Orvane couldn’t open its database
    [platform_not_supported] This system isn’t supported yet
   *[other] Your tasks can’t be opened right now
}
# $kind: key (the key file is missing or wrong) or backups (only backups are left).
vault-copy-where = { $kind ->
    [backups] Your backups open again with a copy of Orvane’s key file, vault.json. Look for one:
   *[key] A copy of Orvane’s key file, vault.json, may still be around. Look for one:
}
vault-copy-cloud-synced = in the cloud folder this data syncs with: its version history or its recycle bin may hold an older vault.json
vault-copy-cloud = in a cloud drive you copied Orvane’s folder to
vault-copy-usb = on a USB stick or an external disk
vault-copy-backup-app = in your backup app’s copies of Orvane’s folder
vault-copy-bin = { $os ->
    [macos] in the Trash
    [linux] in the trash
   *[other] in the Recycle Bin
}
# $folder: the data folder.
vault-copy-put-back = Put the copy in { $folder }, then choose Try again.
vault-start-fresh-help = No copy? Start fresh: Orvane makes a new, empty task list and keeps the old backups aside, in case the key file turns up later.
vault-denied-help = Sign in as the user who set up Orvane on this computer, or enter your Recovery Kit code here.
vault-newer-help = Install the newest Orvane, then open it again. Nothing was changed, so your tasks open there as they were.
# $code: yes when the Recovery Kit code opens the tasks too.
vault-unavailable-help = { $code ->
    [yes] This is often brief: choose Try again in a moment. If it keeps happening, your Recovery Kit code opens your tasks too.
   *[no] This is often brief: choose Try again in a moment.
}
vault-conflict-help = Keep the copy you want in { $folder } and move the other one out of that folder, then choose Try again.
vault-code-backups-help = Your code is on the Recovery Kit you printed or saved when you set up Orvane. Without it, these tasks and their backups can’t be opened.
vault-start-fresh-no-kit-help = No Recovery Kit? Start fresh: Orvane makes a new, empty task list and keeps the old backups aside.
vault-icloud-backup-found = Orvane found a backup of your tasks in iCloud Drive and brought it to this Mac.
vault-icloud-still-downloading = Some of your backups in iCloud Drive are still downloading. They show up once they’re on this Mac.
vault-code-help = 28 letters and digits in 7 groups. Dashes and spaces don’t matter; O counts as 0, I and L as 1.
# $count: characters typed so far; $total: characters in a code.
vault-code-count = { $count } of { $total }
vault-restore-title = Restore a backup
# $missing: yes when the task list is missing rather than damaged.
vault-restore-help = { $missing ->
    [yes] A backup brings back your tasks as they were when it was made. Changes made since then are missing.
   *[no] Orvane puts a backup in place of the damaged task list and keeps the damaged file aside. Changes made since the backup are missing.
}
vault-backups-newest-hint = Orvane tries the backups from newest to oldest and opens the first that passes its check.
vault-backup-unknown-date = Date unknown
# $kind: pre_migration (made before an update), earlier (an earlier copy of that day) or daily.
vault-backup-kind = { $kind ->
    [pre_migration] Before an update
    [earlier] Earlier copy
   *[daily] Daily backup
}
vault-restore-code = Recovery Kit code for this backup
vault-restoring = Restoring…
vault-backups-looking = Looking for backups…
# $error: why the list couldn't be read.
vault-backups-error = Orvane couldn’t list the backups: { $error } You can still restore the newest one that works.
vault-backups-failed = Orvane couldn’t list the backups. You can still restore the newest one that works.
# $date: the day the older copy was made.
vault-leftover-dated = Bring back the copy from { $date }
vault-leftover-busy = Bringing back the copy…
vault-starting-fresh = Starting fresh…
vault-trying = Trying again…
# $text: a sentence without its closing mark.
sentence-end = { $text }.
passcode-enter-kit-code = Enter all 28 characters of the code from your Recovery Kit.

## The quick-add window

quick-add-label = New task
quick-add-placeholder = Type a task, like “{ $example }”
quick-add-add = Add
quick-add-hint = Try dates, times, @List, #tag or ~30m
quick-add-key-enter-does = Add
quick-add-key-shift-enter-does = Add another
quick-add-key-esc-does = Close
quick-add-not-open = Your tasks aren’t open yet, so this wasn’t saved. Your text is kept: try again once Orvane has opened.
quick-add-app-locked = Orvane is locked, so this wasn’t saved. Your text is kept.
quick-add-save-failed = Couldn’t save that task. Your text is kept: try again.
quick-add-saved-locked = Saved. It’s in Orvane when you unlock.
# $title is the task, $place where it went, $kind what it names first (as for capture-saved-to).
quick-add-saved-to = { $kind ->
    [date] Saved “{ $title }” for { $place }
    [relative] Saved “{ $title }” for { $place }
    [horizon] Saved “{ $title }” to { $place }
   *[list] Saved “{ $title }” to { $place }
}
quick-add-added = Added.
# A repeating task moved on to its next time. $date is that day.
task-repeat-next = Done. Next one is { $date }.
# A repeating task without a day moved on.
task-repeat-next-cycle = Done. It comes round again next time.

## Today's notices

# Title of the notice after some days away.
home-away-title = Welcome back
# $days is how long the user was away (0: unknown), $count the tasks carried over.
home-away-carried = You were away { $days ->
    [0] a few days
    [one] { $days } day
   *[other] { $days } days
}. { $count ->
    [one] { $count } task is still on Today.
   *[other] { $count } tasks are still on Today.
}
# $days is how long the user was away (0: unknown).
home-away-nothing-carried = You were away { $days ->
    [0] a few days
    [one] { $days } day
   *[other] { $days } days
}. Nothing was left waiting.
home-away-move-later = Move to Later
home-away-keep-today = Keep in Today
home-notice-got-it = Got it
home-missed-title = While you were away
# $titles lists the tasks' titles.
home-missed-reminders = { $count ->
    [one] You missed a reminder for { $titles }.
   *[other] You missed { $count } reminders: { $titles }.
}
# $more is how many more were missed.
home-missed-reminders-more = You missed reminders for { $titles } and { $more } more.
home-moved-on-title = Repeats that moved on
# $title is the task, $date the day nobody did it, $next its next day.
home-moved-on = { $title }: missed on { $date }, next on { $next }
# Under a repeating task's title. $date is the missed day, $next the next one.
task-moved-on = Missed on { $date }, next on { $next }
home-carried-title = { $count ->
    [one] { $count } task carried over from earlier
   *[other] { $count } tasks carried over from earlier
}
fresh-start-moved = { $count ->
    [one] Moved { $count } task to Later.
   *[other] Moved { $count } tasks to Later.
}
fresh-start-nothing-moved = Nothing moved: a deadline in the next two days keeps a task in Today.
fresh-start-failed = Couldn’t move those tasks. They’re back in Today.
fresh-start-undo-failed = Couldn’t put those tasks back.

## The task pane and the list dialog

task-pane-open-tab = Open in a new tab
task-pane-close = Close task details
task-pane-pin = Pin to focus
task-pane-unpin = Unpin from focus
task-pane-loading = Loading the task…
task-lock = Lock this task
task-unlock-passcode = Unlock this task with your passcode
task-unlock-hello =
    { $auth ->
        [touch_id] Unlock this task with Touch ID
        [mac_password] Unlock this task with your Mac password
       *[windows_hello] Unlock this task with Windows Hello
    }
task-locked-heading = This task is locked
task-locked-body-passcode = Its text stays hidden until you enter your passcode.
task-locked-body-hello =
    { $auth ->
        [touch_id] Its text stays hidden until Touch ID confirms it’s you.
        [mac_password] Its text stays hidden until you enter your Mac password.
       *[windows_hello] Its text stays hidden until Windows Hello confirms it’s you.
    }
task-reveal-passcode = Unlock with your passcode
task-reveal-hello =
    { $auth ->
        [touch_id] Unlock with Touch ID
        [mac_password] Unlock with your Mac password
       *[windows_hello] Unlock with Windows Hello
    }
task-reveal-waiting =
    { $auth ->
        [touch_id] Waiting for Touch ID…
        [mac_password] Waiting for your Mac password…
       *[windows_hello] Waiting for Windows Hello…
    }
task-reveal-dialog-title = Show this locked task
task-reveal-dialog-submit = Show task
task-unlock-dialog-title = Unlock this task for good
task-unlock-dialog-text = Its text will show without asking for your passcode again.
task-unlock-dialog-submit = Unlock task
# $message says what went wrong.
task-lock-stays = { $message } The task stays locked.
task-locked-announce = Task locked.
task-unlocked-announce = Task unlocked.
task-revealed-body = Its text shows while it stays open here and is hidden again when you leave it.
task-unlock-for-good = Unlock for good
task-conceal-failed = A locked task couldn’t be hidden again just now. Orvane will try again.
task-carried-title = Carried over
task-carried-body = This was planned for an earlier day. Break it into steps, or let it wait in Someday.
task-suggest-steps = Suggest steps
task-effort = Effort
task-energy = Energy
task-estimate = Estimate
# $minutes is a whole number of minutes.
task-estimate-minutes = { $minutes } min
task-steps = Steps
task-steps-menu = More step actions
task-steps-sort-aisle = Sort by store aisle
task-steps-other = Other
task-notes = Notes
task-focus-now = Focus now
task-wont-do = Won't Do
task-when = When
task-horizon = Horizon
task-date = Date
task-time = Time
task-time-clear = Clear the time
task-list = List
task-list-new = New list...
task-remind = Remind me
task-remind-when-off = Off
task-remind-when-at-time = At that time
task-remind-when-10m = 10 minutes before
task-remind-when-30m = 30 minutes before
task-remind-when-1h = 1 hour before
task-remind-when-1d = 1 day before
# $time is 9:00 as the user's clock writes it.
task-remind-when-day-at = On the day at { $time }
task-remind-when-day-before-at = The day before at { $time }
# $duration is how long before, like “15 min”.
task-remind-when-before = { $duration } before
task-remind-when-custom = Custom time…
task-reminder-date = Reminder date
task-reminder-time = Reminder time
task-urgent-alarm = Urgent alarm
task-more = More
task-repeat = Repeat
task-repeat-none = Doesn’t repeat
task-repeat-daily = Every day
task-repeat-weekly = Every week
task-repeat-monthly = Every month
task-repeat-yearly = Every year
task-skip-cycle = Skip cycle
task-skip-cycle-done = Skipped to the next time it comes round.
task-skip-cycle-failed = Couldn’t skip this time. Try again.
task-time-zone = Keep this time when I travel
# $city is the time zone's city.
task-time-zone-note = Its times stay in { $city } time.
task-time-zone-kept = This task’s times now stay in { $city } time.
task-time-zone-cleared = This task’s times now follow this computer’s time zone.
task-time-zone-failed = Couldn’t change this task’s time zone. Nothing changed.
task-reminder-alarm = An urgent alarm keeps ringing until you stop it.
task-reminder-notification = A reminder shows as a notification.
date-box-invalid = Type a date like { $example }
time-box-invalid = Type a time like { $example }
date-box-pick = Open calendar
time-box-pick = Pick a time
list-dialog-new-title = New List
list-dialog-name-placeholder = List name
# $name is the name of the list's owner.
list-dialog-owner-renames = Only { $name } can rename this list.
list-dialog-show-as = Show as
list-dialog-marker-color = Color
list-dialog-marker-emoji = Emoji
list-dialog-emoji = Emoji
list-dialog-emoji-hint = Pick one. Without one, the list keeps its color.
list-save-share-role = Only { $name } can change that in this shared list.
list-color-name =
    { $id ->
        [purple] Purple
        [blue] Blue
        [green] Green
        [amber] Amber
        [rose] Rose
        [cyan] Cyan
        [violet] Violet
       *[gray] Gray
    }
list-emoji-group =
    { $group ->
        [everyday] Everyday
        [work] Work and study
        [health] Health and family
        [food] Food and nature
       *[travel] Travel and fun
    }
list-emoji-name =
    { $id ->
        [house] House
        [shopping-cart] Shopping cart
        [basket] Basket
        [broom] Broom
        [key] Key
        [wrench] Wrench
        [package] Package
        [light-bulb] Light bulb
        [pin] Pin
        [calendar] Calendar
        [alarm-clock] Alarm clock
        [check-mark] Check mark
        [star] Star
        [fire] Fire
        [target] Target
        [rocket] Rocket
        [briefcase] Briefcase
        [laptop] Laptop
        [memo] Memo
        [bar-chart] Bar chart
        [telephone] Telephone
        [email] Email
        [books] Books
        [graduation-cap] Graduation cap
        [microscope] Microscope
        [money-bag] Money bag
        [credit-card] Credit card
        [receipt] Receipt
        [hospital] Hospital
        [pill] Pill
        [runner] Runner
        [meditation] Meditation
        [flexed-arm] Flexed arm
        [brain] Brain
        [purple-heart] Purple heart
        [blue-heart] Blue heart
        [family] Family
        [baby] Baby
        [dog] Dog
        [cat] Cat
        [apple] Apple
        [carrot] Carrot
        [cooking] Cooking
        [coffee] Coffee
        [pizza] Pizza
        [seedling] Seedling
        [sunflower] Sunflower
        [tree] Tree
        [wave] Wave
        [sun] Sun
        [moon] Moon
        [rainbow] Rainbow
        [airplane] Airplane
        [car] Car
        [bicycle] Bicycle
        [luggage] Luggage
        [globe] Globe
        [tent] Tent
        [party] Party
        [gift] Gift
        [music] Music
        [art] Art
        [camera] Camera
        [game] Game
        [soccer-ball] Soccer ball
        [open-book] Open book
        [film] Film
       *[puzzle-piece] Puzzle piece
    }
nav-group-dialog-new-title = New Group
nav-group-dialog-rename-title = Rename Group
nav-group-dialog-name = Group name
nav-group-dialog-name-taken = A group with this name already exists.

## Settings page, theme and language (settings screen)

nav-settings = Settings
focus-dnd-settings-failed = The notification settings could not be opened.
tools-calendar-imported = { $count ->
    [one] One busy block imported.
   *[other] { $count } busy blocks imported.
}
tools-calendar-not-loaded = The calendar could not be loaded: { $error }
calendar-clear-title = Clear the calendar?
calendar-clear-text = { $count ->
    [one] One imported busy block is removed. This cannot be undone.
   *[other] { $count } imported busy blocks are removed. This cannot be undone.
}
calendar-clear = Clear
calendar-clear-clearing = Clearing…
calendar-clear-failed = The calendar could not be cleared: { $error }
calendar-cleared = Calendar cleared.

## Lock screen, passcode dialog, Recovery Kit and erase

app-lock-title = Orvane is locked
app-lock-paused = The passcode is paused after 10 wrong tries. Use your Recovery Kit code (or Windows Hello); then the passcode works again.
app-lock-hidden-passcode = Your tasks are hidden. Enter your passcode to see them.
app-lock-hello-unavailable = Windows Hello isn’t available, so use your Recovery Kit code.
app-lock-hidden = Your tasks are hidden until you unlock.
app-lock-checking = Checking…
app-lock-unlock = Unlock
app-lock-unlock-hello = Unlock with Windows Hello
app-lock-use-code = Use your Recovery Kit code
app-lock-kit-code = Recovery Kit code
app-lock-code-help = The 28 characters printed on your Recovery Kit. Spaces and dashes don’t matter.
app-lock-unlock-code = Unlock with the code
passcode-name = Passcode
passcode-enter = Enter your passcode.
# $seconds is how long until the next try.
passcode-wait = { $seconds ->
    [one] Too many wrong tries. Wait { $seconds } second.
   *[other] Too many wrong tries. Wait { $seconds } seconds.
}
# The unlock button during the wait. $seconds is how long it still is.
passcode-wait-button = Wait { $seconds } s
passcode-wait-over = You can try again now.
passcode-proof = Confirm it’s you
passcode-current = Current passcode
passcode-proof-hello = Windows Hello will ask you to confirm.
passcode-use-current = Use my passcode instead
passcode-use-hello = Use Windows Hello instead
passcode-use-code = Use my Recovery Kit code instead
passcode-forgot = Forgot your passcode? Use your Recovery Kit code.
passcode-remove-title = Remove the passcode?
passcode-remove-text = Orvane will unlock with Windows Hello or your Recovery Kit code only.
passcode-remove = Remove passcode
passcode-create-title = Create a passcode
passcode-create-intro = A passcode unlocks Orvane on this computer. It never leaves it.
passcode-change-title = Change the passcode
passcode-kind = Kind
passcode-kind-pin = PIN
passcode-kind-password = Password
passcode-field = Passcode
passcode-new = New passcode
passcode-rules-pin = At least 6 digits.
passcode-rules-password = At least 8 characters, not only digits, with at least 4 different characters.
passcode-again = Type it again
passcode-show = Show what I type
passcode-create = Create passcode
passcode-change = Change passcode
# $rule names the rule the new passcode breaks.
passcode-rule = { $rule ->
    [pin-digits] A PIN has digits only.
    [pin-short] A PIN needs at least 6 digits.
    [digits-only] A password can’t be digits only. Choose PIN for that.
    [short] A password needs at least 8 characters.
    [repeats] Use at least 4 different characters.
   *[long] Use 128 characters or fewer.
}
passcode-mismatch = The two passcodes don’t match.
passcode-enter-current = Enter your current passcode.
# $mode is what was done: create, change or remove.
passcode-done = { $mode ->
    [create] Passcode created.
    [change] Passcode changed.
   *[remove] Passcode removed.
}
common-ok = OK
common-back = Back
common-done = Done
# $step is this step's number, $count how many there are.
control-step-of = Step { $step } of { $count }
control-toggle-on = On
control-toggle-off = Off
control-number-decrease = Decrease
control-number-increase = Increase
control-password-show = Show password
kit-rotate-title = Rotate the keys
kit-rotate-intro = Orvane makes new keys and a new Recovery Kit code. After that:
kit-rotate-old-kit = your old Recovery Kit stops opening your tasks;
kit-rotate-backups = backups made before now still open with the old kit;
kit-rotate-exports = files you exported stay as they are.
kit-rotate = Rotate keys
kit-rotate-failed = The keys couldn’t be rotated. Nothing changed.
kit-new-title = Create a new Recovery Kit
kit-new-intro = Your old kit stops working as soon as the new one exists.
kit-new-create = Create the new kit
kit-finish-title = Finish your Recovery Kit
kit-resume-intro = Orvane locked before your kit was kept. Here’s a new code to keep.
kit-show-code = Show my code
kit-setup-title = Set up your Recovery Kit
kit-setup-intro = Your Recovery Kit is a code that opens your tasks if this computer can’t, for example after a repair.
kit-setup-minute = It takes a minute.
kit-begin-failed = The code couldn’t be made. Try again.
kit-code-title = Your Recovery Kit code
kit-code-intro = Keep it where only you can find it.
kit-code-label = Your Recovery Kit code:
# $number is the group's number, $chars its characters with spaces between.
kit-code-group = Group { $number }: { $chars }.
kit-code-next = I’ve seen it
kit-keep-title = Keep your kit
kit-keep-intro = Save it as a file, print it, or both.
kit-keep-documents = Keep the file somewhere else than this computer, for example on a USB stick.
kit-save-file = Save as file…
kit-saved = Saved
kit-save-failed = The kit couldn’t be saved. Try again.
# $name is the file's name.
kit-saved-as = Saved as { $name }
kit-saved-unnamed = Saved
kit-print = Print
kit-print-failed = The kit couldn’t be printed.
kit-printed = Sent to the printer.
kit-next = Next
kit-keep-first = Save or print the kit first.
kit-confirm-title = Confirm your kit
kit-confirm-intro = Type the last group of your code, from what you kept.
kit-confirm-label = Last group
kit-confirm-help = Four characters, as on your kit.
kit-confirm-empty = Type the last group of your code.
kit-confirm = Confirm
kit-done-title = Your kit is ready
kit-done-text = Keep it safe. You need it only if nothing else opens your tasks.
kit-sheet-title = Orvane Recovery Kit
# $date is when the code was made.
kit-sheet-created = Created { $date }
kit-sheet-keep = Keep this page private.
kit-sheet-anyone = Anyone with this code and your Orvane files can read your tasks.
kit-sheet-how = To use it, open Orvane and choose “Use your Recovery Kit code”.
kit-close-without = Close without keeping it
kit-close-warning = Your old kit no longer works. Without this one, nothing opens your tasks if this computer can’t.
kit-remind-later = Remind me later
kit-nudge-title = Set up your Recovery Kit
kit-nudge-now-title = Keep your new Recovery Kit
kit-nudge-confirm-text = Confirm the kit you saved, so you know it works.
kit-nudge-now-text = Your old kit no longer opens your tasks. Keep the new one.
kit-nudge-tasks-text = You have many tasks now. A Recovery Kit keeps them safe if this computer can’t open them.
kit-nudge-later-text = It takes a minute, and keeps your tasks safe if this computer can’t open them.
kit-nudge-text = A Recovery Kit opens your tasks if this computer can’t.
kit-nudge-not-now = Not now
kit-nudge-confirm = Confirm my kit
kit-nudge-set-up = Set up my kit
# What a screen reader hears when the nudge appears. $text is its text.
kit-nudge-announce = Recovery Kit: { $text }
erase-title = Erase all data?
erase-intro = Everything Orvane keeps on this computer goes:
erase-keys = your tasks, lists, settings, backups and keys;
erase-restarts = Orvane restarts as if new;
erase-account-stays = your account and synced copies stay;
# $os is the system the program runs on.
erase-copies-stay = { $os ->
    [windows] copies you saved elsewhere, such as exports in Documents, stay.
   *[other] copies you saved elsewhere, such as exports, stay.
}
# $word is the word to type.
erase-type-word = Type { $word } to confirm
erase-type-help = This can’t be undone.
erase-confirm = Erase everything
erase-erasing = Erasing…
erase-done-title = All data erased
erase-done-text = Orvane restarts now.
erase-failed = The data couldn’t be erased. Nothing changed.
breakdown-title = Suggest steps
breakdown-read-as = Read as { $kind }
breakdown-read-as-learned = Read as { $kind }, like your other “{ $word }” tasks
breakdown-no-match = No particular kind of task matched, so these steps are general.
breakdown-change = Change
breakdown-kind = Steps for
breakdown-kind-likely = Likely
breakdown-kind-all = All kinds
breakdown-failed = Couldn't get steps for this task. Try again.
breakdown-try-again = Try again
breakdown-granularity = Granularity
breakdown-granularity-value = { $level } of 5
breakdown-granularity-level = { $level ->
    [1] 1 - Gentle (2 to 3 broad steps)
    [2] 2 - Mild (3 to 4 clear milestones)
    [4] 4 - Spicy (6 to 8 specific steps)
    [5] 5 - Extra spicy (up to 10 micro-steps, for when starting is hard)
   *[3] 3 - Balanced (4 to 6 actionable steps)
}
breakdown-notes-offer = { $count ->
    [one] Your notes list a step.
   *[other] Your notes list { $count } steps.
}
breakdown-use-notes = Use them
breakdown-past = You broke down “{ $title }” before.
breakdown-use-past = Use those steps
breakdown-from-notes = These steps come from your notes.
breakdown-from-past = These are the steps of “{ $title }”.
breakdown-back = Back to suggestions
breakdown-first-step = First 2-min step
breakdown-total = About { $minutes } min in total
breakdown-writing = { $model } is writing steps…
breakdown-built-in = Built-in recipes suggest these steps on this computer.
breakdown-open-settings = Open settings
breakdown-add = { $count ->
    [one] Add 1 step
   *[other] Add { $count } steps
}
breakdown-replace = Replace unfinished steps
ai-locked-task = Locked tasks stay out of AI features.
ai-built-in-title = Built-in suggestions
ai-fallback-notice = { $reason ->
    [unusable] The answer of { $provider } couldn't be used, so built-in suggestions stand in. { $detail }
   *[no-answer] { $provider } didn't answer, so built-in suggestions stand in. { $detail }
}
ai-written-by = Written by { $provider }.
ai-provider-generic = { $kind ->
    [local] your local model
   *[other] your AI model
}
ai-sent-hint = { $what ->
    [write] What you write here is sent to { $provider } ({ $host }) when you press Organize.
    [wrote] What you wrote was sent to { $provider } ({ $host }).
    [today] Today's task titles and times are sent to { $provider } ({ $host }).
   *[title] The task's title, list and notes are sent to { $provider } ({ $host }).
}
# $kind is what went wrong, $provider the AI service.
ai-failure = { $kind ->
    [key-missing] There is no API key for { $provider }.
    [key-refused] { $provider } didn't accept the API key.
    [busy] { $provider } is busy. Try again in a moment.
    [model-missing] { $provider } doesn't have this model. Check the model name.
    [server] { $provider } had a problem on its side.
    [timed-out] { $provider } took too long to answer.
    [unreachable] Orvane couldn't reach { $provider }. Check your connection and the address.
    [unusable] The answer of { $provider } couldn't be read.
   *[other] Something went wrong on the way to { $provider }.
}
brain-dump-title = Capture thoughts
brain-dump-intro = Write down everything on your mind, in any order. { $sorter } sorts it into a plan you check before anything is saved.
brain-dump-textarea = What's on your mind?
brain-dump-organize = Organize
brain-dump-organizing = Organizing…
brain-dump-empty = Write at least one thing to sort.
brain-dump-failed = Orvane couldn't sort that. Try again.
brain-dump-failed-detail = Orvane couldn't sort that: { $error }
brain-dump-plan-title = Proposed plan
brain-dump-today = { $count ->
    [one] 1 task for today, about { $duration }.
   *[other] { $count } tasks for today, about { $duration }.
}
brain-dump-due = due { $date }
brain-dump-spelling-fixed = Fixed spelling: { $typed } → { $fixed }
brain-dump-spelling-keep = Keep “{ $typed }”
brain-dump-add = { $count ->
    [one] Add 1 task
   *[other] Add { $count } tasks
}
brain-dump-replan-failed = Couldn’t update the plan. Try again.
ritual-morning = Morning plan
ritual-evening = Wind down
ritual-weekly = Weekly review
ritual-next = Next
ritual-not-now = Not now
morning-step-carried = Carried over
morning-step-today = Today
morning-carried = { $count ->
    [one] One task is still here from an earlier day. Keep it, move it or let it go.
   *[other] { $count } tasks are still here from earlier days. Keep them, move them or let them go.
}
morning-carried-sorted = Everything from earlier days is sorted. On to today’s plan.
morning-keep = Keep in Today
morning-later = Move to Later
morning-let-go = Won't Do
morning-today-count = { $count ->
    [one] 1 task on today's plan.
   *[other] { $count } tasks on today's plan.
}
morning-today-empty = Nothing on today's plan yet.
# $planned and $target are durations.
morning-planned-focus = Planned focus time: { $planned } of { $target }
morning-over-capacity = That's more than fits today. Move something to Later.
morning-fits = That fits your day.
morning-top-three = Pick up to { $max } to pin as your Top 3.
morning-pick = Pick
morning-picked = Picked
morning-pick-label = Pick “{ $title }” for the Top 3
morning-pinned-in = Pinned, in { $place }
morning-start = Start my day
evening-step-reflect = Reflect
evening-step-rest = Wind down
evening-finished = { $count ->
    [one] You finished 1 task today.
   *[other] You finished { $count } tasks today.
}
evening-nothing-finished = Nothing finished today, and that's all right.
evening-carry-over = { $count ->
    [one] 1 task carries over to tomorrow.
   *[other] { $count } tasks carry over to tomorrow.
}
evening-carries-over = Carries over
evening-all-done = Everything on today's plan is done.
evening-rest = Rest now. Tomorrow's plan waits for you.
evening-done = Done for the day
evening-moved = { $count ->
    [one] Moved 1 task to tomorrow.
   *[other] Moved { $count } tasks to tomorrow.
}
evening-not-saved = { $count ->
    [one] 1 task isn't saved yet. Orvane will keep trying.
   *[other] { $count } tasks aren't saved yet. Orvane will keep trying.
}
evening-moved-some-not-saved = { $moved ->
    [one] Moved one task to tomorrow.
   *[other] Moved { $moved } tasks to tomorrow.
} { $count ->
    [one] One task isn't saved yet.
   *[other] { $count } tasks aren't saved yet.
} Orvane will keep trying.
review-step-progress = Progress
review-step-backlog = Backlog
review-step-ahead = Week ahead
review-finished = { $count ->
    [one] You finished 1 task this week.
   *[other] You finished { $count } tasks this week.
}
review-nothing-finished = Nothing finished yet this week.
review-backlog-more = { $count } more in the backlog.
review-ahead = { $count ->
    [one] 1 task is coming up. Your daily capacity is { $hours }.
   *[other] { $count } tasks are coming up. Your daily capacity is { $hours }.
}
review-finish = Finish review
pin-swap-title = Replace a pin?
pin-swap-body = Three tasks are pinned already. Unpin one to pin “{ $title }”.
pin-swap-unpin = Unpin
pin-swap-unpin-label = Unpin “{ $title }”
trim-cancel = Cancel
tools-label = Tools
tools-capture-thoughts = Capture thoughts
tools-backup-import = Backup and import…
tools-import-calendar = Import calendar (.ics)…
control-more = More
ai-disclosure-title = Use { $provider } for AI features?
ai-disclosure-intro = With { $provider } chosen, these features send text to { $host }:
ai-disclosure-feature = { $feature ->
    [steps] Suggest steps
    [capture] Capture thoughts
    [trim] Trim my day
   *[aisles] Sort steps by aisle
}
ai-disclosure-sends = { $feature ->
    [steps] sends the task's title, list and notes.
    [capture] sends what you write.
    [trim] sends today's task titles and times.
   *[aisles] sends the steps' titles.
}
ai-disclosure-key = Your API key stays encrypted on this computer. Locked tasks are never sent.
ai-disclosure-use = Use { $provider }
common-and-more = and { $count } more
# Sharing and joining lists, and who is working on a shared list right now.
share-title = Sharing
share-keep-private = Keep private
share-private-caption = This list stays on your account only. Turn this off to share it.
share-only-you = Only you can see this list.
share-share = Share…
share-manage = Manage…
share-summary-owner = { $count ->
    [one] Shared with { $count } person
   *[other] Shared with { $count } people
}
share-by-collaborator = Shared by { $name }. You can edit.
share-by-viewer = Shared by { $name }. You can view.
share-changed-by = Last changed by { $name }
share-someone = Someone
share-done-by = Done by { $name }
share-you = (you)
share-role = They can
share-role-collaborator = Can edit
share-role-viewer = Can view
share-role-owner = Owner
share-verify = Check security code
share-verify-code = Compare this code with { $name }:
share-remove = Remove
share-invite-open = { $kind ->
    [email] Email invite
   *[link] Invite link
}, works until { $day }
share-withdraw = Withdraw
share-invite-more = Invite someone
share-stop = Stop sharing
share-leave-list = Leave list
share-stop-confirm = Stop sharing { $name }? The others lose it; you keep it.
share-leave-confirm = Leave { $name }? It goes from your computers.
share-loading = Loading people…
share-sheet-title = Share { $name }
share-email-input = Email
share-email-placeholder = name@example.com
share-more = More options
share-days = The invite works for
share-days-option = { $count ->
    [one] { $count } day
   *[other] { $count } days
}
share-until = Access ends on
share-until-unreadable = That date can’t be read. Pick a day or leave it empty.
share-send = Send invite
share-copy-link = Copy invite link
share-email-sent = Invite sent.
share-email-not-sent = Couldn’t send the email. Copy the link instead.
share-link-copied = { $days ->
    [one] Link copied. It works once, for { $days } day.
   *[other] Link copied. It works once, for { $days } days.
}
share-link-not-copied = Couldn’t copy the link. Select it below and copy it.
share-stopped = Sharing stopped.
share-left = You left the list.
share-only-you-group = Only you can see this group.
share-group-scope = { $count ->
    [0] The people you share this group with get all its lists.
    [one] One list of this group stays outside its share.
   *[other] { $count } lists of this group stay outside its share.
}
share-list-in-group-scope = This list is in { $group }. Sharing it here shares this list only.
share-leave-group = Leave group
share-left-group = You left the group.
share-stop-confirm-in-group = It stays in { $group }, kept private.
share-not-yet = Not shared yet
share-not-yet-share-list = Share { $name } with the group
share-not-yet-started = { $name } is being shared with the group.
share-task-private = Make private
share-task-unprivate = Share with the list
share-task-private-announce = Only you can see this task now.
share-private-note = You can make a task private: the others on this list won’t see it.
share-copy-to-mine = Copy to my lists
share-copied-to-mine = Copied to your Inbox.
share-notice-joined = { $person } joined { $name }.
share-notice-ended = { $name } is no longer shared with you.
share-notice-read-only = You can now only view { $name }: your changes to it that had not gone out yet were not shared.
share-notice-read-only-undone = { $count ->
    [one] You can now only view { $name }: one change of yours hadn’t gone out yet, so it wasn’t shared and was undone here ({ $items }).
   *[other] You can now only view { $name }: { $count } changes of yours hadn’t gone out yet, so they weren’t shared and were undone here ({ $items }).
}
share-dismiss = Dismiss
share-error-failed = That didn’t work. Try again.
# Sharing asked for, or refused, on a computer where nobody is signed in.
share-error-signed-out = Sharing needs an account. Sign in or create one in Settings › Account.
# The same in a version of the program that has no accounts.
share-error-no-accounts = Sharing needs an account, and accounts aren’t set up in this version of Orvane.
share-error-not-owner = Only the owner can do that.
share-error-private = This list is kept private.
share-error-not-found = That share isn’t there anymore.
share-error-bad-input = Something in the invite isn’t right.
share-error-bad-email = Type a full email address.
share-error-limit = Too many invites for now. Try again later.
share-error-busy = The sync server is busy with your account right now. Try again in a minute.
share-error-offline = The sync server can’t be reached right now. Check your connection, or try again in a few minutes.
share-error-gone = This invite isn’t valid anymore.
share-error-used = This invite has already been used.
share-error-joined = You’re already in this list.
share-error-expired = This invite has expired.
share-error-own-invite = This is your own invite.
share-error-proof = This invite couldn’t be checked.
share-error-link-incomplete = This link is incomplete. Copy the whole link.
share-error-other-email = This invite was sent to another email address.
share-error-full = This list already has 10 people.
share-error-key-pending = The list is still on its way. Try again soon.
share-error-owner-cant-leave = The owner can’t leave. Stop sharing instead.
share-viewer-read-only = You can view this list. Only people who can edit add tasks.
join-title = Join a list
join-have-invite = I have an invite
join-have-invite-text = Someone shared a list with you? Paste their invite link.
join-paste-label = Invite link
join-continue = Continue
join-not-a-link = That isn’t an invite link.
join-invited-by = { $name } invited you to a list.
join-role-collaborator = You’ll be able to add and edit tasks.
join-role-viewer = You’ll be able to see the tasks.
join-private-note = Your other lists stay private.
join-join = Join
join-joining = Joining…
join-not-now = Not now
join-forget = Forget this invite
join-forgotten = Invite forgotten. It won’t open again.
join-joined = You joined { $name }’s list.
join-sign-in-first = Sign in to join this list. The invite is kept until then.
join-needs-link = Link this computer to your account first.
join-link-this = Link this computer
join-other-email = This invite is for another address. You’re signed in as { $email }.
join-expired = This invite has expired. Ask { $name } for a new one.
join-card = { $name } invited you to a list.
join-decline = Decline
join-declined = Invite declined.
join-getting-list = Getting the list from { $name }…
join-getting-list-late = This waits for { $name }’s computer to be on.
live-adding = { $name } is adding a task
live-editing = { $name } is editing a task
live-several = { $count ->
    [one] { $first } and { $count } other are working on this list
   *[other] { $first } and { $count } others are working on this list
}
live-activity-label = Show when others are working on a shared list
common-close = Close
import-title = Import and backup
import-tab = Import
export-tab = Export
import-provider = { $provider ->
    [todoist] Todoist
    [ticktick] TickTick
    [things3] Things 3
    [google_tasks] Google Tasks
    [apple_reminders] Apple Reminders
    [markdown] Markdown
    [csv] CSV
   *[auto] Detected file
}
import-source-label = Source
import-source = { $source ->
    [todoist] Todoist
    [ticktick] TickTick
    [things3] Things 3
    [google_tasks] Google Tasks
    [apple_reminders] Apple Reminders
    [markdown] Markdown
    [csv] CSV
    [orvane] Orvane backup (JSON)
    [calendar] Calendar busy times (.ics)
   *[auto] Detect from the file
}
import-last = { $count ->
    [one] Your last import added 1 task. You can undo it until { $until }.
   *[other] Your last import added { $count } tasks. You can undo it until { $until }.
}
import-undo = Undo import
import-calendar-loaded = { $count ->
    [one] 1 busy block loaded.
   *[other] { $count } busy blocks loaded.
}
import-nothing-imported = Nothing was imported.
import-imported = { $count ->
    [one] Imported 1 task.
   *[other] Imported { $count } tasks.
}
import-preview-calendar-label = Calendar busy times
import-preview-events = { $count ->
    [one] 1 event
   *[other] { $count } events
}
import-preview-calendar-note = Busy times keep your daily plan realistic. No tasks are made from them.
import-preview-file-label = From { $provider }
import-preview-tasks = { $count ->
    [one] 1 task
   *[other] { $count } tasks
}
import-preview-count = { $kind ->
    [active] { $count } active
    [completed] { $count } completed
   *[let-go] { $count } won't do
}
import-preview-lists = { $others ->
    [0] Lists: { $names }
   *[other] Lists: { $names }, and { $others } more
}
import-preview-overdue = { $fresh ->
    [yes] { $count ->
        [one] One overdue task moves to Later.
       *[other] { $count } overdue tasks move to Later.
    }
   *[no] { $count ->
        [one] One task is overdue and keeps its date.
       *[other] { $count } tasks are overdue and keep their dates.
    }
}
import-preview-collapsed = { $count ->
    [one] One set of repeated copies is kept as one repeating task.
   *[other] { $count } sets of repeated copies are kept as one repeating task each.
}
import-preview-skipped = { $count ->
    [one] 1 row is skipped:
   *[other] { $count } rows are skipped:
}
import-orvane-question = Restoring an Orvane export file?
import-orvane-open = Open .orvane file…
import-orvane-opening = Opening…
import-orvane-export = Orvane export
import-orvane-needs-passphrase = needs its passphrase.
import-orvane-opened = { $way ->
    [passphrase] opened with its passphrase.
   *[kit] opened with your Recovery Kit.
}
import-orvane-opened-saved = Saved { $date }.
import-orvane-another = Choose another file
import-orvane-passphrase-help = The passphrase it was saved with. Nothing is kept once it opens.
import-orvane-use-open = Orvane exports open with “Open .orvane file…”, which decrypts them safely.
import-browse = Browse…
import-kept-aside = { $name } ({ $size }) is ready to import.
import-clear = Clear
import-raw-label = Or paste what another app exported
import-dates = Dates
import-dates-fresh-start = Fresh start: tasks from earlier move to Later
import-dates-as-is = Keep every date as it is
import-load-busy-blocks = { $count ->
    [one] Load 1 busy block
   *[other] Load { $count } busy blocks
}
import-tasks = { $count ->
    [one] Import 1 task
   *[other] Import { $count } tasks
}
import-preview = Preview
import-reading = Reading...
import-open-file = Open file
import-file-empty = The file is empty.
import-nothing-chosen = Choose a file or paste what another app exported.
import-no-tasks-title = No tasks found
import-no-tasks = Orvane found no tasks in this. Check the source and try again.
import-read-failed = This couldn't be read: { $error }
import-failed = The import didn't finish: { $error }
import-undone = Import undone
import-undone-removed = { $count ->
    [one] 1 task was removed.
   *[other] { $count } tasks were removed.
}
import-undone-kept = { $removed ->
    [one] One task was removed
   *[other] { $removed } tasks were removed
}; { $kept ->
    [one] one you changed since is kept.
   *[other] { $kept } you changed since are kept.
}
import-undo-failed = The import couldn't be undone: { $error }
import-open-failed = The file couldn't be opened: { $error }
# $kind is what the file holds instead of tasks.
import-not-tasks = { $kind ->
    [contacts] This is a file of contacts (a vCard), not of tasks. Nothing was imported.
   *[ics] This file is named .ics but holds no calendar or reminders. Nothing was imported.
}
export-intro = Save everything in one file, to keep or to move to another computer.
export-kind = What kind of file?
export-kind-encrypted = Encrypted (recommended)
export-kind-encrypted-caption = An .orvane file only you can open.
export-kind-plain = Not encrypted
export-kind-plain-caption = A CSV, Markdown or JSON file any app can read.
export-opens = How does it open?
export-opens-kit = Opens with your Recovery Kit
export-opens-kit-caption = The code in your Recovery Kit opens it on any computer.
export-opens-passphrase = Opens with a passphrase
export-format = Format
export-format-caption = CSV suits spreadsheets, Markdown reads as text, JSON keeps everything.
export-not-encrypted = Anyone who gets this file can read every task in it.
export-passphrase = Passphrase
export-passphrase-again = Passphrase again
export-passphrase-guidance = Use at least { $min } characters, such as a few unrelated words.
export-passphrase-problem = { $problem ->
    [empty] Type a passphrase.
    [short] { $chars ->
        [one] That passphrase has one character.
       *[other] That passphrase has { $chars } characters.
    }
    [long] That passphrase is too long.
   *[repeats] That passphrase repeats too few characters.
}
export-passphrase-mismatch = The two passphrases don't match.
export-saved = Saved “{ $file }”.
export-saving = Saving…
export-save-encrypted = Save encrypted file…
export-continue = Continue…
export-confirm-title = Save a file that isn’t encrypted?
export-confirm-warning = Anyone who opens it can read your tasks, notes and lists. Keep it somewhere private.
export-confirm-save = Save unencrypted { $format } file…
export-go-back = Go back
export-locked-title = Include locked tasks?
export-locked-text = This export holds locked tasks in full. Type your passcode to go on.
export-locked-not-saved = Nothing was saved: the export holds locked tasks.
export-desktop-only = Exports are made by the desktop app.
capacity-trim = Trim my day
trim-loading = Looking for what can wait…
trim-unavailable = Trim my day isn't available right now. Try again in a moment.
trim-before-after = From { $before } to { $after }.
trim-limit = Your limit is { $limit }.
trim-protected = Kept on Today: pinned or due soon
trim-action = { $action ->
    [keep] Keep
    [break] Start small
    [tomorrow] Tomorrow
   *[later] Later
}
trim-apply = Apply
trim-applying = Applying…
trim-no-proposal = Nothing to trim: your day fits.
trim-kickoff-step = Spend 15 minutes getting started
trim-applied = { $count ->
    [one] Trimmed 1 task from Today.
   *[other] Trimmed { $count } tasks from Today.
}
trim-partly-saved = { $count ->
    [one] Trimmed, but 1 change wasn't saved and was put back.
   *[other] Trimmed, but { $count } changes weren't saved and were put back.
}
trim-not-saved = { $count ->
    [one] The change wasn't saved, so Today stays as it was.
   *[other] { $count } changes weren't saved, so Today stays as it was.
}
task-steps-sorting = Sorting the steps by aisle…
task-steps-sorted = Steps sorted by aisle.
task-steps-sorted-fallback = Steps sorted by the built-in aisles, as { $provider } didn't answer.
task-steps-sort-failed = The steps couldn't be sorted. Try again.
task-steps-aisles-not-saved = The aisles weren't remembered on this computer.
focus-start = Focus
focus-status-held = Reminders on hold
focus-status-not-held = Reminders may still come through
focus-status-windows-focus = Do Not Disturb is on
focus-dnd-unsupported = Do Not Disturb is not supported on this desktop
focus-exit = Exit focus
focus-focusing-on = Focusing on
focus-mark-done = Mark done
focus-break-it-down = Break it down
focus-on-break = On a break
focus-breathe = Breathe in, breathe out. The task will wait.
focus-back = Back to focus
focus-more = More
focus-take-break = Take a 5-minute break
focus-dnd-settings = Notification settings
focus-reminders-not-held = Reminders may still come through during this focus session.
focus-reminders-release-failed = Reminders could not be turned back on yet. Orvane will keep trying.
focus-ended-task-gone = The focus session ended: its task is done or gone.
review-pace-even = Your estimates matched the time tasks took.
review-pace = Tasks took { $pace } times as long as you estimated.
review-list-done = { $count ->
    [one] 1 done
   *[other] { $count } done
}
task-two-versions = { $field ->
    [notes] The notes were changed on two computers. This computer: “{ $mine }” · Other computer: “{ $theirs }”
    [task] The title and notes were changed on two computers. This computer: “{ $mine }” · Other computer: “{ $theirs }”
   *[title] The title was changed on two computers. This computer: “{ $mine }” · Other computer: “{ $theirs }”
}

## The calendar

calendar-previous = { $mode ->
    [month] Previous month
   *[week] Previous week
}
calendar-next = { $mode ->
    [month] Next month
   *[week] Next week
}
calendar-today = Today
calendar-replan = Move { $count } to later today
calendar-replan-title = Give today's tasks whose time ran out the next free times today.
calendar-unplanned = Unplanned ({ $count })
calendar-unplanned-title = Show or hide the tasks without a day.
calendar-unplanned-label = Unplanned tasks
calendar-unplanned-hint = Drag a task onto a day to plan it.
calendar-no-time = No time
calendar-due = Due
calendar-minutes = { $minutes }m
calendar-day-add = Add a task on { $day }.
calendar-day-add-over = Add a task on { $day }. { $sum }
calendar-hour-add = Add a task at { $time }
calendar-block-label = { $title }, { $span }, { $energy }
calendar-busy-title = { $title }, { $span }. Busy, from your imported calendar
calendar-busy-count = { $count } busy
calendar-busy-blocks = { $count ->
    [one] One busy block from your imported calendar
   *[other] { $count } busy blocks from your imported calendar
}
calendar-month-day-label = { $day }, { $count ->
    [one] one task
   *[other] { $count } tasks
}. Open this week
calendar-chip-title = { $time } · { $title }
calendar-more = +{ $count } more
calendar-over-badge = { $hours } over
calendar-over-sum = { $pace ->
    [yes] { $planned } of tasks at your usual pace for { $available } free.
   *[no] { $planned } of tasks for { $available } free.
}
calendar-over-sum-busy = { $pace ->
    [yes] { $planned } of tasks at your usual pace for { $available } free ({ $day } day minus { $busy } in your calendar).
   *[no] { $planned } of tasks for { $available } free ({ $day } day minus { $busy } in your calendar).
}
calendar-undated = { $count ->
    [one] One open task in Inbox or Later has no day yet, so it won't show here.
   *[other] { $count } open tasks in Inbox or Later have no day yet, so they won't show here.
}
calendar-moved-today = Moved "{ $title }" to today at { $time }
calendar-moved-today-no-time = Moved "{ $title }" to today
calendar-moved = Moved "{ $title }" to { $day } at { $time }
calendar-moved-no-time = Moved "{ $title }" to { $day }
calendar-replanned = { $count ->
    [one] Moved one task to later today
   *[other] Moved { $count } tasks to later today
}
calendar-replanned-unfit = { $count ->
    [one] Moved one task to later today, with no time for it
   *[other] Moved { $count } tasks to later today, { $unfit } of them with no time
}

## Groups in the sidebar

nav-new-list = New list
nav-menu-new-group = New group…
nav-menu-create-group = { $count ->
    [one] Create group
   *[other] Create group from { $count } lists
}
nav-menu-move-to-group = Move to group
nav-menu-remove-from-group = Remove from group
nav-menu-edit-list = Edit list
nav-menu-rename-group = Rename group
nav-menu-ungroup = Ungroup
nav-menu-label = { $count ->
    [one] Actions for { $name }
   *[other] Actions for { $count } lists
}
nav-group-default-name = { $n ->
    [1] New group
   *[other] New group { $n }
}
nav-group-ungrouped = Ungrouped { $name }. Its lists are still here.
nav-group-save-failed = Couldn’t save the change to your groups. Try again in a moment.
nav-lists-selected = { $count ->
    [one] One list selected
   *[other] { $count } lists selected
}
nav-lists-selection-cleared = No lists selected
nav-lists-moved-in = { $count ->
    [one] Moved one list to { $group }
   *[other] Moved { $count } lists to { $group }
}
nav-lists-moved-out = { $count ->
    [one] Moved one list out of its group
   *[other] Moved { $count } lists out of their groups
}
nav-drag-count = { $count ->
    [one] One list
   *[other] { $count } lists
}

## The welcome window

nav-welcome = Welcome to Orvane
welcome-nav-label = Welcome to Orvane
welcome-start-title = Getting started
welcome-whats-new = What's new
welcome-see-whats-new = See what's new
welcome-version = You're using Orvane { $version }.
welcome-whats-new-in = What's new in { $version }
welcome-how-to = How to use
welcome-hero-whats-new = What's new in
welcome-release-title = Orvane { $version }
welcome-released = Released { $date }
welcome-highlights = Highlights
welcome-on = { $os ->
    [macos] On Mac
    [ios] On iPhone
   *[windows] On Windows
}
welcome-notes-failed = Orvane couldn’t open these notes. Close this window and open it again.
