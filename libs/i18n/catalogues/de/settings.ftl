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
settings-ai-row-offline = Die Offline-Engine auf diesem Computer
settings-capacity = Tageskapazität
# $hours is the capacity in hours with one decimal.
settings-capacity-description = { $hours } Stunden geplante Arbeit pro Tag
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
settings-calendar-loaded-all = { $count ->
    [one] Ein belegter Block heute, { $all } insgesamt.
   *[other] { $count } belegte Blöcke heute, { $all } insgesamt.
}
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
app-lock-off-by-passcode = Aus. Schalte sie ein, dann sperrt sich Orvane und öffnet sich mit deinem Passcode.
app-lock-off-by-hello = Aus. Schalte sie ein, dann sperrt sich Orvane und öffnet sich mit Windows Hello.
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
settings-privacy-only-you = Nur du kannst sie öffnen, auf diesem Computer oder mit deinem Notfallkit.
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
   *[none] Nichts auf diesem Computer: nur deinem Notfallkit
}
settings-privacy-unlock-device = Diesem Computer
settings-privacy-unlock-note-kit = Bewahre dein Notfallkit auf: Es öffnet deine Aufgaben, wenn der Chip es nicht kann.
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
settings-privacy-protects-lost-note = Ohne deine Anmeldung auf diesem Computer oder dein Notfallkit lässt sich die Aufgabendatei nicht lesen.
settings-privacy-protects-accounts = sich jemand mit einem anderen Konto auf diesem Computer anmeldet;
settings-privacy-protects-copies = Kopien deiner Dateien anderswo landen;
settings-privacy-protects-copies-note = Eine kopierte Datei oder Sicherung lässt sich ohne den Schlüssel dieses Computers oder dein Notfallkit nicht lesen.
settings-privacy-protects-us = jemand uns danach fragt.
settings-privacy-protects-us-note = Deine Aufgaben bleiben auf diesem Computer, und wir haben nie einen Schlüssel dazu.
settings-privacy-not-protects = Es schützt sie nicht vor
settings-privacy-not-apps = Programmen, die du auf diesem Computer ausführst;
settings-privacy-not-apps-note = Sie laufen als du und können nach demselben Schlüssel fragen wie Orvane.
settings-privacy-not-unlocked = jemandem, der diesen Computer benutzt, während Orvane entsperrt ist;
settings-privacy-not-plain = Dateien, die du exportierst oder druckst, denn sie sind nicht verschlüsselt;
settings-privacy-not-notifications = Erinnerungen, die dein Desktop anzeigt und behalten kann;
settings-privacy-not-notifications-note = Private Erinnerungen lassen den Titel der Aufgabe weg.
settings-privacy-not-losing = dem Verlust dieses Computers und deines Notfallkits zugleich.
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
# $provider is the AI service, $host where its requests go.
settings-privacy-ai-cloud = { $provider } ist gewählt, aber kein API-Schlüssel gespeichert, also geht noch nichts an { $host }.
settings-privacy-ai-cloud-key = KI-Funktionen schicken, worum du sie bittest, an { $provider } unter { $host }. Dein API-Schlüssel bleibt verschlüsselt auf diesem Computer.
# $host is the AI server's address.
settings-privacy-ai-server = KI-Funktionen schicken, worum du sie bittest, an den KI-Server unter { $host }.
settings-privacy-ai-server-key = KI-Funktionen schicken, worum du sie bittest, mit deinem API-Schlüssel an den KI-Server unter { $host }.
settings-privacy-ai-unset-key = Deine KI-Engine ist woanders eingerichtet; was sie gefragt wird, verlässt diesen Computer, mit deinem API-Schlüssel.
settings-export-title = Aufgaben exportieren
settings-export-description = Speichere eine verschlüsselte Sicherung oder exportiere deine Aufgaben unter „Sicherung und Import“.
settings-not-in-this-build = Diese Ausgabe von Orvane hat das noch nicht.
settings-section-danger = Gefahrenbereich
settings-kit-title = Notfallkit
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
settings-rotate-description = Erstellt neue Schlüssel und ein neues Notfallkit.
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
# $host is the local server's address, $provider the AI service, $status the error number.
settings-ai-models-note-no-local-models = Unter { $host } gibt es keine Modelle. Lade eines mit Ollama herunter oder gib einen Modellnamen ein.
settings-ai-models-note-local-unreachable = Unter { $host } ist kein Modellserver erreichbar. Starte Ollama oder gib einen Modellnamen ein.
settings-ai-models-note-needs-key = Füge deinen API-Schlüssel hinzu, um alle Modelle zu sehen.
settings-ai-models-note-timeout = { $provider } hat nicht rechtzeitig geantwortet. Prüfe deine Verbindung und versuche es erneut.
settings-ai-models-note-unreachable = { $provider } ist nicht erreichbar. Prüfe deine Verbindung und die Basis-URL.
settings-ai-models-note-key-refused = { $provider } hat diesen API-Schlüssel nicht angenommen. Prüfe ihn oder erstelle einen neuen.
settings-ai-models-note-no-model-list = { $provider } hat unter dieser Basis-URL keine Modellliste. Prüfe die Adresse.
settings-ai-models-note-rate-limited = { $provider } begrenzt die Anfragen mit diesem Schlüssel. Versuche es in einer Minute erneut.
settings-ai-models-note-server-trouble = { $provider } hat gerade Probleme (Fehler { $status }). Versuche es später erneut.
settings-ai-models-note-refused = { $provider } hat die Anfrage abgelehnt (Fehler { $status }).
settings-ai-models-note-unreadable = { $provider } hat eine Modellliste geschickt, die Orvane nicht lesen konnte.
settings-ai-models-local-server = Der lokale Server
settings-ai-get-ollama = Ollama holen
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
settings-ai-key-empty = Gib zuerst einen Schlüssel ein oder füge ihn ein.
settings-ai-test = Verbindung testen
settings-ai-test-button = Verbindung testen
settings-ai-testing = KI-Verbindung wird getestet...
settings-ai-test-ok = Die Verbindung funktioniert.
settings-ai-test-failed = Die Verbindung hat nicht funktioniert: { $error }
settings-ai-test-key-not-saved = Der neue Schlüssel ist noch nicht gespeichert: Drücke Schlüssel speichern, um ihn zu nutzen.
settings-ai-test-offline = Die Offline-Engine ist an. Sie läuft auf diesem Computer und sendet nichts.
# $provider is the AI service, $model the model that answered.
settings-ai-test-connected = Verbunden mit { $provider }, Modell { $model }.

## Agent connections

bridge-unavailable = Agent-Verbindungen gehören nicht zu dieser Ausgabe von Orvane.
bridge-enable-title = KI-Agenten verbinden lassen
bridge-enable-text = KI-Werkzeuge auf diesem Computer können die Listen lesen und ändern, die du auswählst.
bridge-agents-section = KI-Agenten
bridge-status-title = Status
# $status is what the agent connections are doing.
bridge-status = { $status ->
    [checking] Wird geprüft …
    [failed] Orvane konnte die Agent-Verbindungen nicht lesen.
    [unavailable] In dieser Ausgabe von Orvane nicht verfügbar.
    [off] Aus. Kein Agent kann sich verbinden.
    [listening] An. Agenten, die du hinzugefügt hast, können sich verbinden.
    [no-agents] An, aber noch kein Agent hinzugefügt.
   *[not-listening] An, aber Agenten erreichen Orvane gerade nicht.
}
bridge-locked-note = Solange Orvane gesperrt ist, können Agenten nichts lesen oder ändern.
# $error is the reason.
bridge-listener-problem = Agenten erreichen Orvane nicht: { $error }
# $name is the agent’s name.
bridge-pending-one = { $name } wartet auf dein OK.
# $count is the number of requests, $names the agents.
bridge-pending-many = { $count } Anfragen warten auf dein OK, von { $names }.
bridge-review-open = Prüfen
bridge-activity-see = Ansehen, was Agenten getan haben
bridge-activity-see-text = Jede Änderung eines Agenten, mit Rückgängig.
bridge-add-open = Agent hinzufügen…
bridge-add-text = Gib einem KI-Werkzeug einen eigenen Schlüssel und wähle, was es darf.
# $reason is why the agent is paused.
bridge-paused = { $reason ->
    [restored] Pausiert: Er kam mit einer wiederhergestellten Sicherung zurück. Prüfe ihn, bevor er sich wieder verbindet.
   *[other] Pausiert, bis du ihn prüfst.
}
bridge-perms-read-only = Darf lesen
bridge-perms-none = Keine Berechtigungen
# $permission is one permission’s id.
bridge-permission = { $permission ->
    [read] Lesen
    [write] Hinzufügen und ändern
    [delete] Löschen
    [import] Importieren
    [export_encrypted] Verschlüsselter Export
    [export_plain] Unverschlüsselter Export
    [share] Teilen
   *[other] { $permission }
}
# The write permission's name in a list of permissions, where the full name's own conjunction would read twice.
bridge-permission-write-listed = Bearbeiten
# $permission is one permission’s id.
bridge-permission-meaning = { $permission ->
    [read] Aufgaben, Schritte und Listen sehen.
    [write] Aufgaben und Schritte hinzufügen, ändern und erledigen.
    [delete] Aufgaben, Schritte und Listen löschen. Viele Löschungen auf einmal warten auf dein OK.
    [import] Aufgaben aus Dateien übernehmen. Wartet auf dein OK.
    [export_encrypted] Verschlüsselte Exporte erstellen.
    [export_plain] Exporte erstellen, die jeder lesen kann. Wartet auf dein OK.
    [share] Listen mit anderen teilen. Wartet auf dein OK.
   *[other] { $permission }
}
bridge-permission-always-on = Immer an
bridge-lists-all = Alle Listen
bridge-lists-some = Nur diese Listen
bridge-lists-none = Keine Listen
# $count is how many of the chosen lists no longer exist.
bridge-lists-gone = { $count ->
    [one] eine Liste nicht mehr da
   *[other] { $count } Listen nicht mehr da
}
# $when is a date and time, $program the program it came from, $known whether it is known.
bridge-client-last-connected = { $known ->
    [yes] Zuletzt verbunden { $when } von { $program }
   *[no] Zuletzt verbunden { $when }
}
# $when is a date and time.
bridge-client-last-used = Zuletzt verwendet { $when }
bridge-client-not-used = Noch nicht verwendet
# $action is what the button does, $name the agent.
bridge-client-action = { $action ->
    [activity] Aktivität von { $name }
    [access] Zugriff von { $name }
    [review] { $name } prüfen
   *[revoke] { $name } widerrufen
}
bridge-action-activity = Aktivität
bridge-action-review = Prüfen…
bridge-action-revoke = Widerrufen…
bridge-which-tool = Welches Werkzeug
bridge-preset-other = Anderes
bridge-name-help = Der Name, den du in der Aktivität und in seinen Anfragen siehst.
bridge-cloud-title = Was der Agent liest, geht an seinen KI-Dienst
bridge-cloud-notice = Die meisten KI-Werkzeuge schicken, was sie lesen, an die Firma, die ihr Modell betreibt. Wähle nur Listen, die du gern teilst.
bridge-add-title = Einen Agenten hinzufügen
bridge-add = Agent hinzufügen
bridge-adding = Wird hinzugefügt…
bridge-name-missing = Gib dem Agenten einen Namen.
bridge-lists-missing = Wähle mindestens eine Liste oder Alle Listen.
bridge-turn-on = Einschalten
# $on is whether agent connections are now on.
bridge-enabled-announce = { $on ->
    [yes] Agent-Verbindungen sind an.
   *[no] Agent-Verbindungen sind aus.
}
# $name is the agent’s name.
bridge-added-announce = { $name } wurde hinzugefügt.
# $kind is which dialog, $name the agent.
bridge-dialog-title = { $kind ->
    [set-up] { $name } einrichten
   *[access] Zugriff von { $name }
}
# $preset is the tool, $server the server name in its settings.
bridge-how = { $preset ->
    [claude-code] Füge das in Claudes MCP-Einstellungen (.mcp.json oder claude_desktop_config.json) als Server „{ $server }“ ein.
    [codex] Füge das in die config.toml von Codex als Server „{ $server }“ ein.
    [gemini-cli] Füge das in die settings.json von Gemini CLI als Server „{ $server }“ ein.
    [grok] Füge das in die config.toml von Grok Build als Server „{ $server }“ ein.
   *[other] Füge das in die MCP-Einstellungen deines Werkzeugs als Server „{ $server }“ ein.
}
bridge-codex-approval = Codex fragt vor jedem Werkzeugaufruf, außer du erlaubst Orvanes Werkzeuge in seinen Einstellungen.
bridge-codex-comment = Damit Codex Orvanes Werkzeuge ohne Nachfrage nutzt, entferne unten das Rautezeichen.
bridge-setup-label = Einrichtung
bridge-copy-setup = Einrichtung kopieren
bridge-copy-key = Schlüssel kopieren
bridge-key-stored = Der Schlüssel des Agenten liegt in deinem Schlüsselbund, die Einrichtung braucht also keinen Schlüssel.
bridge-key-copy-now = Kopiere den Schlüssel jetzt
# $placeholder is the text in the set-up that the key replaces.
bridge-key-not-stored = Orvane konnte diesen Schlüssel nicht in deinem Schlüsselbund ablegen, daher wird er nur dieses eine Mal gezeigt. Setze ihn in der Einrichtung anstelle von { $placeholder } ein.
bridge-paste-key-here = HIER-DEN-SCHLUESSEL-EINFUEGEN
bridge-key-label = Schlüssel
# $what is what was copied.
bridge-copied = { $what ->
    [setup] Die Einrichtung wurde kopiert.
    [token] Der Schlüssel wurde kopiert.
   *[failed] Orvane konnte es nicht kopieren. Markiere den Text und kopiere ihn selbst.
}
bridge-done-button = Fertig
# $name is the agent’s name.
bridge-revoke-title = { $name } widerrufen?
bridge-revoke-text = Sein Schlüssel hört sofort auf zu funktionieren, und er kann nichts mehr lesen oder ändern.
bridge-revoke = Widerrufen
bridge-revoking = Wird widerrufen…
# $name is the agent’s name.
bridge-revoked = { $name } wurde widerrufen.

## Agent activity, undo and requests

bridge-an-agent = Ein Agent
# $action is the operation, $name the agent, $count how many changes.
bridge-toast = { $action ->
    [create_tasks] { $name } hat { $count ->
        [one] eine Aufgabe hinzugefügt.
       *[other] { $count } Aufgaben hinzugefügt.
    }
    [update_task] { $name } hat { $count ->
        [one] eine Aufgabe geändert.
       *[other] { $count } Aufgaben geändert.
    }
    [complete_task] { $name } hat { $count ->
        [one] eine Aufgabe erledigt.
       *[other] { $count } Aufgaben erledigt.
    }
    [delete_task] { $name } hat { $count ->
        [one] eine Aufgabe gelöscht.
       *[other] { $count } Aufgaben gelöscht.
    }
   *[other] { $name } hat { $count ->
        [one] eine Änderung vorgenommen.
       *[other] { $count } Änderungen vorgenommen.
    }
}
# $name is the agent, $program the program it connected from, $known whether it is known.
bridge-connected = { $known ->
    [yes] { $name } hat sich von { $program } aus verbunden.
   *[no] { $name } hat sich verbunden.
}
bridge-undone = Rückgängig gemacht.
# $fields are the fields kept, $count 1 for one field, 2 for more.
bridge-undone-except = { $count ->
    [one] Rückgängig gemacht, außer { $fields }, das du seitdem geändert hast.
   *[other] Rückgängig gemacht, außer { $fields }, die du seitdem geändert hast.
}
# $fields are the fields kept, $count 1 for one field, 2 for more.
bridge-undone-nothing = { $count ->
    [one] Nichts rückgängig gemacht: Du hast { $fields } seitdem geändert.
   *[other] Nichts rückgängig gemacht: Du hast { $fields } seitdem geändert.
}
bridge-nothing-changed = Es gab nichts rückgängig zu machen.
bridge-entry-you = Du
# $actor is who did it, $program the program, $known whether it is known.
bridge-entry-connected = { $known ->
    [yes] { $actor } hat sich von { $program } aus verbunden
   *[no] { $actor } hat sich verbunden
}
# $actor is who read, $count how many things.
bridge-entry-read = { $actor } hat { $count ->
    [one] eine Sache gelesen
   *[other] { $count } Sachen gelesen
}
# $actor is who exported, $kind the kind of export.
bridge-entry-export = { $kind ->
    [plain] { $actor } hat deine Aufgaben als unverschlüsselten Text exportiert
   *[encrypted] { $actor } hat deine Aufgaben verschlüsselt exportiert
}
# $noun is what it is, $kind whether it has a title, $title the title.
bridge-entry-what = { $kind ->
    [locked] eine gesperrte Aufgabe
    [titled] { $noun ->
        [step] den Schritt „{ $title }“
        [list] die Liste „{ $title }“
        [tag] den Tag „{ $title }“
        [group] die Gruppe „{ $title }“
       *[task] „{ $title }“
    }
   *[untitled] { $noun ->
        [step] einen Schritt
        [list] eine Liste
        [tag] einen Tag
        [group] eine Gruppe
       *[task] eine Aufgabe
    }
}
# $op is the operation, $actor who did it, $what what it was done to.
bridge-entry = { $op ->
    [create_tasks] { $actor } hat { $what } hinzugefügt
    [update_task] { $actor } hat { $what } geändert
    [complete_task] { $actor } hat { $what } erledigt
    [reopen_task] { $actor } hat { $what } wieder geöffnet
    [let_go_task] { $actor } hat { $what } losgelassen
    [skip_repeat] { $actor } hat eine Wiederholung von { $what } übersprungen
    [delete_task] { $actor } hat { $what } gelöscht
    [reorder_steps] { $actor } hat die Schritte von { $what } umsortiert
    [import_tasks] { $actor } hat { $what } importiert
    [undo] { $actor } hat eine Änderung an { $what } rückgängig gemacht
    [add_steps] { $actor } hat { $what } hinzugefügt
    [update_step] { $actor } hat { $what } geändert
    [remove_step] { $actor } hat { $what } entfernt
    [create_list] { $actor } hat { $what } angelegt
    [update_list] { $actor } hat { $what } geändert
    [delete_list] { $actor } hat { $what } gelöscht
    [create_tag] { $actor } hat { $what } angelegt
    [rename_tag] { $actor } hat { $what } umbenannt
    [delete_tag] { $actor } hat { $what } gelöscht
   *[other] { $actor } hat { $what } geändert
}
bridge-activity-failed = Es hat nicht geklappt
bridge-activity-already-undone = Schon rückgängig gemacht
bridge-activity-title = Aktivität der Agenten
bridge-activity-help = Was Agenten getan haben. Rückgängig stellt wieder her, was ein Agent geändert hat, behält aber, was du seitdem geändert hast.
bridge-activity-agent = Agent
bridge-activity-all = Alle Agenten
bridge-activity-list = Aktivität
bridge-activity-loading = Wird geladen…
bridge-activity-empty = Noch hat kein Agent etwas getan.
# $name is the agent.
bridge-activity-empty-agent = { $name } hat noch nichts getan.
bridge-activity-older = Ältere anzeigen
bridge-activity-undo = Rückgängig
bridge-activity-undoing = Wird rückgängig gemacht…
# $name is the agent, $op what it asks for.
bridge-confirm-title = { $op ->
    [delete_list] { $name } möchte eine Liste löschen
    [delete_task] { $name } möchte eine Aufgabe löschen
    [import_tasks] { $name } möchte Aufgaben importieren
    [export_plain] { $name } möchte einen unverschlüsselten Export
    [share] { $name } möchte eine Liste teilen
    [share_group] { $name } möchte eine Gruppe teilen
    [sharing] { $name } möchte geteilte Listen ändern
   *[other] { $name } bittet um dein OK
}
# $name is a name.
bridge-confirm-quoted = „{ $name }“
bridge-confirm-list-gone = eine Liste, die es nicht mehr gibt
# $list and $to are the lists, $count the number of tasks.
bridge-confirm-delete-list = Die Liste { $list } löschen und { $count ->
    [one] ihre Aufgabe
   *[other] ihre { $count } Aufgaben
} nach { $to } verschieben.
# $title is the task’s title.
bridge-confirm-delete-task = Die Aufgabe „{ $title }“ löschen.
bridge-confirm-delete-locked = Eine gesperrte Aufgabe löschen.
bridge-confirm-delete-gone = Eine Aufgabe löschen, die es nicht mehr gibt.
# $count is the number of tasks, $format the file’s kind, $known whether it is known.
bridge-confirm-import-count = { $known ->
    [yes] { $count ->
        [one] Eine Aufgabe aus einer { $format }-Datei importieren.
       *[other] { $count } Aufgaben aus einer { $format }-Datei importieren.
    }
   *[no] { $count ->
        [one] Eine Aufgabe aus einer Datei („{ $format }“) importieren.
       *[other] { $count } Aufgaben aus einer Datei („{ $format }“) importieren.
    }
}
bridge-confirm-import = Aufgaben aus einer Datei importieren.
# $lists are the lists tasks go to.
bridge-confirm-import-into = Sie kommen in { $lists }.
bridge-confirm-import-backup = Das holt Listen aus einer Sicherung zurück.
# $count is the number of locked tasks.
bridge-confirm-import-locked = { $count } davon werden gesperrt.
# $count is the number of tasks, $format the export’s kind.
bridge-confirm-export = { $count ->
    [one] Eine Aufgabe als { $format } exportieren.
   *[other] { $count } Aufgaben als { $format } exportieren.
}
# $count is the number of lists.
bridge-confirm-export-lists = { $count ->
    [one] Sie stammen aus einer Liste.
   *[other] Sie stammen aus { $count } Listen.
}
# $count is the number of locked tasks.
bridge-confirm-export-locked = { $count ->
    [one] Eine gesperrte Aufgabe ist dabei, samt Titel.
   *[other] { $count } gesperrte Aufgaben sind dabei, samt Titeln.
}
# $op is the operation, $kind list or group, $name its name, $email the address, $via how, $role the role, $person who.
bridge-confirm-share = { $op ->
    [share_list] { $name } teilen mit { $person }
    [share_group] Die Gruppe { $name } teilen mit { $person }
   *[other] Ändern, wie { $name } geteilt wird mit { $person }
} { $via ->
    [email] ({ $email })
   *[link] über einen Link
} als { $role ->
    [viewer] Betrachter.
   *[collaborator] Mitarbeiter.
}
# $lists are the group’s lists.
bridge-confirm-share-lists = Die Gruppe enthält { $lists }.
# $op is the change, $list the list, $group the group, $to where it goes, $lists the lists.
bridge-confirm-list-change = { $to ->
    [group] { $lists } in die Gruppe { $group } legen.
   *[none] { $list } aus ihrer Gruppe nehmen.
}
# $name is the new name.
bridge-confirm-list-rename = Sie heißt dann „{ $name }“.
bridge-confirm-other = Der Agent möchte etwas tun, das dein OK braucht.
# $effect is the change, $who whether people are named, $people the people, $lists the lists, $group the group.
bridge-confirm-sharing = { $effect ->
    [gains] { $who ->
        [known] { $people } bekommt { $lists }.
       *[nobody] Niemand Neues bekommt { $lists }.
    }
    [loses] { $who ->
        [known] { $people } verliert { $lists }.
       *[nobody] Niemand verliert { $lists }.
    }
    [group_ends] Die geteilte Gruppe { $group } endet.
   *[tasks] { $who ->
        [known] { $people } sieht diese Aufgaben in { $lists }.
       *[nobody] Die Aufgaben kommen in { $lists }.
    }
}
# $count is how many more people.
bridge-confirm-people = { $count ->
    [one] eine weitere Person
   *[other] { $count } weitere Personen
}
bridge-confirm-cannot-undo = Das lässt sich nicht rückgängig machen.
bridge-confirm-export-plain = Wer die Datei bekommt, kann sie lesen.
bridge-confirm-not-possible = Das geht so nicht mehr
# $why is what changed.
bridge-confirm-not-possible-why = { $why ->
    [list-gone] Die Liste wurde gelöscht.
    [move-to-gone] Die Liste, in die ihre Aufgaben kommen sollten, wurde gelöscht.
    [task-gone] Die Aufgabe wurde gelöscht.
   *[changed] Etwas, das dafür nötig ist, hat sich seitdem geändert.
}
bridge-confirm-undo-later = Du kannst es später in der Agent-Aktivität rückgängig machen.
# $asked and $expires are times.
bridge-confirm-asked = Gefragt { $asked }. Wartet bis { $expires }.
# $current and $total count the requests.
bridge-confirm-position = { $current } von { $total }
bridge-confirm-approve = Zulassen
bridge-confirm-approving = Wird zugelassen…
bridge-confirm-deny = Ablehnen
bridge-confirm-denying = Wird abgelehnt…
bridge-confirm-review = Prüfen
# $name is the agent.
# $answer is approve or deny: each answer button says what it does.
bridge-confirm-answer-label = { $answer ->
    [approve] Anfrage von { $name } zulassen
   *[deny] Anfrage von { $name } ablehnen
}
bridge-request-gone = Diese Anfrage wartet nicht mehr.
# $what is what was done.
bridge-done = { $what ->
    [list] Die Liste wurde gelöscht.
    [task] Die Aufgabe wurde gelöscht.
    [import] Die Aufgaben wurden importiert.
    [export] Der Export wurde erstellt.
    [share] Das Teilen wurde geändert.
    [lists] Die Listen wurden geändert.
   *[other] Erledigt.
}
# $list is the list the tasks moved to.
bridge-done-list-moved = Die Liste wurde gelöscht und ihre Aufgaben nach { $list } verschoben.
# $why is why the approval was refused.
bridge-refused = { $why ->
    [gone] Das ging nicht: Worum es ging, ist nicht mehr da.
    [not-allowed] Das ging nicht: Der Agent darf das nicht mehr.
    [changed] Das ging nicht: Seitdem hat sich etwas geändert.
   *[other] Das ging nicht.
}
# $name is the agent.
bridge-denied = { $name } hat eine Absage erhalten.
# $error is the reason.
bridge-share-failed = Teilen hat nicht geklappt: { $error }
bridge-someone = jemand
passcode-confirm-text = Gib deinen Code ein, um zu bestätigen, dass du es bist.
settings-connections-row-tools = Lass KI-Werkzeuge mit deinen Aufgaben arbeiten.
settings-connections-row-off = Aus
# $count is the number of agents.
settings-connections-row-on = { $count ->
    [one] An · ein Agent
   *[other] An · { $count } Agenten
}
# $count is the number of waiting requests.
settings-connections-row-waiting = { $count ->
    [one] eine Anfrage wartet
   *[other] { $count } Anfragen warten
}
bridge-action-access = Zugriff…
bridge-action-http-key = Schlüssel für HTTP…
bridge-saving = Wird gespeichert…
bridge-access-help = Wer einem Agenten mehr gibt, muss sich ausweisen; wer etwas wegnimmt, nicht.
bridge-more-access-title = Dem Agenten mehr Zugriff geben
bridge-access-changed = Der Zugriff des Agenten wurde geändert.
bridge-review-can = Darf
bridge-review-sees = Sieht
# $when is a date and time.
bridge-review-added = Hinzugefügt { $when }
bridge-review-added-unknown = Zu unbekannter Zeit hinzugefügt
bridge-review-text = Lass ihn nur wieder verbinden, wenn du diesen Agenten kennst und noch nutzt.
bridge-review-title = Diesen Agenten prüfen
bridge-resume = Wieder verbinden lassen
bridge-resume-title = Den Agenten wieder verbinden lassen
# $name is the agent’s name.
bridge-resumed = { $name } kann sich wieder verbinden.
bridge-http-section = Lokaler Webzugriff (HTTP)
bridge-http-text = Lässt Agenten, die keine Programme starten können, Orvane über HTTP auf diesem Computer erreichen.
bridge-http-listening = Hört nur auf diesem Computer.
bridge-http-not-listening = Gerade nicht empfangsbereit.
bridge-http-address-help = Nur Programme auf diesem Computer erreichen diese Adressen.
bridge-http-risks = Was du vorher wissen solltest
bridge-http-risk-tls = Keine Verschlüsselung
bridge-http-risk-tls-text = Der Verkehr bleibt auf diesem Computer, ist aber nicht verschlüsselt.
bridge-http-risk-files = Schlüssel in Dateien
bridge-http-risk-files-text = Ein Schlüssel in der Einstellungsdatei eines Werkzeugs kann von allem gelesen werden, was diese Datei liest.
bridge-http-risk-port = Andere Programme
bridge-http-risk-port-text = Jedes Programm auf diesem Computer kann den Port probieren; nur ein gültiger Schlüssel kommt hinein.
bridge-http-risk-prefer = Lieber die direkte Verbindung
bridge-http-risk-prefer-text = Nutze den lokalen Webzugang nur für Werkzeuge, die Orvanes Connector nicht starten können.
# $error is the reason.
bridge-http-problem = Der lokale Webzugang funktioniert nicht: { $error }
# $on is whether local web access is now on.
bridge-http-announce = { $on ->
    [yes] Der lokale Webzugang ist an.
   *[no] Der lokale Webzugang ist aus.
}
bridge-http-key-title = HTTP-Schlüssel des Agenten anzeigen
bridge-http-key-show = Schlüssel anzeigen
bridge-confirming = Wird bestätigt…
bridge-http-key-copy-now = Schlüssel jetzt kopieren
bridge-http-key-warning = Wer diesen Schlüssel hat, kann über HTTP als dieser Agent handeln. Bewahre ihn nur im Werkzeug auf.
# $rest and $mcp are the addresses.
bridge-http-key-send = Sende ihn im Header „Authorization: Bearer“ an { $rest } (REST) oder { $mcp } (MCP).
bridge-http-key-send-no-address = Sende ihn im Header „Authorization: Bearer“, sobald der lokale Webzugang zuhört.
bridge-tool-looking = Werkzeug auf diesem Computer wird gesucht …
bridge-tool-missing = Orvane hat dieses Werkzeug auf diesem Computer nicht gefunden. Richte es unten von Hand ein.
# $names are what Add sets up.
bridge-tool-found = Orvane zu { $names } hinzufügen
# $names are what Add sets up, $version the tool’s version.
bridge-tool-found-version = Orvane zu { $names } ({ $version }) hinzufügen
bridge-claude-app-note = Claude Desktop bekommt auch Orvanes Skill; es öffnet sich, um ihn zu installieren.
bridge-allow-intro = Orvane schreibt seinen Eintrag in die Einstellungsdatei des Werkzeugs und behält eine Kopie der Datei, wie sie war.
bridge-allow-later = Du kannst den Eintrag jederzeit aus der Datei entfernen.
# $tool is the tool’s name.
bridge-tool-add = Zu { $tool } hinzufügen
bridge-tool-added = Hinzugefügt
bridge-keep-rules = Auch Orvanes Regeln für das Werkzeug hinzufügen
bridge-by-hand = Von Hand einrichten
bridge-allow-declined = Du hast die Änderung nicht erlaubt, also wurde nichts geschrieben.
# $status is what happened to the skill.
bridge-skill = { $status ->
    [installed] Orvanes Skill wurde installiert.
    [updated] Orvanes Skill wurde aktualisiert.
    [kept_yours] Deine eigene Kopie des Skills wurde behalten.
    [declined] Der Skill wurde nicht installiert.
   *[failed] Der Skill konnte nicht installiert werden.
}
# $owner is whose rules, $status what happened.
bridge-rules = { $status ->
    [installed] Regeln für { $owner } wurden hinzugefügt.
    [updated] Regeln für { $owner } wurden aktualisiert.
    [kept_yours] Deine eigenen Regeln für { $owner } wurden behalten.
    [removed] Orvanes Regeln für { $owner } wurden entfernt.
    [declined] Regeln für { $owner } wurden nicht hinzugefügt.
   *[failed] Regeln für { $owner } konnten nicht hinzugefügt werden.
}
# $app is the app, $status what happened.
bridge-app = { $status ->
    [added] { $app }: hinzugefügt.
    [replaced] { $app }: Die frühere Einrichtung wurde ersetzt.
    [quit_first] { $app }: Beende es zuerst und versuche es dann erneut.
    [declined] { $app }: nicht geändert.
   *[failed] { $app }: konnte nicht eingerichtet werden.
}
bridge-claude-app-name = Claude Desktop
bridge-claude-app-opened = Claude Desktop hat sich geöffnet, um Orvanes Skill zu installieren.
bridge-claude-app-add = Claude Desktop öffnen
## Sync settings and computers

settings-sync-checking = Synchronisierung wird geprüft…
settings-sync-signed-out = Melde dich an, damit deine Listen auf allen Computern gleich bleiben.
settings-sync-sign-in = Anmelden
settings-sync-toggle-title = Diesen Computer synchronisieren
settings-sync-toggle-description = Sende deine Änderungen an dein Konto und hole die deiner anderen Computer.
settings-sync-offline = Der Synchronisierungsdienst ist nicht erreichbar. Deine Änderungen warten hier.
settings-sync-try-now = Jetzt versuchen
settings-sync-needs-update = Aktualisiere Orvane, um weiter zu synchronisieren.
settings-sync-failed = Orvane konnte das gerade nicht tun. Versuch es noch einmal.
settings-sync-try-again = Erneut versuchen
settings-sync-sign-out = Abmelden
settings-sync-held-by = Änderungen von „{ $computer }“ kann dieser Computer noch nicht lesen, daher wartet die Synchronisierung darauf. Wenn du „{ $computer }“ wieder öffnest, kommen sie durch.
settings-sync-key-mismatch-why = Ein anderer Computer hat den Schlüssel deines Kontos geändert, daher kann dieser die Änderungen nicht lesen.
settings-sync-pending = { $count ->
    [one] Eine Änderung wartet auf das Senden
   *[other] { $count } Änderungen warten auf das Senden
}
settings-sync-up-to-date = Auf dem neuesten Stand
settings-sync-last-synced = Zuletzt synchronisiert { $when }
settings-sync-time-just-now = gerade eben
settings-sync-time-minutes = { $count ->
    [one] vor einer Minute
   *[other] vor { $count } Minuten
}
settings-sync-now = Jetzt synchronisieren
settings-sync-syncing = Wird synchronisiert…
settings-sync-synced = Synchronisiert
settings-sync-done-announce = Alles ist synchronisiert.
settings-sync-skipped = { $count ->
    [one] Eine Änderung konnte auf diesem Computer nicht gelesen werden.
   *[other] { $count } Änderungen konnten auf diesem Computer nicht gelesen werden.
}
settings-sync-parked = { $count ->
    [one] Eine Änderung konnte nicht gesendet werden.
   *[other] { $count } Änderungen konnten nicht gesendet werden.
}
settings-sync-parked-what = Eine Änderung an „{ $name }“ konnte nicht gesendet werden: Der Server hat sie abgelehnt. Sind die Notizen lang, kürze sie, oder bitte die Person, die den Server betreibt, sein Limit zu erhöhen.
settings-sync-parked-what-unnamed = Eine Änderung konnte nicht gesendet werden: Der Server hat sie abgelehnt. Kürze lange Notizen, oder bitte die Person, die den Server betreibt, sein Limit zu erhöhen.
settings-sync-computers = Deine Computer
settings-sync-removed = Entfernt
settings-sync-last-seen = Zuletzt gesehen { $when }
settings-sync-never-seen = Noch nicht gesehen
settings-sync-this-computer = Dieser Computer
settings-sync-remove = Entfernen
settings-sync-remove-note = Ein entfernter Computer synchronisiert nicht mehr; seine Aufgaben bleiben auf ihm.
settings-sync-remove-title = { $name } entfernen?
settings-sync-remove-text = Er synchronisiert nicht mehr mit deinem Konto. Seine Aufgaben bleiben auf ihm.
settings-sync-removing = Wird entfernt…
settings-sync-removed-announce = Der Computer wurde entfernt.
settings-sync-enabled-announce = { $on ->
    [yes] Synchronisierung ist an.
   *[no] Synchronisierung ist aus.
}
settings-sync-default = { $state ->
    [off] Die Synchronisierung ist auf diesem Computer aus, bis du sie einschaltest; nichts verlässt ihn.
   *[other] Deine Änderungen gehen an dein Konto, sobald du sie machst.
}
settings-live-activity-title = Zeigen, wer gerade arbeitet
settings-live-activity-description = Zeige in geteilten Listen, wenn jemand eine Aufgabe hinzufügt oder bearbeitet, und lass dich sehen.
settings-sync-conflicts = { $count ->
    [one] Eine Aufgabe wurde auf zwei Computern geändert.
   *[other] { $count } Aufgaben wurden auf zwei Computern geändert.
}
settings-sync-conflicts-review = Ansehen
settings-sync-conflicts-hide = Ausblenden
settings-sync-conflicts-pair = Dieser Computer: „{ $mine }“ · Anderer Computer: „{ $theirs }“
settings-sync-conflicts-notes = Auch die Notizen unterscheiden sich.
settings-sync-keep-this = Diese behalten
settings-sync-keep-other = Die andere behalten
settings-sync-keep-both = Beide behalten
settings-sync-conflicts-resolved = Erledigt.
settings-sync-row-state = { $state ->
    [signed_out] Abgemeldet
    [off] Aus
    [linking] Wartet auf Verknüpfung
    [syncing] An
    [offline] Offline: Änderungen warten hier
    [error] Etwas ist schiefgegangen
    [needs_update] Aktualisiere Orvane, um weiter zu synchronisieren
   *[loading] Wird geprüft…
}
settings-sync-notice = Die Synchronisierung wurde bei der Anmeldung eingeschaltet, damit deine Listen auf deinen Computern gleich bleiben. Ändern kannst du das unter { $link }.
settings-sync-notice-link = Einstellungen › Synchronisierung
settings-sync-notice-dismiss = Verstanden
# The link prompt window and the approval of a new device.
settings-sync-link-title = Ein neues Gerät { $name } möchte deine Aufgaben
settings-sync-link-hint = Gib die 8 Ziffern ein, die es zeigt.
settings-sync-link-code-label = Die 8 Ziffern vom anderen Gerät
settings-sync-link-approve = Gerät verknüpfen
settings-sync-link-refuse = Nicht ich
settings-sync-link-checking = Wird mit { $name } geprüft…
settings-sync-link-linked = { $name } ist verknüpft.
settings-sync-link-code-mismatch = Der Code passt nicht. Prüfe die Ziffern auf dem anderen Gerät und versuch es noch einmal.
settings-sync-link-no-answer = Dein anderes Gerät hat nicht geantwortet. Versuch es dort noch einmal.
settings-sync-link-expired = Der Code ist abgelaufen. Fang auf dem anderen Gerät neu an.
link-prompt-locked = Öffne Orvane, um { $name } zu verbinden.
link-prompt-open = Orvane öffnen
settings-sync-link-failed = Das hat gerade nicht geklappt. Versuch es noch einmal.
# Linking this computer to the account.
settings-sync-link-alone-title = Diesen Computer mit deinem Konto verbinden
settings-sync-link-alone-text = Deine Aufgaben von deinen anderen Computern kommen hierher, sobald er verbunden ist.
settings-sync-code-hint = Gib diesen Code auf einem bereits verbundenen Computer ein, wenn Orvane danach fragt.
settings-sync-code-approver = Kein Computer fragt danach? Der Computer, auf dem die Synchronisierung für dieses Konto zuerst eingeschaltet wurde, bestätigt diesen: Schalte sie dort ein.
settings-sync-link-mismatch = Der letzte Code passte nicht, hier ist ein neuer.
settings-sync-code-kit = Kein anderer Computer zur Hand? Nimm dein Notfallkit.
settings-sync-code-expired = Dieser Code ist abgelaufen.
settings-sync-kit-use = Stattdessen das Notfallkit verwenden
settings-sync-link-now = Jetzt verknüpfen
settings-sync-kit-title = Mit dem Notfallkit verbinden
settings-sync-kit-text = Gib den Code aus dem Notfallkit deines Kontos ein. Er öffnet die Schlüssel deines Kontos auf diesem Computer.
settings-sync-kit-code-label = Code des Notfallkits
settings-sync-kit-link = Mit diesem Kit verknüpfen
settings-sync-kit-linking = Wird verknüpft…
# The first sync after linking, while the account's tasks come in.
settings-sync-catching-up = Deine Aufgaben werden aus deinem Konto geholt…
settings-sync-catching-up-count = { $count ->
    [one] Bisher ist eine Änderung angekommen.
   *[other] Bisher sind { $count } Änderungen angekommen.
}
# On the card that says another computer changed the account's key.
settings-sync-kit-open = Notfallkit verwenden
settings-sync-kit-linked = Dieser Computer ist mit deinem Notfallkit verknüpft.
