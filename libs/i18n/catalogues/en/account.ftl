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
