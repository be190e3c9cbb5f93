### Texts of Settings and its subpages.

## Language and regional format

# Heading of the language card.
settings-language-title = Langue
# A language whose translation nobody has checked yet. $name is the language's own name.
settings-language-preview = { $name } (aperçu)
# Heading of the regional format card.
settings-region-title = Format régional
# Shows how a date looks in the chosen format. $date is that date, already formatted.
settings-region-example = Les dates s’affichent ainsi : { $date }

## Display name

# Shown for the display name every installation starts with.
settings-display-name-default = Vous


## Settings page, theme and language (settings screen)

settings-breadcrumb = Où vous êtes dans les paramètres
settings-open = Ouvrir
licences-close = Fermer
settings-section-account = Compte
settings-section-appearance = Apparence
settings-section-capture = Saisie
settings-section-ai = Moteur d’IA
settings-section-focus = Concentration
settings-section-reminders = Rappels
settings-section-calendar = Calendrier
settings-section-privacy = Confidentialité et chiffrement
settings-section-sync = Synchronisation
settings-section-connections = Connexions d’agents
settings-section-about = À propos
# The settings record could not be read; the program runs on defaults.
settings-unreadable = Vos paramètres n’ont pas pu être lus : Orvane utilise pour l’instant les valeurs par défaut. Les modifications ne sont pas enregistrées tant que ce n’est pas réglé.
settings-not-saved = Non enregistré.
settings-not-saved-text = Vos modifications s’appliquent jusqu’à la fermeture d’Orvane.
settings-account-title = Votre compte
settings-account-description = Connectez-vous pour synchroniser et partager vos listes.
settings-account-sign-out = Se déconnecter
settings-account-signing-out = Déconnexion…
settings-account-delete = Supprimer le compte
# Label of the theme combo box.
settings-theme = Thème
settings-theme-description = Clair, sombre ou comme votre système.
settings-theme-light = Clair
settings-theme-dark = Sombre
settings-theme-auto = Utiliser le paramètre du système
# First entry of the language list. $name is the system language's own name.
settings-language-system = Utiliser le paramètre du système ({ $name })
settings-language-description = La langue des menus, des boutons et des messages.
# First entry of the regional format list. $example is a date in the system's format.
settings-region-system = Utiliser le paramètre du système ({ $example })
# $example is a date, a time and a number in the chosen format.
settings-region-description = Dates, heures et nombres : { $example }
settings-capture-remind-title = Me rappeler à l’heure saisie
settings-capture-remind-description = Une tâche saisie avec une heure reçoit un rappel à cette heure.
settings-capture-dates = Dates
settings-capture-dates-description = Comment une date saisie comme 3/4 est lue.
# $example is a day and month in the region's format.
settings-capture-dates-system = Comme dans ma région ({ $example })
settings-capture-dates-month-first = Mois d’abord (3/4 est le 4 mars)
settings-capture-dates-day-first = Jour d’abord (3/4 est le 3 avril)
settings-capture-learning-title = Apprentissage
settings-capture-learning-description = La saisie apprend la liste, l’effort et la durée que vous choisissez d’habitude.
settings-capture-forget-title = Oublier ce que la saisie a appris
settings-capture-forget-description = Recommencer l’apprentissage à zéro.
settings-capture-forget = Oublier
settings-capture-forget-armed = Cliquez encore pour oublier
settings-capture-forgot = La saisie a oublié ce qu’elle avait appris.
settings-capture-forget-failed = La saisie n’a pas pu oublier ce qu’elle avait appris. Réessayez.
settings-learned-title = Ce que la saisie a appris
settings-learned-count = { $count ->
    [one] { $count } habitude apprise
   *[other] { $count } habitudes apprises
}
settings-learned-empty = Rien d’appris pour l’instant.
settings-learned-description = La saisie remplit ces éléments pour vous. Oubliez-en un pour l’arrêter.
# $word is the word typed, $label what capture fills in for it.
settings-learned-habit = « { $word } » → { $label }
# $habit is the line above, $field names what it sets.
settings-learned-habit-field = { $habit } ({ $field })
settings-learned-field = { $field ->
    [list] liste
    [emotional_weight] effort
   *[estimate_minutes] durée
}
learned-step-kind = type d’étape { $kind }
settings-learned-kept = Gardé { $kept ->
    [one] { $kept } fois
   *[other] { $kept } fois
}
settings-learned-kept-dismissed = Gardé { $kept ->
    [one] { $kept } fois
   *[other] { $kept } fois
}, écarté { $dismissed ->
    [one] { $dismissed } fois
   *[other] { $dismissed } fois
}
settings-learned-forget = Oublier
settings-learned-forget-failed = Cette habitude n’a pas pu être oubliée. Réessayez.
settings-ai-title = Moteur d’IA
settings-ai-row-description = D’où viennent les suggestions et l’aide à la planification.
settings-capacity = Capacité quotidienne
# $hours is the capacity in hours with one decimal.
settings-capacity-description = { $hours } heures de travail prévu par jour
settings-capacity-less = Moins
settings-capacity-more = Plus
settings-sound = Son de fin
settings-sound-description = Un son bref quand vous terminez une tâche.
settings-display-name = Votre nom
settings-display-name-description = Comment Orvane vous salue.
settings-notifications = { $os ->
    [macos] Notifications de macOS
    [linux] Notifications du bureau
   *[other] Notifications de Windows
}
settings-notifications-status = { $status ->
    [on] Les notifications sont activées.
    [off] Les notifications sont désactivées pour Orvane.
    [sync-error] Les rappels n’ont pas pu être programmés. Nouvel essai sous peu.
    [unavailable] Les notifications ne sont pas disponibles sur ce bureau : aucun service de notifications ne répond.
   *[unknown] L’état des notifications est inconnu.
}
settings-notifications-test = Envoyer un test
settings-notifications-open = Ouvrir les paramètres de notification
settings-notifications-test-failed = Le rappel de test n’a pas pu s’afficher.
settings-notifications-desktop-only = Les notifications fonctionnent dans l’application de bureau.
settings-sandbox-note = Ceci est un bac à sable de développement : votre vrai système ne change pas.
settings-quiet = Heures calmes
settings-quiet-description = Aucun rappel entre ces heures.
settings-quiet-from = De
settings-quiet-to = À
settings-checkins = Points d’étape
settings-checkins-description = Un bref regard sur votre journée aux heures choisies.
settings-checkin = { $slot ->
    [morning] Point du matin
    [midday] Point de midi
   *[evening] Point du soir
}
settings-about-os = { $os ->
    [macos] macOS
    [linux] Linux
   *[other] Windows
}
settings-launch-at-login = Lancer à l’ouverture de session
settings-launch-at-login-description = Démarrer Orvane en arrière-plan quand vous ouvrez une session.
settings-launch-at-login-failed = Le lancement à l’ouverture de session n’a pas pu être modifié.
settings-shortcut = Raccourci de saisie rapide
settings-shortcut-description = Appuyez dessus n’importe où pour ajouter une tâche.
settings-shortcut-saved = Raccourci enregistré.
settings-calendar-import = Importer un calendrier
settings-calendar-import-description = Les créneaux occupés d’un fichier .ics gardent votre plan réaliste.
settings-calendar-loaded = { $count ->
    [one] { $count } créneau occupé aujourd’hui.
   *[other] { $count } créneaux occupés aujourd’hui.
}
settings-calendar-loaded-all = { $count } créneaux occupés aujourd’hui, { $all } au total.
settings-calendar-choose = Choisir un fichier .ics
settings-calendar-clear = Vider le calendrier
settings-privacy-title = Confidentialité et chiffrement
settings-privacy-row = { $lock ->
    [on] Chiffré sur cet appareil. Le verrouillage est activé.
   *[off] Chiffré sur cet appareil. Le verrouillage est désactivé.
}
settings-privacy-row-loading = Vérification…
settings-sync-title = Synchronisation
settings-sync-row = Gardez les mêmes listes sur vos ordinateurs.
settings-connections-title = Connexions d’agents
settings-connections-row = Laissez des outils d’IA travailler avec vos tâches.
settings-about-title = À propos d’Orvane
settings-about-version-number = Version { $version }
settings-about-version-unknown = Version inconnue
settings-about-unknown = Version inconnue
settings-about-encrypted = Chiffré
settings-about-only-here = Uniquement sur cet appareil
settings-about-this-device = Cet appareil
settings-about-tagline = Un endroit calme pour ce que vous avez à faire.
settings-about-updates = Mises à jour
settings-about-check = Rechercher des mises à jour
settings-about-app-info = Infos sur l’application
settings-about-copy = Copier
settings-about-copied = Copié
settings-about-copy-failed = Copie impossible
settings-about-copied-announce = Infos sur l’application copiées.
settings-about-copy-failed-announce = Les infos sur l’application n’ont pas pu être copiées.
# One line of the copied app info.
settings-about-copy-row = { $label } : { $value }
settings-about-name = Nom
settings-about-version = Version
settings-about-runs-on = Fonctionne sur
settings-about-your-data = Vos données
settings-about-data-value = Chiffrées, sur cet appareil
settings-about-made-by = Créé par
settings-about-open-source = Open source
settings-about-licences = Licences open source
settings-about-view-licences = Voir les licences
licences-title = Licences open source
licences-intro = Orvane est construit avec ces composants open source.
licences-failed = Les licences n’ont pas pu être chargées : { $error }
settings-password-show = Afficher le mot de passe
settings-password-hide = Masquer le mot de passe
settings-ai-key-show = Afficher la clé
settings-ai-key-hide = Masquer la clé

## Privacy & encryption, app lock and passcode

app-lock-name = Verrouillage de l’app
# $on is "on" while the lock is being turned on, "off" while it is turned off.
app-lock-confirming = { $on ->
    [on] Confirmez avec Windows Hello pour activer le verrouillage…
   *[off] Confirmez avec Windows Hello pour désactiver le verrouillage…
}
# $reason says why no method can be used.
app-lock-create-instead = { $reason } Créez un code d’accès pour utiliser le verrouillage.
app-lock-hello-unavailable-pc = Windows Hello n’est pas configuré sur cet ordinateur.
app-lock-create-passcode = Créez un code d’accès pour utiliser le verrouillage de l’app.
app-lock-by-passcode = Orvane se verrouille et s’ouvre avec votre code d’accès.
app-lock-by-hello = Orvane se verrouille et s’ouvre avec Windows Hello.
app-lock-after = Verrouiller après
app-lock-after-description = Orvane se verrouille quand vous ne l’avez pas utilisé pendant cette durée.
# $minutes is the idle time; 0 means never.
app-lock-idle = { $minutes ->
    [0] Jamais
    [one] { $minutes } minute
   *[other] { $minutes } minutes
}
app-lock-now = Verrouiller maintenant
app-lock-turn-title = Modifier le verrouillage
app-lock-turn-text = Saisissez votre code d’accès pour modifier le verrouillage.
app-lock-turn = Modifier
app-lock-change-failed = Le verrouillage n’a pas pu être modifié. Réessayez.
passcode-create-open = Créer un code d’accès…
passcode-unlock-with = Déverrouiller avec
passcode-unlock-with-description = Choisissez comment Orvane s’ouvre lorsqu’il est verrouillé.
passcode-unlock-with-no-hello = Cet ordinateur n’a pas Windows Hello : Orvane s’ouvre donc avec le code d’accès.
passcode-unlock-with-passcode-only = Sur cet ordinateur, Orvane s’ouvre avec votre code d’accès.
lock-method-system = Windows Hello
# $kind is pin or password; $paused is "yes" after 10 wrong tries.
passcode-settings-set = { $paused ->
    [yes] { $kind ->
        [pin] Un code PIN est défini. Il est en pause après 10 essais erronés.
       *[password] Un mot de passe est défini. Il est en pause après 10 essais erronés.
    }
   *[no] { $kind ->
        [pin] Un code PIN est défini.
       *[password] Un mot de passe est défini.
    }
}
passcode-settings-unset = Aucun code d’accès n’est défini.
passcode-change-open = Changer…
passcode-remove-open = Supprimer…
passcode-switch-title = Changer la façon dont Orvane se déverrouille
passcode-switch-text-hello = Saisissez votre code d’accès. Windows Hello confirme ensuite.
passcode-switch = Changer
passcode-method-unreadable = Les réglages du verrouillage n’ont pas pu être lus : la façon de déverrouiller reste la même.
settings-privacy-backup-disk-full = La dernière sauvegarde a échoué : le disque est plein.
settings-privacy-backup-failed = La dernière sauvegarde a échoué. Orvane réessaiera demain.
settings-privacy-damaged = Votre base de données est endommagée. Restaurez une sauvegarde ci-dessous.
settings-privacy-plaintext-leftover = Une copie non chiffrée d’une ancienne version se trouve encore sur cet ordinateur.
settings-privacy-cloud-folder = Votre dossier de données se trouve dans un dossier cloud synchronisé.
settings-privacy-encrypted = Vos tâches sont chiffrées
settings-privacy-only-you = Vous seul pouvez les ouvrir, sur cet ordinateur ou avec votre kit de récupération.
settings-privacy-check-failed = Orvane n’a pas pu vérifier le chiffrement
settings-privacy-still-encrypted = Vos tâches restent chiffrées.
settings-privacy-checking = Vérification…
settings-privacy-unlocks-with = Se déverrouille avec
settings-privacy-unlock-tpm = La puce de sécurité de cet ordinateur
settings-privacy-unlock-both = La puce de sécurité de cet ordinateur et votre session
settings-privacy-unlock-dpapi = Votre session sur cet ordinateur
settings-privacy-unlock-user-key = Votre propre clé, gardée dans le trousseau de votre session ou dans un fichier privé
# $method is the system's key store.
settings-privacy-unlock-other = { $method ->
    [keychain] Le trousseau
    [secret_service] Le trousseau de votre bureau
    [sandbox_file] Un fichier de clé dans le dossier de l’app
   *[none] Rien sur cet ordinateur : seulement votre kit de récupération
}
settings-privacy-unlock-device = Cet ordinateur
settings-privacy-unlock-note-kit = Conservez votre kit de récupération : il ouvre vos tâches si la puce ne le peut pas.
settings-privacy-unlock-note-chip = La puce n’a pas encore ouvert vos tâches.
settings-privacy-disk = Chiffrement du disque
settings-privacy-disk-on = Activé
settings-privacy-disk-off = Désactivé
settings-privacy-disk-unknown = Orvane ne peut pas le savoir sur ce système.
settings-privacy-backups-title = Sauvegardes
# $date is the last backup's day, $count how many are kept.
settings-privacy-backups = { $count ->
    [one] Dernière le { $date }. { $count } sauvegarde conservée.
   *[other] Dernière le { $date }. { $count } sauvegardes conservées.
}
settings-privacy-backups-none = Aucune sauvegarde pour l’instant.
settings-privacy-what = Ce que cela protège
settings-privacy-protects = Cela protège vos tâches quand
settings-privacy-protects-lost = cet ordinateur est perdu ou volé ;
settings-privacy-protects-lost-note = Sans votre session sur cet ordinateur ou votre kit de récupération, le fichier des tâches est illisible.
settings-privacy-protects-accounts = quelqu’un se connecte à un autre compte sur cet ordinateur ;
settings-privacy-protects-copies = des copies de vos fichiers se retrouvent ailleurs ;
settings-privacy-protects-copies-note = Un fichier copié ou une sauvegarde est illisible sans la clé de cet ordinateur ou votre kit de récupération.
settings-privacy-protects-us = quelqu’un nous les demande.
settings-privacy-protects-us-note = Vos tâches restent sur cet ordinateur, et nous n’avons jamais de clé pour les lire.
settings-privacy-not-protects = Cela ne les protège pas
settings-privacy-not-apps = des programmes que vous lancez sur cet ordinateur ;
settings-privacy-not-apps-note = Ils tournent en votre nom et peuvent demander la même clé qu’Orvane.
settings-privacy-not-unlocked = de quelqu’un qui utilise cet ordinateur pendant qu’Orvane est déverrouillé ;
settings-privacy-not-plain = des fichiers que vous exportez ou imprimez, qui ne sont pas chiffrés ;
settings-privacy-not-notifications = des rappels que votre bureau affiche et peut garder ;
settings-privacy-not-notifications-note = Les rappels privés n’affichent pas le titre de la tâche.
settings-privacy-not-losing = de la perte à la fois de cet ordinateur et de votre kit de récupération.
settings-privacy-tech = Détails techniques
settings-privacy-tech-encryption = Chiffrement
settings-privacy-tech-keys-changed = Dernier changement de clés
settings-privacy-tech-older-backups = Anciennes sauvegardes
settings-privacy-tech-older-backups-text = Les sauvegardes antérieures au dernier changement de clés sont mises de côté.
settings-section-recovery = Récupération
settings-section-locks = Verrouillages
settings-section-your-data = Vos données
settings-privacy-ai-title = IA
settings-privacy-ai-offline = Les fonctions d’IA tournent sur cet ordinateur : rien n’est envoyé nulle part.
settings-privacy-ai-unset = Votre moteur d’IA est configuré ailleurs ; ce qu’on lui demande quitte cet ordinateur.
settings-export-title = Exporter vos tâches
settings-not-in-this-build = Cette version d’Orvane ne le propose pas encore.
settings-section-danger = Zone de danger
settings-kit-title = Kit de récupération
settings-kit-unknown = Orvane n’a pas pu lire l’état de votre kit.
settings-kit-set-up = Configurer le kit
# $date is when the kit was confirmed.
settings-kit-verified = Confirmé le { $date }.
settings-kit-new = Créer un nouveau kit
# $date is when the kit was saved.
settings-kit-saved = Enregistré le { $date }, pas encore confirmé.
settings-kit-confirm = Confirmer le kit
settings-kit-not-set-up = Pas encore configuré.
# $date is when a rotation is allowed again.
settings-rotate-wait = Vous pourrez renouveler les clés après le { $date }.
settings-rotate-description = Crée de nouvelles clés et un nouveau kit de récupération.
settings-rotate-open = Renouveler les clés…
settings-restore-restarting = Orvane redémarre pour restaurer la sauvegarde.
settings-restore-requested = La sauvegarde sera restaurée au prochain démarrage.
settings-restore-title = Restaurer une sauvegarde
settings-restore-description = Orvane redémarre et ouvre la sauvegarde choisie.
settings-restore-open = Restaurer une sauvegarde…
settings-restore-which = Quelle sauvegarde
settings-restore-newest = La sauvegarde la plus récente qui fonctionne (recommandé)
settings-restore-restarting-button = Redémarrage…
settings-restore-go = Redémarrer et restaurer
settings-restore-failed = La sauvegarde n’a pas pu être restaurée.
settings-erase-title = Effacer toutes les données
settings-erase-description = Supprime toutes les tâches, listes, réglages et sauvegardes de cet ordinateur.
settings-erase-open = Effacer toutes les données…
settings-duplicates-title = Listes portant le même nom
settings-duplicates-text = Certaines de vos listes portent le même nom. Rien n’est fusionné ; renommez-en une pour les distinguer.
# $count is the number of open tasks in the list; $first is "yes" for the first list of that name.
settings-duplicates-open = { $first ->
    [yes] Tâches ouvertes : { $count } (la première de ce nom)
   *[other] Tâches ouvertes : { $count }
}
settings-duplicates-rename = Renommer…
settings-private-reminders = Rappels privés
settings-private-reminders-description = Les notifications signalent un rappel sans nommer la tâche.
settings-ai-provider = Fournisseur
settings-ai-provider-name = { $provider ->
    [heuristic] Heuristique hors ligne
    [ollama] Ollama / Local
   *[other] { $provider }
}
settings-ai-base-url = URL de base
settings-ai-model = Modèle
settings-ai-model-loading = Chargement des modèles…
settings-ai-model-choose = Choisir un modèle
settings-ai-model-recommended = Recommandé
settings-ai-model-other = Autre…
settings-ai-model-local = Le modèle que fait tourner votre serveur local.
settings-ai-model-cloud = Recommandé choisit pour vous le modèle conseillé par le fournisseur.
settings-ai-key = Clé d'API
settings-ai-key-description = Un serveur local n'a en général pas besoin de clé.
settings-ai-key-description-cloud = Conservée chiffrée sur cet ordinateur et envoyée uniquement au fournisseur.
settings-ai-key-placeholder = Collez votre clé d'API
settings-ai-key-placeholder-local = Facultatif
settings-ai-key-save = Enregistrer la clé
settings-ai-key-replace = Remplacer la clé
settings-ai-key-remove = Supprimer la clé
settings-ai-key-save-failed = La clé n'a pas été enregistrée. Réessayez.
settings-ai-key-removed = La clé d'API a été supprimée.
settings-ai-key-remove-failed = Impossible de supprimer la clé. Réessayez.
settings-ai-get-key = Obtenir une clé { $provider }
settings-ai-test = Tester la connexion
settings-ai-test-button = Tester la connexion
settings-ai-testing = Test de la connexion IA...
settings-ai-test-ok = La connexion fonctionne.
settings-ai-test-failed = La connexion n'a pas fonctionné : { $error }
settings-ai-test-key-not-saved = La nouvelle clé n'est pas encore enregistrée : appuyez sur Enregistrer la clé pour l'utiliser.
# The link prompt window and the approval of a new device.
settings-sync-link-title = Un nouvel appareil { $name } veut vos tâches
settings-sync-link-hint = Saisissez les 8 chiffres qu’il affiche.
settings-sync-link-code-label = Les 8 chiffres de l’autre appareil
settings-sync-link-approve = Associer l’appareil
settings-sync-link-refuse = Ce n’est pas moi
settings-sync-link-checking = Vérification avec { $name }…
settings-sync-link-linked = { $name } est associé.
settings-sync-link-code-mismatch = Ce code ne correspond pas. Vérifiez les chiffres sur l’autre appareil et réessayez.
settings-sync-link-no-answer = Votre autre appareil n’a pas répondu. Réessayez sur celui-ci.
settings-sync-link-expired = Ce code a expiré. Recommencez sur l’autre appareil.
link-prompt-locked = Ouvrez Orvane pour associer { $name }.
link-prompt-open = Ouvrir Orvane
settings-sync-failed = Orvane n’a pas pu le faire pour l’instant. Réessayez.
# Linking this computer to the account.
settings-sync-link-alone-title = Associer cet ordinateur à votre compte
settings-sync-link-alone-text = Les tâches de vos autres ordinateurs arriveront ici une fois qu’il sera associé.
settings-sync-code-hint = Sur un ordinateur déjà associé, saisissez ce code quand Orvane le demande.
settings-sync-link-mismatch = Le dernier code ne correspondait pas, en voici un nouveau.
settings-sync-code-kit = Pas d’autre ordinateur sous la main ? Utilisez votre kit de récupération.
settings-sync-code-expired = Ce code a expiré.
settings-sync-kit-use = Utiliser le kit de récupération
settings-sync-link-now = Associer maintenant
settings-sync-try-again = Réessayer
settings-sync-kit-title = Associer avec le kit de récupération
settings-sync-kit-text = Saisissez le code du kit de récupération de votre compte. Il ouvre les clés de votre compte sur cet ordinateur.
settings-sync-kit-code-label = Code du kit de récupération
settings-sync-kit-link = Associer avec ce kit
settings-sync-kit-linking = Association…
