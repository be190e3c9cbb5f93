### Texts of Settings and its subpages.

## Language and regional format

# Heading of the language card.
settings-language-title = Sprache
# A language whose translation nobody has checked yet. $name is the language's own name.
settings-language-preview = { $name } (Vorschau)
# Heading of the regional format card.
settings-region-title = Regionales Format
# Shows how a date looks in the chosen format. $date is that date, already formatted.
settings-region-example = Datumsangaben sehen so aus: { $date }

## Display name

# Shown for the display name every installation starts with.
settings-display-name-default = Du


## Settings page, theme and language (settings screen)

settings-breadcrumb = Wo du in den Einstellungen bist
settings-open = Öffnen
licences-close = Schließen
settings-section-account = Konto
settings-section-appearance = Darstellung
settings-section-capture = Erfassen
settings-section-ai = KI-Engine
settings-section-focus = Fokus
settings-section-reminders = Erinnerungen
settings-section-calendar = Kalender
settings-section-privacy = Datenschutz & Verschlüsselung
settings-section-sync = Synchronisierung
settings-section-connections = Agent-Verbindungen
settings-section-about = Info
# The settings record could not be read; the program runs on defaults.
settings-unreadable = Deine Einstellungen konnten nicht gelesen werden, daher nutzt Orvane vorerst die Standardwerte. Änderungen werden erst gespeichert, wenn das behoben ist.
settings-not-saved = Nicht gespeichert.
settings-not-saved-text = Deine Änderungen gelten, bis Orvane geschlossen wird.
settings-account-title = Dein Konto
settings-account-description = Melde dich an, um deine Listen zu synchronisieren und zu teilen.
settings-account-sign-out = Abmelden
settings-account-signing-out = Abmelden …
settings-account-delete = Konto löschen
# Label of the theme combo box.
settings-theme = Design
settings-theme-description = Hell, dunkel oder wie dein System.
settings-theme-light = Hell
settings-theme-dark = Dunkel
settings-theme-auto = Systemeinstellung verwenden
# First entry of the language list. $name is the system language's own name.
settings-language-system = Systemeinstellung verwenden ({ $name })
settings-language-description = Die Sprache von Menüs, Schaltflächen und Meldungen.
# First entry of the regional format list. $example is a date in the system's format.
settings-region-system = Systemeinstellung verwenden ({ $example })
# $example is a date, a time and a number in the chosen format.
settings-region-description = Datum, Uhrzeit und Zahlen: { $example }
settings-capture-remind-title = Zur eingegebenen Uhrzeit erinnern
settings-capture-remind-description = Eine Aufgabe mit Uhrzeit bekommt zu dieser Zeit eine Erinnerung.
settings-capture-dates = Datumsangaben
settings-capture-dates-description = Wie ein eingegebenes Datum wie 3/4 gelesen wird.
# $example is a day and month in the region's format.
settings-capture-dates-system = Wie in meiner Region ({ $example })
settings-capture-dates-month-first = Monat zuerst (3/4 ist der 4. März)
settings-capture-dates-day-first = Tag zuerst (3/4 ist der 3. April)
settings-capture-learning-title = Lernen
settings-capture-learning-description = Erfassen lernt, welche Liste, welchen Aufwand und welche Dauer du meist wählst.
settings-capture-forget-title = Vergessen, was Erfassen gelernt hat
settings-capture-forget-description = Das Lernen beginnt wieder von vorn.
settings-capture-forget = Vergessen
settings-capture-forget-armed = Zum Vergessen erneut klicken
settings-capture-forgot = Erfassen hat vergessen, was es gelernt hat.
settings-capture-forget-failed = Erfassen konnte das Gelernte nicht vergessen. Versuche es erneut.
settings-learned-title = Was Erfassen gelernt hat
settings-learned-count = { $count ->
    [one] Eine Gewohnheit gelernt
   *[other] { $count } Gewohnheiten gelernt
}
settings-learned-empty = Noch nichts gelernt.
settings-learned-description = Erfassen füllt diese Angaben für dich aus. Vergiss eine, damit es aufhört.
# $word is the word typed, $label what capture fills in for it.
settings-learned-habit = „{ $word }“ → { $label }
# $habit is the line above, $field names what it sets.
settings-learned-habit-field = { $habit } ({ $field })
settings-learned-field = { $field ->
    [list] Liste
    [emotional_weight] Aufwand
   *[estimate_minutes] Dauer
}
learned-step-kind = Schrittart { $kind }
settings-learned-kept = { $kept ->
    [one] { $kept }-mal
   *[other] { $kept }-mal
} übernommen
settings-learned-kept-dismissed = { $kept ->
    [one] { $kept }-mal
   *[other] { $kept }-mal
} übernommen, { $dismissed ->
    [one] { $dismissed }-mal
   *[other] { $dismissed }-mal
} verworfen
settings-learned-forget = Vergessen
settings-learned-forget-failed = Diese Gewohnheit konnte nicht vergessen werden. Versuche es erneut.
settings-ai-title = KI-Engine
settings-ai-row-description = Woher Vorschläge und Planungshilfe kommen.
settings-capacity = Tageskapazität
# $hours is the capacity in hours with one decimal.
settings-capacity-description = { $hours } Stunden geplante Arbeit pro Tag
settings-capacity-less = Weniger
settings-capacity-more = Mehr
settings-sound = Abschlusston
settings-sound-description = Ein kurzer Ton, wenn du eine Aufgabe erledigst.
settings-display-name = Dein Name
settings-display-name-description = Wie Orvane dich begrüßt.
settings-notifications = { $os ->
    [macos] macOS-Mitteilungen
    [linux] Desktop-Benachrichtigungen
   *[other] Windows-Benachrichtigungen
}
settings-notifications-status = { $status ->
    [on] Benachrichtigungen sind an.
    [off] Benachrichtigungen sind für Orvane aus.
    [sync-error] Erinnerungen konnten nicht geplant werden. Es wird gleich erneut versucht.
    [unavailable] Benachrichtigungen sind auf diesem Desktop nicht verfügbar: Kein Benachrichtigungsdienst antwortet.
   *[unknown] Der Benachrichtigungsstatus ist unbekannt.
}
settings-notifications-test = Test senden
settings-notifications-open = Benachrichtigungseinstellungen öffnen
settings-notifications-test-failed = Die Testerinnerung konnte nicht angezeigt werden.
settings-notifications-desktop-only = Benachrichtigungen gibt es in der Desktop-App.
settings-sandbox-note = Dies ist eine Entwickler-Sandbox, daher ändert sich dein echtes System nicht.
settings-quiet = Ruhezeiten
settings-quiet-description = Keine Erinnerungen zwischen diesen Uhrzeiten.
settings-quiet-from = Von
settings-quiet-to = Bis
settings-checkins = Check-ins
settings-checkins-description = Ein kurzer Blick auf deinen Tag zu den Zeiten, die du wählst.
settings-checkin = { $slot ->
    [morning] Check-in am Morgen
    [midday] Check-in am Mittag
   *[evening] Check-in am Abend
}
settings-about-os = { $os ->
    [macos] macOS
    [linux] Linux
   *[other] Windows
}
settings-launch-at-login = Beim Anmelden starten
settings-launch-at-login-description = Orvane im Hintergrund starten, wenn du dich anmeldest.
settings-launch-at-login-failed = Der Start beim Anmelden konnte nicht geändert werden.
settings-shortcut = Tastenkürzel für schnelles Erfassen
settings-shortcut-description = Drücke es überall, um eine Aufgabe hinzuzufügen.
settings-shortcut-saved = Tastenkürzel gespeichert.
settings-calendar-import = Kalender importieren
settings-calendar-import-description = Belegte Zeiten aus einer .ics-Datei halten deinen Plan realistisch.
settings-calendar-loaded = { $count ->
    [one] Ein belegter Block heute.
   *[other] { $count } belegte Blöcke heute.
}
settings-calendar-loaded-all = { $count } belegte Blöcke heute, { $all } insgesamt.
settings-calendar-choose = .ics-Datei wählen
settings-calendar-clear = Kalender leeren
settings-privacy-title = Datenschutz & Verschlüsselung
settings-privacy-row = { $lock ->
    [on] Auf diesem Gerät verschlüsselt. Die App-Sperre ist an.
   *[off] Auf diesem Gerät verschlüsselt. Die App-Sperre ist aus.
}
settings-privacy-row-loading = Wird geprüft …
settings-sync-title = Synchronisierung
settings-sync-row = Halte deine Listen auf deinen Computern gleich.
settings-connections-title = Agent-Verbindungen
settings-connections-row = Lass KI-Werkzeuge mit deinen Aufgaben arbeiten.
settings-about-title = Über Orvane
settings-about-version-number = Version { $version }
settings-about-version-unknown = Version unbekannt
settings-about-unknown = Unbekannte Version
settings-about-encrypted = Verschlüsselt
settings-about-only-here = Nur auf diesem Gerät
settings-about-this-device = Dieses Gerät
settings-about-tagline = Ein ruhiger Ort für das, was du zu tun hast.
settings-about-updates = Updates
settings-about-check = Nach Updates suchen
settings-about-app-info = App-Info
settings-about-copy = Kopieren
settings-about-copied = Kopiert
settings-about-copy-failed = Kopieren nicht möglich
settings-about-copied-announce = App-Info kopiert.
settings-about-copy-failed-announce = App-Info konnte nicht kopiert werden.
# One line of the copied app info.
settings-about-copy-row = { $label }: { $value }
settings-about-name = Name
settings-about-version = Version
settings-about-runs-on = Läuft auf
settings-about-your-data = Deine Daten
settings-about-data-value = Verschlüsselt, auf diesem Gerät
settings-about-made-by = Entwickelt von
settings-about-open-source = Open Source
settings-about-licences = Open-Source-Lizenzen
settings-about-view-licences = Lizenzen anzeigen
licences-title = Open-Source-Lizenzen
licences-intro = Orvane ist mit diesen Open-Source-Teilen gebaut.
licences-failed = Die Lizenzen konnten nicht geladen werden: { $error }
settings-password-show = Passwort anzeigen
settings-password-hide = Passwort verbergen
settings-ai-key-show = Schlüssel anzeigen
settings-ai-key-hide = Schlüssel verbergen

## Privacy & encryption, app lock and passcode

app-lock-name = App-Sperre
# $on is "on" while the lock is being turned on, "off" while it is turned off.
app-lock-confirming = { $on ->
    [on] Bestätige mit Windows Hello, um die Sperre einzuschalten …
   *[off] Bestätige mit Windows Hello, um die Sperre auszuschalten …
}
# $reason says why no method can be used.
app-lock-create-instead = { $reason } Erstelle einen Passcode, um die App-Sperre zu nutzen.
app-lock-hello-unavailable-pc = Windows Hello ist auf diesem Computer nicht eingerichtet.
app-lock-create-passcode = Erstelle einen Passcode, um die App-Sperre zu nutzen.
app-lock-by-passcode = Orvane sperrt und öffnet sich mit deinem Passcode.
app-lock-by-hello = Orvane sperrt und öffnet sich mit Windows Hello.
app-lock-after = Sperren nach
app-lock-after-description = Orvane sperrt sich, wenn du es so lange nicht benutzt hast.
# $minutes is the idle time; 0 means never.
app-lock-idle = { $minutes ->
    [0] Nie
    [one] { $minutes } Minute
   *[other] { $minutes } Minuten
}
app-lock-now = Jetzt sperren
app-lock-turn-title = App-Sperre ändern
app-lock-turn-text = Gib deinen Passcode ein, um die App-Sperre zu ändern.
app-lock-turn = Ändern
app-lock-change-failed = Die App-Sperre ließ sich nicht ändern. Versuche es erneut.
passcode-create-open = Passcode erstellen …
passcode-unlock-with = Entsperren mit
passcode-unlock-with-description = Wähle, wie sich Orvane öffnet, wenn es gesperrt ist.
passcode-unlock-with-no-hello = Dieser Computer hat kein Windows Hello, daher öffnet sich Orvane mit dem Passcode.
passcode-unlock-with-passcode-only = Auf diesem Computer öffnet sich Orvane mit deinem Passcode.
lock-method-system = Windows Hello
# $kind is pin or password; $paused is "yes" after 10 wrong tries.
passcode-settings-set = { $paused ->
    [yes] { $kind ->
        [pin] Eine PIN ist festgelegt. Sie ist nach 10 falschen Versuchen pausiert.
       *[password] Ein Passwort ist festgelegt. Es ist nach 10 falschen Versuchen pausiert.
    }
   *[no] { $kind ->
        [pin] Eine PIN ist festgelegt.
       *[password] Ein Passwort ist festgelegt.
    }
}
passcode-settings-unset = Kein Passcode festgelegt.
passcode-change-open = Ändern …
passcode-remove-open = Entfernen …
passcode-switch-title = Ändern, wie sich Orvane entsperrt
passcode-switch-text-hello = Gib deinen Passcode ein. Danach bestätigt Windows Hello.
passcode-switch = Wechseln
passcode-method-unreadable = Die Sperreinstellungen ließen sich nicht lesen, daher bleibt die Art des Entsperrens, wie sie war.
settings-privacy-backup-disk-full = Die letzte Sicherung ist fehlgeschlagen: Der Datenträger ist voll.
settings-privacy-backup-failed = Die letzte Sicherung ist fehlgeschlagen. Orvane versucht es morgen erneut.
settings-privacy-damaged = Deine Datenbank ist beschädigt. Stelle unten eine Sicherung wieder her.
settings-privacy-plaintext-leftover = Auf diesem Computer liegt noch eine unverschlüsselte Kopie aus einer älteren Version.
settings-privacy-cloud-folder = Dein Datenordner liegt in einem synchronisierten Cloud-Ordner.
settings-privacy-encrypted = Deine Aufgaben sind verschlüsselt
settings-privacy-only-you = Nur du kannst sie öffnen, auf diesem Computer oder mit deinem Wiederherstellungskit.
settings-privacy-check-failed = Orvane konnte die Verschlüsselung nicht prüfen
settings-privacy-still-encrypted = Deine Aufgaben bleiben verschlüsselt.
settings-privacy-checking = Wird geprüft …
settings-privacy-unlocks-with = Entsperrt mit
settings-privacy-unlock-tpm = Dem Sicherheitschip dieses Computers
settings-privacy-unlock-both = Dem Sicherheitschip dieses Computers und deiner Anmeldung
settings-privacy-unlock-dpapi = Deiner Anmeldung auf diesem Computer
settings-privacy-unlock-user-key = Dein eigener Schlüssel, im Schlüsselbund deiner Anmeldung oder in einer privaten Datei
# $method is the system's key store.
settings-privacy-unlock-other = { $method ->
    [keychain] Dem Schlüsselbund
    [secret_service] Dem Schlüsselbund deines Desktops
    [sandbox_file] Einer Schlüsseldatei im Ordner der App
   *[none] Nichts auf diesem Computer: nur deinem Wiederherstellungskit
}
settings-privacy-unlock-device = Diesem Computer
settings-privacy-unlock-note-kit = Bewahre dein Wiederherstellungskit auf: Es öffnet deine Aufgaben, wenn der Chip es nicht kann.
settings-privacy-unlock-note-chip = Der Chip hat deine Aufgaben noch nicht geöffnet.
settings-privacy-disk = Laufwerksverschlüsselung
settings-privacy-disk-on = An
settings-privacy-disk-off = Aus
settings-privacy-disk-unknown = Orvane kann das auf diesem System nicht erkennen.
settings-privacy-backups-title = Sicherungen
# $date is the last backup's day, $count how many are kept.
settings-privacy-backups = { $count ->
    [one] Zuletzt am { $date }. { $count } Sicherung aufbewahrt.
   *[other] Zuletzt am { $date }. { $count } Sicherungen aufbewahrt.
}
settings-privacy-backups-none = Noch keine Sicherung.
settings-privacy-what = Was das schützt
settings-privacy-protects = Es schützt deine Aufgaben, wenn
settings-privacy-protects-lost = dieser Computer verloren geht oder gestohlen wird;
settings-privacy-protects-lost-note = Ohne deine Anmeldung auf diesem Computer oder dein Wiederherstellungskit lässt sich die Aufgabendatei nicht lesen.
settings-privacy-protects-accounts = sich jemand mit einem anderen Konto auf diesem Computer anmeldet;
settings-privacy-protects-copies = Kopien deiner Dateien anderswo landen;
settings-privacy-protects-copies-note = Eine kopierte Datei oder Sicherung lässt sich ohne den Schlüssel dieses Computers oder dein Wiederherstellungskit nicht lesen.
settings-privacy-protects-us = jemand uns danach fragt.
settings-privacy-protects-us-note = Deine Aufgaben bleiben auf diesem Computer, und wir haben nie einen Schlüssel dazu.
settings-privacy-not-protects = Es schützt sie nicht vor
settings-privacy-not-apps = Programmen, die du auf diesem Computer ausführst;
settings-privacy-not-apps-note = Sie laufen als du und können nach demselben Schlüssel fragen wie Orvane.
settings-privacy-not-unlocked = jemandem, der diesen Computer benutzt, während Orvane entsperrt ist;
settings-privacy-not-plain = Dateien, die du exportierst oder druckst, denn sie sind nicht verschlüsselt;
settings-privacy-not-notifications = Erinnerungen, die dein Desktop anzeigt und behalten kann;
settings-privacy-not-notifications-note = Private Erinnerungen lassen den Titel der Aufgabe weg.
settings-privacy-not-losing = dem Verlust dieses Computers und deines Wiederherstellungskits zugleich.
settings-privacy-tech = Technische Details
settings-privacy-tech-encryption = Verschlüsselung
settings-privacy-tech-keys-changed = Schlüssel zuletzt geändert
settings-privacy-tech-older-backups = Ältere Sicherungen
settings-privacy-tech-older-backups-text = Sicherungen von vor der letzten Schlüsseländerung sind beiseitegelegt.
settings-section-recovery = Wiederherstellung
settings-section-locks = Sperren
settings-section-your-data = Deine Daten
settings-privacy-ai-title = KI
settings-privacy-ai-offline = KI-Funktionen laufen auf diesem Computer: Nichts wird irgendwohin gesendet.
settings-privacy-ai-unset = Deine KI-Engine ist anderswo eingerichtet; was sie gefragt wird, verlässt diesen Computer.
settings-export-title = Aufgaben exportieren
settings-not-in-this-build = Diese Ausgabe von Orvane hat das noch nicht.
settings-section-danger = Gefahrenbereich
settings-kit-title = Wiederherstellungskit
settings-kit-unknown = Orvane konnte den Zustand deines Kits nicht lesen.
settings-kit-set-up = Kit einrichten
# $date is when the kit was confirmed.
settings-kit-verified = Bestätigt am { $date }.
settings-kit-new = Neues Kit erstellen
# $date is when the kit was saved.
settings-kit-saved = Gespeichert am { $date }, noch nicht bestätigt.
settings-kit-confirm = Kit bestätigen
settings-kit-not-set-up = Noch nicht eingerichtet.
# $date is when a rotation is allowed again.
settings-rotate-wait = Du kannst die Schlüssel nach { $date } wieder erneuern.
settings-rotate-description = Erstellt neue Schlüssel und ein neues Wiederherstellungskit.
settings-rotate-open = Schlüssel erneuern …
settings-restore-restarting = Orvane startet neu, um die Sicherung wiederherzustellen.
settings-restore-requested = Die Sicherung wird beim nächsten Start wiederhergestellt.
settings-restore-title = Sicherung wiederherstellen
settings-restore-description = Orvane startet neu und öffnet die gewählte Sicherung.
settings-restore-open = Sicherung wiederherstellen …
settings-restore-which = Welche Sicherung
settings-restore-newest = Die neueste funktionierende Sicherung (empfohlen)
settings-restore-restarting-button = Neustart …
settings-restore-go = Neu starten und wiederherstellen
settings-restore-failed = Die Sicherung ließ sich nicht wiederherstellen.
settings-erase-title = Alle Daten löschen
settings-erase-description = Entfernt alle Aufgaben, Listen, Einstellungen und Sicherungen von diesem Computer.
settings-erase-open = Alle Daten löschen …
settings-duplicates-title = Listen mit gleichem Namen
settings-duplicates-text = Einige deiner Listen haben denselben Namen. Es wird nichts zusammengeführt; benenne eine um, um sie zu unterscheiden.
# $count is the number of open tasks in the list; $first is "yes" for the first list of that name.
settings-duplicates-open = { $first ->
    [yes] Offene Aufgaben: { $count } (die erste mit diesem Namen)
   *[other] Offene Aufgaben: { $count }
}
settings-duplicates-rename = Umbenennen …
settings-private-reminders = Private Erinnerungen
settings-private-reminders-description = Benachrichtigungen melden eine fällige Erinnerung, ohne die Aufgabe zu nennen.
settings-ai-provider = Anbieter
settings-ai-provider-name = { $provider ->
    [heuristic] Offline-Heuristik
    [ollama] Ollama / Lokal
   *[other] { $provider }
}
settings-ai-base-url = Basis-URL
settings-ai-model = Modell
settings-ai-model-loading = Modelle werden geladen…
settings-ai-model-choose = Modell wählen
settings-ai-model-recommended = Empfohlen
settings-ai-model-other = Anderes…
settings-ai-model-local = Das Modell, das dein lokaler Server ausführt.
settings-ai-model-cloud = Empfohlen wählt das vom Anbieter vorgeschlagene Modell für dich.
settings-ai-key = API-Schlüssel
settings-ai-key-description = Ein lokaler Server braucht meist keinen Schlüssel.
settings-ai-key-description-cloud = Verschlüsselt auf diesem Computer gespeichert und nur an den Anbieter gesendet.
settings-ai-key-placeholder = API-Schlüssel einfügen
settings-ai-key-placeholder-local = Optional
settings-ai-key-save = Schlüssel speichern
settings-ai-key-replace = Schlüssel ersetzen
settings-ai-key-remove = Schlüssel entfernen
settings-ai-key-save-failed = Der Schlüssel wurde nicht gespeichert. Versuche es noch einmal.
settings-ai-key-removed = Der API-Schlüssel wurde entfernt.
settings-ai-key-remove-failed = Der Schlüssel ließ sich nicht entfernen. Versuche es noch einmal.
settings-ai-get-key = { $provider }-Schlüssel holen
settings-ai-test = Verbindung testen
settings-ai-test-button = Verbindung testen
settings-ai-testing = KI-Verbindung wird getestet...
settings-ai-test-ok = Die Verbindung funktioniert.
settings-ai-test-failed = Die Verbindung hat nicht funktioniert: { $error }
settings-ai-test-key-not-saved = Der neue Schlüssel ist noch nicht gespeichert: Drücke Schlüssel speichern, um ihn zu nutzen.
# The link prompt window and the approval of a new device.
settings-sync-link-title = Ein neues Gerät { $name } möchte deine Aufgaben
settings-sync-link-hint = Gib die 8 Ziffern ein, die es zeigt.
settings-sync-link-code-label = Die 8 Ziffern vom anderen Gerät
settings-sync-link-approve = Gerät verbinden
settings-sync-link-refuse = Nicht ich
settings-sync-link-checking = Abgleich mit { $name }…
settings-sync-link-linked = { $name } ist verbunden.
settings-sync-link-code-mismatch = Der Code passt nicht. Prüfe die Ziffern auf dem anderen Gerät und versuch es noch einmal.
settings-sync-link-no-answer = Dein anderes Gerät hat nicht geantwortet. Versuch es dort noch einmal.
settings-sync-link-expired = Der Code ist abgelaufen. Fang auf dem anderen Gerät neu an.
link-prompt-locked = Öffne Orvane, um { $name } zu verbinden.
link-prompt-open = Orvane öffnen
settings-sync-failed = Das hat gerade nicht geklappt. Versuch es noch einmal.
# Linking this computer to the account.
settings-sync-link-alone-title = Diesen Computer mit deinem Konto verbinden
settings-sync-link-alone-text = Deine Aufgaben von deinen anderen Computern kommen hierher, sobald er verbunden ist.
settings-sync-code-hint = Gib diesen Code auf einem bereits verbundenen Computer ein, wenn Orvane danach fragt.
settings-sync-link-mismatch = Der letzte Code passte nicht, hier ist ein neuer.
settings-sync-code-kit = Kein anderer Computer zur Hand? Nimm dein Wiederherstellungskit.
settings-sync-code-expired = Der Code ist abgelaufen.
settings-sync-kit-use = Stattdessen das Wiederherstellungskit verwenden
settings-sync-link-now = Jetzt verbinden
settings-sync-try-again = Noch einmal
settings-sync-kit-title = Mit dem Wiederherstellungskit verbinden
settings-sync-kit-text = Gib den Code aus dem Wiederherstellungskit deines Kontos ein. Er öffnet die Schlüssel deines Kontos auf diesem Computer.
settings-sync-kit-code-label = Code des Wiederherstellungskits
settings-sync-kit-link = Mit diesem Kit verbinden
settings-sync-kit-linking = Wird verbunden…
