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
settings-ai-row-offline = Le moteur hors ligne, sur cet ordinateur
settings-capacity = Capacité quotidienne
# $hours is the capacity in hours with one decimal.
settings-capacity-description = { $hours } heures de travail prévu par jour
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
settings-calendar-loaded-all = { $count ->
    [one] { $count } créneau occupé aujourd’hui, { $all } au total.
   *[other] { $count } créneaux occupés aujourd’hui, { $all } au total.
}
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
app-lock-off-by-passcode = Désactivé. Activez-le pour qu’Orvane se verrouille et s’ouvre avec votre code d’accès.
app-lock-off-by-hello = Désactivé. Activez-le pour qu’Orvane se verrouille et s’ouvre avec Windows Hello.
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
# $provider is the AI service, $host where its requests go.
settings-privacy-ai-cloud = { $provider } est choisi, mais aucune clé d’API n’est enregistrée : rien n’est encore envoyé à { $host }.
settings-privacy-ai-cloud-key = Les fonctions d’IA envoient ce que vous leur demandez à { $provider } sur { $host }. Votre clé d’API reste chiffrée sur cet ordinateur.
# $host is the AI server's address.
settings-privacy-ai-server = Les fonctions d’IA envoient ce que vous leur demandez au serveur d’IA sur { $host }.
settings-privacy-ai-server-key = Les fonctions d’IA envoient ce que vous leur demandez au serveur d’IA sur { $host }, avec votre clé d’API.
settings-privacy-ai-unset-key = Votre moteur d’IA est configuré ailleurs ; ce qu’on lui demande quitte cet ordinateur, avec votre clé d’API.
settings-export-title = Exporter vos tâches
settings-export-description = Enregistrez une sauvegarde chiffrée ou exportez vos tâches depuis « Sauvegarde et import ».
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
# $host is the local server's address, $provider the AI service, $status the error number.
settings-ai-models-note-no-local-models = Aucun modèle trouvé sur { $host }. Téléchargez-en un avec Ollama, ou saisissez un nom de modèle.
settings-ai-models-note-local-unreachable = Impossible de joindre un serveur de modèles sur { $host }. Lancez Ollama, ou saisissez un nom de modèle.
settings-ai-models-note-needs-key = Ajoutez votre clé d’API pour voir tous les modèles.
settings-ai-models-note-timeout = { $provider } n’a pas répondu à temps. Vérifiez votre connexion et réessayez.
settings-ai-models-note-unreachable = Impossible de joindre { $provider }. Vérifiez votre connexion et l’URL de base.
settings-ai-models-note-key-refused = { $provider } n’a pas accepté cette clé d’API. Vérifiez-la, ou créez-en une nouvelle.
settings-ai-models-note-no-model-list = { $provider } n’a pas de liste de modèles à cette URL de base. Vérifiez l’adresse.
settings-ai-models-note-rate-limited = { $provider } limite les requêtes de cette clé. Réessayez dans une minute.
settings-ai-models-note-server-trouble = { $provider } a des difficultés en ce moment (erreur { $status }). Réessayez plus tard.
settings-ai-models-note-refused = { $provider } a refusé la requête (erreur { $status }).
settings-ai-models-note-unreadable = { $provider } a envoyé une liste de modèles qu’Orvane n’a pas pu lire.
settings-ai-models-local-server = Le serveur local
settings-ai-get-ollama = Obtenir Ollama
settings-ai-key = Clé d’API
settings-ai-key-description = Un serveur local n’a en général pas besoin de clé.
settings-ai-key-description-cloud = Conservée chiffrée sur cet ordinateur et envoyée uniquement au fournisseur.
settings-ai-key-placeholder = Collez votre clé d’API
settings-ai-key-placeholder-local = Facultatif
settings-ai-key-save = Enregistrer la clé
settings-ai-key-replace = Remplacer la clé
settings-ai-key-remove = Supprimer la clé
settings-ai-key-save-failed = La clé n’a pas été enregistrée. Réessayez.
settings-ai-key-removed = La clé d’API a été supprimée.
settings-ai-key-remove-failed = Impossible de supprimer la clé. Réessayez.
settings-ai-get-key = Obtenir une clé { $provider }
settings-ai-key-empty = Saisissez ou collez d’abord une clé.
settings-ai-test = Tester la connexion
settings-ai-test-button = Tester la connexion
settings-ai-testing = Test de la connexion IA...
settings-ai-test-ok = La connexion fonctionne.
settings-ai-test-failed = La connexion n’a pas fonctionné : { $error }
settings-ai-test-key-not-saved = La nouvelle clé n’est pas encore enregistrée : appuyez sur Enregistrer la clé pour l’utiliser.
settings-ai-test-offline = Le moteur hors ligne est activé. Il fonctionne sur cet ordinateur et n’envoie rien.
# $provider is the AI service, $model the model that answered.
settings-ai-test-connected = Connecté à { $provider } avec le modèle { $model }.

## Agent connections

bridge-unavailable = Les connexions d’agents ne font pas partie de cette version d’Orvane.
bridge-enable-title = Autoriser les agents IA à se connecter
bridge-enable-text = Les outils d’IA de cet ordinateur peuvent lire et modifier les listes que vous choisissez.
bridge-agents-section = Agents IA
bridge-status-title = État
# $status is what the agent connections are doing.
bridge-status = { $status ->
    [checking] Vérification…
    [failed] Orvane n’a pas pu lire les connexions d’agents.
    [unavailable] Non disponible dans cette version d’Orvane.
    [off] Désactivé. Aucun agent ne peut se connecter.
    [listening] Activé. Les agents que vous avez ajoutés peuvent se connecter.
    [no-agents] Activé, mais aucun agent n’est encore ajouté.
   *[not-listening] Activé, mais les agents ne peuvent pas joindre Orvane pour l’instant.
}
bridge-locked-note = Tant qu’Orvane est verrouillé, les agents ne peuvent rien lire ni modifier.
# $error is the reason.
bridge-listener-problem = Les agents ne peuvent pas joindre Orvane : { $error }
# $name is the agent’s name.
bridge-pending-one = { $name } attend votre accord.
# $count is the number of requests, $names the agents.
bridge-pending-many = { $count } demandes attendent votre accord, de la part de { $names }.
bridge-review-open = Examiner
bridge-activity-see = Voir ce que les agents ont fait
bridge-activity-see-text = Chaque modification faite par un agent, avec Annuler.
bridge-add-open = Ajouter un agent…
bridge-add-text = Donnez à un outil d’IA sa propre clé et choisissez ce qu’il peut faire.
# $reason is why the agent is paused.
bridge-paused = { $reason ->
    [restored] En pause : il est revenu avec une sauvegarde restaurée. Examinez-le avant qu’il ne se reconnecte.
   *[other] En pause jusqu’à ce que vous l’examiniez.
}
bridge-perms-read-only = Peut lire
bridge-perms-none = Aucune autorisation
# $permission is one permission’s id.
bridge-permission = { $permission ->
    [read] Lire
    [write] Ajouter et modifier
    [delete] Supprimer
    [import] Importer
    [export_encrypted] Export chiffré
    [export_plain] Export non chiffré
    [share] Partager
   *[other] { $permission }
}
# The write permission's name in a list of permissions, where the full name's own conjunction would read twice.
bridge-permission-write-listed = Modifier
# $permission is one permission’s id.
bridge-permission-meaning = { $permission ->
    [read] Voir les tâches, les étapes et les listes.
    [write] Ajouter des tâches et des étapes, les modifier et les terminer.
    [delete] Supprimer des tâches, des étapes et des listes. Beaucoup de suppressions à la fois attendent votre accord.
    [import] Importer des tâches depuis des fichiers. Attend votre accord.
    [export_encrypted] Faire des exports chiffrés.
    [export_plain] Faire des exports lisibles par tous. Attend votre accord.
    [share] Partager des listes avec d’autres personnes. Attend votre accord.
   *[other] { $permission }
}
bridge-permission-always-on = Toujours activé
bridge-lists-all = Toutes les listes
bridge-lists-some = Seulement ces listes
bridge-lists-none = Aucune liste
# $count is how many of the chosen lists no longer exist.
bridge-lists-gone = { $count ->
    [one] { $count } liste disparue
   *[other] { $count } listes disparues
}
# $when is a date and time, $program the program it came from, $known whether it is known.
bridge-client-last-connected = { $known ->
    [yes] Dernière connexion { $when } depuis { $program }
   *[no] Dernière connexion { $when }
}
# $when is a date and time.
bridge-client-last-used = Dernière utilisation { $when }
bridge-client-not-used = Pas encore utilisé
# $action is what the button does, $name the agent.
bridge-client-action = { $action ->
    [activity] Activité de { $name }
    [access] Accès de { $name }
    [review] Examiner { $name }
   *[revoke] Révoquer { $name }
}
bridge-action-activity = Activité
bridge-action-review = Examiner…
bridge-action-revoke = Révoquer…
bridge-which-tool = Quel outil
bridge-preset-other = Autre
bridge-name-help = Le nom que vous verrez dans l’activité et dans ses demandes.
bridge-cloud-title = Ce que l’agent lit part vers son service d’IA
bridge-cloud-notice = La plupart des outils d’IA envoient ce qu’ils lisent à l’entreprise qui fait tourner leur modèle. Ne choisissez que les listes que vous acceptez de partager.
bridge-add-title = Ajouter un agent
bridge-add = Ajouter l’agent
bridge-adding = Ajout…
bridge-name-missing = Donnez un nom à l’agent.
bridge-lists-missing = Choisissez au moins une liste, ou Toutes les listes.
bridge-turn-on = Activer
# $on is whether agent connections are now on.
bridge-enabled-announce = { $on ->
    [yes] Les connexions d’agents sont activées.
   *[no] Les connexions d’agents sont désactivées.
}
# $name is the agent’s name.
bridge-added-announce = { $name } a été ajouté.
# $kind is which dialog, $name the agent.
bridge-dialog-title = { $kind ->
    [set-up] Configurer { $name }
   *[access] Accès de { $name }
}
# $preset is the tool, $server the server name in its settings.
bridge-how = { $preset ->
    [claude-code] Ajoutez ceci aux réglages MCP de Claude (.mcp.json ou claude_desktop_config.json) comme serveur « { $server } ».
    [codex] Ajoutez ceci au config.toml de Codex comme serveur « { $server } ».
    [gemini-cli] Ajoutez ceci au settings.json de Gemini CLI comme serveur « { $server } ».
    [grok] Ajoutez ceci au config.toml de Grok Build comme serveur « { $server } ».
   *[other] Ajoutez ceci aux réglages MCP de votre outil comme serveur « { $server } ».
}
bridge-codex-approval = Codex demande avant chaque appel d’outil, sauf si vous autorisez les outils d’Orvane dans ses réglages.
bridge-codex-comment = Pour que Codex utilise les outils d’Orvane sans demander à chaque fois, retirez le dièse ci-dessous.
bridge-setup-label = Configuration
bridge-copy-setup = Copier la configuration
bridge-copy-key = Copier la clé
bridge-key-stored = La clé de l’agent est gardée dans votre trousseau, la configuration n’a donc pas besoin de clé.
bridge-key-copy-now = Copiez la clé maintenant
# $placeholder is the text in the set-up that the key replaces.
bridge-key-not-stored = Orvane n’a pas pu garder cette clé dans votre trousseau, elle n’est donc montrée qu’une seule fois. Mettez-la à la place de { $placeholder } dans la configuration.
bridge-paste-key-here = COLLEZ-LA-CLE-ICI
bridge-key-label = Clé
# $what is what was copied.
bridge-copied = { $what ->
    [setup] La configuration a été copiée.
    [token] La clé a été copiée.
   *[failed] Orvane n’a pas pu la copier. Sélectionnez le texte et copiez-le vous-même.
}
bridge-done-button = Terminé
# $name is the agent’s name.
bridge-revoke-title = Révoquer { $name } ?
bridge-revoke-text = Sa clé cesse de fonctionner aussitôt, et il ne peut plus rien lire ni modifier.
bridge-revoke = Révoquer
bridge-revoking = Révocation…
# $name is the agent’s name.
bridge-revoked = { $name } a été révoqué.

## Agent activity, undo and requests

bridge-an-agent = Un agent
# $action is the operation, $name the agent, $count how many changes.
bridge-toast = { $action ->
    [create_tasks] { $name } a ajouté { $count ->
        [one] { $count } tâche.
       *[other] { $count } tâches.
    }
    [update_task] { $name } a modifié { $count ->
        [one] { $count } tâche.
       *[other] { $count } tâches.
    }
    [complete_task] { $name } a terminé { $count ->
        [one] { $count } tâche.
       *[other] { $count } tâches.
    }
    [delete_task] { $name } a supprimé { $count ->
        [one] { $count } tâche.
       *[other] { $count } tâches.
    }
   *[other] { $name } a fait { $count ->
        [one] { $count } modification.
       *[other] { $count } modifications.
    }
}
# $name is the agent, $program the program it connected from, $known whether it is known.
bridge-connected = { $known ->
    [yes] { $name } s’est connecté depuis { $program }.
   *[no] { $name } s’est connecté.
}
bridge-undone = Annulé.
# $fields are the fields kept, $count 1 for one field, 2 for more.
bridge-undone-except = { $count ->
    [one] Annulé, sauf { $fields }, que vous avez modifié depuis.
   *[other] Annulé, sauf { $fields }, que vous avez modifiés depuis.
}
# $fields are the fields kept, $count 1 for one field, 2 for more.
bridge-undone-nothing = { $count ->
    [one] Rien n’a été annulé : vous avez modifié { $fields } depuis.
   *[other] Rien n’a été annulé : vous avez modifié { $fields } depuis.
}
bridge-nothing-changed = Il n’y avait rien à annuler.
bridge-entry-you = Vous
# $actor is who did it, $program the program, $known whether it is known.
bridge-entry-connected = { $known ->
    [yes] { $actor } s’est connecté depuis { $program }
   *[no] { $actor } s’est connecté
}
# $actor is who read, $count how many things.
bridge-entry-read = { $actor } a lu { $count ->
    [one] { $count } élément
   *[other] { $count } éléments
}
# $actor is who exported, $kind the kind of export.
bridge-entry-export = { $kind ->
    [plain] { $actor } a exporté vos tâches en texte non chiffré
   *[encrypted] { $actor } a exporté vos tâches chiffrées
}
# $noun is what it is, $kind whether it has a title, $title the title.
bridge-entry-what = { $kind ->
    [locked] une tâche verrouillée
    [titled] { $noun ->
        [step] l’étape « { $title } »
        [list] la liste « { $title } »
        [tag] l’étiquette « { $title } »
        [group] le groupe « { $title } »
       *[task] « { $title } »
    }
   *[untitled] { $noun ->
        [step] une étape
        [list] une liste
        [tag] une étiquette
        [group] un groupe
       *[task] une tâche
    }
}
# $op is the operation, $actor who did it, $what what it was done to.
bridge-entry = { $op ->
    [create_tasks] { $actor } a ajouté { $what }
    [update_task] { $actor } a modifié { $what }
    [complete_task] { $actor } a terminé { $what }
    [reopen_task] { $actor } a rouvert { $what }
    [let_go_task] { $actor } a laissé tomber { $what }
    [skip_repeat] { $actor } a sauté une répétition de { $what }
    [delete_task] { $actor } a supprimé { $what }
    [reorder_steps] { $actor } a réordonné les étapes de { $what }
    [import_tasks] { $actor } a importé { $what }
    [undo] { $actor } a annulé une modification de { $what }
    [add_steps] { $actor } a ajouté { $what }
    [update_step] { $actor } a modifié { $what }
    [remove_step] { $actor } a retiré { $what }
    [create_list] { $actor } a créé { $what }
    [update_list] { $actor } a modifié { $what }
    [delete_list] { $actor } a supprimé { $what }
    [create_tag] { $actor } a créé { $what }
    [rename_tag] { $actor } a renommé { $what }
    [delete_tag] { $actor } a supprimé { $what }
   *[other] { $actor } a modifié { $what }
}
bridge-activity-failed = Ça n’a pas marché
bridge-activity-already-undone = Déjà annulé
bridge-activity-title = Activité des agents
bridge-activity-help = Ce que les agents ont fait. Annuler rétablit ce qu’un agent a modifié, mais garde ce que vous avez modifié depuis.
bridge-activity-agent = Agent
bridge-activity-all = Tous les agents
bridge-activity-list = Activité
bridge-activity-loading = Chargement…
bridge-activity-empty = Aucun agent n’a encore rien fait.
# $name is the agent.
bridge-activity-empty-agent = { $name } n’a encore rien fait.
bridge-activity-older = Afficher les plus anciennes
bridge-activity-undo = Annuler
bridge-activity-undoing = Annulation…
# $name is the agent, $op what it asks for.
bridge-confirm-title = { $op ->
    [delete_list] { $name } veut supprimer une liste
    [delete_task] { $name } veut supprimer une tâche
    [import_tasks] { $name } veut importer des tâches
    [export_plain] { $name } veut un export non chiffré
    [share] { $name } veut partager une liste
    [share_group] { $name } veut partager un groupe
    [sharing] { $name } veut modifier des listes partagées
   *[other] { $name } demande votre accord
}
# $name is a name.
bridge-confirm-quoted = « { $name } »
bridge-confirm-list-gone = une liste qui n’existe plus
# $list and $to are the lists, $count the number of tasks.
bridge-confirm-delete-list = Supprimer la liste { $list } et déplacer { $count ->
    [one] sa tâche
   *[other] ses { $count } tâches
} vers { $to }.
# $title is the task’s title.
bridge-confirm-delete-task = Supprimer la tâche « { $title } ».
bridge-confirm-delete-locked = Supprimer une tâche verrouillée.
bridge-confirm-delete-gone = Supprimer une tâche qui n’existe plus.
# $count is the number of tasks, $format the file’s kind, $known whether it is known.
bridge-confirm-import-count = { $known ->
    [yes] { $count ->
        [one] Importer { $count } tâche depuis un fichier { $format }.
       *[other] Importer { $count } tâches depuis un fichier { $format }.
    }
   *[no] { $count ->
        [one] Importer { $count } tâche depuis un fichier (« { $format } »).
       *[other] Importer { $count } tâches depuis un fichier (« { $format } »).
    }
}
bridge-confirm-import = Importer des tâches depuis un fichier.
# $lists are the lists tasks go to.
bridge-confirm-import-into = Elles vont dans { $lists }.
bridge-confirm-import-backup = Cela ramène des listes depuis une sauvegarde.
# $count is the number of locked tasks.
bridge-confirm-import-locked = { $count } d’entre elles seront verrouillées.
# $count is the number of tasks, $format the export’s kind.
bridge-confirm-export = { $count ->
    [one] Exporter { $count } tâche en { $format }.
   *[other] Exporter { $count } tâches en { $format }.
}
# $count is the number of lists.
bridge-confirm-export-lists = { $count ->
    [one] Elles viennent de { $count } liste.
   *[other] Elles viennent de { $count } listes.
}
# $count is the number of locked tasks.
bridge-confirm-export-locked = { $count ->
    [one] { $count } tâche verrouillée en fait partie, titre compris.
   *[other] { $count } tâches verrouillées en font partie, titres compris.
}
# $op is the operation, $kind list or group, $name its name, $email the address, $via how, $role the role, $person who.
bridge-confirm-share = { $op ->
    [share_list] Partager { $name } avec { $person }
    [share_group] Partager le groupe { $name } avec { $person }
   *[other] Modifier le partage de { $name } avec { $person }
} { $via ->
    [email] ({ $email })
   *[link] par un lien
} en tant que { $role ->
    [viewer] lecteur.
   *[collaborator] collaborateur.
}
# $lists are the group’s lists.
bridge-confirm-share-lists = Le groupe contient { $lists }.
# $op is the change, $list the list, $group the group, $to where it goes, $lists the lists.
bridge-confirm-list-change = { $to ->
    [group] Mettre { $lists } dans le groupe { $group }.
   *[none] Sortir { $list } de son groupe.
}
# $name is the new name.
bridge-confirm-list-rename = Elle s’appellera « { $name } ».
bridge-confirm-other = L’agent demande à faire quelque chose qui nécessite votre accord.
# $effect is the change, $who whether people are named, $people the people, $lists the lists, $group the group.
bridge-confirm-sharing = { $effect ->
    [gains] { $who ->
        [known] { $people } recevra { $lists }.
       *[nobody] Personne de nouveau ne reçoit { $lists }.
    }
    [loses] { $who ->
        [known] { $people } perdra { $lists }.
       *[nobody] Personne ne perd { $lists }.
    }
    [group_ends] Le groupe partagé { $group } prend fin.
   *[tasks] { $who ->
        [known] { $people } verra ces tâches dans { $lists }.
       *[nobody] Les tâches vont dans { $lists }.
    }
}
# $count is how many more people.
bridge-confirm-people = { $count ->
    [one] { $count } personne de plus
   *[other] { $count } personnes de plus
}
bridge-confirm-cannot-undo = Cette action est irréversible.
bridge-confirm-export-plain = Quiconque reçoit le fichier peut le lire.
bridge-confirm-not-possible = Cela ne peut plus se faire comme demandé
# $why is what changed.
bridge-confirm-not-possible-why = { $why ->
    [list-gone] La liste a été supprimée.
    [move-to-gone] La liste où ses tâches devaient aller a été supprimée.
    [task-gone] La tâche a été supprimée.
   *[changed] Quelque chose dont elle a besoin a changé depuis.
}
bridge-confirm-undo-later = Vous pourrez l’annuler plus tard dans l’activité des agents.
# $asked and $expires are times.
bridge-confirm-asked = Demandé { $asked }. Attend jusqu’à { $expires }.
# $current and $total count the requests.
bridge-confirm-position = { $current } sur { $total }
bridge-confirm-approve = Approuver
bridge-confirm-approving = Approbation…
bridge-confirm-deny = Refuser
bridge-confirm-denying = Refus…
bridge-confirm-review = Examiner
# $name is the agent.
# $answer is approve or deny: each answer button says what it does.
bridge-confirm-answer-label = { $answer ->
    [approve] Approuver la demande de { $name }
   *[deny] Refuser la demande de { $name }
}
bridge-request-gone = Cette demande n’attend plus.
# $what is what was done.
bridge-done = { $what ->
    [list] La liste a été supprimée.
    [task] La tâche a été supprimée.
    [import] Les tâches ont été importées.
    [export] L’export a été fait.
    [share] Le partage a été modifié.
    [lists] Les listes ont été modifiées.
   *[other] C’est fait.
}
# $list is the list the tasks moved to.
bridge-done-list-moved = La liste a été supprimée et ses tâches déplacées vers { $list }.
# $why is why the approval was refused.
bridge-refused = { $why ->
    [gone] Impossible : ce dont il s’agissait n’existe plus.
    [not-allowed] Impossible : l’agent n’a plus le droit de le faire.
    [changed] Impossible : quelque chose a changé depuis.
   *[other] Impossible de le faire.
}
# $name is the agent.
bridge-denied = { $name } a reçu un refus.
# $error is the reason.
bridge-share-failed = Le partage n’a pas fonctionné : { $error }
bridge-someone = quelqu’un
passcode-confirm-text = Saisissez votre code pour confirmer que c’est bien vous.
settings-connections-row-tools = Laissez les outils IA travailler avec vos tâches.
settings-connections-row-off = Désactivé
# $count is the number of agents.
settings-connections-row-on = { $count ->
    [one] Activé · { $count } agent
   *[other] Activé · { $count } agents
}
# $count is the number of waiting requests.
settings-connections-row-waiting = { $count ->
    [one] { $count } demande en attente
   *[other] { $count } demandes en attente
}
bridge-action-access = Accès…
bridge-action-http-key = Clé pour HTTP…
bridge-saving = Enregistrement…
bridge-access-help = Donner plus à un agent demande qui vous êtes ; lui retirer quelque chose, non.
bridge-more-access-title = Donner plus d’accès à l’agent
bridge-access-changed = L’accès de l’agent a été modifié.
bridge-review-can = Peut
bridge-review-sees = Voit
# $when is a date and time.
bridge-review-added = Ajouté { $when }
bridge-review-added-unknown = Ajouté à une heure inconnue
bridge-review-text = Ne le laissez se reconnecter que si vous connaissez cet agent et l’utilisez encore.
bridge-review-title = Examiner cet agent
bridge-resume = Le laisser se reconnecter
bridge-resume-title = Laisser l’agent se reconnecter
# $name is the agent’s name.
bridge-resumed = { $name } peut se reconnecter.
bridge-http-section = Accès web local (HTTP)
bridge-http-text = Permet aux agents qui ne peuvent pas lancer de programmes de joindre Orvane par HTTP sur cet ordinateur.
bridge-http-listening = À l’écoute sur cet ordinateur uniquement.
bridge-http-not-listening = N’écoute pas pour le moment.
bridge-http-address-help = Seuls les programmes de cet ordinateur peuvent joindre ces adresses.
bridge-http-risks = Ce qu’il faut savoir avant de l’utiliser
bridge-http-risk-tls = Aucun chiffrement
bridge-http-risk-tls-text = Le trafic reste sur cet ordinateur, mais il n’est pas chiffré.
bridge-http-risk-files = Clés dans des fichiers
bridge-http-risk-files-text = Une clé collée dans le fichier de réglages d’un outil peut être lue par tout ce qui lit ce fichier.
bridge-http-risk-port = Autres programmes
bridge-http-risk-port-text = N’importe quel programme de cet ordinateur peut essayer le port ; seule une clé valide permet d’entrer.
bridge-http-risk-prefer = Préférez la connexion directe
bridge-http-risk-prefer-text = N’utilisez l’accès web local que pour les outils qui ne peuvent pas lancer le connecteur d’Orvane.
# $error is the reason.
bridge-http-problem = L’accès web local ne fonctionne pas : { $error }
# $on is whether local web access is now on.
bridge-http-announce = { $on ->
    [yes] L’accès web local est activé.
   *[no] L’accès web local est désactivé.
}
bridge-http-key-title = Afficher la clé HTTP de l’agent
bridge-http-key-show = Afficher la clé
bridge-confirming = Confirmation…
bridge-http-key-copy-now = Copiez la clé maintenant
bridge-http-key-warning = Quiconque a cette clé peut agir comme cet agent par HTTP. Gardez-la uniquement dans l’outil.
# $rest and $mcp are the addresses.
bridge-http-key-send = Envoyez-la dans l’en-tête « Authorization: Bearer » à { $rest } (REST) ou { $mcp } (MCP).
bridge-http-key-send-no-address = Envoyez-la dans l’en-tête « Authorization: Bearer » dès que l’accès web local est à l’écoute.
bridge-tool-looking = Recherche de l’outil sur cet ordinateur…
bridge-tool-missing = Orvane n’a pas trouvé cet outil sur cet ordinateur. Configurez-le à la main ci-dessous.
# $names are what Add sets up.
bridge-tool-found = Ajouter Orvane à { $names }
# $names are what Add sets up, $version the tool’s version.
bridge-tool-found-version = Ajouter Orvane à { $names } ({ $version })
bridge-claude-app-note = Claude Desktop reçoit aussi la compétence d’Orvane ; il s’ouvre pour l’installer.
bridge-allow-intro = Orvane écrit son entrée dans le fichier de réglages de l’outil et garde une copie du fichier tel qu’il était.
bridge-allow-later = Vous pouvez retirer l’entrée du fichier à tout moment.
# $tool is the tool’s name.
bridge-tool-add = Ajouter à { $tool }
bridge-tool-added = Ajouté
bridge-keep-rules = Ajouter aussi les règles d’Orvane pour l’outil
bridge-by-hand = Le configurer à la main
bridge-allow-declined = Vous n’avez pas autorisé la modification, rien n’a donc été écrit.
# $status is what happened to the skill.
bridge-skill = { $status ->
    [installed] La compétence d’Orvane a été installée.
    [updated] La compétence d’Orvane a été mise à jour.
    [kept_yours] Votre propre copie de la compétence a été gardée.
    [declined] La compétence n’a pas été installée.
   *[failed] La compétence n’a pas pu être installée.
}
# $owner is whose rules, $status what happened.
bridge-rules = { $status ->
    [installed] Les règles pour { $owner } ont été ajoutées.
    [updated] Les règles pour { $owner } ont été mises à jour.
    [kept_yours] Vos propres règles pour { $owner } ont été gardées.
    [removed] Les règles d’Orvane pour { $owner } ont été retirées.
    [declined] Les règles pour { $owner } n’ont pas été ajoutées.
   *[failed] Les règles pour { $owner } n’ont pas pu être ajoutées.
}
# $app is the app, $status what happened.
bridge-app = { $status ->
    [added] { $app } : ajouté.
    [replaced] { $app } : la configuration précédente a été remplacée.
    [quit_first] { $app } : quittez-le d’abord, puis réessayez.
    [declined] { $app } : inchangé.
   *[failed] { $app } : n’a pas pu être configuré.
}
bridge-claude-app-name = Claude Desktop
bridge-claude-app-opened = Claude Desktop s’est ouvert pour installer la compétence d’Orvane.
bridge-claude-app-add = Ouvrir Claude Desktop
## Sync settings and computers

settings-sync-checking = Vérification de la synchronisation…
settings-sync-signed-out = Connectez-vous pour garder les mêmes listes sur tous vos ordinateurs.
settings-sync-sign-in = Se connecter
settings-sync-toggle-title = Synchroniser cet ordinateur
settings-sync-toggle-description = Envoyez vos modifications à votre compte et recevez celles de vos autres ordinateurs.
settings-sync-offline = Le service de synchronisation est injoignable. Vos modifications attendent ici.
settings-sync-try-now = Réessayer maintenant
settings-sync-needs-update = Mettez Orvane à jour pour continuer à synchroniser.
settings-sync-failed = Orvane n’a pas pu faire cela pour le moment. Réessayez.
settings-sync-try-again = Réessayer
settings-sync-sign-out = Se déconnecter
settings-sync-held-by = Les modifications écrites sur « { $computer } » ne peuvent pas encore être lues sur cet ordinateur : la synchronisation les attend. Rouvrir « { $computer } » les laisse passer.
settings-sync-key-mismatch-why = Un autre ordinateur a changé la clé de votre compte : celui-ci ne peut pas lire les modifications.
settings-sync-pending = { $count ->
    [one] { $count } modification attend d’être envoyée
   *[other] { $count } modifications attendent d’être envoyées
}
settings-sync-up-to-date = À jour
settings-sync-last-synced = Dernière synchronisation { $when }
settings-sync-time-just-now = à l’instant
settings-sync-time-minutes = { $count ->
    [one] il y a { $count } minute
   *[other] il y a { $count } minutes
}
settings-sync-now = Synchroniser maintenant
settings-sync-syncing = Synchronisation…
settings-sync-synced = Synchronisé
settings-sync-done-announce = Tout est synchronisé.
settings-sync-skipped = { $count ->
    [one] { $count } modification n’a pas pu être lue sur cet ordinateur.
   *[other] { $count } modifications n’ont pas pu être lues sur cet ordinateur.
}
settings-sync-parked = { $count ->
    [one] { $count } modification n’a pas pu être envoyée.
   *[other] { $count } modifications n’ont pas pu être envoyées.
}
settings-sync-parked-what = Une modification de « { $name } » n’a pas pu être envoyée : le serveur l’a refusée. Si ses notes sont longues, raccourcissez-les, ou demandez à la personne qui gère le serveur d’en relever la limite.
settings-sync-parked-what-unnamed = Une modification n’a pas pu être envoyée : le serveur l’a refusée. Raccourcissez les notes longues, ou demandez à la personne qui gère le serveur d’en relever la limite.
settings-sync-computers = Vos ordinateurs
settings-sync-removed = Retiré
settings-sync-last-seen = Vu pour la dernière fois { $when }
settings-sync-never-seen = Pas encore vu
settings-sync-this-computer = Cet ordinateur
settings-sync-remove = Retirer
settings-sync-remove-note = Un ordinateur retiré cesse de synchroniser ; ses tâches y restent.
settings-sync-remove-title = Retirer { $name } ?
settings-sync-remove-text = Il cesse de se synchroniser avec votre compte. Ses tâches y restent.
settings-sync-removing = Retrait…
settings-sync-removed-announce = L’ordinateur a été retiré.
settings-sync-enabled-announce = { $on ->
    [yes] La synchronisation est activée.
   *[no] La synchronisation est désactivée.
}
settings-sync-default = { $state ->
    [off] La synchronisation est désactivée sur cet ordinateur jusqu’à ce que vous l’activiez ; rien n’en sort.
   *[other] Vos modifications partent vers votre compte au fur et à mesure.
}
settings-live-activity-title = Montrer qui travaille
settings-live-activity-description = Dans les listes partagées, montrez quand quelqu’un ajoute ou modifie une tâche, et laissez-vous voir.
settings-sync-conflicts = { $count ->
    [one] { $count } tâche a été modifiée sur deux ordinateurs.
   *[other] { $count } tâches ont été modifiées sur deux ordinateurs.
}
settings-sync-conflicts-review = Examiner
settings-sync-conflicts-hide = Masquer
settings-sync-conflicts-pair = Cet ordinateur : « { $mine } » · Autre ordinateur : « { $theirs } »
settings-sync-conflicts-notes = Les notes diffèrent aussi.
settings-sync-keep-this = Garder celle-ci
settings-sync-keep-other = Garder l’autre
settings-sync-keep-both = Garder les deux
settings-sync-conflicts-resolved = Réglé.
settings-sync-row-state = { $state ->
    [signed_out] Déconnecté
    [off] Désactivée
    [linking] En attente d’association
    [syncing] Activée
    [offline] Hors ligne : les modifications attendent ici
    [error] Un problème est survenu
    [needs_update] Mettez Orvane à jour pour continuer
   *[loading] Vérification…
}
settings-sync-notice = La synchronisation s’est activée à la connexion : vos listes restent les mêmes sur vos ordinateurs. Modifiez-la dans { $link }.
settings-sync-notice-link = Réglages de synchronisation
settings-sync-notice-dismiss = Compris
# The link prompt window and the approval of a new device.
settings-sync-link-title = Un nouvel appareil { $name } veut vos tâches
settings-sync-link-hint = Saisissez les 8 chiffres affichés.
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
settings-sync-link-failed = Orvane n’a pas pu le faire pour l’instant. Réessayez.
# Linking this computer to the account.
settings-sync-link-alone-title = Associer cet ordinateur à votre compte
settings-sync-link-alone-text = Les tâches de vos autres ordinateurs arriveront ici une fois qu’il sera associé.
settings-sync-code-hint = Sur un ordinateur déjà associé, saisissez ce code quand Orvane le demande.
settings-sync-code-approver = Aucun ordinateur ne le demande ? L’ordinateur sur lequel la synchronisation a été activée en premier pour ce compte approuve celui-ci : activez-la sur celui-là.
settings-sync-link-mismatch = Le dernier code ne correspondait pas, en voici un nouveau.
settings-sync-code-kit = Pas d’autre ordinateur sous la main ? Utilisez votre kit de récupération.
settings-sync-code-expired = Ce code a expiré.
settings-sync-kit-use = Utiliser le kit de récupération
settings-sync-link-now = Associer maintenant
settings-sync-kit-title = Associer avec le kit de récupération
settings-sync-kit-text = Saisissez le code du kit de récupération de votre compte. Il ouvre les clés de votre compte sur cet ordinateur.
settings-sync-kit-code-label = Code du kit de récupération
settings-sync-kit-link = Associer avec ce kit
settings-sync-kit-linking = Association…
# The first sync after linking, while the account's tasks come in.
settings-sync-catching-up = Récupération de vos tâches depuis votre compte…
settings-sync-catching-up-count = { $count ->
    [one] { $count } modification est arrivée pour l’instant.
   *[other] { $count } modifications sont arrivées pour l’instant.
}
# On the card that says another computer changed the account's key.
settings-sync-kit-open = Utiliser votre kit de récupération
settings-sync-kit-linked = Cet ordinateur est associé grâce à votre kit de récupération.
