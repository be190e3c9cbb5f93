### Texts of Settings and its subpages.

## Language and regional format

# Heading of the language card.
settings-language-title = Language
# A language whose translation nobody has checked yet. $name is the language's own name.
settings-language-preview = { $name } (preview)
# Heading of the regional format card.
settings-region-title = Regional format
# Shows how a date looks in the chosen format. $date is that date, already formatted.
settings-region-example = Dates look like { $date }

## Display name

# Shown for the display name every installation starts with.
settings-display-name-default = You


## Settings page, theme and language (settings screen)

settings-breadcrumb = Where you are in Settings
settings-open = Open
licences-close = Close
settings-section-account = Account
settings-section-appearance = Appearance
settings-section-capture = Capture
settings-section-ai = AI engine
settings-section-focus = Focus
settings-section-reminders = Reminders
settings-section-calendar = Calendar
settings-section-privacy = Privacy & encryption
settings-section-sync = Sync
settings-section-connections = Agent connections
settings-section-about = About
# The settings record could not be read; the program runs on defaults.
settings-unreadable = Your settings could not be read, so Orvane is using its defaults for now. Changes are not saved until this is fixed.
settings-not-saved = Not saved.
settings-not-saved-text = Your changes apply until Orvane closes.
settings-account-title = Your account
settings-account-description = Sign in to sync your lists and share them.
settings-account-sign-out = Sign out
settings-account-signing-out = Signing out…
settings-account-delete = Delete account
# Label of the theme combo box.
settings-theme = Theme
settings-theme-description = Light, dark, or the same as your system.
settings-theme-light = Light
settings-theme-dark = Dark
settings-theme-auto = Use system setting
# First entry of the language list. $name is the system language's own name.
settings-language-system = Use system setting ({ $name })
settings-language-description = The language of menus, buttons and messages.
# First entry of the regional format list. $example is a date in the system's format.
settings-region-system = Use system setting ({ $example })
# $example is a date, a time and a number in the chosen format.
settings-region-description = Dates, times and numbers: { $example }
settings-capture-remind-title = Remind me at the time I type
settings-capture-remind-description = A task typed with a time gets a reminder at that time.
settings-capture-dates = Dates
settings-capture-dates-description = How a typed date such as 3/4 is read.
# $example is a day and month in the region's format.
settings-capture-dates-system = As my region writes them ({ $example })
settings-capture-dates-month-first = Month first (3/4 is March 4)
settings-capture-dates-day-first = Day first (3/4 is 3 April)
settings-capture-learning-title = Learning
settings-capture-learning-description = Capture learns which list, effort and time you usually pick.
settings-capture-forget-title = Forget what capture learned
settings-capture-forget-description = Start learning again from nothing.
settings-capture-forget = Forget
settings-capture-forget-armed = Click again to forget
settings-capture-forgot = Capture forgot what it learned.
settings-capture-forget-failed = Capture could not forget what it learned. Try again.
settings-learned-title = What capture learned
settings-learned-count = { $count ->
    [one] One habit learned
   *[other] { $count } habits learned
}
settings-learned-empty = Nothing learned yet.
settings-learned-description = Capture fills these in for you. Forget one to stop it.
# $word is the word typed, $label what capture fills in for it.
settings-learned-habit = “{ $word }” → { $label }
# $habit is the line above, $field names what it sets.
settings-learned-habit-field = { $habit } ({ $field })
settings-learned-field = { $field ->
    [list] list
    [emotional_weight] effort
   *[estimate_minutes] time
}
learned-step-kind = step kind { $kind }
settings-learned-kept = Kept { $kept ->
    [one] { $kept } time
   *[other] { $kept } times
}
settings-learned-kept-dismissed = Kept { $kept ->
    [one] { $kept } time
   *[other] { $kept } times
}, dismissed { $dismissed ->
    [one] { $dismissed } time
   *[other] { $dismissed } times
}
settings-learned-forget = Forget
settings-learned-forget-failed = That habit could not be forgotten. Try again.
settings-ai-title = AI engine
settings-ai-row-description = Where suggestions and planning help come from.
settings-ai-row-offline = The offline engine, on this computer
settings-capacity = Daily capacity
# $hours is the capacity in hours with one decimal.
settings-capacity-description = { $hours } hours of planned work a day
settings-sound = Completion chime
settings-sound-description = A short sound when you complete a task.
settings-display-name = Your name
settings-display-name-description = How Orvane greets you.
settings-notifications = { $os ->
    [macos] macOS notifications
    [linux] Desktop notifications
   *[other] Windows notifications
}
settings-notifications-status = { $status ->
    [on] Notifications are on.
    [off] Notifications are off for Orvane.
    [sync-error] Reminders could not be scheduled. They are tried again shortly.
    [unavailable] Notifications aren’t available on this desktop: no notification service answers.
   *[unknown] The notification status is unknown.
}
settings-notifications-test = Send test
settings-notifications-open = Open notification settings
settings-notifications-test-failed = The test reminder could not be shown.
settings-notifications-desktop-only = Notifications work in the desktop app.
settings-sandbox-note = This is a developer sandbox, so it does not change your real system.
settings-quiet = Quiet hours
settings-quiet-description = No reminders between these times.
settings-quiet-from = From
settings-quiet-to = To
settings-checkins = Check-ins
settings-checkins-description = A short look at your day at the times you choose.
settings-checkin = { $slot ->
    [morning] Morning check-in
    [midday] Midday check-in
   *[evening] Evening check-in
}
settings-about-os = { $os ->
    [macos] macOS
    [linux] Linux
   *[other] Windows
}
settings-launch-at-login = Launch at login
settings-launch-at-login-description = Start Orvane in the background when you sign in.
settings-launch-at-login-failed = Launch at login could not be changed.
settings-shortcut = Quick capture shortcut
settings-shortcut-description = Press it anywhere to add a task.
settings-shortcut-saved = Shortcut saved.
settings-calendar-import = Import calendar
settings-calendar-import-description = Busy times from an .ics file keep your plan realistic.
settings-calendar-loaded = { $count ->
    [one] One busy block today.
   *[other] { $count } busy blocks today.
}
settings-calendar-loaded-all = { $count ->
    [one] One busy block today, { $all } in all.
   *[other] { $count } busy blocks today, { $all } in all.
}
settings-calendar-choose = Choose .ics file
settings-calendar-clear = Clear calendar
settings-privacy-title = Privacy & encryption
settings-privacy-row = { $lock ->
    [on] Encrypted on this device. App lock is on.
   *[off] Encrypted on this device. App lock is off.
}
settings-privacy-row-loading = Checking…
settings-sync-title = Sync
settings-sync-row = Keep your lists the same on your computers.
settings-connections-title = Agent connections
settings-connections-row = Let AI tools work with your tasks.
settings-about-title = About Orvane
settings-about-version-number = Version { $version }
settings-about-version-unknown = Version unknown
settings-about-unknown = Unknown version
settings-about-encrypted = Encrypted
settings-about-only-here = Only on this device
settings-about-this-device = This device
settings-about-tagline = A calm place for what you need to do.
settings-about-updates = Updates
settings-about-check = Check for updates
settings-about-app-info = App info
settings-about-copy = Copy
settings-about-copied = Copied
settings-about-copy-failed = Could not copy
settings-about-copied-announce = App info copied.
settings-about-copy-failed-announce = App info could not be copied.
# One line of the copied app info.
settings-about-copy-row = { $label }: { $value }
settings-about-name = Name
settings-about-version = Version
settings-about-runs-on = Runs on
settings-about-your-data = Your data
settings-about-data-value = Encrypted, on this device
settings-about-made-by = Made by
settings-about-open-source = Open source
settings-about-licences = Open-source licences
settings-about-view-licences = View licences
licences-title = Open-source licences
licences-intro = Orvane is built with these open-source parts.
licences-failed = The licences could not be loaded: { $error }
settings-password-hide = Hide password
settings-ai-key-show = Show key
settings-ai-key-hide = Hide key

## Privacy & encryption, app lock and passcode

app-lock-name = App lock
# $on is "on" while the lock is being turned on, "off" while it is turned off.
app-lock-confirming = { $on ->
    [on] Confirm with Windows Hello to turn the lock on…
   *[off] Confirm with Windows Hello to turn the lock off…
}
# $reason says why no method can be used.
app-lock-create-instead = { $reason } Create a passcode to use the app lock.
app-lock-hello-unavailable-pc = Windows Hello isn’t set up on this computer.
app-lock-create-passcode = Create a passcode to use the app lock.
app-lock-by-passcode = Orvane locks and opens with your passcode.
app-lock-by-hello = Orvane locks and opens with Windows Hello.
app-lock-off-by-passcode = Off. Turn it on to lock Orvane and open it with your passcode.
app-lock-off-by-hello = Off. Turn it on to lock Orvane and open it with Windows Hello.
app-lock-after = Lock after
app-lock-after-description = Orvane locks when you haven’t used it for this long.
# $minutes is the idle time; 0 means never.
app-lock-idle = { $minutes ->
    [0] Never
    [one] { $minutes } minute
   *[other] { $minutes } minutes
}
app-lock-now = Lock now
app-lock-turn-title = Change the app lock
app-lock-turn-text = Enter your passcode to change the app lock.
app-lock-turn = Change
app-lock-change-failed = The app lock couldn’t be changed. Try again.
passcode-create-open = Create passcode…
passcode-unlock-with = Unlock with
passcode-unlock-with-description = Choose how Orvane opens when it’s locked.
passcode-unlock-with-no-hello = This computer has no Windows Hello, so Orvane opens with the passcode.
passcode-unlock-with-passcode-only = On this computer Orvane opens with your passcode.
lock-method-system = Windows Hello
# $kind is pin or password; $paused is "yes" after 10 wrong tries.
passcode-settings-set = { $paused ->
    [yes] { $kind ->
        [pin] A PIN is set. It’s paused after 10 wrong tries.
       *[password] A password is set. It’s paused after 10 wrong tries.
    }
   *[no] { $kind ->
        [pin] A PIN is set.
       *[password] A password is set.
    }
}
passcode-settings-unset = No passcode is set.
passcode-change-open = Change…
passcode-remove-open = Remove…
passcode-switch-title = Change how Orvane unlocks
passcode-switch-text-hello = Enter your passcode. Windows Hello confirms next.
passcode-switch = Switch
passcode-method-unreadable = The lock settings couldn’t be read, so the way Orvane unlocks stays as it was.
settings-privacy-backup-disk-full = The last backup failed: the disk is full.
settings-privacy-backup-failed = The last backup failed. Orvane tries again tomorrow.
settings-privacy-damaged = Your database is damaged. Restore a backup below.
settings-privacy-plaintext-leftover = An unencrypted copy from an older version is still on this computer.
settings-privacy-cloud-folder = Your data folder is inside a synced cloud folder.
settings-privacy-encrypted = Your tasks are encrypted
settings-privacy-only-you = Only you can open them, on this computer or with your Recovery Kit.
settings-privacy-check-failed = Orvane couldn’t check the encryption
settings-privacy-still-encrypted = Your tasks stay encrypted.
settings-privacy-checking = Checking…
settings-privacy-unlocks-with = Unlocks with
settings-privacy-unlock-tpm = This computer’s security chip
settings-privacy-unlock-both = This computer’s security chip and your sign-in
settings-privacy-unlock-dpapi = Your sign-in on this computer
settings-privacy-unlock-user-key = Your own key, kept in your login keyring or in a private file
# $method is the system's key store.
settings-privacy-unlock-other = { $method ->
    [keychain] The keychain
    [secret_service] Your desktop’s keyring
    [sandbox_file] A key file in the app’s folder
   *[none] Nothing on this computer: only your Recovery Kit
}
settings-privacy-unlock-device = This computer
settings-privacy-unlock-note-kit = Keep your Recovery Kit: it opens your tasks if the chip can’t.
settings-privacy-unlock-note-chip = The chip hasn’t opened your tasks yet.
settings-privacy-disk = Disk encryption
settings-privacy-disk-on = On
settings-privacy-disk-off = Off
settings-privacy-disk-unknown = Orvane can’t tell on this system.
settings-privacy-backups-title = Backups
# $date is the last backup's day, $count how many are kept.
settings-privacy-backups = { $count ->
    [one] Last { $date }. { $count } backup kept.
   *[other] Last { $date }. { $count } backups kept.
}
settings-privacy-backups-none = No backup yet.
settings-privacy-what = What this protects
settings-privacy-protects = It protects your tasks when
settings-privacy-protects-lost = this computer is lost or stolen;
settings-privacy-protects-lost-note = Without your sign-in on this computer or your Recovery Kit, the tasks file can’t be read.
settings-privacy-protects-accounts = someone signs in to another account on this computer;
settings-privacy-protects-copies = copies of your files end up somewhere else;
settings-privacy-protects-copies-note = A copied file or backup can’t be read without this computer’s key or your Recovery Kit.
settings-privacy-protects-us = anyone asks us for them.
settings-privacy-protects-us-note = Your tasks stay on this computer, and we never hold a key to them.
settings-privacy-not-protects = It doesn’t protect them from
settings-privacy-not-apps = programs you run on this computer;
settings-privacy-not-apps-note = They run as you and can ask for the same key Orvane uses.
settings-privacy-not-unlocked = someone using this computer while Orvane is unlocked;
settings-privacy-not-plain = files you export or print, which aren’t encrypted;
settings-privacy-not-notifications = reminders your desktop shows and may keep;
settings-privacy-not-notifications-note = Private reminders leave the task’s title out.
settings-privacy-not-losing = losing both this computer and your Recovery Kit.
settings-privacy-tech = Technical details
settings-privacy-tech-encryption = Encryption
settings-privacy-tech-keys-changed = Keys last changed
settings-privacy-tech-older-backups = Older backups
settings-privacy-tech-older-backups-text = Backups from before the last key change are set aside.
settings-section-recovery = Recovery
settings-section-locks = Locks
settings-section-your-data = Your data
settings-privacy-ai-title = AI
settings-privacy-ai-offline = AI features run on this computer: nothing is sent anywhere.
settings-privacy-ai-unset = Your AI engine is set up elsewhere; what it is asked leaves this computer.
# $provider is the AI service, $host where its requests go.
settings-privacy-ai-cloud = { $provider } is chosen, but no API key is saved, so nothing is sent to { $host } yet.
settings-privacy-ai-cloud-key = AI features send what you ask them about to { $provider } at { $host }. Your API key stays encrypted on this computer.
# $host is the AI server's address.
settings-privacy-ai-server = AI features send what you ask them about to the AI server at { $host }.
settings-privacy-ai-server-key = AI features send what you ask them about to the AI server at { $host }, with your API key.
settings-privacy-ai-unset-key = Your AI engine is set up elsewhere; what it is asked leaves this computer, with your API key.
settings-export-title = Export your tasks
settings-export-description = Save an encrypted backup or export your tasks from “Backup and import”.
settings-not-in-this-build = This build of Orvane doesn’t have this yet.
settings-section-danger = Danger zone
settings-kit-title = Recovery Kit
settings-kit-unknown = Orvane couldn’t read your kit’s state.
settings-kit-set-up = Set up kit
# $date is when the kit was confirmed.
settings-kit-verified = Confirmed { $date }.
settings-kit-new = Create a new kit
# $date is when the kit was saved.
settings-kit-saved = Saved { $date }, not confirmed yet.
settings-kit-confirm = Confirm kit
settings-kit-not-set-up = Not set up yet.
# $date is when a rotation is allowed again.
settings-rotate-wait = You can rotate the keys again after { $date }.
settings-rotate-description = Makes new keys and a new Recovery Kit.
settings-rotate-open = Rotate keys…
settings-restore-restarting = Orvane restarts to restore the backup.
settings-restore-requested = The backup is restored at the next start.
settings-restore-title = Restore a backup
settings-restore-description = Orvane restarts and opens the backup you choose.
settings-restore-open = Restore a backup…
settings-restore-which = Which backup
settings-restore-newest = The newest backup that works (recommended)
settings-restore-restarting-button = Restarting…
settings-restore-go = Restart and restore
settings-restore-failed = The backup couldn’t be restored.
settings-erase-title = Erase all data
settings-erase-description = Removes every task, list, setting and backup from this computer.
settings-erase-open = Erase all data…
settings-duplicates-title = Lists that share a name
settings-duplicates-text = Some of your lists have the same name. Nothing is merged; rename one to tell them apart.
# $count is the number of open tasks in the list; $first is "yes" for the first list of that name.
settings-duplicates-open = { $first ->
    [yes] Open tasks: { $count } (the first of this name)
   *[other] Open tasks: { $count }
}
settings-duplicates-rename = Rename…
settings-private-reminders = Private reminders
settings-private-reminders-description = Notifications say that a reminder is due without naming the task.
settings-ai-provider = Provider
settings-ai-provider-name = { $provider ->
    [heuristic] Offline Heuristic
    [ollama] Ollama / Local
   *[other] { $provider }
}
settings-ai-base-url = Base URL
settings-ai-model = Model
settings-ai-model-loading = Loading models…
settings-ai-model-choose = Choose a model
settings-ai-model-recommended = Recommended
settings-ai-model-other = Other…
settings-ai-model-local = The model your local server runs.
settings-ai-model-cloud = Recommended picks the provider's suggested model for you.
# $host is the local server's address, $provider the AI service, $status the error number.
settings-ai-models-note-no-local-models = No models found at { $host }. Pull one with Ollama, or type a model name.
settings-ai-models-note-local-unreachable = Couldn’t reach a model server at { $host }. Start Ollama, or type a model name.
settings-ai-models-note-needs-key = Add your API key to see all models.
settings-ai-models-note-timeout = { $provider } didn’t answer in time. Check your connection and try again.
settings-ai-models-note-unreachable = Couldn’t reach { $provider }. Check your connection and the base URL.
settings-ai-models-note-key-refused = { $provider } didn’t accept this API key. Check it, or create a new one.
settings-ai-models-note-no-model-list = { $provider } has no model list at this base URL. Check the address.
settings-ai-models-note-rate-limited = { $provider } is limiting requests from this key. Try again in a minute.
settings-ai-models-note-server-trouble = { $provider } is having trouble right now (error { $status }). Try again later.
settings-ai-models-note-refused = { $provider } turned down the request (error { $status }).
settings-ai-models-note-unreadable = { $provider } sent a model list Orvane couldn’t read.
settings-ai-models-local-server = The local server
settings-ai-get-ollama = Get Ollama
settings-ai-key = API key
settings-ai-key-description = A local server usually needs no key.
settings-ai-key-description-cloud = Kept encrypted on this computer and sent only to the provider.
settings-ai-key-placeholder = Paste your API key
settings-ai-key-placeholder-local = Optional
settings-ai-key-save = Save key
settings-ai-key-replace = Replace key
settings-ai-key-remove = Remove key
settings-ai-key-save-failed = The key wasn't saved. Try again.
settings-ai-key-removed = The API key was removed.
settings-ai-key-remove-failed = The key couldn't be removed. Try again.
settings-ai-get-key = Get a key from { $provider }
settings-ai-key-empty = Type or paste a key first.
settings-ai-test = Test connection
settings-ai-test-button = Test connection
settings-ai-testing = Testing AI connection...
settings-ai-test-ok = The connection works.
settings-ai-test-failed = The connection didn't work: { $error }
settings-ai-test-key-not-saved = The new key isn't saved yet: press Save key to use it.
settings-ai-test-offline = The offline engine is on. It runs on this computer and sends nothing.
# $provider is the AI service, $model the model that answered.
settings-ai-test-connected = Connected to { $provider } with the model { $model }.

## Agent connections

bridge-unavailable = Agent connections aren’t part of this copy of Orvane.
bridge-enable-title = Let AI agents connect
bridge-enable-text = AI tools on this computer can read and change the lists you choose.
bridge-agents-section = AI agents
bridge-status-title = Status
# $status is what the agent connections are doing.
bridge-status = { $status ->
    [checking] Checking…
    [failed] Orvane couldn’t read the agent connections.
    [unavailable] Not available in this copy of Orvane.
    [off] Off. No agent can connect.
    [listening] On. Agents you added can connect.
    [no-agents] On, but no agent is added yet.
   *[not-listening] On, but agents can’t reach Orvane right now.
}
bridge-locked-note = While Orvane is locked, agents can’t read or change anything.
# $error is the reason.
bridge-listener-problem = Agents can’t reach Orvane: { $error }
# $name is the agent’s name.
bridge-pending-one = { $name } is waiting for your OK.
# $count is the number of requests, $names the agents.
bridge-pending-many = { $count } requests are waiting for your OK, from { $names }.
bridge-review-open = Review
bridge-activity-see = See what agents did
bridge-activity-see-text = Every change an agent made, with Undo.
bridge-add-open = Add agent…
bridge-add-text = Give an AI tool its own key and choose what it may do.
# $reason is why the agent is paused.
bridge-paused = { $reason ->
    [restored] Paused: it came back with a restored backup. Review it before it connects again.
   *[other] Paused until you review it.
}
bridge-perms-read-only = Can read
bridge-perms-none = No permissions
# $permission is one permission’s id.
bridge-permission = { $permission ->
    [read] Read
    [write] Add and change
    [delete] Delete
    [import] Import
    [export_encrypted] Encrypted export
    [export_plain] Plain export
    [share] Share
   *[other] { $permission }
}
# The write permission's name in a list of permissions, where the full name's own conjunction would read twice.
bridge-permission-write-listed = Edit
# $permission is one permission’s id.
bridge-permission-meaning = { $permission ->
    [read] See tasks, steps and lists.
    [write] Add tasks and steps, change and complete them.
    [delete] Delete tasks, steps and lists. Many deletions at once wait for your OK.
    [import] Bring tasks in from files. Waits for your OK.
    [export_encrypted] Make encrypted exports.
    [export_plain] Make exports anyone can read. Waits for your OK.
    [share] Share lists with other people. Waits for your OK.
   *[other] { $permission }
}
bridge-permission-always-on = Always on
bridge-lists-all = All lists
bridge-lists-some = Only these lists
bridge-lists-none = No lists
# $count is how many of the chosen lists no longer exist.
bridge-lists-gone = { $count ->
    [one] one list gone
   *[other] { $count } lists gone
}
# $when is a date and time, $program the program it came from, $known whether it is known.
bridge-client-last-connected = { $known ->
    [yes] Last connected { $when } from { $program }
   *[no] Last connected { $when }
}
# $when is a date and time.
bridge-client-last-used = Last used { $when }
bridge-client-not-used = Not used yet
# $action is what the button does, $name the agent.
bridge-client-action = { $action ->
    [activity] Activity of { $name }
    [access] Access of { $name }
    [review] Review { $name }
   *[revoke] Revoke { $name }
}
bridge-action-activity = Activity
bridge-action-review = Review…
bridge-action-revoke = Revoke…
bridge-which-tool = Which tool
bridge-preset-other = Other
bridge-name-help = The name you’ll see in the activity and in its requests.
bridge-cloud-title = What the agent reads goes to its AI service
bridge-cloud-notice = Most AI tools send what they read to the company that runs their model. Choose only the lists you’re happy to share.
bridge-add-title = Add an agent
bridge-add = Add agent
bridge-adding = Adding…
bridge-name-missing = Give the agent a name.
bridge-lists-missing = Choose at least one list, or All lists.
bridge-turn-on = Turn on
# $on is whether agent connections are now on.
bridge-enabled-announce = { $on ->
    [yes] Agent connections are on.
   *[no] Agent connections are off.
}
# $name is the agent’s name.
bridge-added-announce = { $name } was added.
# $kind is which dialog, $name the agent.
bridge-dialog-title = { $kind ->
    [set-up] Set up { $name }
   *[access] Access of { $name }
}
# $preset is the tool, $server the server name in its settings.
bridge-how = { $preset ->
    [claude-code] Add this to Claude’s MCP settings (.mcp.json or claude_desktop_config.json) as the server “{ $server }”.
    [codex] Add this to Codex’s config.toml as the server “{ $server }”.
    [gemini-cli] Add this to Gemini CLI’s settings.json as the server “{ $server }”.
    [grok] Add this to Grok Build’s config.toml as the server “{ $server }”.
   *[other] Add this to your tool’s MCP settings as the server “{ $server }”.
}
bridge-codex-approval = Codex asks before each tool call unless you allow Orvane’s tools in its settings.
bridge-codex-comment = To let Codex use Orvane’s tools without asking each time, remove the hash below.
bridge-setup-label = Set-up
bridge-copy-setup = Copy setup
bridge-copy-key = Copy key
bridge-key-stored = The agent’s key is kept in your keyring, so the set-up needs no key.
bridge-key-copy-now = Copy the key now
# $placeholder is the text in the set-up that the key replaces.
bridge-key-not-stored = Orvane couldn’t keep this key in your keyring, so it’s shown only this once. Put it in place of { $placeholder } in the set-up.
bridge-paste-key-here = PASTE-THE-KEY-HERE
bridge-key-label = Key
# $what is what was copied.
bridge-copied = { $what ->
    [setup] The set-up was copied.
    [token] The key was copied.
   *[failed] Orvane couldn’t copy it. Select the text and copy it yourself.
}
bridge-done-button = Done
# $name is the agent’s name.
bridge-revoke-title = Revoke { $name }?
bridge-revoke-text = Its key stops working at once, and it can’t read or change anything any more.
bridge-revoke = Revoke
bridge-revoking = Revoking…
# $name is the agent’s name.
bridge-revoked = { $name } was revoked.

## Agent activity, undo and requests

bridge-an-agent = An agent
# $action is the operation, $name the agent, $count how many changes.
bridge-toast = { $action ->
    [create_tasks] { $name } added { $count ->
        [one] a task.
       *[other] { $count } tasks.
    }
    [update_task] { $name } changed { $count ->
        [one] a task.
       *[other] { $count } tasks.
    }
    [complete_task] { $name } completed { $count ->
        [one] a task.
       *[other] { $count } tasks.
    }
    [delete_task] { $name } deleted { $count ->
        [one] a task.
       *[other] { $count } tasks.
    }
   *[other] { $name } made { $count ->
        [one] a change.
       *[other] { $count } changes.
    }
}
# $name is the agent, $program the program it connected from, $known whether it is known.
bridge-connected = { $known ->
    [yes] { $name } connected from { $program }.
   *[no] { $name } connected.
}
bridge-undone = Undone.
# $fields are the fields kept, $count 1 for one field, 2 for more.
bridge-undone-except = { $count ->
    [one] Undone, except { $fields }, which you changed since.
   *[other] Undone, except { $fields }, which you changed since.
}
# $fields are the fields kept, $count 1 for one field, 2 for more.
bridge-undone-nothing = { $count ->
    [one] Nothing was undone: you changed { $fields } since.
   *[other] Nothing was undone: you changed { $fields } since.
}
bridge-nothing-changed = There was nothing to undo.
bridge-entry-you = You
# $actor is who did it, $program the program, $known whether it is known.
bridge-entry-connected = { $known ->
    [yes] { $actor } connected from { $program }
   *[no] { $actor } connected
}
# $actor is who read, $count how many things.
bridge-entry-read = { $actor } read { $count ->
    [one] one thing
   *[other] { $count } things
}
# $actor is who exported, $kind the kind of export.
bridge-entry-export = { $kind ->
    [plain] { $actor } exported your tasks as plain text
   *[encrypted] { $actor } exported your tasks encrypted
}
# $noun is what it is, $kind whether it has a title, $title the title.
bridge-entry-what = { $kind ->
    [locked] a locked task
    [titled] { $noun ->
        [step] the step “{ $title }”
        [list] the list “{ $title }”
        [tag] the tag “{ $title }”
        [group] the group “{ $title }”
       *[task] “{ $title }”
    }
   *[untitled] { $noun ->
        [step] a step
        [list] a list
        [tag] a tag
        [group] a group
       *[task] a task
    }
}
# $op is the operation, $actor who did it, $what what it was done to.
bridge-entry = { $op ->
    [create_tasks] { $actor } added { $what }
    [update_task] { $actor } changed { $what }
    [complete_task] { $actor } completed { $what }
    [reopen_task] { $actor } reopened { $what }
    [let_go_task] { $actor } let go of { $what }
    [skip_repeat] { $actor } skipped a repeat of { $what }
    [delete_task] { $actor } deleted { $what }
    [reorder_steps] { $actor } reordered the steps of { $what }
    [import_tasks] { $actor } imported { $what }
    [undo] { $actor } undid a change to { $what }
    [add_steps] { $actor } added { $what }
    [update_step] { $actor } changed { $what }
    [remove_step] { $actor } removed { $what }
    [create_list] { $actor } made { $what }
    [update_list] { $actor } changed { $what }
    [delete_list] { $actor } deleted { $what }
    [create_tag] { $actor } made { $what }
    [rename_tag] { $actor } renamed { $what }
    [delete_tag] { $actor } deleted { $what }
   *[other] { $actor } changed { $what }
}
bridge-activity-failed = It didn’t work
bridge-activity-already-undone = Already undone
bridge-activity-title = Agent activity
bridge-activity-help = What agents did. Undo puts back what an agent changed, but keeps what you changed since.
bridge-activity-agent = Agent
bridge-activity-all = All agents
bridge-activity-list = Activity
bridge-activity-loading = Loading…
bridge-activity-empty = No agent has done anything yet.
# $name is the agent.
bridge-activity-empty-agent = { $name } hasn’t done anything yet.
bridge-activity-older = Show older
bridge-activity-undo = Undo
bridge-activity-undoing = Undoing…
# $name is the agent, $op what it asks for.
bridge-confirm-title = { $op ->
    [delete_list] { $name } wants to delete a list
    [delete_task] { $name } wants to delete a task
    [import_tasks] { $name } wants to import tasks
    [export_plain] { $name } wants a plain export
    [share] { $name } wants to share a list
    [share_group] { $name } wants to share a group
    [sharing] { $name } wants to change shared lists
   *[other] { $name } asks for your OK
}
# $name is a name.
bridge-confirm-quoted = “{ $name }”
bridge-confirm-list-gone = a list that no longer exists
# $list and $to are the lists, $count the number of tasks.
bridge-confirm-delete-list = Delete the list { $list } and move its { $count ->
    [one] task
   *[other] { $count } tasks
} to { $to }.
# $title is the task’s title.
bridge-confirm-delete-task = Delete the task “{ $title }”.
bridge-confirm-delete-locked = Delete a locked task.
bridge-confirm-delete-gone = Delete a task that no longer exists.
# $count is the number of tasks, $format the file’s kind, $known whether it is known.
bridge-confirm-import-count = { $known ->
    [yes] { $count ->
        [one] Import one task from a { $format } file.
       *[other] Import { $count } tasks from a { $format } file.
    }
   *[no] { $count ->
        [one] Import one task from a file (“{ $format }”).
       *[other] Import { $count } tasks from a file (“{ $format }”).
    }
}
bridge-confirm-import = Import tasks from a file.
# $lists are the lists tasks go to.
bridge-confirm-import-into = They go to { $lists }.
bridge-confirm-import-backup = This brings back lists from a backup.
# $count is the number of locked tasks.
bridge-confirm-import-locked = { $count } of them will be locked.
# $count is the number of tasks, $format the export’s kind.
bridge-confirm-export = { $count ->
    [one] Export one task as { $format }.
   *[other] Export { $count } tasks as { $format }.
}
# $count is the number of lists.
bridge-confirm-export-lists = { $count ->
    [one] They come from one list.
   *[other] They come from { $count } lists.
}
# $count is the number of locked tasks.
bridge-confirm-export-locked = { $count ->
    [one] One locked task is in it, title included.
   *[other] { $count } locked tasks are in it, titles included.
}
# $op is the operation, $kind list or group, $name its name, $email the address, $via how, $role the role, $person who.
bridge-confirm-share = { $op ->
    [share_list] Share { $name } with { $person }
    [share_group] Share the group { $name } with { $person }
   *[other] Change how { $name } is shared with { $person }
} { $via ->
    [email] ({ $email })
   *[link] through a link
} as { $role ->
    [viewer] a viewer.
   *[collaborator] a collaborator.
}
# $lists are the group’s lists.
bridge-confirm-share-lists = The group holds { $lists }.
# $op is the change, $list the list, $group the group, $to where it goes, $lists the lists.
bridge-confirm-list-change = { $to ->
    [group] Put { $lists } into the group { $group }.
   *[none] Take { $list } out of its group.
}
# $name is the new name.
bridge-confirm-list-rename = It will be called “{ $name }”.
bridge-confirm-other = The agent asks to do something that needs your OK.
# $effect is the change, $who whether people are named, $people the people, $lists the lists, $group the group.
bridge-confirm-sharing = { $effect ->
    [gains] { $who ->
        [known] { $people } will get { $lists }.
       *[nobody] Nobody new gets { $lists }.
    }
    [loses] { $who ->
        [known] { $people } will lose { $lists }.
       *[nobody] Nobody loses { $lists }.
    }
    [group_ends] The shared group { $group } ends.
   *[tasks] { $who ->
        [known] { $people } will see these tasks in { $lists }.
       *[nobody] The tasks go to { $lists }.
    }
}
# $count is how many more people.
bridge-confirm-people = { $count ->
    [one] one more person
   *[other] { $count } more people
}
bridge-confirm-cannot-undo = This can’t be undone.
bridge-confirm-export-plain = Anyone who gets the file can read it.
bridge-confirm-not-possible = This can’t be done as asked any more
# $why is what changed.
bridge-confirm-not-possible-why = { $why ->
    [list-gone] The list was deleted.
    [move-to-gone] The list its tasks would move to was deleted.
    [task-gone] The task was deleted.
   *[changed] Something it needs changed since.
}
bridge-confirm-undo-later = You can undo it later in the agent activity.
# $asked and $expires are times.
bridge-confirm-asked = Asked { $asked }. Waits until { $expires }.
# $current and $total count the requests.
bridge-confirm-position = { $current } of { $total }
bridge-confirm-approve = Approve
bridge-confirm-approving = Approving…
bridge-confirm-deny = Deny
bridge-confirm-denying = Denying…
bridge-confirm-review = Review
# $name is the agent.
# $answer is approve or deny: each answer button says what it does.
bridge-confirm-answer-label = { $answer ->
    [approve] Approve { $name }’s request
   *[deny] Deny { $name }’s request
}
bridge-request-gone = That request isn’t waiting any more.
# $what is what was done.
bridge-done = { $what ->
    [list] The list was deleted.
    [task] The task was deleted.
    [import] The tasks were imported.
    [export] The export was made.
    [share] Sharing was changed.
    [lists] The lists were changed.
   *[other] Done.
}
# $list is the list the tasks moved to.
bridge-done-list-moved = The list was deleted and its tasks moved to { $list }.
# $why is why the approval was refused.
bridge-refused = { $why ->
    [gone] It couldn’t be done: what it was about is gone.
    [not-allowed] It couldn’t be done: the agent may not do this any more.
    [changed] It couldn’t be done: something changed since.
   *[other] It couldn’t be done.
}
# $name is the agent.
bridge-denied = { $name } was told no.
# $error is the reason.
bridge-share-failed = Sharing didn’t work: { $error }
bridge-someone = someone
passcode-confirm-text = Enter your passcode to confirm it’s you.
settings-connections-row-tools = Let AI tools work with your tasks.
settings-connections-row-off = Off
# $count is the number of agents.
settings-connections-row-on = { $count ->
    [one] On · one agent
   *[other] On · { $count } agents
}
# $count is the number of waiting requests.
settings-connections-row-waiting = { $count ->
    [one] one request waiting
   *[other] { $count } requests waiting
}
bridge-action-access = Access…
bridge-action-http-key = Key for HTTP…
bridge-saving = Saving…
bridge-access-help = Giving an agent more asks who you are; taking something away doesn’t.
bridge-more-access-title = Give the agent more access
bridge-access-changed = The agent’s access was changed.
bridge-review-can = Can
bridge-review-sees = Sees
# $when is a date and time.
bridge-review-added = Added { $when }
bridge-review-added-unknown = Added at an unknown time
bridge-review-text = Let it connect again only if you know this agent and still use it.
bridge-review-title = Review this agent
bridge-resume = Let it connect again
bridge-resume-title = Let the agent connect again
# $name is the agent’s name.
bridge-resumed = { $name } can connect again.
bridge-http-section = Local web access (HTTP)
bridge-http-text = Lets agents that can’t start programs reach Orvane over HTTP on this computer.
bridge-http-listening = Listening on this computer only.
bridge-http-not-listening = Not listening right now.
bridge-http-address-help = Only programs on this computer can reach these addresses.
bridge-http-risks = What to know before you use it
bridge-http-risk-tls = No encryption
bridge-http-risk-tls-text = Traffic stays on this computer, but it isn’t encrypted.
bridge-http-risk-files = Keys in files
bridge-http-risk-files-text = A key pasted into a tool’s settings file can be read by anything that reads that file.
bridge-http-risk-port = Other programs
bridge-http-risk-port-text = Any program on this computer can try the port; only a valid key gets in.
bridge-http-risk-prefer = Prefer the direct connection
bridge-http-risk-prefer-text = Use local web access only for tools that can’t start Orvane’s connector.
# $error is the reason.
bridge-http-problem = Local web access isn’t working: { $error }
# $on is whether local web access is now on.
bridge-http-announce = { $on ->
    [yes] Local web access is on.
   *[no] Local web access is off.
}
bridge-http-key-title = Show the agent’s HTTP key
bridge-http-key-show = Show key
bridge-confirming = Confirming…
bridge-http-key-copy-now = Copy the key now
bridge-http-key-warning = Anyone with this key can act as this agent over HTTP. Keep it in the tool only.
# $rest and $mcp are the addresses.
bridge-http-key-send = Send it in the header “Authorization: Bearer” to { $rest } (REST) or { $mcp } (MCP).
bridge-http-key-send-no-address = Send it in the header “Authorization: Bearer” once local web access listens.
bridge-tool-looking = Looking for the tool on this computer…
bridge-tool-missing = Orvane didn’t find this tool on this computer. Set it up by hand below.
# $names are what Add sets up.
bridge-tool-found = Add Orvane to { $names }
# $names are what Add sets up, $version the tool’s version.
bridge-tool-found-version = Add Orvane to { $names } ({ $version })
bridge-claude-app-note = Claude Desktop gets Orvane’s skill too; it opens to install it.
bridge-allow-intro = Orvane writes its entry into the tool’s settings file and keeps a copy of the file as it was.
bridge-allow-later = You can remove the entry from the file at any time.
# $tool is the tool’s name.
bridge-tool-add = Add to { $tool }
bridge-tool-added = Added
bridge-keep-rules = Also add Orvane’s rules for the tool
bridge-by-hand = Set it up by hand
bridge-allow-declined = You didn’t allow the change, so nothing was written.
# $status is what happened to the skill.
bridge-skill = { $status ->
    [installed] Orvane’s skill was installed.
    [updated] Orvane’s skill was updated.
    [kept_yours] Your own copy of the skill was kept.
    [declined] The skill wasn’t installed.
   *[failed] The skill couldn’t be installed.
}
# $owner is whose rules, $status what happened.
bridge-rules = { $status ->
    [installed] Rules for { $owner } were added.
    [updated] Rules for { $owner } were updated.
    [kept_yours] Your own rules for { $owner } were kept.
    [removed] Orvane’s rules for { $owner } were removed.
    [declined] Rules for { $owner } weren’t added.
   *[failed] Rules for { $owner } couldn’t be added.
}
# $app is the app, $status what happened.
bridge-app = { $status ->
    [added] { $app }: added.
    [replaced] { $app }: the earlier set-up was replaced.
    [quit_first] { $app }: quit it first, then try again.
    [declined] { $app }: not changed.
   *[failed] { $app }: couldn’t be set up.
}
bridge-claude-app-name = Claude Desktop
bridge-claude-app-opened = Claude Desktop opened to install Orvane’s skill.
bridge-claude-app-add = Open Claude Desktop
## Sync settings and computers

settings-sync-checking = Checking sync…
settings-sync-signed-out = Sign in to keep your lists the same on all your computers.
settings-sync-sign-in = Sign in
settings-sync-toggle-title = Sync this computer
settings-sync-toggle-description = Send your changes to your account and get those of your other computers.
settings-sync-offline = Can’t reach the sync service. Your changes wait here.
settings-sync-try-now = Try now
settings-sync-needs-update = Update Orvane to keep syncing.
settings-sync-failed = Orvane couldn’t do that just now. Try again.
settings-sync-try-again = Try again
settings-sync-sign-out = Sign out
settings-sync-held-by = Changes written on “{ $computer }” can’t be read on this computer yet, so sync waits for them. Opening “{ $computer }” again lets them through.
settings-sync-key-mismatch-why = Another computer changed your account’s key, so this one can’t read the changes.
settings-sync-pending = { $count ->
    [one] One change waits to be sent
   *[other] { $count } changes wait to be sent
}
settings-sync-up-to-date = Up to date
settings-sync-last-synced = Last synced { $when }
settings-sync-time-just-now = just now
settings-sync-time-minutes = { $count ->
    [one] a minute ago
   *[other] { $count } minutes ago
}
settings-sync-now = Sync now
settings-sync-syncing = Syncing…
settings-sync-synced = Synced
settings-sync-done-announce = Everything is synced.
settings-sync-skipped = { $count ->
    [one] One change couldn’t be read on this computer.
   *[other] { $count } changes couldn’t be read on this computer.
}
settings-sync-parked = { $count ->
    [one] One change couldn’t be sent.
   *[other] { $count } changes couldn’t be sent.
}
settings-sync-parked-what = A change to “{ $name }” couldn’t be sent: the server refused it. If its notes are long, shorten them, or ask whoever runs the server to raise its limit.
settings-sync-parked-what-unnamed = A change couldn’t be sent: the server refused it. Shorten long notes, or ask whoever runs the server to raise its limit.
settings-sync-computers = Your computers
settings-sync-removed = Removed
settings-sync-last-seen = Last seen { $when }
settings-sync-never-seen = Not seen yet
settings-sync-this-computer = This computer
settings-sync-remove = Remove
settings-sync-remove-note = A removed computer stops syncing; the tasks on it stay there.
settings-sync-remove-title = Remove { $name }?
settings-sync-remove-text = It stops syncing with your account. The tasks on it stay there.
settings-sync-removing = Removing…
settings-sync-removed-announce = The computer was removed.
settings-sync-enabled-announce = { $on ->
    [yes] Sync is on.
   *[no] Sync is off.
}
settings-sync-default = { $state ->
    [off] Sync is off on this computer until you turn it on; nothing leaves it.
   *[other] Your changes go to your account as you make them.
}
settings-live-activity-title = Show who’s working
settings-live-activity-description = In shared lists, show when someone is adding or editing a task, and let them see you.
settings-sync-conflicts = { $count ->
    [one] One task was changed on two computers.
   *[other] { $count } tasks were changed on two computers.
}
settings-sync-conflicts-review = Review
settings-sync-conflicts-hide = Hide
settings-sync-conflicts-pair = This computer: “{ $mine }” · Other computer: “{ $theirs }”
settings-sync-conflicts-notes = The notes differ too.
settings-sync-keep-this = Keep this one
settings-sync-keep-other = Keep the other
settings-sync-keep-both = Keep both
settings-sync-conflicts-resolved = Settled.
settings-sync-row-state = { $state ->
    [signed_out] Signed out
    [off] Off
    [linking] Waiting to be linked
    [syncing] On
    [offline] Offline: changes wait here
    [error] Something went wrong
    [needs_update] Update Orvane to keep syncing
   *[loading] Checking…
}
settings-sync-notice = Sync turned on when you signed in, so your lists stay the same on your computers. Change it in { $link }.
settings-sync-notice-link = Sync settings
settings-sync-notice-dismiss = Got it
# The link prompt window and the approval of a new device.
settings-sync-link-title = A new { $name } wants your tasks
settings-sync-link-hint = Type the 8 digits it shows.
settings-sync-link-code-label = The 8 digits from the other device
settings-sync-link-approve = Link device
settings-sync-link-refuse = Not me
settings-sync-link-checking = Checking with { $name }…
settings-sync-link-linked = { $name } is linked.
settings-sync-link-code-mismatch = That code didn’t match. Check the digits on the other device and try again.
settings-sync-link-no-answer = Your other device didn’t answer. Try again there.
settings-sync-link-expired = That code has expired. Start again on the other device.
link-prompt-locked = Open Orvane to link { $name }.
link-prompt-open = Open Orvane
settings-sync-link-failed = Orvane couldn’t do that just now. Try again.
# Linking this computer to the account.
settings-sync-link-alone-title = Link this computer to your account
settings-sync-link-alone-text = Your tasks on your other computers come here once it is linked.
settings-sync-code-hint = On a computer that is already linked, type this code when Orvane asks for it.
settings-sync-code-approver = No computer asks for it? The computer where sync was first switched on for this account approves this one: switch sync on there.
settings-sync-link-mismatch = The last code didn’t match, so here is a new one.
settings-sync-code-kit = No other computer at hand? Use your Recovery Kit.
settings-sync-code-expired = That code has expired.
settings-sync-kit-use = Use your Recovery Kit instead
settings-sync-link-now = Link now
settings-sync-kit-title = Link with your Recovery Kit
settings-sync-kit-text = Type the code from your account’s Recovery Kit. It opens your account’s keys on this computer.
settings-sync-kit-code-label = Recovery Kit code
settings-sync-kit-link = Link with this kit
settings-sync-kit-linking = Linking…
# The first sync after linking, while the account's tasks come in.
settings-sync-catching-up = Getting your tasks from your account…
settings-sync-catching-up-count = { $count ->
    [one] One change has come in so far.
   *[other] { $count } changes have come in so far.
}
# On the card that says another computer changed the account's key.
settings-sync-kit-open = Use your Recovery Kit
settings-sync-kit-linked = This computer is linked with your Recovery Kit.
