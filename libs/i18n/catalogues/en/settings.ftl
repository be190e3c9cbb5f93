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
settings-capacity = Daily capacity
# $hours is the capacity in hours with one decimal.
settings-capacity-description = { $hours } hours of planned work a day
settings-capacity-less = Less
settings-capacity-more = More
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
settings-calendar-loaded-all = { $count } busy blocks today, { $all } in all.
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
settings-password-show = Show password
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
settings-export-title = Export your tasks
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
settings-ai-get-key = Get a { $provider } key
settings-ai-test = Test connection
settings-ai-test-button = Test connection
settings-ai-testing = Testing AI connection...
settings-ai-test-ok = The connection works.
settings-ai-test-failed = The connection didn't work: { $error }
settings-ai-test-key-not-saved = The new key isn't saved yet: press Save key to use it.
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
settings-sync-failed = Orvane couldn’t do that just now. Try again.
# Linking this computer to the account.
settings-sync-link-alone-title = Link this computer to your account
settings-sync-link-alone-text = Your tasks on your other computers come here once it is linked.
settings-sync-code-hint = On a computer that is already linked, type this code when Orvane asks for it.
settings-sync-link-mismatch = The last code didn’t match, so here is a new one.
settings-sync-code-kit = No other computer at hand? Use your Recovery Kit.
settings-sync-code-expired = That code has expired.
settings-sync-kit-use = Use your Recovery Kit instead
settings-sync-link-now = Link now
settings-sync-try-again = Try again
settings-sync-kit-title = Link with your Recovery Kit
settings-sync-kit-text = Type the code from your account’s Recovery Kit. It opens your account’s keys on this computer.
settings-sync-kit-code-label = Recovery Kit code
settings-sync-kit-link = Link with this kit
settings-sync-kit-linking = Linking…
