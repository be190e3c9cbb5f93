### Eine Meldung pro Fehlercode: „error-“ und der Code in Kleinbuchstaben mit Bindestrichen.

-passphrase-guidance = Verwende mindestens 12 Zeichen. Ein paar Wörter, die nichts miteinander zu tun haben, sind leicht zu merken und schwer zu erraten, etwa „Fluss Lampe Orange 42“. Orvane kann eine vergessene Passphrase nicht wiederherstellen, bewahre sie also gut auf.

## Allgemein

error-not-found = Das geht nicht mehr: Was es ändern sollte, gibt es nicht mehr. Es wurde nichts geändert.
error-unknown = Etwas ist schiefgelaufen ({ $code }).

## Aufgaben, Listen, Importe und Desktop

error-task-needs-title = Eine neue Aufgabe braucht einen Titel.
error-recurrence-out-of-range = Ein Wert der Wiederholung liegt außerhalb des Bereichs: Abstände ab 1, Wochentage 1 (Montag) bis 7, Monate 1 bis 12, Tage des Monats 1 bis 31 oder -1 für den letzten.
error-task-time-invalid = Diese Uhrzeit konnte nicht gelesen werden. Wähle sie im Uhrzeitfeld aus.
error-task-not-found = Aufgabe nicht gefunden.
error-list-icon-not-emoji = Das Symbol einer Liste muss ein einzelnes Emoji sein.
error-import-too-big = Diese Datei ist größer als { $mb } MB und damit zu groß für einen Aufgabenexport.
error-import-file-unreadable = Orvane konnte diese Datei nicht lesen, daher wurde nichts importiert. ({ $detail })
error-import-csv-unreadable = Orvane konnte diese CSV-Datei nicht lesen, daher wurde nichts importiert. ({ $detail })
error-import-json-unreadable = Diese Datei ist kein JSON, das Orvane lesen kann, daher wurde nichts importiert. ({ $detail })
error-import-wrong-format = Orvane kann das nicht als { $format } lesen, daher wurde nichts importiert. ({ $detail })
error-import-no-title-column = Orvane braucht eine Spalte mit den Aufgabentiteln, etwa „Titel“ oder „Aufgabe“. Es wurde nichts importiert. Die Spalten dieser Datei sind: { $headers }
error-import-bad-date = Orvane konnte das Datum „{ $value }“ nicht lesen, daher wurde nichts importiert. ({ $detail })
error-import-failed = Der Import hat nicht geklappt, daher wurde nichts importiert. ({ $detail })
error-calendar-too-big = Diese Datei ist größer als { $mb } MB und damit zu groß für einen Kalender.
error-calendar-no-busy-times = Orvane hat in den Terminen dieser Datei keine belegten Zeiten gefunden, daher bleibt dein Kalender, wie er war. Ganztägige und freie Termine zählen nicht, und wiederkehrende zählen nur von vor einer Woche bis 90 Tage voraus.
error-calendar-no-events = Diese Datei enthält keine Termine, daher bleibt dein Kalender, wie er war.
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
error-only-https = Nur https-Seiten können geöffnet werden.
error-browser-windows-error = Orvane konnte deinen Browser nicht öffnen (Windows-Fehler { $error }). Prüfe, ob ein Standardbrowser festgelegt ist.
error-browser-not-opened = Der Browser konnte nicht geöffnet werden.
error-browser-opener-missing = Der Browser konnte nicht geöffnet werden, weil { $opener } fehlt.
error-browser-failed = Der Browser konnte nicht geöffnet werden: { $reason }
error-browser-no-default = Es ist kein Standardbrowser festgelegt. Wähle einen in den Systemeinstellungen und versuch es dann erneut.
error-claude-not-opened = Orvane konnte die Claude-App nicht öffnen. Prüfe, ob Claude installiert ist, oder speichere den Skill stattdessen als Datei.
error-login-item-failed = Der Start bei der Anmeldung konnte nicht geändert werden (Code { $code }).
error-missing-db-choice = Wähle "restore", "start_empty" oder "from_leftover".

## Notfallkit

error-kit-format-html = Das Notfallkit wird als Webseite (html) gespeichert.
error-kit-already-saved = Dieses Kit wurde bereits gespeichert. Für eine weitere Kopie kopiere diese Datei auf einen USB-Stick oder in einen Cloud-Ordner.
error-kit-folder-refused =
    { $os ->
        [macos] Orvane kann das Kit dort nicht speichern. Wähle einen Ordner auf diesem Mac oder einem USB-Stick.
        [linux] Orvane kann das Kit dort nicht speichern. Wähle einen Ordner auf diesem Computer oder einem USB-Stick.
       *[other] Orvane kann das Kit dort nicht speichern. Wähle einen Ordner auf diesem PC oder einem USB-Stick.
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
error-not-a-kit-code = Das sieht nicht wie ein Notfallkit-Code aus. Prüfe jede Vierergruppe.
error-wrong-kit-code = Dieser Code entsperrt diese Aufgaben nicht.
error-restore-needs-kit-code = Deine Aufgaben sind gesperrt, daher prüft Orvane, ob du es bist, bevor es eine Sicherung wiederherstellt. Gib den Code deines Notfallkits ein und stelle dann wieder her.

## Neue Schlüssel und Verknüpfen

error-keys-not-saved = Die neuen Schlüssel konnten nicht gespeichert werden. Deine alten Schlüssel funktionieren weiterhin.
error-keys-no-device =
    { $os ->
        [macos] Dieser Mac konnte die neuen Schlüssel von Orvane nicht speichern, daher hat sich nichts geändert. Deine bisherigen Schlüssel funktionieren weiter.
        [linux] Dieser Computer konnte die neuen Schlüssel von Orvane nicht speichern, daher hat sich nichts geändert. Deine bisherigen Schlüssel funktionieren weiter.
       *[other] Dieser PC konnte die neuen Schlüssel von Orvane nicht speichern, daher hat sich nichts geändert. Deine bisherigen Schlüssel funktionieren weiter.
    }
error-keys-not-confirmed = Die neuen Schlüssel wurden nicht bestätigt, daher wurde nichts geändert.
error-keys-unreadable = Deine aktuellen Schlüssel konnten nicht gelesen werden. Es wurde nichts geändert.
error-keys-not-wrapped = Die neuen Schlüssel konnten nicht geschützt werden. Es wurde nichts geändert.
error-keys-just-rotated = Deine Schlüssel wurden gerade erneuert. In ein paar Minuten kannst du sie wieder erneuern.
error-keys-not-created = Es konnten keine neuen Schlüssel erstellt werden. Versuch es erneut.
error-keys-rotate-sync-on = Orvane kann deine Schlüssel nicht auf einem Gerät ändern, das mit deinem Konto synchronisiert hat (Einstellungen › Synchronisierung): Deine anderen Geräte würden den Zugriff auf deine Aufgaben verlieren.
error-link-bad-recovery-entry = Das Notfallkit deines Kontos konnte auf diesem Gerät nicht verwendet werden. Nichts wurde geändert; versuche das Verknüpfen erneut.

## Löschen

error-erase-not-confirmed = Gib zur Bestätigung { confirm-word-erase } ein.
error-erase-wrong-folder = Orvane löscht nur seinen eigenen Datenordner.
error-icloud-still-downloading = iCloud lädt deine Daten noch herunter. Warte, bis es fertig ist, und versuch es dann erneut.
error-sync-waits-for-backup = Deine iCloud-Drive-Sicherung wird noch heruntergeladen. Stelle sie zuerst wieder her oder füge hier etwas hinzu, um ohne sie weiterzumachen.
error-erase-already-erasing = Orvane löscht deine Daten bereits.
error-erase-could-not-start = Orvane konnte das Löschen nicht beginnen ({ $reason }). Nichts wurde gelöscht; Orvane startet neu.

## Windows Hello, App-Sperre und gesperrte Aufgaben

error-hello-canceled =
    { $auth ->
        [touch_id] Touch ID wurde abgebrochen.
        [mac_password] Die Passwortabfrage wurde abgebrochen.
       *[windows_hello] Windows Hello wurde abgebrochen.
    }
error-hello-not-confirmed =
    { $auth ->
        [touch_id] Touch ID konnte nicht bestätigen, dass du es bist. Versuche es erneut oder verwende den Code deines Notfallkits.
        [mac_password] Dein Mac-Passwort konnte nicht bestätigen, dass du es bist. Versuche es erneut oder verwende den Code deines Notfallkits.
       *[windows_hello] Windows Hello konnte nicht bestätigen, dass du es bist. Versuche es erneut oder verwende den Code deines Notfallkits.
    }
error-hello-busy =
    { $auth ->
        [touch_id] Touch ID ist beschäftigt. Versuche es gleich noch einmal.
        [mac_password] Eine andere Passwortabfrage ist offen. Schließe sie ab und versuche es dann erneut.
       *[windows_hello] Windows Hello ist beschäftigt. Versuche es gleich noch einmal.
    }
error-hello-failed =
    { $auth ->
        [touch_id] Touch ID hat nicht funktioniert. Versuch es erneut.
        [mac_password] Die Passwortprüfung hat nicht funktioniert. Versuch es erneut.
       *[windows_hello] Windows Hello hat nicht funktioniert. Versuch es erneut.
    }
error-hello-not-set-up =
    { $auth ->
        [touch_id] Touch ID ist für dein Benutzerkonto nicht eingerichtet. Füge einen Fingerabdruck hinzu unter Systemeinstellungen → Touch ID & Passwort.
        [mac_password] Dein Benutzerkonto hat kein Passwort zum Bestätigen. Lege eines fest unter Systemeinstellungen → Benutzer:innen & Gruppen.
       *[windows_hello] Windows Hello ist für dein Benutzerkonto nicht eingerichtet. Füge eine PIN, dein Gesicht oder einen Fingerabdruck hinzu unter Windows-Einstellungen → Konten → Anmeldeoptionen.
    }
error-hello-disabled-by-policy =
    { $auth ->
        [touch_id] Touch ID ist auf diesem Mac von deiner Organisation ausgeschaltet.
        [mac_password] Die Bestätigung per Passwort ist auf diesem Mac von deiner Organisation ausgeschaltet.
       *[windows_hello] Windows Hello ist auf diesem PC von deiner Organisation ausgeschaltet.
    }
error-hello-not-on-pc = Dieser PC kann Windows Hello nicht verwenden. Verwende stattdessen einen Sperrcode.
error-hello-only-on-windows = Windows Hello gibt es nur unter Windows. Verwende stattdessen einen Sperrcode.
error-hello-no-answer =
    { $auth ->
        [touch_id] Touch ID hat nicht geantwortet. Versuche es gleich noch einmal oder verwende den Code deines Notfallkits.
        [mac_password] Die Passwortabfrage hat nicht geantwortet. Versuche es gleich noch einmal oder verwende den Code deines Notfallkits.
       *[windows_hello] Windows Hello hat nicht geantwortet. Versuche es gleich noch einmal oder verwende den Code deines Notfallkits.
    }
error-needs-verifier =
    { $auth ->
        [touch_id] Touch ID ist nicht eingerichtet. Erstelle stattdessen einen Orvane-Sperrcode (Einstellungen › Datenschutz & Verschlüsselung).
        [mac_password] Dein Mac-Passwort kann nicht verwendet werden. Erstelle stattdessen einen Orvane-Sperrcode (Einstellungen › Datenschutz & Verschlüsselung).
       *[windows_hello] Windows Hello ist nicht eingerichtet. Erstelle stattdessen einen Orvane-Sperrcode (Einstellungen › Datenschutz & Verschlüsselung).
    }
error-task-lock-needs-hello =
    { $auth ->
        [touch_id] Richte zuerst Touch ID in den Systemeinstellungen ein oder erstelle einen Orvane-Sperrcode unter Einstellungen › Datenschutz & Verschlüsselung: Eine gesperrte Aufgabe öffnet sich nur mit einem davon.
        [mac_password] Lege zuerst ein Mac-Passwort in den Systemeinstellungen fest oder erstelle einen Orvane-Sperrcode unter Einstellungen › Datenschutz & Verschlüsselung: Eine gesperrte Aufgabe öffnet sich nur mit einem davon.
       *[windows_hello] Richte zuerst Windows Hello (eine PIN genügt) in den Windows-Einstellungen ein oder erstelle einen Orvane-Sperrcode unter Einstellungen › Datenschutz & Verschlüsselung: Eine gesperrte Aufgabe öffnet sich nur mit einem davon.
    }
error-app-lock-idle-choice = Wähle 1, 5, 15 oder 60 Minuten oder nie.
error-app-lock-mode-choice = Wähle "hello" oder "off".
error-unlock-with-hello =
    { $auth ->
        [touch_id] Entsperre mit Touch ID oder verwende den Code deines Notfallkits.
        [mac_password] Entsperre mit deinem Mac-Passwort oder verwende den Code deines Notfallkits.
       *[windows_hello] Entsperre mit Windows Hello oder verwende den Code deines Notfallkits.
    }
error-app-lock-off = Schalte zuerst die App-Sperre in den Einstellungen ein.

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
        [touch_id] Der Sperrcode ist nach 10 Fehlversuchen pausiert. Verwende Touch ID oder den Code deines Notfallkits; danach funktioniert der Sperrcode wieder.
        [mac_password] Der Sperrcode ist nach 10 Fehlversuchen pausiert. Verwende dein Mac-Passwort oder den Code deines Notfallkits; danach funktioniert der Sperrcode wieder.
       *[windows_hello] Der Sperrcode ist nach 10 Fehlversuchen pausiert. Verwende Windows Hello oder den Code deines Notfallkits; danach funktioniert der Sperrcode wieder.
    }
error-passcode-wait =
    { $seconds ->
        [one] Zu viele Fehlversuche. Versuche es in { $seconds } Sekunde erneut.
       *[other] Zu viele Fehlversuche. Versuche es in { $seconds } Sekunden erneut.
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
error-passcode-proof-needed = Bestätige zuerst, dass du es bist: mit Windows Hello, deinem aktuellen Sperrcode oder dem Code deines Notfallkits.
error-passcode-kit-code-needed = Eine Sperre ist an: Gib den Code deines Notfallkits ein, um einen Sperrcode zu erstellen.
error-passcode-still-needed = Ohne Windows Hello ist der Sperrcode der einzige Weg, deine Sperren zu öffnen. Schalte zuerst die App-Sperre aus und entsperre deine gesperrten Aufgaben.
error-lock-method-choice = Wähle "hello" oder "passcode".
error-passcode-create-first = Erstelle zuerst einen Sperrcode.

## Exporte und verschlüsselte Exportdateien

error-passphrase-empty = Gib eine Passphrase ein. { -passphrase-guidance }
error-passphrase-too-short = Diese Passphrase ist zu kurz ({ $chars } von { $min } Zeichen). { -passphrase-guidance }
error-passphrase-too-long = Diese Passphrase ist länger als { $max } Zeichen. Verwende eine kürzere.
error-passphrase-repeats = Diese Passphrase wiederholt dieselben wenigen Zeichen und ist daher leicht zu erraten. { -passphrase-guidance }
error-export-locked-needs-you = { $why } Dein Export enthält gesperrte Aufgaben, daher prüft Orvane zuerst, ob du es bist. Es wurde nichts gespeichert.
error-export-keys-locked = Der Export kann nicht verschlüsselt werden, solange deine Schlüssel gesperrt sind. Entsperre zuerst Orvane.
error-export-protection-choice = Wähle, wie dieser Export geschützt werden soll.
error-export-not-built = Der Export konnte nicht erstellt werden. Es wurde nichts gespeichert.
error-export-csv-not-built = Der CSV-Export konnte nicht erstellt werden. Es wurde nichts gespeichert.
error-export-json-not-built = Der JSON-Export konnte nicht erstellt werden. Es wurde nichts gespeichert.
error-export-needs-confirmation = Diese Datei ist nicht verschlüsselt. Bestätige, dass du eine unverschlüsselte Kopie möchtest, und exportiere dann erneut. Es wurde nichts gespeichert.
error-export-not-read =
    { $what ->
        [tasks] Orvane konnte deine Aufgaben für den Export nicht lesen.
        [lists] Orvane konnte deine Listen für den Export nicht lesen.
        [tags] Orvane konnte deine Tags für den Export nicht lesen.
        [shared_lists] Orvane konnte deine geteilten Listen für den Export nicht lesen.
       *[history] Orvane konnte deinen Verlauf für den Export nicht lesen.
    }
error-file-not-read = Orvane konnte { $file } nicht lesen.
error-file-not-saved =
    { $reason ->
        [permission] Orvane konnte { $file } nicht speichern (keine Berechtigung, dort zu schreiben). Versuche einen anderen Ordner.
        [gone] Orvane konnte { $file } nicht speichern (der Ordner ist weg). Versuche einen anderen Ordner.
        [full] Orvane konnte { $file } nicht speichern (der Datenträger ist voll). Versuche einen anderen Ordner.
       *[other] Orvane konnte { $file } nicht speichern (der Datenträger hat es abgelehnt). Versuche einen anderen Ordner.
    }
error-open-needs-passphrase = Diese Datei öffnet sich mit einer Passphrase. Gib sie ein, um fortzufahren.
error-open-wrong-passphrase = Diese Passphrase öffnet diese Datei nicht. Prüfe sie (Groß- und Kleinschreibung und Leerzeichen zählen) und versuche es erneut.
error-open-other-vault = Diese Datei öffnet sich mit einem anderen Notfallkit. Öffne sie in dem Orvane, das sie erstellt hat (oder in einem, das mit dessen Notfallkit wiederhergestellt wurde), oder bitte um eine Kopie, die mit einer Passphrase gespeichert wurde.
error-open-not-orvane = Das ist keine Orvane-Exportdatei (.orvane), daher kann Orvane sie nicht öffnen.
error-open-tampered = Diese Datei ist beschädigt oder wurde nach dem Speichern verändert, daher öffnet Orvane sie nicht. Es wurde nichts importiert.
error-open-too-much-work =
    { $os ->
        [macos] Diese Datei verlangt mehr Passphrasen-Arbeit, als Orvane auf diesem Mac erlaubt, daher öffnet Orvane sie nicht.
        [linux] Diese Datei verlangt mehr Passphrasen-Arbeit, als Orvane auf diesem Computer erlaubt, daher öffnet Orvane sie nicht.
       *[other] Diese Datei verlangt mehr Passphrasen-Arbeit, als Orvane auf diesem PC erlaubt, daher öffnet Orvane sie nicht.
    }
error-open-too-big = Diese Datei ist größer als { $mb } MB und damit zu groß für einen Orvane-Export.
error-open-newer = Diese Datei wurde mit einem neueren Orvane erstellt. Aktualisiere Orvane und öffne sie dann erneut.
error-open-passphrase-empty = Gib die Passphrase ein, mit der diese Datei gespeichert wurde.
error-open-no-file = Wähle zuerst eine .orvane-Datei.

## Updates, Sicherungen und Start

error-update-none-ready = Es ist kein Update zur Installation bereit.
error-update-install-failed = Orvane { $version } konnte nicht installiert werden.
error-backup-not-in-folder = Diese Sicherung liegt nicht im Sicherungsordner von Orvane.
error-restore-not-prepared = Die Wiederherstellung wurde nicht vorbereitet. Wähle die Sicherung erneut.
error-no-data-folder = Der Datenordner von Orvane wurde nicht gefunden.
error-not-started-yet = Orvane ist noch nicht fertig gestartet. Versuch es gleich noch einmal.

## Konto

error-sandbox-no-account = In der Entwickler-Sandbox gibt es keine Konten.
error-sign-in-wrong-password = E-Mail-Adresse und Passwort passen nicht zusammen. Prüfe sie oder melde dich stattdessen mit einem Code an.
error-sign-in-wrong-code = Dieser Code ist falsch oder abgelaufen.
error-sign-in-too-many-tries = Vorerst zu viele Versuche. Warte eine Minute und versuche es dann erneut.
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
error-account-unreachable = Orvane konnte dein Konto nicht erreichen ({ $status }). Prüfe deine Verbindung und versuche es erneut.
error-password-pwned = Dieses Passwort ist in bekannten Datenlecks aufgetaucht und daher leicht zu erraten. Wähle ein anderes.
error-password-too-short-account = Wähle ein längeres Passwort: mindestens 8 Zeichen.
error-password-weak = Dieses Passwort ist zu leicht zu erraten. Wähle ein längeres.
error-account-not-configured = In dieser Version von Orvane sind keine Konten eingerichtet.
error-account-no-session = Du bist abgemeldet. Melde dich erneut an.
error-delete-account-email = Gib zur Bestätigung die E-Mail-Adresse deines Kontos ein.
error-delete-account-proof = Gib dein Passwort ein oder einen Code, den wir dir per E-Mail schicken, damit wir wissen, dass du es bist.
error-password-proof-expired = Seit deiner Bestätigung ist zu viel Zeit vergangen. Melde dich mit einem Code per E-Mail erneut an und wähle dann gleich dein neues Passwort.
error-account-country = Wähle dein Land.
error-page-not-openable = Diese Seite konnte nicht geöffnet werden.

## Einstellungen

error-shortcut-invalid = „{ $shortcut }“ ist kein Tastenkürzel, das Orvane verwenden kann.
error-shortcut-taken = { $shortcut } wird schon von einer anderen App verwendet.
error-shortcut-unsupported = Diese Arbeitsumgebung lässt Programme kein Tastenkürzel für überall festlegen. Lege { $shortcut } in den Tastatureinstellungen deiner Arbeitsumgebung an, mit dem Befehl orvane-todo --action new-task.
error-time-zone-unknown = Unbekannte Zeitzone „{ $zone }“.
error-update-refused = Die Einstellungen wurden nicht geändert.

## Synchronisierung

error-sync-quota = Dein Konto hat sein Synchronisierungslimit erreicht, daher bleiben neue Änderungen vorerst auf diesem Gerät.
error-sync-refused = Der Synchronisierungsdienst hat die Änderung abgelehnt.
error-sync-server = Der Synchronisierungsserver konnte nicht antworten. Deine Änderungen sind hier gespeichert und werden übertragen, sobald er wieder da ist.
error-sync-busy = Der Synchronisierungsserver ist mit diesem Konto gerade ausgelastet. Deine Änderungen sind hier gespeichert und werden in einer Minute übertragen.
error-sync-malformed = Der Synchronisierungsdienst hat etwas gesendet, das Orvane nicht lesen kann.
error-sync-key-mismatch = Der Synchronisierungsschlüssel dieses Geräts passt nicht zu deinem Konto. Verknüpfe es erneut.
error-sync-key-missing = Dieses Gerät hat noch keinen Synchronisierungsschlüssel. Verknüpfe es mit deinem Konto.
error-sync-local = Deine Änderungen konnten nicht für die Synchronisierung vorbereitet werden. Orvane versucht es erneut.
error-sync-own-device = Das Gerät, das du gerade verwendest, kannst du nicht entfernen.
error-sync-this-device-removed = Dieses Gerät wurde auf einem anderen Gerät aus deinem Konto entfernt. Um es wieder zu synchronisieren, melde dich erneut an und verknüpfe es dann wieder mit deinem Konto.
error-conflict-resolution = Dieser Konflikt konnte nicht gelöst werden. Versuch es erneut.
error-sync-link-failed = Das hat dreimal nicht gepasst, daher hat Orvane aufgehört. Versuche es erneut, um einen neuen Code zu bekommen.
error-sync-link-expired = Dieser Code ist abgelaufen. Versuche es erneut, um einen neuen zu bekommen.
error-sync-link-refused = Dein anderes Gerät hat angegeben, dass es das nicht war. Versuche es erneut, falls doch.
error-sync-link-bad-code = Gib die acht Ziffern ein, die auf dem neuen Gerät angezeigt werden.
error-sync-link-not-pending = Keine Verknüpfung wartet auf Freigabe.
error-sync-link-bad-kit = Dieser Notfallkit-Code kann nicht gelesen werden.
error-sync-link-wrong-kit = Dieser Notfallkit-Code gehört zu einem anderen Konto.
error-sync-link-no-account = Dein Konto hat noch keine synchronisierten Aufgaben, daher gibt es nichts zum Verknüpfen. Die Synchronisierung beginnt von selbst auf diesem Gerät.
error-notifications-off = Benachrichtigungen sind für Orvane ausgeschaltet. Schalte sie in den Systemeinstellungen ein.
error-notification-not-shown = Die Benachrichtigung konnte nicht angezeigt werden.
error-notifications-unavailable = Benachrichtigungen sind auf diesem Desktop nicht verfügbar: Kein Benachrichtigungsdienst antwortet.
