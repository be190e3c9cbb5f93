### Texts of the account screens, the legal links and the update card.

## Legal links

# A link to a legal text that exists in English only. $name is the text's name.
legal-in-english = { $name } (in English)
# Name of the terms of use, as a link.
legal-terms = Terms of use
# Name of the privacy policy, as a link.
legal-privacy = Privacy policy

## Recovery-code entry

recovery-code-ready = Looks right — choose Unlock.
recovery-code-keep-going = Keep going
recovery-code-bad-char = Check the highlighted character
# $char is the character typed ($blank is "yes" when it cannot be seen), $place its place in its group (1 to 4), $group the group (1 to 7).
recovery-code-bad-char-detail = { $blank ->
    [yes] This character
   *[no] “{ $char }”
}, the { $place ->
    [1] first
    [2] second
    [3] third
   *[4] fourth
} character of group { $group }, isn’t used in Recovery Kit codes.
recovery-code-maybe-v = It may be a V.
recovery-code-checksum = That doesn’t look right — check each group
recovery-code-checksum-detail = One of the characters doesn’t match your Recovery Kit.
# $count is how many characters were typed, $max how many a code has.
recovery-code-too-long = That’s { $count } characters — a code has { $max }
recovery-code-too-long-detail = Check for an extra character.

## Account screen and panel

account-screen-label = Your Orvane account
account-wall-sync = Your lists, the same on every computer.
account-wall-share = Share a list with the people you plan with.
account-wall-private = Encrypted before it leaves this computer.
account-wall-optional = Everything else works without an account.
account-email = Email
account-password = Password
account-full-name = Full name
account-password-hint = At least 8 characters.
account-sign-in-title = Sign in
account-sign-in-intro = Sign in to sync your computers and share lists.
account-sign-in = Sign in
account-signing-in = Signing in…
account-forgot = Forgot password?
account-email-code = Email me a sign-in code
account-sign-up-title = Create your account
account-sign-up-intro = One account for all your computers.
account-agree = I agree to the Terms of Service and the End User Licence Agreement, and I have read the Privacy Policy.
account-news = Send me occasional news about Orvane.
account-create = Create account
account-creating = Creating your account…
account-new-to-orvane = New to Orvane?
account-create-link = Create an account
account-have-account = Already have an account?
account-sign-in-link = Sign in
account-forgot-title = Reset your password
account-forgot-intro = We’ll email you a code to choose a new password.
account-send-code = Email me a code
account-sending = Sending…
account-back-to-sign-in = Back to sign in
account-code-title = Enter your code
account-code-sent = We sent a code to { $email }.
account-code-label = Code from the email
account-verify = Verify and continue
account-continue = Continue
account-checking = Checking…
account-resend = Send a new code
account-new-password-title = Choose a new password
account-new-password = New password
account-save-sign-in = Save and sign in
account-saving = Saving…
account-delete-title = Delete your account
account-delete-intro = This can’t be undone.
account-delete-what-account = Your account and what it keeps for sync and sharing are deleted.
account-delete-what-tasks = The tasks on this computer are not deleted.
account-delete-confirm-label = Type your email to confirm
account-delete-use-code = Email me a code instead
account-delete-use-password = Use my password instead
account-delete = Delete account
account-deleting = Deleting…
account-back = Back
account-type-email-first = Type your email first.
account-confirm-email-first = Confirm your email first: we sent a code to { $email }.
account-password-needs-code = Too many wrong passwords were tried for this address, so signing in now takes a code as well: we sent one to { $email }.
account-code-on-its-way = A code is on its way to { $email }.
account-exists = There’s already an account for that email. Sign in instead.
account-sign-up-code-sent = Check your email: we sent a code to { $email } to confirm it.
account-new-code = A new code is on its way.
account-delete-code-sent = A code is on its way to your email.
account-deleted = Your account was deleted.
account-panel-title = Account
account-checking-account = Checking your account…
account-optional = An account is optional: it syncs your computers and lets you share lists.
account-signed-in-as-label = Signed in as
account-version = Version { $version }
account-updates-auto = Orvane keeps itself up to date.
account-updates-installer = Updates come with your system’s installer.
account-check-updates = Check for updates
account-delete-more = Your tasks on this computer stay.
account-use-invite = Use an invite link
account-invite-intro = Paste the invite link you were sent. Orvane keeps it and opens it once you’re signed in.
account-invite-kept = Invite kept. Sign in or create your account to join.
account-terms-title = Updated terms
account-terms-intro = We’ve updated the Terms of Service, the End User Licence Agreement and the Privacy Policy. Please read them to go on.
account-terms-agree = I agree to the updated terms
account-sign-out = Sign out
account-signing-out = Signing out…
account-close = Close
legal-terms-short = Terms
legal-eula-short = Licence
legal-privacy-short = Privacy

## The update card

update-ready-title = Orvane { $version } is ready
update-ready-text = Restart to update. Your tasks stay as they are.
update-restart = Restart to update
update-later = Later
update-ok = OK
update-installing-title = Installing the update…
update-installing-text = Orvane restarts in a moment.
update-checking = Checking for updates…
update-downloading = Downloading Orvane { $version }…
update-status-up-to-date = Orvane is up to date.
update-status-signed-out = Sign in to check for updates.
update-status-check-failed = Couldn't check for updates.
update-status-check-offline = Couldn't check for updates. Check your connection and try again.
update-status-download-failed = Couldn't download Orvane { $version }. It will try again later.
update-status-install-failed = Couldn't install Orvane { $version }. Try again later.
