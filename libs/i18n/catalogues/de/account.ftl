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
recovery-code-checksum-detail = Eines der Zeichen passt nicht zu deinem Notfallkit.
# $count is how many characters were typed, $max how many a code has.
recovery-code-too-long = Das sind { $count } Zeichen – ein Code hat { $max }
recovery-code-too-long-detail = Prüfe, ob ein Zeichen zu viel ist.

## Account screen and panel

account-screen-label = Dein Orvane-Konto
account-wall-sync = Deine Listen, auf jedem Computer gleich.
account-wall-share = Teile eine Liste mit den Menschen, mit denen du planst.
account-wall-private = Verschlüsselt, bevor es diesen Computer verlässt.
account-wall-optional = Alles andere geht auch ohne Konto.
account-email = E-Mail
account-password = Passwort
account-full-name = Vollständiger Name
account-password-hint = Mindestens 8 Zeichen.
account-sign-in-title = Anmelden
account-sign-in-intro = Melde dich an, um deine Computer zu synchronisieren und Listen zu teilen.
account-sign-in = Anmelden
account-signing-in = Anmeldung läuft…
account-forgot = Passwort vergessen?
account-email-code = Schick mir einen Anmeldecode
account-sign-up-title = Konto erstellen
account-sign-up-intro = Ein Konto für alle deine Computer.
account-agree = Ich stimme den Nutzungsbedingungen und dem Endbenutzer-Lizenzvertrag zu und habe die Datenschutzerklärung gelesen.
account-news = Schick mir ab und zu Neuigkeiten über Orvane.
account-create = Konto erstellen
account-creating = Konto wird erstellt…
account-new-to-orvane = Neu bei Orvane?
account-create-link = Konto erstellen
account-have-account = Schon ein Konto?
account-sign-in-link = Anmelden
account-forgot-title = Passwort zurücksetzen
account-forgot-intro = Wir schicken dir einen Code, mit dem du ein neues Passwort wählst.
account-send-code = Schick mir einen Code
account-sending = Wird gesendet…
account-back-to-sign-in = Zurück zur Anmeldung
account-code-title = Code eingeben
account-code-sent = Wir haben einen Code an { $email } geschickt.
account-code-label = Code aus der E-Mail
account-verify = Prüfen und weiter
account-continue = Weiter
account-checking = Wird geprüft…
account-resend = Neuen Code senden
account-new-password-title = Neues Passwort wählen
account-new-password = Neues Passwort
account-save-sign-in = Speichern und anmelden
account-saving = Wird gespeichert…
account-delete-title = Konto löschen
account-delete-intro = Das lässt sich nicht rückgängig machen.
account-delete-what-account = Dein Konto und was es für Synchronisierung und Teilen aufbewahrt, werden gelöscht.
account-delete-what-tasks = Die Aufgaben auf diesem Computer bleiben.
account-delete-confirm-label = Gib zur Bestätigung deine E-Mail ein
account-delete-use-code = Stattdessen einen Code schicken
account-delete-use-password = Stattdessen mein Passwort verwenden
account-delete = Konto löschen
account-deleting = Wird gelöscht…
account-back = Zurück
account-type-email-first = Gib zuerst deine E-Mail ein.
account-confirm-email-first = Bestätige zuerst deine E-Mail: Wir haben einen Code an { $email } geschickt.
account-password-needs-code = Für diese Adresse wurden zu viele falsche Passwörter versucht, deshalb braucht die Anmeldung jetzt auch einen Code: Wir haben einen an { $email } geschickt.
account-code-on-its-way = Ein Code ist unterwegs an { $email }.
account-exists = Für diese E-Mail gibt es schon ein Konto. Melde dich an.
account-sign-up-code-sent = Sieh in dein Postfach: Wir haben einen Code an { $email } geschickt.
account-new-code = Ein neuer Code ist unterwegs.
account-delete-code-sent = Ein Code ist unterwegs an deine E-Mail.
account-deleted = Dein Konto wurde gelöscht.
account-panel-title = Konto
account-checking-account = Konto wird geprüft…
account-optional = Ein Konto ist freiwillig: Es synchronisiert deine Computer und lässt dich Listen teilen.
account-signed-in-as-label = Angemeldet als
account-version = Version { $version }
account-updates-auto = Orvane hält sich selbst aktuell.
account-updates-installer = Updates kommen über das Installationsprogramm deines Systems.
account-check-updates = Nach Updates suchen
account-delete-more = Deine Aufgaben auf diesem Computer bleiben.
account-use-invite = Einladungslink verwenden
account-invite-intro = Füge den Einladungslink ein, den du bekommen hast. Orvane merkt ihn sich und öffnet ihn nach der Anmeldung.
account-invite-kept = Einladung gespeichert. Melde dich an oder erstelle ein Konto, um beizutreten.
account-terms-title = Aktualisierte Bedingungen
account-terms-intro = Wir haben die Nutzungsbedingungen, die Endbenutzer-Lizenzvereinbarung und die Datenschutzerklärung aktualisiert. Bitte lies sie, um fortzufahren.
account-terms-agree = Ich stimme den aktualisierten Bedingungen zu
account-sign-out = Abmelden
account-signing-out = Abmeldung läuft…
account-close = Schließen
legal-terms-short = Bedingungen
legal-eula-short = Lizenz
legal-privacy-short = Datenschutz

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
update-status-check-failed = Konnte nicht nach Updates suchen.
update-status-check-offline = Die Suche nach Updates ist fehlgeschlagen. Prüfe deine Verbindung und versuche es noch einmal.
update-status-download-failed = Orvane { $version } konnte nicht geladen werden. Es wird später erneut versucht.
update-status-install-failed = Orvane { $version } konnte nicht installiert werden. Versuche es später noch einmal.
