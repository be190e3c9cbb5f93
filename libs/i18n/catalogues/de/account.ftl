### Texts of the account screens, the legal links and the update card.

## Legal links

# A link to a legal text that exists in English only. $name is the text's name.
legal-in-english = { $name } (auf Englisch)
# Name of the terms of use, as a link.
legal-terms = Nutzungsbedingungen
# Name of the privacy policy, as a link.
legal-privacy = Datenschutzerklärung

## Recovery-code entry

recovery-code-ready = Sieht richtig aus – wähle „Entsperren“.
recovery-code-keep-going = Weiter so
recovery-code-bad-char = Prüfe das markierte Zeichen
# $char is the character typed ($blank is "yes" when it cannot be seen), $place its place in its group (1 to 4), $group the group (1 to 7).
recovery-code-bad-char-detail = { $blank ->
    [yes] Dieses Zeichen
   *[no] „{ $char }“
}, das { $place ->
    [1] erste
    [2] zweite
    [3] dritte
   *[4] vierte
} Zeichen von Gruppe { $group }, kommt in Wiederherstellungscodes nicht vor.
recovery-code-maybe-v = Vielleicht ist es ein V.
recovery-code-checksum = Das stimmt nicht ganz – prüfe jede Gruppe
recovery-code-checksum-detail = Eines der Zeichen passt nicht zu deinem Wiederherstellungskit.
# $count is how many characters were typed, $max how many a code has.
recovery-code-too-long = Das sind { $count } Zeichen – ein Code hat { $max }
recovery-code-too-long-detail = Prüfe, ob ein Zeichen zu viel ist.

## The update card

update-ready-title = Orvane { $version } ist bereit
update-ready-text = Neu starten, um zu aktualisieren. Deine Aufgaben bleiben, wie sie sind.
update-restart = Neu starten und aktualisieren
update-later = Später
update-ok = OK
update-installing-title = Update wird installiert…
update-installing-text = Orvane startet gleich neu.
update-checking = Suche nach Updates…
update-downloading = Orvane { $version } wird geladen…
update-status-up-to-date = Orvane ist auf dem neuesten Stand.
update-status-signed-out = Melde dich an, um nach Updates zu suchen.
update-status-check-failed = Die Suche nach Updates ist fehlgeschlagen.
update-status-check-offline = Die Suche nach Updates ist fehlgeschlagen. Prüfe deine Verbindung und versuche es noch einmal.
update-status-download-failed = Orvane { $version } konnte nicht geladen werden. Es wird später erneut versucht.
update-status-install-failed = Orvane { $version } konnte nicht installiert werden. Versuche es später noch einmal.
