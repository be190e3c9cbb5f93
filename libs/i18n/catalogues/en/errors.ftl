### One message per error code: "error-" and the code in lower case with dashes.

-passphrase-guidance = Use at least 12 characters. A few unrelated words are easy to remember and hard to guess, like “river lamp orange 42”. Orvane can’t recover a forgotten passphrase, so keep it somewhere safe.

## General

error-not-found = It can’t be done any more: what it would change is gone. Nothing was changed.
error-unknown = Something went wrong ({ $code }).

## Tasks, lists, imports and the desktop

error-task-needs-title = A new task needs a title.
error-recurrence-out-of-range = A repeat value is out of range: intervals from 1, weekdays 1 (Monday) to 7, months 1 to 12, days of the month 1 to 31 or -1 for the last.
error-task-time-invalid = That time couldn't be read. Pick it from the time field.
error-task-not-found = Task not found.
error-list-icon-not-emoji = A list's icon must be a single emoji.
error-import-too-big = That file is over { $mb } MB, too big to be a task export.
error-import-file-unreadable = Orvane couldn’t read that file, so nothing was imported. ({ $detail })
error-import-csv-unreadable = Orvane couldn’t read that CSV file, so nothing was imported. ({ $detail })
error-import-json-unreadable = That file isn’t JSON Orvane can read, so nothing was imported. ({ $detail })
error-import-wrong-format = Orvane can’t read that as { $format }, so nothing was imported. ({ $detail })
error-import-no-title-column = Orvane needs a column with the task titles, like “Title” or “Task”. Nothing was imported. This file’s columns are: { $headers }
error-import-bad-date = Orvane couldn’t read the date “{ $value }”, so nothing was imported. ({ $detail })
error-import-failed = The import didn’t work, so nothing was imported. ({ $detail })
error-calendar-too-big = That file is over { $mb } MB, too big to be a calendar.
error-calendar-no-busy-times = Orvane found no busy times in that file's events, so your calendar stays as it was. All-day and free events don't count, and repeating ones count only from a week ago to 90 days ahead.
error-calendar-no-events = That file has no events in it, so your calendar stays as it was.
error-draft-too-long = This draft is too long to keep. Shorten it, then try again.
error-notes-too-long = Notes can hold at most 100,000 characters. Shorten them, then save again.
error-too-many-aisles = That’s too many aisles. Keep it to 30 or fewer.
error-title-too-long = A title can hold at most 10,000 characters. Move the rest into the notes, then save again.
error-step-too-long = A step can hold at most 10,000 characters. Move the rest into the task’s notes, then save again.
error-list-name-too-long = A list’s name can hold at most 1,000 characters. Shorten it, then save again.
error-group-name-too-long = A group’s name can hold at most 1,000 characters. Shorten it, then save again.
error-no-webview-profile = The app’s browser profile couldn’t be found.
error-local-copy-not-recorded = The local copy couldn’t be recorded. Try again.
error-sandbox-refused = That isn’t allowed in the developer sandbox.
error-no-sign-up-page = The sign-up page isn’t available right now.
error-feedback-unavailable = The feedback form isn’t available yet. Write to { $email } instead.
error-only-https = Only https pages can be opened.
error-browser-windows-error = Orvane couldn't open your browser (Windows error { $error }). Check that a default browser is set.
error-browser-not-opened = The browser couldn’t be opened.
error-browser-opener-missing = The browser couldn’t be opened because { $opener } is missing.
error-browser-failed = The browser couldn’t be opened: { $reason }
error-browser-no-default = No default browser is set. Choose one in your system settings, then try again.
error-claude-not-opened = Orvane couldn’t open the Claude app. Check that Claude is installed, or save the skill as a file instead.
error-login-item-failed = Launch at login couldn’t be changed (code { $code }).
error-missing-db-choice = Choose "restore", "start_empty" or "from_leftover".

## Recovery Kit

error-kit-format-html = The Recovery Kit is saved as a web page (html).
error-kit-already-saved = This kit was already saved. To keep another copy, copy that file to a USB stick or a cloud folder.
error-kit-folder-refused =
    { $os ->
        [macos] Orvane can’t save the kit there. Pick a folder on this Mac or a USB stick.
        [linux] Orvane can’t save the kit there. Pick a folder on this computer or a USB stick.
       *[other] Orvane can’t save the kit there. Pick a folder on this PC or a USB stick.
    }
error-kit-not-shown = Show your Recovery Kit first.
error-kit-key-file-not-saved = Orvane couldn’t save its key file. Nothing changed; try again.
error-kit-code-not-created = Orvane couldn’t create a new code.
error-kit-not-created = Orvane couldn’t create a new Recovery Kit.
error-kit-qr-not-drawn = Orvane couldn’t draw the QR code.
error-kit-not-saved-there = Orvane couldn’t save the kit there. Try another folder.
error-kit-wrong-group = That’s not quite it. Check the last 4 characters on your kit and try again.
error-kit-malformed-group = Type the 4 characters of the last group on your kit.
error-kit-create-first = Create your Recovery Kit first.
error-kit-cant-check = Orvane can’t check this kit. Create a new kit to protect your tasks.
error-not-a-kit-code = That doesn't look like a Recovery Kit code. Check each group of four characters.
error-wrong-kit-code = That code doesn’t unlock these tasks.
error-restore-needs-kit-code = Your tasks are locked, so Orvane checks it’s you before it restores a backup. Type your Recovery Kit code, then restore.

## New keys and linking

error-keys-not-saved = The new keys couldn’t be saved. Your old keys still work.
error-keys-no-device =
    { $os ->
        [macos] This Mac couldn’t store Orvane’s new keys, so nothing changed. Your current keys still work.
        [linux] This computer couldn’t store Orvane’s new keys, so nothing changed. Your current keys still work.
       *[other] This PC couldn’t store Orvane’s new keys, so nothing changed. Your current keys still work.
    }
error-keys-not-confirmed = The new keys weren’t confirmed, so nothing was changed.
error-keys-unreadable = Your current keys couldn’t be read. Nothing was changed.
error-keys-not-wrapped = The new keys couldn’t be protected. Nothing was changed.
error-keys-just-rotated = Your keys were just rotated. You can rotate them again in a few minutes.
error-keys-not-created = New keys couldn’t be created. Try again.
error-keys-rotate-sync-on = Orvane can’t change your keys on a device that has synced with your account (Settings › Sync): your other devices would lose access to your tasks.
error-link-bad-recovery-entry = Your account’s Recovery Kit couldn’t be used on this device. Nothing changed; try linking again.

## Erase

error-erase-not-confirmed = Type { confirm-word-erase } to confirm.
error-erase-wrong-folder = Orvane only erases its own data folder.
error-icloud-still-downloading = iCloud is still downloading your data. Wait until it’s done, then try again.
error-sync-waits-for-backup = Your iCloud Drive backup is still downloading. Restore it first, or add something here to go on without it.
error-erase-already-erasing = Orvane is already erasing your data.
error-erase-could-not-start = Orvane couldn't start erasing ({ $reason }). Nothing was deleted; Orvane will restart.

## Windows Hello, app lock and locked tasks

error-hello-canceled =
    { $auth ->
        [touch_id] Touch ID was canceled.
        [mac_password] The password prompt was canceled.
       *[windows_hello] Windows Hello was canceled.
    }
error-hello-not-confirmed =
    { $auth ->
        [touch_id] Touch ID couldn’t confirm it’s you. Try again, or use your Recovery Kit code.
        [mac_password] Your Mac password couldn’t confirm it’s you. Try again, or use your Recovery Kit code.
       *[windows_hello] Windows Hello couldn’t confirm it’s you. Try again, or use your Recovery Kit code.
    }
error-hello-busy =
    { $auth ->
        [touch_id] Touch ID is busy. Try again in a moment.
        [mac_password] Another password prompt is open. Finish it, then try again.
       *[windows_hello] Windows Hello is busy. Try again in a moment.
    }
error-hello-failed =
    { $auth ->
        [touch_id] Touch ID didn’t work. Try again.
        [mac_password] The password check didn’t work. Try again.
       *[windows_hello] Windows Hello didn’t work. Try again.
    }
error-hello-not-set-up =
    { $auth ->
        [touch_id] Touch ID isn’t set up for your account. Add a fingerprint in System Settings → Touch ID & Password.
        [mac_password] Your account has no password to confirm with. Set one in System Settings → Users & Groups.
       *[windows_hello] Windows Hello isn’t set up for your account. Add a PIN, face or fingerprint in Windows Settings → Accounts → Sign-in options.
    }
error-hello-disabled-by-policy =
    { $auth ->
        [touch_id] Touch ID is turned off on this Mac by your organization.
        [mac_password] Password confirmation is turned off on this Mac by your organization.
       *[windows_hello] Windows Hello is turned off on this PC by your organization.
    }
error-hello-not-on-pc = This PC can’t use Windows Hello. Use a passcode instead.
error-hello-only-on-windows = Windows Hello is only available on Windows. Use a passcode instead.
error-hello-no-answer =
    { $auth ->
        [touch_id] Touch ID didn’t answer. Try again in a moment, or use your Recovery Kit code.
        [mac_password] The password prompt didn’t answer. Try again in a moment, or use your Recovery Kit code.
       *[windows_hello] Windows Hello didn’t answer. Try again in a moment, or use your Recovery Kit code.
    }
error-needs-verifier =
    { $auth ->
        [touch_id] Touch ID isn’t set up. Create a Orvane passcode instead (Settings › Privacy & encryption).
        [mac_password] Your Mac password can’t be used. Create a Orvane passcode instead (Settings › Privacy & encryption).
       *[windows_hello] Windows Hello isn’t set up. Create a Orvane passcode instead (Settings › Privacy & encryption).
    }
error-task-lock-needs-hello =
    { $auth ->
        [touch_id] Set up Touch ID in System Settings, or create a Orvane passcode in Settings › Privacy & encryption, first: a locked task opens only with one of them.
        [mac_password] Set a Mac password in System Settings, or create a Orvane passcode in Settings › Privacy & encryption, first: a locked task opens only with one of them.
       *[windows_hello] Set up Windows Hello (a PIN is enough) in Windows Settings, or create a Orvane passcode in Settings › Privacy & encryption, first: a locked task opens only with one of them.
    }
error-app-lock-idle-choice = Choose 1, 5, 15 or 60 minutes, or never.
error-app-lock-mode-choice = Choose "hello" or "off".
error-unlock-with-hello =
    { $auth ->
        [touch_id] Unlock with Touch ID, or use your Recovery Kit code.
        [mac_password] Unlock with your Mac password, or use your Recovery Kit code.
       *[windows_hello] Unlock with Windows Hello, or use your Recovery Kit code.
    }
error-app-lock-off = Turn on the app lock in Settings first.

## Passcode

error-passcode-too-long = Use 128 characters or fewer.
error-pin-too-short = A PIN needs at least 6 digits.
error-password-too-short = A password needs at least 8 characters.
error-password-too-simple = Use at least 4 different characters.
error-passcode-not-saved = The passcode couldn’t be saved. Try again.
error-passcode-unreadable = The saved passcode couldn’t be read. Unlock with your Recovery Kit code and set a new one.
error-passcode-not-set =
    { $os ->
        [macos] No passcode is set on this Mac.
        [linux] No passcode is set on this computer.
       *[other] No passcode is set on this PC.
    }
error-passcode-paused =
    { $auth ->
        [touch_id] The passcode is paused after 10 wrong tries. Use Touch ID or your Recovery Kit code; then the passcode works again.
        [mac_password] The passcode is paused after 10 wrong tries. Use your Mac password or your Recovery Kit code; then the passcode works again.
       *[windows_hello] The passcode is paused after 10 wrong tries. Use Windows Hello or your Recovery Kit code; then the passcode works again.
    }
error-passcode-wait =
    { $seconds ->
        [one] Too many wrong tries. Try again in { $seconds } second.
       *[other] Too many wrong tries. Try again in { $seconds } seconds.
    }
error-passcode-wrong =
    { $show_left ->
        [yes]
            { $show_wait ->
                [yes]
                    { $left ->
                        [one] That passcode isn’t right. { $left } try left. Try again in { $wait } { $wait ->
                            [one] second
                           *[other] seconds
                        }.
                       *[other] That passcode isn’t right. { $left } tries left. Try again in { $wait } { $wait ->
                            [one] second
                           *[other] seconds
                        }.
                    }
               *[no]
                    { $left ->
                        [one] That passcode isn’t right. { $left } try left.
                       *[other] That passcode isn’t right. { $left } tries left.
                    }
            }
       *[no]
            { $show_wait ->
                [yes]
                    { $wait ->
                        [one] That passcode isn’t right. Try again in { $wait } second.
                       *[other] That passcode isn’t right. Try again in { $wait } seconds.
                    }
               *[no] That passcode isn’t right.
            }
    }
error-passcode-proof-needed = Confirm it’s you first: Windows Hello, your current passcode or your Recovery Kit code.
error-passcode-kit-code-needed = A lock is on: enter your Recovery Kit code to create a passcode.
error-passcode-still-needed = Without Windows Hello, the passcode is the only way to open your locks. Turn off the app lock and unlock your locked tasks first.
error-lock-method-choice = Choose "hello" or "passcode".
error-passcode-create-first = Create a passcode first.

## Exports and encrypted export files

error-passphrase-empty = Type a passphrase. { -passphrase-guidance }
error-passphrase-too-short = That passphrase is too short ({ $chars } of { $min } characters). { -passphrase-guidance }
error-passphrase-too-long = That passphrase is longer than { $max } characters. Use a shorter one.
error-passphrase-repeats = That passphrase repeats the same few characters, so it’s easy to guess. { -passphrase-guidance }
error-export-locked-needs-you = { $why } Your export includes locked tasks, so Orvane checks it’s you first. Nothing was saved.
error-export-keys-locked = The export can’t be encrypted while your keys are locked. Unlock Orvane first.
error-export-protection-choice = Choose how to protect this export.
error-export-not-built = The export couldn’t be built. Nothing was saved.
error-export-csv-not-built = The CSV export couldn’t be built. Nothing was saved.
error-export-json-not-built = The JSON export couldn’t be built. Nothing was saved.
error-export-needs-confirmation = This file is not encrypted. Confirm that you want an unencrypted copy, then export again. Nothing was saved.
error-export-not-read =
    { $what ->
        [tasks] Orvane couldn’t read your tasks for the export.
        [lists] Orvane couldn’t read your lists for the export.
        [tags] Orvane couldn’t read your tags for the export.
        [shared_lists] Orvane couldn’t read your shared lists for the export.
       *[history] Orvane couldn’t read your history for the export.
    }
error-file-not-read = Orvane couldn’t read { $file }.
error-file-not-saved =
    { $reason ->
        [permission] Orvane couldn’t save { $file } (no permission to write there). Try another folder.
        [gone] Orvane couldn’t save { $file } (the folder is gone). Try another folder.
        [full] Orvane couldn’t save { $file } (the disk is full). Try another folder.
       *[other] Orvane couldn’t save { $file } (the disk refused it). Try another folder.
    }
error-open-needs-passphrase = This file opens with a passphrase. Type it to continue.
error-open-wrong-passphrase = That passphrase doesn’t open this file. Check it (capitals and spaces count) and try again.
error-open-other-vault = This file opens with a different Recovery Kit. Open it in the Orvane that made it (or one restored with that Orvane’s Recovery Kit), or ask for a copy saved with a passphrase.
error-open-not-orvane = That isn’t a Orvane export (.orvane) file, so Orvane can’t open it.
error-open-tampered = This file is damaged or was changed after it was saved, so Orvane won’t open it. Nothing was imported.
error-open-too-much-work =
    { $os ->
        [macos] This file asks for more passphrase work than Orvane allows on this Mac, so it won’t open it.
        [linux] This file asks for more passphrase work than Orvane allows on this computer, so it won’t open it.
       *[other] This file asks for more passphrase work than Orvane allows on this PC, so it won’t open it.
    }
error-open-too-big = That file is over { $mb } MB, too big to be a Orvane export.
error-open-newer = This file was made by a newer Orvane. Update Orvane, then open it again.
error-open-passphrase-empty = Type the passphrase this file was saved with.
error-open-no-file = Choose a .orvane file first.

## Updates, backups and start-up

error-update-none-ready = No update is ready to install.
error-update-install-failed = Couldn't install Orvane { $version }.
error-backup-not-in-folder = That backup isn’t in Orvane’s backups folder.
error-restore-not-prepared = The restore wasn’t prepared. Choose the backup again.
error-no-data-folder = Orvane’s data folder couldn’t be found.
error-not-started-yet = Orvane hasn’t finished starting. Try again in a moment.

## Account

error-sandbox-no-account = Accounts aren’t available in the developer sandbox.
error-sign-in-wrong-password = That email and password don't match. Check them, or sign in with a code instead.
error-sign-in-wrong-code = That code isn’t right, or it has expired.
error-sign-in-too-many-tries = Too many tries for now. Wait a minute, then try again.
error-sign-in-code-needed = Too many wrong passwords were tried for this address. For now, sign in with a code we email you.
error-sign-in-code-not-sent = A code could not be sent: too many were asked for this address just now. Wait a few minutes, then ask again. A computer or network that signed in before still signs in with the password.
error-sign-in-locked =
    { $hours ->
        [0] { $minutes ->
            [one] Too many wrong tries for this address. This way of signing in is closed for a minute: sign in another way, or try again then.
           *[other] Too many wrong tries for this address. This way of signing in is closed for { $minutes } minutes: sign in another way, or try again then.
        }
        [one] Too many wrong tries for this address. This way of signing in is closed for an hour: sign in another way, or try again then.
       *[other] Too many wrong tries for this address. This way of signing in is closed for { $hours } hours: sign in another way, or try again then.
    }
error-sign-in-missing = Sign in first.
error-account-not-in-country = Accounts aren’t available in your country yet.
error-account-unreachable = Orvane couldn't reach your account ({ $status }). Check your connection and try again.
error-password-pwned = That password has shown up in known data leaks, so it's easy to guess. Choose a different one.
error-password-too-short-account = Choose a longer password: at least 8 characters.
error-password-weak = This password is too easy to guess. Choose a longer one.
error-account-not-configured = Accounts aren’t set up in this version of Orvane.
error-account-no-session = You’re signed out. Sign in again.
error-delete-account-email = Type your account’s email to confirm.
error-delete-account-proof = Enter your password, or a code we email you, so we know it's you.
error-password-proof-expired = Too much time has passed since you confirmed it’s you. Sign in again with a code we email you, then choose your new password right away.
error-account-country = Choose your country.
error-page-not-openable = That page couldn’t be opened.

## Settings

error-shortcut-invalid = "{ $shortcut }" isn't a shortcut Orvane can use.
error-shortcut-taken = { $shortcut } is already used by another app.
error-shortcut-unsupported = This desktop doesn't let apps set a shortcut that works everywhere. Add { $shortcut } in your desktop's keyboard settings, with the command orvane-todo --action new-task.
error-time-zone-unknown = Unknown time zone "{ $zone }".
error-update-refused = The settings weren’t changed.

## Sync

error-sync-quota = Your account has reached its sync limit, so new changes stay on this device for now.
error-sync-refused = The sync service refused the change.
error-sync-server = The sync server couldn’t answer. Your changes are saved here and will go when it’s back.
error-sync-busy = The sync server is busy with this account for now. Your changes are saved here and will go in a minute.
error-sync-malformed = The sync service sent something Orvane can’t read.
error-sync-key-mismatch = This device’s sync key doesn’t match your account. Link it again.
error-sync-key-missing = This device has no sync key yet. Link it to your account.
error-sync-local = Your changes couldn’t be prepared for sync. Orvane will try again.
error-sync-own-device = You can’t remove the device you’re using.
error-sync-this-device-removed = This device was removed from your account on another device. To sync it again, sign in again, then link it to your account.
error-conflict-resolution = That conflict couldn’t be resolved. Try again.
error-sync-link-failed = That didn’t match three times, so Orvane stopped. Try again for a new code.
error-sync-link-expired = That code has expired. Try again for a new one.
error-sync-link-refused = Your other device said that wasn’t it. Try again if it was.
error-sync-link-bad-code = Type the eight digits shown on the new device.
error-sync-link-not-pending = No link is waiting for approval.
error-sync-link-bad-kit = That Recovery Kit code can’t be read.
error-sync-link-wrong-kit = That Recovery Kit code belongs to another account.
error-sync-link-no-account = Your account has no synced tasks yet, so there’s nothing to link to. Sync starts from this device on its own.
error-notifications-off = Notifications are turned off for Orvane. Turn them on in your system settings.
error-notification-not-shown = The notification couldn’t be shown.
error-notifications-unavailable = Notifications aren’t available on this desktop: no notification service answers.
