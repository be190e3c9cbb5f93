### Eine Meldung pro Fehlercode: „error-“ und der Code in Kleinbuchstaben mit Bindestrichen.

-passphrase-guidance = Eine gute Passphrase besteht aus vier oder mehr Wörtern, die nichts miteinander zu tun haben und die du dir merken kannst.

## Allgemein

error-not-found = Das geht nicht mehr: Was es ändern sollte, gibt es nicht mehr. Es wurde nichts geändert.
error-unknown = Etwas ist schiefgelaufen ({ $code }).

## Aufgaben, Listen, Importe und Desktop

error-task-needs-title = Eine neue Aufgabe braucht einen Titel.
error-recurrence-out-of-range = Diese Wiederholung liegt außerhalb des Bereichs. Wähle einen Abstand von 1 bis 365.
error-task-time-invalid = Diese Uhrzeit ist ungültig. Gib Stunden und Minuten an, zum Beispiel 14:30.
error-task-not-found = Aufgabe nicht gefunden.
error-list-icon-not-emoji = Das Symbol einer Liste muss ein einzelnes Emoji sein.
error-import-too-big = Diese Datei ist zu groß für den Import. Dateien bis { $mb } MB können importiert werden.
error-import-file-unreadable = Orvane konnte diese Datei nicht lesen, daher wurde nichts importiert. ({ $detail })
error-import-csv-unreadable = Orvane konnte diese CSV-Datei nicht lesen, daher wurde nichts importiert. ({ $detail })
error-import-json-unreadable = Diese Datei ist kein JSON, das Orvane lesen kann, daher wurde nichts importiert. ({ $detail })
error-import-wrong-format = Orvane kann das nicht als { $format } lesen, daher wurde nichts importiert. ({ $detail })
error-import-no-title-column = Es wurde keine Spalte mit Aufgabentiteln gefunden. Spalten in der Datei: { $headers }
error-import-bad-date = Orvane konnte das Datum „{ $value }“ nicht lesen, daher wurde nichts importiert. ({ $detail })
error-import-failed = Der Import hat nicht geklappt, daher wurde nichts importiert. ({ $detail })
error-calendar-too-big = Diese Kalenderdatei ist zu groß. Dateien bis { $mb } MB können gelesen werden.
error-calendar-no-busy-times = Dieser Kalender hat in den nächsten Wochen keine belegten Zeiten.
error-calendar-no-events = In dieser Kalenderdatei wurden keine Termine gefunden.
error-draft-too-long = Dieser Entwurf ist zu lang zum Aufbewahren. Kürze ihn und versuch es dann erneut.
error-notes-too-long = Notizen können höchstens 100.000 Zeichen enthalten. Kürze sie und speichere dann erneut.
error-too-many-aisles = Das sind zu viele Gänge. Bleib bei höchstens 30.
error-title-too-long = Ein Titel kann höchstens 10.000 Zeichen enthalten. Verschieb den Rest in die Notizen und speichere dann erneut.
error-step-too-long = Ein Schritt kann höchstens 10.000 Zeichen enthalten. Verschieb den Rest in die Notizen der Aufgabe und speichere dann erneut.
error-list-name-too-long = Der Name einer Liste kann höchstens 1.000 Zeichen enthalten. Kürze ihn und speichere dann erneut.
error-group-name-too-long = Der Name einer Gruppe kann höchstens 1.000 Zeichen enthalten. Kürze ihn und speichere dann erneut.
error-no-webview-profile = Das Browserprofil der App wurde nicht gefunden.
error-local-copy-not-recorded = Die lokale Kopie konnte nicht vermerkt werden. Versuch es erneut.
error-sandbox-refused = Das ist in der Entwickler-Sandbox nicht erlaubt.
error-no-sign-up-page = Die Registrierungsseite ist gerade nicht verfügbar.
error-feedback-unavailable = Das Feedback-Formular gibt es noch nicht. Schreib stattdessen an { $email }.
error-only-https = Im Browser können nur sichere Webseiten (https) geöffnet werden.
error-browser-windows-error = Der Browser konnte nicht geöffnet werden: { $error }
error-browser-not-opened = Der Browser konnte nicht geöffnet werden.
error-browser-opener-missing = Der Browser konnte nicht geöffnet werden, weil { $opener } fehlt.
error-browser-failed = Der Browser konnte nicht geöffnet werden: { $reason }
error-browser-no-default = Es ist kein Standardbrowser festgelegt. Wähle einen in den Systemeinstellungen und versuch es dann erneut.
error-claude-not-opened = Claude konnte nicht geöffnet werden. Prüfe, ob es installiert ist, und versuch es dann erneut.
error-login-item-failed = Der Start bei der Anmeldung konnte nicht geändert werden (Code { $code }).
error-missing-db-choice = Wähle zuerst, was mit der fehlenden Aufgabenliste geschehen soll.

## Notfallkit

error-kit-format-html = Das Notfallkit wird als Webseite (html) gespeichert.
error-kit-already-saved = Dieses Kit wurde bereits gespeichert. Für eine weitere Kopie kopiere diese Datei auf einen USB-Stick oder in einen Cloud-Ordner.
error-kit-folder-refused =
    { $os ->
        [macos] Das Notfallkit kann nicht im Ordner von Orvane gespeichert werden. Wähle einen anderen Ort auf diesem Mac oder einen USB-Stick.
        [linux] Das Notfallkit kann nicht im Ordner von Orvane gespeichert werden. Wähle einen anderen Ort auf diesem Computer oder einen USB-Stick.
       *[other] Das Notfallkit kann nicht im Ordner von Orvane gespeichert werden. Wähle einen anderen Ort auf diesem PC oder einen USB-Stick.
    }
error-kit-not-shown = Lass dir zuerst dein Notfallkit anzeigen.
error-kit-key-file-not-saved = Orvane konnte seine Schlüsseldatei nicht speichern. Es wurde nichts geändert; versuch es erneut.
error-kit-code-not-created = Orvane konnte keinen neuen Code erstellen.
error-kit-not-created = Orvane konnte kein neues Notfallkit erstellen.
error-kit-qr-not-drawn = Orvane konnte den QR-Code nicht zeichnen.
error-kit-not-saved-there = Orvane konnte das Kit dort nicht speichern. Versuch einen anderen Ordner.
error-kit-wrong-group = Das stimmt noch nicht ganz. Prüf die letzten 4 Zeichen auf deinem Kit und versuch es erneut.
error-kit-malformed-group = Gib die 4 Zeichen der letzten Gruppe auf deinem Kit ein.
error-kit-create-first = Erstelle zuerst dein Notfallkit.
error-kit-cant-check = Orvane kann dieses Kit nicht prüfen. Erstelle ein neues Kit, um deine Aufgaben zu schützen.
error-not-a-kit-code = Das ist kein Notfallkit-Code.
error-wrong-kit-code = Dieser Notfallkit-Code öffnet diese Aufgaben nicht.
error-restore-needs-kit-code = Gib den Code deines Notfallkits ein, um diese Sicherung wiederherzustellen.

## Neue Schlüssel und Verknüpfen

error-keys-not-saved = Die neuen Schlüssel konnten nicht gespeichert werden. Deine alten Schlüssel funktionieren weiterhin.
error-keys-no-device =
    { $os ->
        [macos] Es können keine neuen Schlüssel erstellt werden, weil der Schlüsselbund dieses Macs nicht verfügbar ist.
        [linux] Es können keine neuen Schlüssel erstellt werden, weil auf diesem Computer kein Schlüsselbund verfügbar ist.
       *[other] Es können keine neuen Schlüssel erstellt werden, weil Windows sie auf diesem PC nicht schützen kann.
    }
error-keys-not-confirmed = Die neuen Schlüssel wurden nicht bestätigt, daher wurde nichts geändert.
error-keys-unreadable = Deine aktuellen Schlüssel konnten nicht gelesen werden. Es wurde nichts geändert.
error-keys-not-wrapped = Die neuen Schlüssel konnten nicht geschützt werden. Es wurde nichts geändert.
error-keys-just-rotated = Deine Schlüssel wurden gerade erneuert. Warte etwas, bevor du sie noch einmal erneuerst.
error-keys-not-created = Es konnten keine neuen Schlüssel erstellt werden. Versuch es erneut.
error-keys-rotate-sync-on = Schalte die Synchronisierung auf deinen anderen Geräten aus, bevor du deine Schlüssel erneuerst.
error-link-bad-recovery-entry = Mit diesem Notfallkit-Eintrag lässt sich dieses Gerät nicht verknüpfen.

## Löschen

error-erase-not-confirmed = Gib zur Bestätigung { confirm-word-erase } ein.
error-erase-wrong-folder = Orvane löscht nur seinen eigenen Datenordner.
error-icloud-still-downloading = iCloud lädt deine Daten noch herunter. Warte, bis es fertig ist, und versuch es dann erneut.
error-sync-waits-for-backup = Die Synchronisierung wartet auf das Ende einer Sicherung. Versuch es gleich noch einmal.
error-erase-already-erasing = Orvane löscht deine Daten bereits.
error-erase-could-not-start = Das Löschen konnte nicht beginnen: { $reason }

## Windows Hello, App-Sperre und gesperrte Aufgaben

error-hello-canceled =
    { $auth ->
        [touch_id] Touch ID wurde abgebrochen.
        [mac_password] Die Passwortabfrage wurde abgebrochen.
       *[windows_hello] Windows Hello wurde abgebrochen.
    }
error-hello-not-confirmed =
    { $auth ->
        [touch_id] Touch ID hat nicht bestätigt, dass du es bist.
        [mac_password] Dein Mac-Passwort wurde nicht bestätigt.
       *[windows_hello] Windows Hello hat nicht bestätigt, dass du es bist.
    }
error-hello-busy =
    { $auth ->
        [touch_id] Touch ID ist mit einer anderen Anfrage beschäftigt. Versuch es gleich noch einmal.
        [mac_password] Eine andere Passwortabfrage ist offen. Schließ sie ab und versuch es dann erneut.
       *[windows_hello] Windows Hello ist mit einer anderen Anfrage beschäftigt. Versuch es gleich noch einmal.
    }
error-hello-failed =
    { $auth ->
        [touch_id] Touch ID hat nicht funktioniert. Versuch es erneut.
        [mac_password] Die Passwortprüfung hat nicht funktioniert. Versuch es erneut.
       *[windows_hello] Windows Hello hat nicht funktioniert. Versuch es erneut.
    }
error-hello-not-set-up =
    { $auth ->
        [touch_id] Touch ID ist auf diesem Mac nicht eingerichtet. Richte es in den Systemeinstellungen ein oder verwende einen Sperrcode.
        [mac_password] Dieser Mac hat kein Passwort zum Bestätigen. Lege eines in den Systemeinstellungen fest oder verwende einen Sperrcode.
       *[windows_hello] Windows Hello ist auf diesem PC nicht eingerichtet. Richte es in den Windows-Einstellungen ein oder verwende einen Sperrcode.
    }
error-hello-disabled-by-policy =
    { $auth ->
        [touch_id] Touch ID wurde von deiner Organisation deaktiviert. Verwende stattdessen einen Sperrcode.
        [mac_password] Die Bestätigung per Passwort wurde von deiner Organisation deaktiviert. Verwende stattdessen einen Sperrcode.
       *[windows_hello] Windows Hello wurde von deiner Organisation deaktiviert. Verwende stattdessen einen Sperrcode.
    }
error-hello-not-on-pc = Dieser PC kann Windows Hello nicht verwenden. Verwende stattdessen einen Sperrcode.
error-hello-only-on-windows = Windows Hello gibt es nur unter Windows. Verwende stattdessen einen Sperrcode.
error-hello-no-answer =
    { $auth ->
        [touch_id] Touch ID hat nicht geantwortet. Versuch es erneut.
        [mac_password] Die Passwortabfrage hat nicht geantwortet. Versuch es erneut.
       *[windows_hello] Windows Hello hat nicht geantwortet. Versuch es erneut.
    }
error-needs-verifier =
    { $auth ->
        [touch_id] Bestätige zuerst mit Touch ID.
        [mac_password] Bestätige zuerst mit deinem Mac-Passwort.
       *[windows_hello] Bestätige zuerst mit Windows Hello.
    }
error-task-lock-needs-hello =
    { $auth ->
        [touch_id] Zum Sperren einer Aufgabe brauchst du Touch ID oder einen Sperrcode.
        [mac_password] Zum Sperren einer Aufgabe brauchst du dein Mac-Passwort oder einen Sperrcode.
       *[windows_hello] Zum Sperren einer Aufgabe brauchst du Windows Hello oder einen Sperrcode.
    }
error-app-lock-idle-choice = Wähle 1, 5, 15 oder 60 Minuten oder nie.
error-app-lock-mode-choice = Wähle, ob die App-Sperre ein- oder ausgeschaltet ist.
error-unlock-with-hello =
    { $auth ->
        [touch_id] Entsperre Orvane mit Touch ID.
        [mac_password] Entsperre Orvane mit deinem Mac-Passwort.
       *[windows_hello] Entsperre Orvane mit Windows Hello.
    }
error-app-lock-off = Die App-Sperre ist ausgeschaltet.

## Sperrcode

error-passcode-too-long = Verwende höchstens 128 Zeichen.
error-pin-too-short = Eine PIN braucht mindestens 6 Ziffern.
error-password-too-short = Ein Passwort braucht mindestens 8 Zeichen.
error-password-too-simple = Verwende mindestens 4 verschiedene Zeichen.
error-passcode-not-saved = Der Sperrcode konnte nicht gespeichert werden. Versuch es erneut.
error-passcode-unreadable = Der gespeicherte Sperrcode konnte nicht gelesen werden. Entsperre mit dem Code deines Notfallkits und lege einen neuen fest.
error-passcode-not-set =
    { $os ->
        [macos] Auf diesem Mac ist kein Sperrcode festgelegt.
        [linux] Auf diesem Computer ist kein Sperrcode festgelegt.
       *[other] Auf diesem PC ist kein Sperrcode festgelegt.
    }
error-passcode-paused =
    { $auth ->
        [touch_id] Die Sperrcode-Eingabe ist nach 10 Fehlversuchen pausiert. Entsperre mit Touch ID oder dem Code deines Notfallkits.
        [mac_password] Die Sperrcode-Eingabe ist nach 10 Fehlversuchen pausiert. Entsperre mit deinem Mac-Passwort oder dem Code deines Notfallkits.
       *[windows_hello] Die Sperrcode-Eingabe ist nach 10 Fehlversuchen pausiert. Entsperre mit Windows Hello oder dem Code deines Notfallkits.
    }
error-passcode-wait =
    { $seconds ->
        [one] Warte { $seconds } Sekunde, bevor du es erneut versuchst.
       *[other] Warte { $seconds } Sekunden, bevor du es erneut versuchst.
    }
error-passcode-wrong =
    { $show_left ->
        [yes]
            { $show_wait ->
                [yes]
                    { $left ->
                        [one] Dieser Sperrcode ist falsch. Noch { $left } Versuch. Versuch es in { $wait } { $wait ->
                            [one] Sekunde
                           *[other] Sekunden
                        } erneut.
                       *[other] Dieser Sperrcode ist falsch. Noch { $left } Versuche. Versuch es in { $wait } { $wait ->
                            [one] Sekunde
                           *[other] Sekunden
                        } erneut.
                    }
               *[no]
                    { $left ->
                        [one] Dieser Sperrcode ist falsch. Noch { $left } Versuch.
                       *[other] Dieser Sperrcode ist falsch. Noch { $left } Versuche.
                    }
            }
       *[no]
            { $show_wait ->
                [yes]
                    { $wait ->
                        [one] Dieser Sperrcode ist falsch. Versuch es in { $wait } Sekunde erneut.
                       *[other] Dieser Sperrcode ist falsch. Versuch es in { $wait } Sekunden erneut.
                    }
               *[no] Dieser Sperrcode ist falsch.
            }
    }
error-passcode-proof-needed = Bestätige, dass du es bist, bevor du den Sperrcode änderst.
error-passcode-kit-code-needed = Gib den Code deines Notfallkits ein, um den Sperrcode zurückzusetzen.
error-passcode-still-needed = Der Sperrcode wird noch zum Entsperren von Orvane gebraucht. Wähle zuerst eine andere Art zu entsperren.
error-lock-method-choice = Wähle Windows Hello oder einen Sperrcode.
error-passcode-create-first = Erstelle zuerst einen Sperrcode.

## Exporte und verschlüsselte Exportdateien

error-passphrase-empty = Gib eine Passphrase ein, um diesen Export zu schützen.
error-passphrase-too-short = Diese Passphrase hat { $chars } Zeichen; verwende mindestens { $min }. { -passphrase-guidance }
error-passphrase-too-long = Verwende eine Passphrase mit höchstens { $max } Zeichen. { -passphrase-guidance }
error-passphrase-repeats = Diese Passphrase wiederholt sich zu sehr. { -passphrase-guidance }
error-export-locked-needs-you = Gesperrte Aufgaben können erst exportiert werden, wenn du bestätigt hast, dass du es bist: { $why }
error-export-keys-locked = Der Export kann nicht verschlüsselt werden, solange deine Schlüssel gesperrt sind. Entsperre zuerst Orvane.
error-export-protection-choice = Wähle, wie dieser Export geschützt werden soll.
error-export-not-built = Der Export konnte nicht erstellt werden. Es wurde nichts gespeichert.
error-export-csv-not-built = Der CSV-Export konnte nicht erstellt werden. Es wurde nichts gespeichert.
error-export-json-not-built = Der JSON-Export konnte nicht erstellt werden. Es wurde nichts gespeichert.
error-export-needs-confirmation = Bestätige, dass du einen unverschlüsselten Export speichern möchtest.
error-export-not-read =
    { $what ->
        [lists] Deine Listen konnten für den Export nicht gelesen werden.
        [tags] Deine Tags konnten für den Export nicht gelesen werden.
        [shared_lists] Deine geteilten Listen konnten für den Export nicht gelesen werden.
        [history] Dein Verlauf konnte für den Export nicht gelesen werden.
       *[tasks] Deine Aufgaben konnten für den Export nicht gelesen werden.
    }
error-file-not-read = { $file } konnte nicht gelesen werden.
error-file-not-saved =
    { $reason ->
        [permission] { $file } konnte nicht gespeichert werden: Der Zugriff wurde verweigert. Wähle einen anderen Ordner.
        [gone] { $file } konnte nicht gespeichert werden: Den Ordner gibt es nicht mehr. Wähle einen anderen Ordner.
        [full] { $file } konnte nicht gespeichert werden: Der Datenträger ist voll.
       *[other] { $file } konnte nicht gespeichert werden.
    }
error-open-needs-passphrase = Diese Datei öffnet sich mit einer Passphrase. Gib sie ein, um fortzufahren.
error-open-wrong-passphrase = Diese Passphrase öffnet diesen Export nicht.
error-open-other-vault = Diese Datei öffnet sich mit einem anderen Notfallkit. Öffne sie in dem Orvane, das sie erstellt hat (oder in einem, das mit dessen Notfallkit wiederhergestellt wurde), oder bitte um eine Kopie, die mit einer Passphrase gespeichert wurde.
error-open-not-orvane = Das ist keine Orvane-Exportdatei (.orvane), daher kann Orvane sie nicht öffnen.
error-open-tampered = Dieser Export wurde nach dem Speichern verändert, daher öffnet Orvane ihn nicht.
error-open-too-much-work =
    { $os ->
        [macos] Zum Öffnen dieses Exports braucht es mehr Arbeitsspeicher, als dieser Mac gerade frei hat.
        [linux] Zum Öffnen dieses Exports braucht es mehr Arbeitsspeicher, als dieser Computer gerade frei hat.
       *[other] Zum Öffnen dieses Exports braucht es mehr Arbeitsspeicher, als dieser PC gerade frei hat.
    }
error-open-too-big = Dieser Export ist zu groß zum Öffnen. Dateien bis { $mb } MB können geöffnet werden.
error-open-newer = Dieser Export wurde mit einem neueren Orvane erstellt. Aktualisiere Orvane, um ihn zu öffnen.
error-open-passphrase-empty = Gib die Passphrase ein, mit der diese Datei gespeichert wurde.
error-open-no-file = Wähle eine Exportdatei zum Öffnen.

## Updates, Sicherungen und Start

error-update-none-ready = Es ist kein Update zur Installation bereit.
error-update-install-failed = Version { $version } konnte nicht installiert werden. Versuch es später erneut.
error-backup-not-in-folder = Diese Sicherung liegt nicht im Sicherungsordner von Orvane.
error-restore-not-prepared = Die Wiederherstellung wurde nicht vorbereitet. Wähle die Sicherung erneut.
error-no-data-folder = Der Datenordner von Orvane wurde nicht gefunden.
error-not-started-yet = Orvane ist noch nicht fertig gestartet. Versuch es gleich noch einmal.

## Konto

error-sandbox-no-account = In der Entwickler-Sandbox gibt es keine Konten.
error-sign-in-wrong-password = E-Mail-Adresse und Passwort passen nicht zusammen.
error-sign-in-wrong-code = Dieser Code ist falsch oder abgelaufen.
error-sign-in-too-many-tries = Zu viele Versuche. Warte ein paar Minuten und versuch es dann erneut.
error-sign-in-code-needed = Für diese Adresse wurden zu viele falsche Passwörter versucht. Melde dich vorerst mit einem Code an, den wir dir per E-Mail schicken.
error-sign-in-code-not-sent = Es konnte kein Code gesendet werden: Für diese Adresse wurden gerade zu viele angefordert. Warte ein paar Minuten und fordere dann erneut einen an. Ein Computer oder Netzwerk, das sich schon einmal angemeldet hat, meldet sich weiterhin mit dem Passwort an.
error-sign-in-locked =
    { $hours ->
        [0] { $minutes ->
            [one] Zu viele falsche Versuche für diese Adresse. Diese Art der Anmeldung ist für eine Minute gesperrt: Melde dich anders an oder versuch es danach erneut.
           *[other] Zu viele falsche Versuche für diese Adresse. Diese Art der Anmeldung ist für { $minutes } Minuten gesperrt: Melde dich anders an oder versuch es danach erneut.
        }
        [one] Zu viele falsche Versuche für diese Adresse. Diese Art der Anmeldung ist für eine Stunde gesperrt: Melde dich anders an oder versuch es danach erneut.
       *[other] Zu viele falsche Versuche für diese Adresse. Diese Art der Anmeldung ist für { $hours } Stunden gesperrt: Melde dich anders an oder versuch es danach erneut.
    }
error-sign-in-missing = Melde dich zuerst an.
error-account-not-in-country = Konten sind in deinem Land noch nicht verfügbar.
error-account-unreachable = Der Kontodienst ist nicht erreichbar (Status { $status }). Versuch es später erneut.
error-password-pwned = Dieses Passwort ist bei einem Datenleck aufgetaucht. Wähle ein anderes.
error-password-too-short-account = Das Passwort deines Kontos braucht mindestens 8 Zeichen.
error-password-weak = Dieses Passwort ist zu leicht zu erraten. Wähle ein längeres.
error-account-not-configured = In dieser Version von Orvane sind keine Konten eingerichtet.
error-account-no-session = Du bist abgemeldet. Melde dich erneut an.
error-delete-account-email = Gib zur Bestätigung die E-Mail-Adresse deines Kontos ein.
error-delete-account-proof = Bestätige, dass du es bist, bevor du dein Konto löschst.
error-password-proof-expired = Seit deiner Bestätigung ist zu viel Zeit vergangen. Melde dich mit einem Code per E-Mail erneut an und wähle dann gleich dein neues Passwort.
error-account-country = Wähle dein Land.
error-page-not-openable = Diese Seite konnte nicht geöffnet werden.

## Einstellungen

error-shortcut-invalid = „{ $shortcut }“ ist kein Tastenkürzel, das Orvane verwenden kann.
error-shortcut-taken = „{ $shortcut }“ wird schon von einem anderen Programm verwendet.
error-shortcut-unsupported = Diese Arbeitsumgebung lässt Programme kein Tastenkürzel für überall festlegen. Lege { $shortcut } in den Tastatureinstellungen deiner Arbeitsumgebung an, mit dem Befehl orvane-todo --action new-task.
error-time-zone-unknown = „{ $zone }“ ist keine Zeitzone, die Orvane kennt.
error-update-refused = Die Einstellungen wurden nicht geändert.

## Synchronisierung

error-sync-quota = Dein Speicher für die Synchronisierung ist voll. Entferne alte Aufgaben oder Verlauf und synchronisiere dann erneut.
error-sync-refused = Der Synchronisierungsdienst hat die Änderung abgelehnt.
error-sync-server = Beim Synchronisierungsdienst ist ein Problem aufgetreten. Orvane versucht es erneut.
error-sync-malformed = Der Synchronisierungsdienst hat etwas gesendet, das Orvane nicht lesen kann.
error-sync-key-mismatch = Der Synchronisierungsschlüssel dieses Geräts passt nicht zu deinem Konto. Verknüpfe es erneut.
error-sync-key-missing = Dieses Gerät hat noch keinen Synchronisierungsschlüssel. Verknüpfe es mit deinem Konto.
error-sync-local = Deine Änderungen konnten nicht für die Synchronisierung vorbereitet werden. Orvane versucht es erneut.
error-sync-own-device = Das Gerät, das du gerade verwendest, kannst du nicht entfernen.
error-sync-this-device-removed = Dieses Gerät wurde auf einem anderen Gerät aus deinem Konto entfernt. Um es wieder zu synchronisieren, melde dich erneut an und verknüpfe es dann wieder mit deinem Konto.
error-conflict-resolution = Dieser Konflikt konnte nicht gelöst werden. Versuch es erneut.
error-sync-link-failed = Dieses Gerät konnte nicht verknüpft werden. Versuch es erneut.
error-sync-link-expired = Dieser Verknüpfungscode ist abgelaufen. Erstelle auf deinem anderen Gerät einen neuen.
error-sync-link-refused = Das andere Gerät hat die Verknüpfung abgelehnt.
error-sync-link-bad-code = Dieser Verknüpfungscode ist falsch.
error-sync-link-not-pending = Keine Verknüpfung wartet auf Freigabe.
error-sync-link-bad-kit = Dieser Notfallkit-Code kann nicht gelesen werden.
error-sync-link-wrong-kit = Dieser Notfallkit-Code gehört zu einem anderen Konto.
error-sync-link-no-account = Melde dich bei deinem Konto an, bevor du dieses Gerät verknüpfst.
error-notifications-off = Benachrichtigungen sind für Orvane ausgeschaltet. Schalte sie in den Systemeinstellungen ein.
error-notification-not-shown = Die Benachrichtigung konnte nicht angezeigt werden.
error-notifications-unavailable = Benachrichtigungen sind auf diesem Desktop nicht verfügbar: Kein Benachrichtigungsdienst antwortet.
