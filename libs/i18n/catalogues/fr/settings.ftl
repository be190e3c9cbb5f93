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
settings-ai-key-empty = Saisissez ou collez d’abord une clé.
settings-ai-test = Tester la connexion
settings-ai-test-button = Tester la connexion
settings-ai-testing = Test de la connexion IA...
settings-ai-test-ok = La connexion fonctionne.
settings-ai-test-failed = La connexion n'a pas fonctionné : { $error }
settings-ai-test-key-not-saved = La nouvelle clé n'est pas encore enregistrée : appuyez sur Enregistrer la clé pour l'utiliser.

## Agent connections

bridge-unavailable = Agent connections aren’t part of this copy of Orvane.
bridge-enable-title = Autoriser les agents IA à se connecter
bridge-enable-text = AI tools on this computer can read and change the lists you choose.
bridge-agents-section = Agents IA
bridge-status-title = État
# $status is what the agent connections are doing.
bridge-status = { $status ->
    [checking] Checking…
    [failed] Orvane couldn’t read the agent connections.
    [unavailable] Not available in this copy of Orvane.
    [off] Off. No agent can connect.
    [listening] On. Agents you added can connect.
    [no-agents] On, but no agent is added yet.
   *[not-listening] On, but agents can’t reach Orvane right now.
}
bridge-locked-note = While Orvane is locked, agents can’t read or change anything.
# $error is the reason.
bridge-listener-problem = Agents can’t reach Orvane: { $error }
# $name is the agent’s name.
bridge-pending-one = { $name } is waiting for your OK.
# $count is the number of requests, $names the agents.
bridge-pending-many = { $count } requests are waiting for your OK, from { $names }.
bridge-review-open = Examiner
bridge-activity-see = Voir ce que les agents ont fait
bridge-activity-see-text = Every change an agent made, with Undo.
bridge-add-open = Ajouter un agent…
bridge-add-text = Give an AI tool its own key and choose what it may do.
# $reason is why the agent is paused.
bridge-paused = { $reason ->
    [restored] Paused: it came back with a restored backup. Review it before it connects again.
   *[other] Paused until you review it.
}
bridge-perms-read-only = Peut lire
bridge-perms-none = Aucune autorisation
# $permission is one permission’s id.
bridge-permission = { $permission ->
    [read] Read
    [write] Add and change
    [delete] Delete
    [import] Import
    [export_encrypted] Encrypted export
    [export_plain] Plain export
    [share] Share
   *[other] { $permission }
}
# $permission is one permission’s id.
bridge-permission-meaning = { $permission ->
    [read] See tasks, steps and lists.
    [write] Add tasks and steps, change and complete them.
    [delete] Delete tasks, steps and lists. Many deletions at once wait for your OK.
    [import] Bring tasks in from files. Waits for your OK.
    [export_encrypted] Make encrypted exports.
    [export_plain] Make exports anyone can read. Waits for your OK.
    [share] Share lists with other people. Waits for your OK.
   *[other] { $permission }
}
bridge-permission-always-on = Toujours activé
bridge-lists-all = Toutes les listes
bridge-lists-some = Seulement ces listes
bridge-lists-none = Aucune liste
# $count is how many of the chosen lists no longer exist.
bridge-lists-gone = { $count ->
    [one] one list gone
   *[other] { $count } lists gone
}
# $when is a date and time, $program the program it came from, $known whether it is known.
bridge-client-last-connected = { $known ->
    [yes] Last connected { $when } from { $program }
   *[no] Last connected { $when }
}
# $when is a date and time.
bridge-client-last-used = Dernière utilisation { $when }
bridge-client-not-used = Pas encore utilisé
# $action is what the button does, $name the agent.
bridge-client-action = { $action ->
    [activity] Activity of { $name }
    [access] Access of { $name }
    [review] Review { $name }
   *[revoke] Revoke { $name }
}
bridge-action-activity = Activité
bridge-action-review = Examiner…
bridge-action-revoke = Révoquer…
bridge-which-tool = Quel outil
bridge-preset-other = Autre
bridge-name-help = The name you’ll see in the activity and in its requests.
bridge-cloud-title = What the agent reads goes to its AI service
bridge-cloud-notice = Most AI tools send what they read to the company that runs their model. Choose only the lists you’re happy to share.
bridge-add-title = Ajouter un agent
bridge-add = Ajouter l’agent
bridge-adding = Ajout…
bridge-name-missing = Donnez un nom à l’agent.
bridge-lists-missing = Choisissez au moins une liste, ou Toutes les listes.
bridge-turn-on = Activer
# $on is whether agent connections are now on.
bridge-enabled-announce = { $on ->
    [yes] Agent connections are on.
   *[no] Agent connections are off.
}
# $name is the agent’s name.
bridge-added-announce = { $name } a été ajouté.
# $kind is which dialog, $name the agent.
bridge-dialog-title = { $kind ->
    [set-up] Set up { $name }
   *[access] Access of { $name }
}
# $preset is the tool, $server the server name in its settings.
bridge-how = { $preset ->
    [claude-code] Add this to Claude’s MCP settings (.mcp.json or claude_desktop_config.json) as the server “{ $server }”.
    [codex] Add this to Codex’s config.toml as the server “{ $server }”.
    [gemini-cli] Add this to Gemini CLI’s settings.json as the server “{ $server }”.
    [grok] Add this to Grok Build’s config.toml as the server “{ $server }”.
   *[other] Add this to your tool’s MCP settings as the server “{ $server }”.
}
bridge-codex-approval = Codex asks before each tool call unless you allow Orvane’s tools in its settings.
bridge-codex-comment = To let Codex use Orvane’s tools without asking each time, remove the hash below.
bridge-setup-label = Configuration
bridge-copy-setup = Copier la configuration
bridge-copy-key = Copier la clé
bridge-key-stored = The agent’s key is kept in your keyring, so the set-up needs no key.
bridge-key-copy-now = Copiez la clé maintenant
# $placeholder is the text in the set-up that the key replaces.
bridge-key-not-stored = Orvane couldn’t keep this key in your keyring, so it’s shown only this once. Put it in place of { $placeholder } in the set-up.
bridge-paste-key-here = PASTE-THE-KEY-HERE
bridge-key-label = Clé
# $what is what was copied.
bridge-copied = { $what ->
    [setup] The set-up was copied.
    [token] The key was copied.
   *[failed] Orvane couldn’t copy it. Select the text and copy it yourself.
}
bridge-done-button = Terminé
# $name is the agent’s name.
bridge-revoke-title = Révoquer { $name } ?
bridge-revoke-text = Its key stops working at once, and it can’t read or change anything any more.
bridge-revoke = Révoquer
bridge-revoking = Révocation…
# $name is the agent’s name.
bridge-revoked = { $name } a été révoqué.

## Agent activity, undo and requests

bridge-an-agent = Un agent
# $action is the operation, $name the agent, $count how many changes.
bridge-toast = { $action ->
    [create_tasks] { $name } added { $count ->
        [one] a task.
       *[other] { $count } tasks.
    }
    [update_task] { $name } changed { $count ->
        [one] a task.
       *[other] { $count } tasks.
    }
    [complete_task] { $name } completed { $count ->
        [one] a task.
       *[other] { $count } tasks.
    }
    [delete_task] { $name } deleted { $count ->
        [one] a task.
       *[other] { $count } tasks.
    }
   *[other] { $name } made { $count ->
        [one] a change.
       *[other] { $count } changes.
    }
}
# $name is the agent, $program the program it connected from, $known whether it is known.
bridge-connected = { $known ->
    [yes] { $name } connected from { $program }.
   *[no] { $name } connected.
}
bridge-undone = Annulé.
# $fields are the fields kept, $count 1 for one field, 2 for more.
bridge-undone-except = { $count ->
    [one] Undone, except { $fields }, which you changed since.
   *[other] Undone, except { $fields }, which you changed since.
}
# $fields are the fields kept, $count 1 for one field, 2 for more.
bridge-undone-nothing = { $count ->
    [one] Nothing was undone: you changed { $fields } since.
   *[other] Nothing was undone: you changed { $fields } since.
}
bridge-nothing-changed = Il n’y avait rien à annuler.
bridge-entry-you = Vous
# $actor is who did it, $program the program, $known whether it is known.
bridge-entry-connected = { $known ->
    [yes] { $actor } connected from { $program }
   *[no] { $actor } connected
}
# $actor is who read, $count how many things.
bridge-entry-read = { $actor } read { $count ->
    [one] one thing
   *[other] { $count } things
}
# $actor is who exported, $kind the kind of export.
bridge-entry-export = { $kind ->
    [plain] { $actor } exported your tasks as plain text
   *[encrypted] { $actor } exported your tasks encrypted
}
# $noun is what it is, $kind whether it has a title, $title the title.
bridge-entry-what = { $kind ->
    [locked] a locked task
    [titled] { $noun ->
        [step] the step “{ $title }”
        [list] the list “{ $title }”
        [tag] the tag “{ $title }”
        [group] the group “{ $title }”
       *[task] “{ $title }”
    }
   *[untitled] { $noun ->
        [step] a step
        [list] a list
        [tag] a tag
        [group] a group
       *[task] a task
    }
}
# $op is the operation, $actor who did it, $what what it was done to.
bridge-entry = { $op ->
    [create_tasks] { $actor } added { $what }
    [update_task] { $actor } changed { $what }
    [complete_task] { $actor } completed { $what }
    [reopen_task] { $actor } reopened { $what }
    [let_go_task] { $actor } let go of { $what }
    [skip_repeat] { $actor } skipped a repeat of { $what }
    [delete_task] { $actor } deleted { $what }
    [reorder_steps] { $actor } reordered the steps of { $what }
    [import_tasks] { $actor } imported { $what }
    [undo] { $actor } undid a change to { $what }
    [add_steps] { $actor } added { $what }
    [update_step] { $actor } changed { $what }
    [remove_step] { $actor } removed { $what }
    [create_list] { $actor } made { $what }
    [update_list] { $actor } changed { $what }
    [delete_list] { $actor } deleted { $what }
    [create_tag] { $actor } made { $what }
    [rename_tag] { $actor } renamed { $what }
    [delete_tag] { $actor } deleted { $what }
   *[other] { $actor } changed { $what }
}
bridge-activity-failed = Ça n’a pas marché
bridge-activity-already-undone = Déjà annulé
bridge-activity-title = Activité des agents
bridge-activity-help = What agents did. Undo puts back what an agent changed, but keeps what you changed since.
bridge-activity-agent = Agent
bridge-activity-all = Tous les agents
bridge-activity-list = Activité
bridge-activity-loading = Chargement…
bridge-activity-empty = Aucun agent n’a encore rien fait.
# $name is the agent.
bridge-activity-empty-agent = { $name } hasn’t done anything yet.
bridge-activity-older = Afficher les plus anciennes
bridge-activity-undo = Annuler
bridge-activity-undoing = Annulation…
# $name is the agent, $op what it asks for.
bridge-confirm-title = { $op ->
    [delete_list] { $name } wants to delete a list
    [delete_task] { $name } wants to delete a task
    [import_tasks] { $name } wants to import tasks
    [export_plain] { $name } wants a plain export
    [share] { $name } wants to share a list
    [share_group] { $name } wants to share a group
    [sharing] { $name } wants to change shared lists
   *[other] { $name } asks for your OK
}
# $name is a name.
bridge-confirm-quoted = “{ $name }”
bridge-confirm-list-gone = a list that no longer exists
# $list and $to are the lists, $count the number of tasks.
bridge-confirm-delete-list = Delete the list { $list } and move its { $count ->
    [one] task
   *[other] { $count } tasks
} to { $to }.
# $title is the task’s title.
bridge-confirm-delete-task = Delete the task “{ $title }”.
bridge-confirm-delete-locked = Supprimer une tâche verrouillée.
bridge-confirm-delete-gone = Delete a task that no longer exists.
# $count is the number of tasks, $format the file’s kind, $known whether it is known.
bridge-confirm-import-count = { $known ->
    [yes] Import { $count } tasks from a { $format } file.
   *[no] Import { $count } tasks from a file (“{ $format }”).
}
bridge-confirm-import = Importer des tâches depuis un fichier.
# $lists are the lists tasks go to.
bridge-confirm-import-into = They go to { $lists }.
bridge-confirm-import-backup = This brings back lists from a backup.
# $count is the number of locked tasks.
bridge-confirm-import-locked = { $count } of them will be locked.
# $count is the number of tasks, $format the export’s kind.
bridge-confirm-export = Export { $count } tasks as { $format }.
# $count is the number of lists.
bridge-confirm-export-lists = They come from { $count } lists.
# $count is the number of locked tasks.
bridge-confirm-export-locked = { $count } locked tasks are in it, titles included.
# $op is the operation, $kind list or group, $name its name, $email the address, $via how, $role the role, $person who.
bridge-confirm-share = { $op ->
    [share_list] Share { $name } with { $person }
    [share_group] Share the group { $name } with { $person }
   *[other] Change how { $name } is shared with { $person }
} { $via ->
    [email] ({ $email })
   *[link] through a link
} as { $role ->
    [viewer] a viewer.
   *[collaborator] a collaborator.
}
# $lists are the group’s lists.
bridge-confirm-share-lists = The group holds { $lists }.
# $op is the change, $list the list, $group the group, $to where it goes, $lists the lists.
bridge-confirm-list-change = { $to ->
    [group] Put { $lists } into the group { $group }.
   *[none] Take { $list } out of its group.
}
# $name is the new name.
bridge-confirm-list-rename = It will be called “{ $name }”.
bridge-confirm-other = The agent asks to do something that needs your OK.
# $effect is the change, $who whether people are named, $people the people, $lists the lists, $group the group.
bridge-confirm-sharing = { $effect ->
    [gains] { $who ->
        [known] { $people } will get { $lists }.
       *[nobody] Nobody new gets { $lists }.
    }
    [loses] { $who ->
        [known] { $people } will lose { $lists }.
       *[nobody] Nobody loses { $lists }.
    }
    [group_ends] The shared group { $group } ends.
   *[tasks] { $who ->
        [known] { $people } will see these tasks in { $lists }.
       *[nobody] The tasks go to { $lists }.
    }
}
# $count is how many more people.
bridge-confirm-people = { $count ->
    [one] one more person
   *[other] { $count } more people
}
bridge-confirm-cannot-undo = Cette action est irréversible.
bridge-confirm-export-plain = Anyone who gets the file can read it.
bridge-confirm-not-possible = This can’t be done as asked any more
# $why is what changed.
bridge-confirm-not-possible-why = { $why ->
    [list-gone] The list was deleted.
    [move-to-gone] The list its tasks would move to was deleted.
    [task-gone] The task was deleted.
   *[changed] Something it needs changed since.
}
bridge-confirm-undo-later = You can undo it later in the agent activity.
# $asked and $expires are times.
bridge-confirm-asked = Asked { $asked }. Waits until { $expires }.
# $current and $total count the requests.
bridge-confirm-position = { $current } sur { $total }
bridge-confirm-approve = Approuver
bridge-confirm-approving = Approbation…
bridge-confirm-deny = Refuser
bridge-confirm-denying = Refus…
bridge-confirm-review = Examiner
# $name is the agent.
bridge-confirm-answer-label = Répondre à { $name }
bridge-request-gone = Cette demande n’attend plus.
# $what is what was done.
bridge-done = { $what ->
    [list] The list was deleted.
    [task] The task was deleted.
    [import] The tasks were imported.
    [export] The export was made.
    [share] Sharing was changed.
    [lists] The lists were changed.
   *[other] Done.
}
# $list is the list the tasks moved to.
bridge-done-list-moved = The list was deleted and its tasks moved to { $list }.
# $why is why the approval was refused.
bridge-refused = { $why ->
    [gone] It couldn’t be done: what it was about is gone.
    [not-allowed] It couldn’t be done: the agent may not do this any more.
    [changed] It couldn’t be done: something changed since.
   *[other] It couldn’t be done.
}
# $name is the agent.
bridge-denied = { $name } a reçu un refus.
# $error is the reason.
bridge-share-failed = Sharing didn’t work: { $error }
bridge-someone = quelqu’un
passcode-confirm-text = Saisissez votre code pour confirmer que c’est bien vous.
settings-connections-row-tools = Laissez les outils IA travailler avec vos tâches.
settings-connections-row-off = Désactivé
# $count is the number of agents.
settings-connections-row-on = { $count ->
    [one] On · one agent
   *[other] On · { $count } agents
}
# $count is the number of waiting requests.
settings-connections-row-waiting = { $count ->
    [one] one request waiting
   *[other] { $count } requests waiting
}
bridge-action-access = Accès…
bridge-action-http-key = Key for HTTP…
bridge-saving = Enregistrement…
bridge-access-help = Giving an agent more asks who you are; taking something away doesn’t.
bridge-more-access-title = Donner plus d’accès à l’agent
bridge-access-changed = L’accès de l’agent a été modifié.
bridge-review-can = Peut
bridge-review-sees = Voit
# $when is a date and time.
bridge-review-added = Ajouté { $when }
bridge-review-added-unknown = Ajouté à une heure inconnue
bridge-review-text = Let it connect again only if you know this agent and still use it.
bridge-review-title = Examiner cet agent
bridge-resume = Le laisser se reconnecter
bridge-resume-title = Laisser l’agent se reconnecter
# $name is the agent’s name.
bridge-resumed = { $name } can connect again.
bridge-http-section = Accès web local (HTTP)
bridge-http-text = Lets agents that can’t start programs reach Orvane over HTTP on this computer.
bridge-http-listening = Listening on this computer only.
bridge-http-not-listening = N’écoute pas pour le moment.
bridge-http-address-help = Only programs on this computer can reach these addresses.
bridge-http-risks = What to know before you use it
bridge-http-risk-tls = Aucun chiffrement
bridge-http-risk-tls-text = Traffic stays on this computer, but it isn’t encrypted.
bridge-http-risk-files = Clés dans des fichiers
bridge-http-risk-files-text = A key pasted into a tool’s settings file can be read by anything that reads that file.
bridge-http-risk-port = Autres programmes
bridge-http-risk-port-text = Any program on this computer can try the port; only a valid key gets in.
bridge-http-risk-prefer = Prefer the direct connection
bridge-http-risk-prefer-text = Use local web access only for tools that can’t start Orvane’s connector.
# $error is the reason.
bridge-http-problem = Local web access isn’t working: { $error }
# $on is whether local web access is now on.
bridge-http-announce = { $on ->
    [yes] Local web access is on.
   *[no] Local web access is off.
}
bridge-http-key-title = Afficher la clé HTTP de l’agent
bridge-http-key-show = Afficher la clé
bridge-confirming = Confirmation…
bridge-http-key-copy-now = Copiez la clé maintenant
bridge-http-key-warning = Anyone with this key can act as this agent over HTTP. Keep it in the tool only.
# $rest and $mcp are the addresses.
bridge-http-key-send = Send it in the header “Authorization: Bearer” to { $rest } (REST) or { $mcp } (MCP).
bridge-http-key-send-no-address = Send it in the header “Authorization: Bearer” once local web access listens.
bridge-tool-looking = Looking for the tool on this computer…
bridge-tool-missing = Orvane didn’t find this tool on this computer. Set it up by hand below.
# $names are what Add sets up.
bridge-tool-found = Add Orvane to { $names }
# $names are what Add sets up, $version the tool’s version.
bridge-tool-found-version = Add Orvane to { $names } ({ $version })
bridge-claude-app-note = Claude Desktop gets Orvane’s skill too; it opens to install it.
bridge-allow-intro = Orvane writes its entry into the tool’s settings file and keeps a copy of the file as it was.
bridge-allow-later = You can remove the entry from the file at any time.
# $tool is the tool’s name.
bridge-tool-add = Ajouter à { $tool }
bridge-tool-added = Ajouté
bridge-keep-rules = Also add Orvane’s rules for the tool
bridge-by-hand = Le configurer à la main
bridge-allow-declined = You didn’t allow the change, so nothing was written.
# $status is what happened to the skill.
bridge-skill = { $status ->
    [installed] Orvane’s skill was installed.
    [updated] Orvane’s skill was updated.
    [kept_yours] Your own copy of the skill was kept.
    [declined] The skill wasn’t installed.
   *[failed] The skill couldn’t be installed.
}
# $owner is whose rules, $status what happened.
bridge-rules = { $status ->
    [installed] Rules for { $owner } were added.
    [updated] Rules for { $owner } were updated.
    [kept_yours] Your own rules for { $owner } were kept.
    [removed] Orvane’s rules for { $owner } were removed.
    [declined] Rules for { $owner } weren’t added.
   *[failed] Rules for { $owner } couldn’t be added.
}
# $app is the app, $status what happened.
bridge-app = { $status ->
    [added] { $app }: added.
    [replaced] { $app }: the earlier set-up was replaced.
    [quit_first] { $app }: quit it first, then try again.
    [declined] { $app }: not changed.
   *[failed] { $app }: couldn’t be set up.
}
bridge-claude-app-name = Claude Desktop
bridge-claude-app-opened = Claude Desktop opened to install Orvane’s skill.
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
settings-sync-failed = La synchronisation n’a pas fonctionné.
settings-sync-try-again = Réessayer
settings-sync-sign-out = Se déconnecter
settings-sync-key-mismatch-why = Un autre ordinateur a changé la clé de votre compte : celui-ci ne peut pas lire les modifications.
settings-sync-pending = { $count ->
    [one] Une modification attend d’être envoyée
   *[other] { $count } modifications attendent d’être envoyées
}
settings-sync-up-to-date = À jour
settings-sync-last-synced = Dernière synchronisation { $when }
settings-sync-time-just-now = à l’instant
settings-sync-time-minutes = { $count ->
    [one] il y a une minute
   *[other] il y a { $count } minutes
}
settings-sync-now = Synchroniser maintenant
settings-sync-syncing = Synchronisation…
settings-sync-synced = Synchronisé
settings-sync-done-announce = Tout est synchronisé.
settings-sync-skipped = { $count ->
    [one] Une modification n’a pas pu être lue sur cet ordinateur.
   *[other] { $count } modifications n’ont pas pu être lues sur cet ordinateur.
}
settings-sync-parked = { $count ->
    [one] Une modification n’a pas pu être envoyée.
   *[other] { $count } modifications n’ont pas pu être envoyées.
}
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
    [one] Une tâche a été modifiée sur deux ordinateurs.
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
