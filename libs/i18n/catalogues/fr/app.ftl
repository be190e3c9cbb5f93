### Texts of the main views and the other windows' pages.
### Placeables are isolated on the page; keep every { $variable } as it is.

## Window and start-up

# The main window's title; the product name stays as it is.
app-window-title = Orvane - Tâches
# Read by screen readers while the start-up screen shows.
app-splash-loading = Chargement d’Orvane - Tâches
# Shown under the title until the program has answered.
app-status-starting = Démarrage…
# Shown once the program has answered.
app-status-ready = Prêt.
# Shown when the page runs outside the program, in a plain browser.
app-status-no-connection = Pas de connexion au programme.
# The preview the page shows without the program.
sample-list-personal = Personnel
sample-list-work = Travail
sample-list-home = Maison
sample-task-plan-week = Planifier la semaine
sample-task-reply-email = Répondre à l’e-mail de Sam
sample-task-groceries = Faire les courses
sample-task-dentist = Prendre rendez-vous chez le dentiste
sample-task-plants = Arroser les plantes
sample-task-read = Lire un chapitre d’un livre
sample-task-bread = Apprendre à faire du pain

## Energy levels (stored ids never change; only these names do)

# A task that takes a few minutes.
energy-quick-win = Victoire rapide
# A task for a tired moment.
energy-low-energy = Peu d’énergie
# A task that needs some focus.
energy-medium-focus = Concentration moyenne
# A task that needs long, deep focus.
energy-deep-flow = Concentration profonde
# Admin work that drags: forms, calls, paperwork.
energy-heavy-friction = Forte friction

## Date and time boxes

# Letters for the day field in the date box's pattern (as in DD/MM/YYYY).
date-box-day = JJ
# Letters for the month field in the date box's pattern.
date-box-month = MM
# Letters for the year field in the date box's pattern.
date-box-year = AAAA
# Letters for the hour field in the time box's pattern (as in HH:MM).
time-box-hour = HH
# Letters for the minute field in the time box's pattern.
time-box-minute = MM

## Navigation pane and tabs

# Accessible name of the navigation pane.
nav-label = Navigation
# Heading of the Lists section of the pane.
nav-lists = Listes
# Shown inside a list group that holds no list.
nav-group-no-lists = Aucune liste
# Heading of the pane's section of the lists other people share with the user.
nav-shared = Partagées avec moi
# Spoken after the name of a shared list in the pane.
nav-list-shared = partagée
nav-list-edit = Renommer ou personnaliser { $name }
# Item at the foot of the pane that opens the feedback form in the browser.
nav-feedback = Votre avis
nav-title = Orvane - Tâches
nav-toggle = Navigation
nav-toggle-title = { $open ->
    [open] Ouvrir la navigation (Ctrl+B)
   *[close] Fermer la navigation (Ctrl+B)
}
view-switch-label = Affichage
view-switch-list = Liste
view-switch-week = Semaine
view-switch-month = Mois
view-switch-not-yet = Les vues semaine et mois ne sont pas encore dans cette version.
# Accessible name of the row of open tabs.
tabs-label = Onglets ouverts
# A task's tab before the tasks have loaded.
tabs-task = Tâche
# Tooltip of a tab's close button.
tabs-close-title = Fermer l’onglet
# Spoken name of a tab's close button. $name is the tab's title.
tabs-close-label = Fermer l’onglet { $name }
# The tab strip's arrows, shown while the tabs do not fit. $side is where the arrow scrolls them on screen.
tabs-scroll-back = { $side ->
    [right] Faire défiler les onglets vers la droite
   *[left] Faire défiler les onglets vers la gauche
}
tabs-scroll-forward = { $side ->
    [left] Faire défiler les onglets vers la gauche
   *[right] Faire défiler les onglets vers la droite
}

## Horizons

# The horizon of what is planned for today.
horizon-today = Aujourd’hui
horizon-today-subtitle = Prêt quand vous l’êtes.
horizon-today-empty-title = Rien de prévu aujourd’hui
horizon-today-empty-body = Ajoutez l’essentiel ou reprenez quelque chose dans À venir.
# The horizon of what has a day ahead.
horizon-upcoming = À venir
horizon-upcoming-subtitle = Ce qui arrive, pour garder aujourd’hui léger.
horizon-upcoming-empty-title = Rien à venir
horizon-upcoming-empty-body = Les tâches datées à venir apparaissent ici.
# The horizon of what can wait.
horizon-later = Plus tard
horizon-later-subtitle = Pas maintenant, mais pas oublié.
horizon-later-empty-title = Rien pour plus tard
horizon-later-empty-body = Déplacez ici une tâche qui peut attendre.
# The horizon of ideas and maybes.
horizon-someday = Un jour
horizon-someday-subtitle = Idées et peut-être, sans échéance.
horizon-someday-empty-title = Aucune idée en attente
horizon-someday-empty-body = Rangez ici les peut-être pour qu’ils cessent de vous trotter dans la tête.
# The horizon of what has no place yet.
horizon-inbox = Boîte de réception
horizon-inbox-subtitle = Tout ce qui est noté, en attente d’une place.
horizon-inbox-empty-title = Boîte vide
horizon-inbox-empty-body = Tout ce que vous notez sans place arrive ici.
horizon-inbox-empty-action = Vider sa tête

## Task views

# Heading of tasks carried over from earlier days.
section-from-earlier = D’avant
# Heading of today's tasks.
section-today-focus = Priorités du jour
# Heading of the tasks of a view.
section-tasks = Tâches
# Heading of completed tasks in search results.
section-completed = Terminées
# Button that unfolds a view's completed tasks.
completed-show = Afficher les tâches terminées
# Button that folds a view's completed tasks.
completed-hide = Masquer les tâches terminées
empty-all-done-today-title = Tout est fait pour aujourd’hui
empty-all-done-today-body = Le reste de la journée est à vous.
empty-all-done-title = Tout est fait ici
empty-all-done-body = Tout est terminé ici. Beau travail.
# Shown until the first tasks arrive.
tasks-loading = Chargement de vos tâches…
tasks-load-failed-title = Impossible de charger vos tâches — nouvel essai en cours
tasks-load-failed-body = Vos tâches sont en sécurité. Orvane réessaie en arrière-plan.
# Subtitle of a list view.
list-active-count = { $count ->
    [0] Aucune tâche active
    [one] { $count } tâche active
   *[other] { $count } tâches actives
}
# An empty list. $name is the list's name.
list-empty-title = { $name } est vide
list-empty-body = Ajoutez une tâche ci-dessous, elle arrivera ici.
# Button that opens the list dialog.
list-edit = Modifier
# Button that makes a new list.
list-new = Nouvelle liste
# Group of Upcoming without a day.
upcoming-no-date = Sans date
upcoming-later-this-week = Plus tard cette semaine
upcoming-next-week = La semaine prochaine
# Dated tasks offered for today.
suggested-today-title = Suggestions pour aujourd’hui
suggested-today-desc = { $count ->
    [one] { $count } tâche datée n’est pas encore prévue.
   *[other] { $count } tâches datées ne sont pas encore prévues.
}
suggested-review = Voir
suggested-hide = Masquer
suggested-hide-today = Masquer jusqu’à demain
suggested-add-today = Ajouter à aujourd’hui
suggested-move-later = Déplacer vers Plus tard
suggested-pick-day = Choisir un jour
suggested-let-go = Je ne le ferai pas
suggested-show-more = Afficher { $count } de plus
suggested-show-fewer = Afficher moins

## Search

# Placeholder of the search box.
search-placeholder = Rechercher des tâches… (Ctrl+F)
# Accessible name of the search box.
search-label = Rechercher des tâches
search-clear = Effacer la recherche
search-clear-title = Effacer la recherche (Échap)
search-results-title = Résultats de recherche
search-results-subtitle = De tous les horizons et listes.
# $query is what was typed.
search-empty-title = Aucun résultat pour « { $query } »
search-empty-body = Essayez moins de mots ou une autre orthographe.
search-more = Affichage des { $shown } premières sur { $total }. Continuez à taper pour affiner.
# $horizon is a horizon's name.
search-where-earlier = { $horizon }, d’avant

## Today's heading and capacity

home-welcome = Bienvenue dans Orvane
home-first-launch = Commencez par sortir de votre tête tout ce qui vous occupe. Tapez-le dans la barre d’ajout ; le tri viendra ensuite.
home-capture-thoughts = Noter ses idées
home-good-morning = Bonjour
# $name is the user's display name.
home-good-morning-name = Bonjour, { $name }
home-good-afternoon = Bon après-midi
home-good-afternoon-name = Bon après-midi, { $name }
home-good-evening = Bonsoir
home-good-evening-name = Bonsoir, { $name }
home-today-count = { $count ->
    [one] { $count } tâche prévue aujourd’hui. Pas à pas.
   *[other] { $count } tâches prévues aujourd’hui. Une à la fois.
}
home-today-open = Votre journée est encore libre.
capacity-caption = Capacité du jour
# $planned and $target are durations.
capacity-title = { $planned } sur { $target }
# How full today is.
capacity-state = { $level ->
    [overloaded] Surchargé
    [full] Plein
    [balanced] Équilibré
   *[spacious] Aéré
}
# $free is a duration.
capacity-free = { $free } de libre. De la place pour plus, ou restez léger.
# $over is a duration.
capacity-over = { $over } de plus que ce qui tient aujourd’hui. Réduisez à l’essentiel.
capacity-full = Aujourd’hui est plein. Réduisez pour rester réaliste.
capacity-active = { $count ->
    [one] { $count } tâche active
   *[other] { $count } tâches actives
}
capacity-active-busy = { $count ->
    [one] { $count } tâche active, { $busy } dans le calendrier
   *[other] { $count } tâches actives, { $busy } dans le calendrier
}
capacity-percent = { $percent } de la capacité

## Task rows and the task pane

# The title shown for a locked task.
task-locked-title = Tâche verrouillée
# Name of a task's check box. $title is the task's title.
task-complete-label = Terminer : { $title }
# Name of a step's check box.
task-step-complete-label = Terminer l’étape : { $title }
# $energy is the energy level, $minutes the estimate.
task-energy-tag = { $energy } ({ $minutes } min)
task-not-saved-tag = Pas encore enregistrée
task-urgent-tag = Urgent
task-focus-tag = Priorité
task-suggested-tag = Suggérée
# The deadline in a task's row and pane. $date is the day.
task-due-tag = Échéance { $date }
# The deadline of a task kept on a time zone: $date is the weekday, day and month there, $city the zone's city.
task-due-tag-zone = Échéance { $date } · { $city }
task-pin = Épingler en priorité
task-unpin = Retirer des priorités
task-let-go = Je ne le ferai pas
task-start-focus = Commencer le focus
task-pane-title = Détails de la tâche
task-field-title = Titre
task-field-notes = Notes
task-field-horizon = Quand
task-field-list = Liste
task-field-steps = Étapes
task-step-add = Ajouter une étape
task-step-delete = Supprimer l’étape
task-delete = Supprimer la tâche

## Toasts

toast-undo = Annuler
toast-undo-aria = Annuler : { $message }
toast-undo-title = Annuler (Ctrl+Z)
toast-dismiss = Fermer
# $message is the toast's text.
toast-undo-announce = { $message } Appuyez sur Ctrl+Z pour annuler.
# $title is the task's title.
task-completed-toast = « { $title } » terminée.
task-let-go-toast = « { $title } » abandonnée.
task-deleted-toast = « { $title } » supprimée.
task-update-failed = Impossible de modifier « { $title } ». Réessayez.
task-let-go-failed = Impossible d’abandonner « { $title } ». Elle est revenue.
task-undo-failed = Impossible d’annuler « { $title } ».
task-not-saved = « { $title } » n’est pas encore enregistrée. Orvane va réessayer.
task-steps-not-saved = Les étapes de « { $title } » ne sont pas encore enregistrées. Orvane va réessayer.
task-steps-locked-again = Cette tâche s’est reverrouillée, ses étapes n’ont donc pas changé.
task-delete-failed = Une tâche supprimée n’a pas pu l’être, elle est donc revenue.
task-lock-failed = Cela n’a pas fonctionné. Réessayez.

## Capture

# Accessible name of the Add bar.
capture-bar-label = Ajouter une tâche
capture-bar-placeholder = Ajoutez une tâche, par ex. « { $example } »
capture-bar-add = Ajouter
capture-not-open = Vos tâches ne sont pas encore ouvertes. Vous pourrez en ajouter une fois Orvane ouvert.
capture-app-locked = Orvane est verrouillé. Déverrouillez-le pour ajouter des tâches.
capture-add-failed = Impossible d’ajouter cette tâche. Réessayez.
# $place is where the task went.
capture-saved-to = { $kind ->
    [date] Enregistrée pour le { $place }
    [relative] Enregistrée pour { $place }
    [horizon] Enregistrée dans { $place }
   *[list] Enregistrée dans { $place }
}
capture-saved-many-to = { $kind ->
    [date] { $count } tâches enregistrées ; { $away } pour le { $place }
    [relative] { $count } tâches enregistrées ; { $away } pour { $place }
    [horizon] { $count } tâches enregistrées ; { $away } dans { $place }
   *[list] { $count } tâches enregistrées ; { $away } dans { $place }
}
capture-saved-many-elsewhere = { $count } tâches enregistrées ; { $away } ailleurs
capture-label-spelled = { $typed } → { $fixed }
capture-spelling-fixed-toast = Orthographe corrigée : { $fixes }
capture-spelling-undo-failed = Impossible de garder les mots tels que vous les avez tapés. La tâche corrigée est enregistrée.
capture-placement-show = Afficher
capture-taken-back = Annulé.
capture-take-back-failed = Impossible d’annuler. C’est toujours enregistré.
capture-label-today = Aujourd’hui
capture-label-tomorrow = Demain
# $date is a day and time.
capture-chip-due = Échéance { $date }
capture-chip-repeats = Se répète
# Repeat rules in words. $interval is how many days, weeks, months or years apart.
capture-repeat-after-days = { $interval ->
    [one] Chaque jour après achèvement
   *[other] Tous les { $interval } jours après achèvement
}
capture-repeat-after-weeks = { $interval ->
    [one] Chaque semaine après achèvement
   *[other] Toutes les { $interval } semaines après achèvement
}
capture-repeat-daily = { $interval ->
    [one] Chaque jour
   *[other] Tous les { $interval } jours
}
# $days is one weekday, or several short ones as a list.
capture-repeat-weekly = { $interval ->
    [1] Chaque { $days }
    [2] Un { $days } sur deux
   *[other] Toutes les { $interval } semaines, le { $days }
}
capture-repeat-weekdays = { $interval ->
    [1] Du lundi au vendredi
   *[other] Du lundi au vendredi, toutes les { $interval } semaines
}
capture-repeat-weekend = { $interval ->
    [1] Chaque week-end
    [2] Un week-end sur deux
   *[other] Toutes les { $interval } semaines, le week-end
}
# $day is a day of the month (capture-repeat-day-number or capture-repeat-last-day), or several as a list.
capture-repeat-monthly = { $interval ->
    [one] Chaque mois, le { $day }
   *[other] Tous les { $interval } mois, le { $day }
}
capture-repeat-monthly-last-day = Le dernier jour de chaque mois
# $place is a place in the month (capture-repeat-place), or several as a list; $weekday is a weekday.
capture-repeat-monthly-nth = { $interval ->
    [one] Le { $place } { $weekday } de chaque mois
   *[other] Tous les { $interval } mois, le { $place } { $weekday }
}
# As above, counting every day of the month.
capture-repeat-monthly-nth-day = { $interval ->
    [one] Chaque mois, le { $place } jour
   *[other] Tous les { $interval } mois, le { $place } jour
}
capture-repeat-monthly-workday = { $interval ->
    [one] Chaque mois, le { $place } jour ouvré
   *[other] Tous les { $interval } mois, le { $place } jour ouvré
}
# $date is a day and month.
capture-repeat-yearly = { $interval ->
    [one] Chaque année, le { $date }
   *[other] Tous les { $interval } ans, le { $date }
}
# A repeat with an end. $rule is the repeat in words, $date its last day.
capture-repeat-until = { $rule } jusqu’au { $date }
# A place in the month: 1 to 5 from its start, -1 the last.
capture-repeat-place = { $place ->
    [-1] dernier
   *[other] { NUMBER($place, type: "ordinal") ->
        [one] premier
       *[other] { $place }e
    }
}
# A day of the month.
capture-repeat-day-number = { NUMBER($day, type: "ordinal") ->
    [one] { $day }er
   *[other] { $day }
}
capture-repeat-last-day = dernier jour
capture-chip-dismiss = Retirer
capture-pill-add = + { $label }
capture-chip-date-time = { $date }, { $time }
# $zone is the city of the time zone the text named.
capture-chip-date-time-zone = { $date }, { $time } ({ $zone })
capture-chip-new-list = Nouvelle liste : { $name }
capture-chip-remind-before = Rappel { $duration } avant
capture-chip-remind-me = Me le rappeler
capture-chip-alarm = Alarme
capture-chip-later = Plus tard
capture-label-remind-at = Rappel à { $time }
# $title is the task, $place where it goes.
capture-summary = { $kind ->
    [date] « { $title } » est prévue pour le { $place }
    [relative] « { $title } » est prévue pour { $place }
    [horizon] « { $title } » va dans { $place }
   *[list] « { $title } » va dans { $place }
}
# $accepted of $total tasks with the word $feature got $value in $field.
capture-reason-learned-habit = { $field ->
    [estimate_minutes] Vous avez donné environ { $value } à { $accepted } tâches « { $feature } » sur { $total }
    [list] Vous avez mis { $accepted } tâches « { $feature } » sur { $total } dans la liste { $value }
   *[other] Vous avez donné { $value } à { $accepted } tâches « { $feature } » sur { $total }
}
capture-reason-word-suggests-weight = Les tâches « { $word } » sont souvent { $weight }
capture-reason-mentions-list = Mentionne votre liste « { $list } »
capture-reason-list-matched = « @{ $typed } » correspond à votre liste { $list }
capture-reason-in-list = Vous êtes dans votre liste { $list }
capture-reason-in-horizon = Vous êtes dans { $horizon }
capture-reason-typical-for-weight = Habituel pour { $weight }
capture-reason-reminds-at-time = Vous rappelle à l’heure choisie
capture-reason-spelling-fixed = « { $typed } » ressemblait à une faute de frappe pour « { $fixed } »
capture-ask-which-date = Quelle date est « { $raw } » ?
capture-ask-today-or-next-week = Nous sommes { $weekday }. Vouliez-vous dire aujourd’hui ou la semaine prochaine ?
capture-ask-am-pm = Vouliez-vous dire { $time } le matin ou le soir ?
capture-ask-horizon = « { $word } » est ouvert. Quel horizon convient le mieux ?
capture-ask-which-do-date = Il y a plus d’une date. Laquelle ?
capture-ask-which-deadline = Il y a plus d’une échéance. Laquelle ?
capture-ask-passed-today = { $time } est déjà passé aujourd’hui. Demain ?
capture-ask-when-remind = Quand faut-il vous le rappeler ?
capture-option-today-on = Aujourd’hui ({ $date })
capture-option-next-weekday = { $weekday } prochain ({ $date })
capture-option-tomorrow-on = Demain ({ $date })
capture-option-today-past = Aujourd’hui (déjà passé)
capture-option-in-an-hour = Dans une heure
capture-option-this-evening = Ce soir, { $time }
capture-option-tomorrow-at = Demain, { $time }
capture-voice-cancelled = « { $clause } » laissé de côté parce que vous avez dit « { $trigger } »
capture-voice-cancel-marker = Annulé ce qui précédait « { $trigger } »
capture-voice-replaced-time = L’heure dans « { $phrase } » remplacée par « { $with } » parce que vous avez dit « { $trigger } »
capture-voice-set-time = L’heure mise à { $time } parce que vous avez dit « { $trigger } »
capture-voice-replaced = « { $from } » remplacé par « { $to } » parce que vous avez dit « { $trigger } »
capture-voice-applied = « { $text } » repris parce que vous avez dit « { $trigger } »
# Sample captures for the Add bar's placeholder; each is one the capture parser reads.
capture-example-1 = Appeler Sam demain à 9 h #maison
capture-example-2 = Payer le loyer avant vendredi
capture-example-3 = Arroser les plantes tous les lundis
capture-example-4 = Écrire le rapport 45 minutes
capture-example-5 = Prendre rendez-vous chez le coiffeur la semaine prochaine
capture-example-6 = Apprendre la guitare un jour
capture-example-7 = Sortir les poubelles tous les mardis à 19 h
capture-example-8 = Envoyer la facture avant le 30
capture-example-9 = Acheter du lait #courses
capture-example-10 = Nettoyer la cuisine tous les samedis
capture-example-11 = Préparer le voyage 2 heures
capture-example-12 = Renouveler le passeport dans 2 semaines
capture-example-13 = Appeler le dentiste lundi à 10 h 30

## The list dialog

list-dialog-create-title = Nouvelle liste
list-dialog-edit-title = Modifier la liste
list-dialog-name = Nom
list-dialog-colour = Couleur
list-dialog-name-taken = Une liste porte déjà ce nom.
list-dialog-delete = Supprimer la liste
list-group-dialog-title = Nouveau groupe
list-group-dialog-name = Nom du groupe
list-group-new = Nouveau groupe
# $name is the list's name.
list-create-failed = Impossible de créer la liste « { $name } ». Réessayez dans un instant.
list-save-failed = Impossible d’enregistrer les modifications de « { $name } ». Elle a peut-être été supprimée.
# $inbox is the Inbox's name.
list-delete-failed = Impossible de supprimer « { $name } », elle est revenue. Ses tâches sont dans { $inbox }.
list-inbox-not-deletable = { $name } ne peut pas être supprimée. Elle contient chaque tâche sans autre liste.
common-save = Enregistrer
common-create = Créer
common-cancel = Annuler
common-try-again = Réessayer

## Opening the tasks

vault-opening = Ouverture de vos données…
vault-title-failed = Orvane n’a pas pu ouvrir vos tâches
vault-title-cant-open = Vos tâches ne peuvent pas être ouvertes pour le moment
vault-check-failed = Orvane n’a pas pu vérifier si vos tâches sont ouvertes. Fermez Orvane et rouvrez-le.
vault-restore = Restaurer
vault-start-empty = Commencer avec une liste vide
vault-leftover = Récupérer l’ancienne copie
vault-start-fresh = Repartir de zéro et garder les sauvegardes
vault-progress-title = { $kind ->
    [protecting] Protection de vos tâches
    [updating] Mise à jour de vos tâches
   *[restoring] Restauration de vos tâches
}
vault-progress-why = { $kind ->
    [protecting] Orvane chiffre vos tâches sur cet ordinateur. Cela n’arrive qu’une fois.
    [updating] Orvane a enregistré une sauvegarde et met vos tâches à jour pour cette version.
   *[restoring] Orvane remet vos tâches en place à partir d’une sauvegarde.
}
vault-progress-part = { $label } (partie { $part } sur { $parts })
vault-progress-safe = Vos tâches restent en sécurité pendant ce temps.
vault-minimize = Réduire
vault-title = { $cause ->
    [device_key_missing] Saisissez le code de votre kit de récupération
    [device_unavailable] La clé de vos tâches n’a pas répondu
    [denied] Ce compte ne peut pas ouvrir vos tâches
    [vault_damaged] Le fichier de clé d’Orvane est endommagé
    [vault_missing] Le fichier de clé d’Orvane est introuvable
    [vault_missing_backup_copy_found] Le fichier de clé d’Orvane est introuvable
    [vault_unreadable] Orvane ne peut pas lire son fichier de clé
    [wrong_key] Le fichier de clé d’Orvane ne correspond pas à vos tâches
    [vault_from_newer_version] Une version plus récente d’Orvane a enregistré ces tâches
    [database_missing] Votre liste de tâches est introuvable
    [database_from_newer_version] Une version plus récente d’Orvane a enregistré ces tâches
    [only_backups_found] Seules des sauvegardes de vos tâches ont été trouvées
    [backups_without_key_file] Le fichier de clé de vos sauvegardes est introuvable
    [database_damaged] Votre liste de tâches est endommagée
    [disk_full] Le disque est plein
    [file_locked] Un autre programme utilise les fichiers d’Orvane
    [no_device_protector] Aucun endroit sûr ne peut garder la clé d’Orvane
    [conflict] Deux copies de vos tâches ont été trouvées
    [io] Orvane n’a pas pu lire ou écrire ses fichiers
    [database] Orvane n’a pas pu ouvrir sa base de données
    [platform_not_supported] Ce système n’est pas encore pris en charge
   *[other] Vos tâches ne peuvent pas être ouvertes pour le moment
}
vault-copy-where = { $kind ->
    [backups] Vos sauvegardes s’ouvrent à nouveau avec une copie du fichier de clé vault.json. Cherchez-en une :
   *[key] Une copie du fichier de clé vault.json existe peut-être encore. Cherchez-en une :
}
vault-copy-cloud-synced = dans le dossier cloud avec lequel ces données se synchronisent : son historique des versions ou sa corbeille contient peut-être un ancien vault.json
vault-copy-cloud = dans un stockage cloud où vous avez copié le dossier d’Orvane
vault-copy-usb = sur une clé USB ou un disque externe
vault-copy-backup-app = dans les copies du dossier d’Orvane faites par votre logiciel de sauvegarde
vault-copy-bin = { $os ->
    [macos] dans la corbeille du Mac
    [linux] dans la corbeille
   *[other] dans la corbeille de Windows
}
vault-copy-put-back = Placez la copie dans { $folder }, puis choisissez « Réessayer ».
vault-start-fresh-help = Pas de copie ? Repartez de zéro : Orvane crée une nouvelle liste de tâches vide et met les anciennes sauvegardes de côté, au cas où le fichier de clé réapparaîtrait.
vault-denied-help = Connectez-vous avec l’utilisateur qui a installé Orvane sur cet ordinateur, ou saisissez ici le code de votre kit de récupération.
vault-newer-help = Installez la dernière version d’Orvane, puis rouvrez-le. Rien n’a été modifié : vos tâches s’y ouvriront telles qu’elles étaient.
vault-unavailable-help = { $code ->
    [yes] C’est souvent passager : choisissez « Réessayer » dans un instant. Si cela se reproduit, le code de votre kit de récupération ouvre aussi vos tâches.
   *[no] C’est souvent passager : choisissez « Réessayer » dans un instant.
}
vault-conflict-help = Gardez la copie voulue dans { $folder }, sortez l’autre de ce dossier, puis choisissez « Réessayer ».
vault-code-backups-help = Votre code figure sur le kit de récupération que vous avez imprimé ou enregistré en configurant Orvane. Sans lui, ces tâches et leurs sauvegardes ne peuvent pas être ouvertes.
vault-start-fresh-no-kit-help = Pas de kit de récupération ? Repartez de zéro : Orvane crée une nouvelle liste de tâches vide et met les anciennes sauvegardes de côté.
vault-icloud-backup-found = Orvane a trouvé une sauvegarde de vos tâches dans iCloud Drive et l’a copiée sur ce Mac.
vault-icloud-still-downloading = Certaines de vos sauvegardes dans iCloud Drive sont encore en téléchargement. Elles apparaîtront une fois sur ce Mac.
vault-code-help = 28 lettres et chiffres en 7 groupes. Les tirets et les espaces ne comptent pas ; O vaut 0, I et L valent 1.
vault-code-count = { $count } sur { $total }
vault-restore-title = Restaurer une sauvegarde
vault-restore-help = { $missing ->
    [yes] Une sauvegarde rétablit vos tâches telles qu’elles étaient à sa création. Les changements faits depuis manquent.
   *[no] Orvane met une sauvegarde à la place de la liste de tâches endommagée et garde le fichier endommagé de côté. Les changements faits depuis la sauvegarde manquent.
}
vault-backups-newest-hint = Orvane essaie les sauvegardes de la plus récente à la plus ancienne et ouvre la première qui passe sa vérification.
vault-backup-unknown-date = Date inconnue
vault-backup-kind = { $kind ->
    [pre_migration] Avant une mise à jour
    [earlier] Copie antérieure
   *[daily] Sauvegarde quotidienne
}
vault-restore-code = Code du kit de récupération pour cette sauvegarde
vault-restoring = Restauration…
vault-backups-looking = Recherche des sauvegardes…
vault-backups-error = Orvane n’a pas pu lister les sauvegardes : { $error } Vous pouvez tout de même restaurer la plus récente qui fonctionne.
vault-backups-failed = Orvane n’a pas pu lister les sauvegardes. Vous pouvez tout de même restaurer la plus récente qui fonctionne.
vault-leftover-dated = Récupérer la copie du { $date }
vault-leftover-busy = Récupération de la copie…
vault-starting-fresh = Nouveau départ…
vault-trying = Nouvel essai…
sentence-end = { $text }.
passcode-enter-kit-code = Saisissez les 28 caractères du code de votre kit de récupération.

## The quick-add window

quick-add-label = Nouvelle tâche
quick-add-placeholder = Tapez une tâche, par ex. « { $example } »
quick-add-add = Ajouter
quick-add-hint = Essayez des dates, heures, @Liste, #étiquette ou ~30m
quick-add-key-enter-does = Ajouter
quick-add-key-shift-enter-does = En ajouter une autre
quick-add-key-esc-does = Fermer
quick-add-not-open = Vos tâches ne sont pas encore ouvertes, rien n’a été enregistré. Votre texte est conservé : réessayez une fois Orvane ouvert.
quick-add-app-locked = Orvane est verrouillé, rien n’a été enregistré. Votre texte est conservé.
quick-add-save-failed = Impossible d’enregistrer cette tâche. Votre texte est conservé : réessayez.
quick-add-saved-locked = Enregistrée. Elle sera dans Orvane au déverrouillage.
# $title is the task, $place where it went.
quick-add-saved-to = { $kind ->
    [date] « { $title } » enregistrée pour le { $place }
    [relative] « { $title } » enregistrée pour { $place }
    [horizon] « { $title } » enregistrée dans { $place }
   *[list] « { $title } » enregistrée dans { $place }
}
quick-add-added = Ajoutée.
# A repeating task moved on to its next time. $date is that day.
task-repeat-next = Terminé. La prochaine fois : { $date }.
# A repeating task without a day moved on.
task-repeat-next-cycle = Terminé. Elle reviendra la prochaine fois.

## Today's notices

# Title of the notice after some days away.
home-away-title = Bon retour
# $days is how long the user was away (0: unknown), $count the tasks carried over.
home-away-carried = Vous étiez absent { $days ->
    [0] quelques jours
    [one] { $days } jour
   *[other] { $days } jours
}. { $count ->
    [one] { $count } tâche est encore dans Aujourd’hui.
   *[other] { $count } tâches sont encore dans Aujourd’hui.
}
# $days is how long the user was away (0: unknown).
home-away-nothing-carried = Vous étiez absent { $days ->
    [0] quelques jours
    [one] { $days } jour
   *[other] { $days } jours
}. Rien n’est resté en attente.
home-away-move-later = Déplacer vers Plus tard
home-away-keep-today = Garder dans Aujourd’hui
home-notice-got-it = Compris
home-missed-title = Pendant votre absence
# $titles lists the tasks' titles.
home-missed-reminders = { $count ->
    [one] Vous avez manqué { $count } rappel : { $titles }.
   *[other] Vous avez manqué { $count } rappels : { $titles }.
}
# $more is how many more were missed.
home-missed-reminders-more = Vous avez manqué des rappels : { $titles } et { $more } de plus.
home-moved-on-title = Répétitions passées à la suivante
home-moved-on = { $title } : manquée le { $date }, prochaine le { $next }
task-moved-on = Manquée le { $date }, prochaine le { $next }
home-carried-title = { $count ->
    [one] { $count } tâche reportée d’avant
   *[other] { $count } tâches reportées d’avant
}
fresh-start-moved = { $count ->
    [one] { $count } tâche déplacée vers Plus tard.
   *[other] { $count } tâches déplacées vers Plus tard.
}
fresh-start-nothing-moved = Rien n’a bougé : une échéance dans les deux prochains jours garde une tâche dans Aujourd’hui.
fresh-start-failed = Impossible de déplacer ces tâches. Elles sont de retour dans Aujourd’hui.
fresh-start-undo-failed = Impossible de remettre ces tâches.

## The task pane and the list dialog

task-pane-open-tab = Ouvrir dans un nouvel onglet
task-pane-close = Fermer les détails de la tâche
task-pane-pin = Épingler au focus
task-pane-unpin = Retirer du focus
task-pane-loading = Chargement de la tâche…
task-lock = Verrouiller cette tâche
task-unlock-passcode = Déverrouiller cette tâche avec votre code
task-unlock-hello =
    { $auth ->
        [touch_id] Déverrouiller cette tâche avec Touch ID
        [mac_password] Déverrouiller cette tâche avec le mot de passe du Mac
       *[windows_hello] Déverrouiller cette tâche avec Windows Hello
    }
task-locked-heading = Cette tâche est verrouillée
task-locked-body-passcode = Son texte reste masqué jusqu’à ce que vous saisissiez votre code.
task-locked-body-hello =
    { $auth ->
        [touch_id] Son texte reste masqué jusqu’à ce que Touch ID confirme que c’est vous.
        [mac_password] Son texte reste masqué jusqu’à ce que vous saisissiez le mot de passe du Mac.
       *[windows_hello] Son texte reste masqué jusqu’à ce que Windows Hello confirme que c’est vous.
    }
task-reveal-passcode = Déverrouiller avec votre code
task-reveal-hello =
    { $auth ->
        [touch_id] Déverrouiller avec Touch ID
        [mac_password] Déverrouiller avec le mot de passe du Mac
       *[windows_hello] Déverrouiller avec Windows Hello
    }
task-reveal-waiting =
    { $auth ->
        [touch_id] En attente de Touch ID…
        [mac_password] En attente du mot de passe du Mac…
       *[windows_hello] En attente de Windows Hello…
    }
task-reveal-dialog-title = Afficher cette tâche verrouillée
task-reveal-dialog-submit = Afficher la tâche
task-unlock-dialog-title = Déverrouiller cette tâche pour de bon
task-unlock-dialog-text = Son texte s’affichera sans redemander votre code.
task-unlock-dialog-submit = Déverrouiller la tâche
# $message says what went wrong.
task-lock-stays = { $message } La tâche reste verrouillée.
task-locked-announce = Tâche verrouillée.
task-unlocked-announce = Tâche déverrouillée.
task-revealed-body = Son texte s’affiche tant qu’elle reste ouverte ici et se masque de nouveau quand vous la quittez.
task-unlock-for-good = Déverrouiller pour de bon
task-conceal-failed = Une tâche verrouillée n’a pas pu être masquée de nouveau. Orvane va réessayer.
task-carried-title = Reportée
task-carried-body = Elle était prévue pour un jour passé. Découpez-la en étapes ou laissez-la attendre dans Un jour.
task-suggest-steps = Suggérer des étapes
task-effort = Effort
task-energy = Énergie
task-estimate = Estimation
# $minutes is a whole number of minutes.
task-estimate-minutes = { $minutes } min
task-steps = Étapes
task-steps-menu = Autres actions sur les étapes
task-steps-sort-aisle = Trier par rayon du magasin
task-steps-other = Autre
task-notes = Notes
task-focus-now = Se concentrer
task-wont-do = Je ne le ferai pas
task-when = Quand
task-horizon = Horizon
task-date = Date
task-time = Heure
task-time-clear = Effacer l’heure
task-list = Liste
task-list-new = Nouvelle liste...
task-remind = Me rappeler
task-remind-when-off = Non
task-remind-when-at-time = À l’heure prévue
task-remind-when-10m = 10 minutes avant
task-remind-when-30m = 30 minutes avant
task-remind-when-1h = 1 heure avant
task-remind-when-1d = 1 jour avant
# $time is 9:00 as the user's clock writes it.
task-remind-when-day-at = Le jour même à { $time }
task-remind-when-day-before-at = La veille à { $time }
# $duration is how long before, like “15 min”.
task-remind-when-before = { $duration } avant
task-remind-when-custom = Heure personnalisée…
task-reminder-date = Date du rappel
task-reminder-time = Heure du rappel
task-urgent-alarm = Alarme urgente
task-more = Plus
task-repeat = Répéter
task-repeat-none = Ne se répète pas
task-repeat-daily = Chaque jour
task-repeat-weekly = Chaque semaine
task-repeat-monthly = Chaque mois
task-repeat-yearly = Chaque année
task-skip-cycle = Sauter cette fois
task-skip-cycle-done = Sautée jusqu’à la prochaine fois.
task-skip-cycle-failed = Impossible de sauter cette fois. Réessayez.
task-time-zone = Garder cette heure en voyage
# $city is the time zone's city.
task-time-zone-note = Ses heures restent à l’heure de { $city }.
task-time-zone-kept = Les heures de cette tâche restent désormais à l’heure de { $city }.
task-time-zone-cleared = Les heures de cette tâche suivent désormais le fuseau horaire de cet ordinateur.
task-time-zone-failed = Impossible de changer le fuseau horaire de cette tâche. Rien n’a changé.
task-reminder-alarm = Une alarme urgente sonne jusqu’à ce que vous l’arrêtiez.
task-reminder-notification = Un rappel s’affiche sous forme de notification.
date-box-invalid = Saisissez une date comme { $example }
time-box-invalid = Saisissez une heure comme { $example }
date-box-pick = Ouvrir le calendrier
time-box-pick = Choisir une heure
list-dialog-new-title = Nouvelle liste
list-dialog-name-placeholder = Nom de la liste
# $name is the name of the list's owner.
list-dialog-owner-renames = Seul·e { $name } peut renommer cette liste.
list-dialog-show-as = Afficher comme
list-dialog-marker-color = Couleur
list-dialog-marker-emoji = Emoji
list-dialog-emoji = Emoji
list-dialog-emoji-hint = Choisissez-en un. Sans emoji, la liste garde sa couleur.
list-save-share-role = Seul·e { $name } peut modifier cela dans cette liste partagée.
list-color-name =
    { $id ->
        [purple] Pourpre
        [blue] Bleu
        [green] Vert
        [amber] Ambre
        [rose] Rose
        [cyan] Cyan
        [violet] Violet
       *[gray] Gris
    }
list-emoji-group =
    { $group ->
        [everyday] Quotidien
        [work] Travail et études
        [health] Santé et famille
        [food] Cuisine et nature
       *[travel] Voyages et loisirs
    }
list-emoji-name =
    { $id ->
        [house] Maison
        [shopping-cart] Chariot
        [basket] Panier
        [broom] Balai
        [key] Clé
        [wrench] Clé à molette
        [package] Colis
        [light-bulb] Ampoule
        [pin] Punaise
        [calendar] Calendrier
        [alarm-clock] Réveil
        [check-mark] Coche
        [star] Étoile
        [fire] Feu
        [target] Cible
        [rocket] Fusée
        [briefcase] Porte-documents
        [laptop] Ordinateur portable
        [memo] Mémo
        [bar-chart] Graphique à barres
        [telephone] Téléphone
        [email] E-mail
        [books] Livres
        [graduation-cap] Toque de diplômé
        [microscope] Microscope
        [money-bag] Sac d’argent
        [credit-card] Carte bancaire
        [receipt] Reçu
        [hospital] Hôpital
        [pill] Comprimé
        [runner] Coureur
        [meditation] Méditation
        [flexed-arm] Biceps
        [brain] Cerveau
        [purple-heart] Cœur violet
        [blue-heart] Cœur bleu
        [family] Famille
        [baby] Bébé
        [dog] Chien
        [cat] Chat
        [apple] Pomme
        [carrot] Carotte
        [cooking] Cuisine
        [coffee] Café
        [pizza] Pizza
        [seedling] Pousse
        [sunflower] Tournesol
        [tree] Arbre
        [wave] Vague
        [sun] Soleil
        [moon] Lune
        [rainbow] Arc-en-ciel
        [airplane] Avion
        [car] Voiture
        [bicycle] Vélo
        [luggage] Bagages
        [globe] Globe
        [tent] Tente
        [party] Fête
        [gift] Cadeau
        [music] Musique
        [art] Art
        [camera] Appareil photo
        [game] Jeu vidéo
        [soccer-ball] Ballon de football
        [open-book] Livre ouvert
        [film] Cinéma
       *[puzzle-piece] Pièce de puzzle
    }
nav-group-dialog-new-title = Nouveau groupe
nav-group-dialog-rename-title = Renommer le groupe
nav-group-dialog-name = Nom du groupe
nav-group-dialog-name-taken = Un groupe porte déjà ce nom.

## Settings page, theme and language (settings screen)

nav-settings = Paramètres
focus-dnd-settings-failed = Les paramètres de notification n’ont pas pu s’ouvrir.
tools-calendar-imported = { $count ->
    [one] { $count } créneau occupé importé.
   *[other] { $count } créneaux occupés importés.
}
tools-calendar-not-loaded = Le calendrier n’a pas pu être chargé : { $error }
calendar-clear-title = Vider le calendrier ?
calendar-clear-text = { $count ->
    [one] { $count } créneau importé sera supprimé. Impossible d’annuler.
   *[other] { $count } créneaux importés seront supprimés. Impossible d’annuler.
}
calendar-clear = Vider
calendar-clear-clearing = Suppression…
calendar-clear-failed = Le calendrier n’a pas pu être vidé : { $error }
calendar-cleared = Calendrier vidé.

## Lock screen, passcode dialog, Recovery Kit and erase

app-lock-title = Orvane est verrouillé
app-lock-paused = Le code d’accès est en pause après 10 essais erronés. Utilisez le code de votre kit de récupération (ou Windows Hello) ; ensuite, le code d’accès fonctionne à nouveau.
app-lock-hidden-passcode = Vos tâches sont masquées. Saisissez votre code d’accès pour les voir.
app-lock-hello-unavailable = Windows Hello n’est pas disponible : utilisez le code de votre kit de récupération.
app-lock-hidden = Vos tâches restent masquées jusqu’au déverrouillage.
app-lock-checking = Vérification…
app-lock-unlock = Déverrouiller
app-lock-unlock-hello = Déverrouiller avec Windows Hello
app-lock-use-code = Utiliser le code du kit de récupération
app-lock-kit-code = Code du kit de récupération
app-lock-code-help = Les 28 caractères imprimés sur votre kit de récupération. Les espaces et les tirets ne comptent pas.
app-lock-unlock-code = Déverrouiller avec le code
passcode-name = Code d’accès
passcode-enter = Saisissez votre code d’accès.
# $seconds is how long until the next try.
passcode-wait = { $seconds ->
    [one] Trop d’essais erronés. Patientez { $seconds } seconde.
   *[other] Trop d’essais erronés. Patientez { $seconds } secondes.
}
# The unlock button during the wait. $seconds is how long it still is.
passcode-wait-button = Patientez { $seconds } s
passcode-wait-over = Vous pouvez réessayer.
passcode-proof = Confirmez que c’est vous
passcode-current = Code d’accès actuel
passcode-proof-hello = Windows Hello vous demandera de confirmer.
passcode-use-current = Utiliser plutôt mon code d’accès
passcode-use-hello = Utiliser plutôt Windows Hello
passcode-use-code = Utiliser plutôt le code de mon kit de récupération
passcode-forgot = Code d’accès oublié ? Utilisez le code de votre kit de récupération.
passcode-remove-title = Supprimer le code d’accès ?
passcode-remove-text = Orvane ne se déverrouillera plus qu’avec Windows Hello ou le code de votre kit de récupération.
passcode-remove = Supprimer le code d’accès
passcode-create-title = Créer un code d’accès
passcode-create-intro = Un code d’accès déverrouille Orvane sur cet ordinateur. Il ne le quitte jamais.
passcode-change-title = Changer le code d’accès
passcode-kind = Type
passcode-kind-pin = Code PIN
passcode-kind-password = Mot de passe
passcode-field = Code d’accès
passcode-new = Nouveau code d’accès
passcode-rules-pin = Au moins 6 chiffres.
passcode-rules-password = Au moins 8 caractères, pas uniquement des chiffres, avec au moins 4 caractères différents.
passcode-again = Saisissez-le à nouveau
passcode-show = Afficher la saisie
passcode-create = Créer le code d’accès
passcode-change = Changer le code d’accès
# $rule names the rule the new passcode breaks.
passcode-rule = { $rule ->
    [pin-digits] Un code PIN ne contient que des chiffres.
    [pin-short] Un code PIN doit compter au moins 6 chiffres.
    [digits-only] Un mot de passe ne peut pas contenir que des chiffres. Choisissez plutôt Code PIN.
    [short] Un mot de passe doit compter au moins 8 caractères.
    [repeats] Utilisez au moins 4 caractères différents.
   *[long] Utilisez 128 caractères au maximum.
}
passcode-mismatch = Les deux codes ne correspondent pas.
passcode-enter-current = Saisissez votre code d’accès actuel.
# $mode is what was done: create, change or remove.
passcode-done = { $mode ->
    [create] Code d’accès créé.
    [change] Code d’accès changé.
   *[remove] Code d’accès supprimé.
}
common-ok = OK
common-back = Retour
common-done = Terminé
# $step is this step's number, $count how many there are.
control-step-of = Étape { $step } sur { $count }
control-toggle-on = Activé
control-toggle-off = Désactivé
control-number-decrease = Diminuer
control-number-increase = Augmenter
control-password-show = Afficher le mot de passe
kit-rotate-title = Renouveler les clés
kit-rotate-intro = Orvane crée de nouvelles clés et un nouveau code de récupération. Ensuite :
kit-rotate-old-kit = votre ancien kit de récupération n’ouvre plus vos tâches ;
kit-rotate-backups = les sauvegardes antérieures s’ouvrent toujours avec l’ancien kit ;
kit-rotate-exports = les fichiers exportés restent tels quels.
kit-rotate = Renouveler les clés
kit-rotate-failed = Les clés n’ont pas pu être renouvelées. Rien n’a changé.
kit-new-title = Créer un nouveau kit de récupération
kit-new-intro = Votre ancien kit cesse de fonctionner dès que le nouveau existe.
kit-new-create = Créer le nouveau kit
kit-finish-title = Terminez votre kit de récupération
kit-resume-intro = Orvane s’est verrouillé avant que votre kit soit conservé. Voici un nouveau code à conserver.
kit-show-code = Afficher mon code
kit-setup-title = Configurez votre kit de récupération
kit-setup-intro = Votre kit de récupération est un code qui ouvre vos tâches si cet ordinateur ne le peut pas, par exemple après une réparation.
kit-setup-minute = Cela prend une minute.
kit-begin-failed = Le code n’a pas pu être créé. Réessayez.
kit-code-title = Votre code de récupération
kit-code-intro = Conservez-le là où vous seul le trouverez.
kit-code-label = Votre code de récupération :
# $number is the group's number, $chars its characters with spaces between.
kit-code-group = Groupe { $number } : { $chars }.
kit-code-next = Je l’ai vu
kit-keep-title = Conservez votre kit
kit-keep-intro = Enregistrez-le dans un fichier, imprimez-le, ou les deux.
kit-keep-documents = Conservez le fichier ailleurs que sur cet ordinateur, par exemple sur une clé USB.
kit-save-file = Enregistrer dans un fichier…
kit-saved = Enregistré
kit-save-failed = Le kit n’a pas pu être enregistré. Réessayez.
# $name is the file's name.
kit-saved-as = Enregistré sous { $name }
kit-saved-unnamed = Enregistré
kit-print = Imprimer
kit-print-failed = Le kit n’a pas pu être imprimé.
kit-printed = Envoyé à l’imprimante.
kit-next = Suivant
kit-keep-first = Enregistrez ou imprimez d’abord le kit.
kit-confirm-title = Confirmez votre kit
kit-confirm-intro = Saisissez le dernier groupe de votre code, d’après ce que vous avez conservé.
kit-confirm-label = Dernier groupe
kit-confirm-help = Quatre caractères, comme sur votre kit.
kit-confirm-empty = Saisissez le dernier groupe de votre code.
kit-confirm = Confirmer
kit-done-title = Votre kit est prêt
kit-done-text = Gardez-le en lieu sûr. Vous n’en aurez besoin que si rien d’autre n’ouvre vos tâches.
kit-sheet-title = Kit de récupération Orvane
# $date is when the code was made.
kit-sheet-created = Créé le { $date }
kit-sheet-keep = Gardez cette page privée.
kit-sheet-anyone = Toute personne ayant ce code et vos fichiers Orvane peut lire vos tâches.
kit-sheet-how = Pour l’utiliser, ouvrez Orvane et choisissez « Utiliser le code du kit de récupération ».
kit-close-without = Fermer sans le conserver
kit-close-warning = Votre ancien kit ne fonctionne plus. Sans celui-ci, rien n’ouvre vos tâches si cet ordinateur ne le peut pas.
kit-remind-later = Me le rappeler plus tard
kit-nudge-title = Configurez votre kit de récupération
kit-nudge-now-title = Conservez votre nouveau kit de récupération
kit-nudge-confirm-text = Confirmez le kit enregistré pour savoir qu’il fonctionne.
kit-nudge-now-text = Votre ancien kit n’ouvre plus vos tâches. Conservez le nouveau.
kit-nudge-tasks-text = Vous avez beaucoup de tâches. Un kit de récupération les protège si cet ordinateur ne peut pas les ouvrir.
kit-nudge-later-text = Cela prend une minute et protège vos tâches si cet ordinateur ne peut pas les ouvrir.
kit-nudge-text = Un kit de récupération ouvre vos tâches si cet ordinateur ne le peut pas.
kit-nudge-not-now = Pas maintenant
kit-nudge-confirm = Confirmer mon kit
kit-nudge-set-up = Configurer mon kit
# What a screen reader hears when the nudge appears. $text is its text.
kit-nudge-announce = Kit de récupération : { $text }
erase-title = Effacer toutes les données ?
erase-intro = Tout ce qu’Orvane conserve sur cet ordinateur disparaît :
erase-keys = vos tâches, listes, réglages, sauvegardes et clés ;
erase-restarts = Orvane redémarre comme neuf ;
erase-account-stays = votre compte et les copies synchronisées restent ;
# $os is the system the program runs on.
erase-copies-stay = { $os ->
    [windows] les copies enregistrées ailleurs, comme les exports dans Documents, restent.
   *[other] les copies enregistrées ailleurs, comme les exports, restent.
}
# $word is the word to type.
erase-type-word = Saisissez { $word } pour confirmer
erase-type-help = Cette action est irréversible.
erase-confirm = Tout effacer
erase-erasing = Effacement…
erase-done-title = Toutes les données sont effacées
erase-done-text = Orvane redémarre maintenant.
erase-failed = Les données n’ont pas pu être effacées. Rien n’a changé.
breakdown-title = Suggérer des étapes
breakdown-read-as = Lu comme { $kind }
breakdown-read-as-learned = Lu comme { $kind }, comme vos autres tâches « { $word } »
breakdown-no-match = Aucun type de tâche ne correspond, ces étapes sont donc générales.
breakdown-change = Changer
breakdown-kind = Étapes pour
breakdown-kind-likely = Probables
breakdown-kind-all = Tous les types
breakdown-failed = Impossible d’obtenir des étapes pour cette tâche. Réessayez.
breakdown-try-again = Réessayer
breakdown-granularity = Détail
breakdown-granularity-value = { $level } sur 5
breakdown-granularity-level = { $level ->
    [1] 1 - Doux (2 à 3 grandes étapes)
    [2] 2 - Léger (3 à 4 jalons clairs)
    [4] 4 - Épicé (6 à 8 étapes précises)
    [5] 5 - Très épicé (jusqu’à 10 micro-étapes, quand démarrer est dur)
   *[3] 3 - Équilibré (4 à 6 étapes concrètes)
}
breakdown-notes-offer = { $count ->
    [one] Vos notes listent { $count } étape.
   *[other] Vos notes listent { $count } étapes.
}
breakdown-use-notes = Les utiliser
breakdown-past = Vous avez déjà découpé « { $title } ».
breakdown-use-past = Utiliser ces étapes
breakdown-from-notes = Ces étapes viennent de vos notes.
breakdown-from-past = Voici les étapes de « { $title } ».
breakdown-back = Retour aux suggestions
breakdown-first-step = Première étape de 2 min
breakdown-total = Environ { $minutes } min au total
breakdown-writing = { $model } écrit les étapes…
breakdown-built-in = Les recettes intégrées suggèrent ces étapes sur cet ordinateur.
breakdown-open-settings = Ouvrir les réglages
breakdown-add = { $count ->
    [one] Ajouter { $count } étape
   *[other] Ajouter { $count } étapes
}
breakdown-replace = Remplacer les étapes non faites
ai-locked-task = Les tâches verrouillées restent hors des fonctions d’IA.
ai-built-in-title = Suggestions intégrées
ai-fallback-notice = { $reason ->
    [unusable] La réponse de { $provider } était inutilisable, des suggestions intégrées la remplacent. { $detail }
   *[no-answer] { $provider } n’a pas répondu, des suggestions intégrées le remplacent. { $detail }
}
ai-written-by = Écrit par { $provider }.
ai-provider-generic = { $kind ->
    [local] votre modèle local
   *[other] votre modèle d’IA
}
ai-sent-hint = { $what ->
    [write] Ce que vous écrivez ici est envoyé à { $provider } ({ $host }) quand vous appuyez sur Organiser.
    [wrote] Ce que vous avez écrit a été envoyé à { $provider } ({ $host }).
    [today] Les titres et durées du jour sont envoyés à { $provider } ({ $host }).
   *[title] Le titre, la liste et les notes de la tâche sont envoyés à { $provider } ({ $host }).
}
# $kind is what went wrong, $provider the AI service.
ai-failure = { $kind ->
    [key-missing] Aucune clé d’API n’est enregistrée pour { $provider }.
    [key-refused] { $provider } n’a pas accepté la clé d’API.
    [busy] { $provider } est occupé. Réessayez dans un instant.
    [model-missing] { $provider } n’a pas ce modèle. Vérifiez le nom du modèle.
    [server] { $provider } a eu un problème de son côté.
    [timed-out] { $provider } a mis trop de temps à répondre.
    [unreachable] Orvane n’a pas pu joindre { $provider }. Vérifiez votre connexion et l’adresse.
    [unusable] La réponse de { $provider } n’a pas pu être lue.
   *[other] Quelque chose s’est mal passé en chemin vers { $provider }.
}
brain-dump-title = Vider sa tête
brain-dump-intro = Écrivez tout ce qui vous passe par la tête, dans n’importe quel ordre. { $sorter } en fait un plan que vous vérifiez avant tout enregistrement.
brain-dump-textarea = Qu’avez-vous en tête ?
brain-dump-organize = Organiser
brain-dump-organizing = Organisation…
brain-dump-empty = Écrivez au moins une chose à trier.
brain-dump-failed = Orvane n’a pas pu trier cela. Réessayez.
brain-dump-failed-detail = Orvane n’a pas pu trier cela : { $error }
brain-dump-plan-title = Plan proposé
brain-dump-today = { $count ->
    [one] { $count } tâche pour aujourd’hui, environ { $duration }.
   *[other] { $count } tâches pour aujourd’hui, environ { $duration }.
}
brain-dump-due = échéance { $date }
brain-dump-spelling-fixed = Orthographe corrigée : { $typed } → { $fixed }
brain-dump-spelling-keep = Garder « { $typed } »
brain-dump-add = { $count ->
    [one] Ajouter { $count } tâche
   *[other] Ajouter { $count } tâches
}
brain-dump-replan-failed = Impossible de mettre le plan à jour. Réessayez.
ritual-morning = Plan du matin
ritual-evening = Fin de journée
ritual-weekly = Bilan de la semaine
ritual-next = Suivant
ritual-not-now = Pas maintenant
morning-step-carried = Reportées
morning-step-today = Aujourd’hui
morning-carried = { $count ->
    [one] { $count } tâche d’un jour précédent est encore là. Gardez-la, déplacez-la ou laissez-la.
   *[other] { $count } tâches de jours précédents sont encore là. Gardez-les, déplacez-les ou laissez-les.
}
morning-carried-sorted = Tout ce qui venait des jours précédents est réglé. Place au plan du jour.
morning-keep = Garder dans Aujourd’hui
morning-later = Déplacer vers Plus tard
morning-let-go = Je ne le ferai pas
morning-today-count = { $count ->
    [one] { $count } tâche au plan du jour.
   *[other] { $count } tâches au plan du jour.
}
morning-today-empty = Rien encore au plan du jour.
morning-planned-focus = Temps de concentration prévu : { $planned } sur { $target }
morning-over-capacity = C’est plus que ce qui tient aujourd’hui. Déplacez quelque chose vers Plus tard.
morning-fits = Cela tient dans votre journée.
morning-top-three = Choisissez jusqu’à { $max } tâches à épingler comme Top 3.
morning-pick = Choisir
morning-picked = Choisie
morning-pick-label = Choisir « { $title } » pour le Top 3
morning-pinned-in = Épinglée, dans { $place }
morning-start = Commencer ma journée
evening-step-reflect = Réfléchir
evening-step-rest = Se détendre
evening-finished = { $count ->
    [one] Vous avez terminé { $count } tâche aujourd’hui.
   *[other] Vous avez terminé { $count } tâches aujourd’hui.
}
evening-nothing-finished = Rien de terminé aujourd’hui, et ce n’est pas grave.
evening-carry-over = { $count ->
    [one] { $count } tâche passe à demain.
   *[other] { $count } tâches passent à demain.
}
evening-carries-over = Passe à demain
evening-all-done = Tout le plan du jour est fait.
evening-rest = Reposez-vous. Le plan de demain vous attend.
evening-done = Fini pour aujourd’hui
evening-moved = { $count ->
    [one] { $count } tâche déplacée à demain.
   *[other] { $count } tâches déplacées à demain.
}
evening-not-saved = { $count ->
    [one] { $count } tâche n’est pas encore enregistrée. Orvane continue d’essayer.
   *[other] { $count } tâches ne sont pas encore enregistrées. Orvane continue d’essayer.
}
evening-moved-some-not-saved = { $moved ->
    [one] { $moved } tâche déplacée à demain.
   *[other] { $moved } tâches déplacées à demain.
} { $count ->
    [one] { $count } tâche n’est pas encore enregistrée.
   *[other] { $count } tâches ne sont pas encore enregistrées.
} Orvane continue d’essayer.
review-step-progress = Progrès
review-step-backlog = En attente
review-step-ahead = Semaine à venir
review-finished = { $count ->
    [one] Vous avez terminé { $count } tâche cette semaine.
   *[other] Vous avez terminé { $count } tâches cette semaine.
}
review-nothing-finished = Rien de terminé encore cette semaine.
review-backlog-more = { $count } de plus en attente.
review-ahead = { $count ->
    [one] { $count } tâche arrive. Votre capacité quotidienne est de { $hours }.
   *[other] { $count } tâches arrivent. Votre capacité quotidienne est de { $hours }.
}
review-finish = Terminer le bilan
pin-swap-title = Remplacer une épingle ?
pin-swap-body = Trois tâches sont déjà épinglées. Désépinglez-en une pour épingler « { $title } ».
pin-swap-unpin = Désépingler
pin-swap-unpin-label = Désépingler « { $title } »
trim-cancel = Annuler
tools-label = Outils
tools-capture-thoughts = Vider sa tête
tools-backup-import = Sauvegarde et import…
tools-import-calendar = Importer un calendrier (.ics)…
control-more = Plus
ai-disclosure-title = Utiliser { $provider } pour les fonctions d’IA ?
ai-disclosure-intro = Avec { $provider }, ces fonctions envoient du texte à { $host } :
ai-disclosure-feature = { $feature ->
    [steps] Suggérer des étapes
    [capture] Vider sa tête
    [trim] Alléger ma journée
   *[aisles] Trier les étapes par rayon
}
ai-disclosure-sends = { $feature ->
    [steps] envoie le titre, la liste et les notes de la tâche.
    [capture] envoie ce que vous écrivez.
    [trim] envoie les titres et durées du jour.
   *[aisles] envoie les titres des étapes.
}
ai-disclosure-key = Votre clé d’API reste chiffrée sur cet ordinateur. Les tâches verrouillées ne sont jamais envoyées.
ai-disclosure-use = Utiliser { $provider }
common-and-more = et { $count } de plus
# Sharing and joining lists, and who is working on a shared list right now.
share-title = Partage
share-keep-private = Garder privée
share-private-caption = Cette liste reste uniquement dans votre compte. Désactivez ceci pour la partager.
share-only-you = Vous seul voyez cette liste.
share-share = Partager…
share-manage = Gérer…
share-summary-owner = { $count ->
    [one] Partagée avec { $count } personne
   *[other] Partagée avec { $count } personnes
}
share-by-collaborator = Partagée par { $name }. Vous pouvez modifier.
share-by-viewer = Partagée par { $name }. Vous pouvez consulter.
share-changed-by = Dernière modification par { $name }
share-someone = Quelqu’un
share-done-by = Terminée par { $name }
share-you = (vous)
share-role = Ils peuvent
share-role-collaborator = Modifier
share-role-viewer = Consulter
share-role-owner = Propriétaire
share-verify = Vérifier le code de sécurité
share-verify-code = Comparez ce code avec { $name } :
share-remove = Retirer
share-invite-open = { $kind ->
    [email] Invitation par e-mail
   *[link] Lien d’invitation
}, valable jusqu’au { $day }
share-withdraw = Retirer
share-invite-more = Inviter quelqu’un
share-stop = Arrêter le partage
share-leave-list = Quitter la liste
share-stop-confirm = Arrêter de partager { $name } ? Les autres la perdent, vous la gardez.
share-leave-confirm = Quitter { $name } ? Elle disparaît de vos ordinateurs.
share-loading = Chargement des personnes…
share-sheet-title = Partager { $name }
share-email-input = E-mail
share-email-placeholder = nom@example.com
share-more = Plus d’options
share-days = L’invitation est valable
share-days-option = { $count ->
    [one] { $count } jour
   *[other] { $count } jours
}
share-until = L’accès prend fin le
share-until-unreadable = Cette date est illisible. Choisissez un jour ou laissez vide.
share-send = Envoyer l’invitation
share-copy-link = Copier le lien d’invitation
share-email-sent = Invitation envoyée.
share-email-not-sent = Impossible d’envoyer l’e-mail. Copiez plutôt le lien.
share-link-copied = { $days ->
    [one] Lien copié. Il sert une fois, pendant { $days } jour.
   *[other] Lien copié. Il sert une fois, pendant { $days } jours.
}
share-link-not-copied = Impossible de copier le lien. Sélectionnez-le ci-dessous et copiez-le.
share-stopped = Partage arrêté.
share-left = Vous avez quitté la liste.
share-only-you-group = Vous seul voyez ce groupe.
share-group-scope = { $count ->
    [0] Les personnes avec qui vous partagez ce groupe reçoivent toutes ses listes.
    [one] Une liste de ce groupe reste en dehors du partage.
   *[other] { $count } listes de ce groupe restent en dehors du partage.
}
share-list-in-group-scope = Cette liste fait partie de { $group }. Ici, vous ne partagez que cette liste.
share-leave-group = Quitter le groupe
share-left-group = Vous avez quitté le groupe.
share-stop-confirm-in-group = Elle reste dans { $group }, en privé.
share-not-yet = Pas encore partagées
share-not-yet-share-list = Partager { $name } avec le groupe
share-not-yet-started = { $name } est en cours de partage avec le groupe.
share-task-private = Rendre privée
share-task-unprivate = Partager avec la liste
share-task-private-announce = Vous seul voyez cette tâche maintenant.
share-private-note = Vous pouvez rendre une tâche privée : les autres membres de cette liste ne la verront pas.
share-copy-to-mine = Copier dans mes listes
share-copied-to-mine = Copiée dans votre Boîte de réception.
share-notice-joined = { $person } a rejoint { $name }.
share-notice-ended = { $name } n’est plus partagée avec vous.
share-notice-read-only = Vous ne pouvez plus que consulter { $name } : vos modifications qui n’étaient pas encore envoyées n’ont pas été partagées.
share-notice-read-only-undone = { $count ->
    [one] Vous ne pouvez plus que consulter { $name } : { $count } de vos modifications n’était pas encore envoyée ; elle n’a pas été partagée et a été annulée ici ({ $items }).
   *[other] Vous ne pouvez plus que consulter { $name } : { $count } de vos modifications n’étaient pas encore envoyées ; elles n’ont pas été partagées et ont été annulées ici ({ $items }).
}
share-dismiss = Ignorer
share-error-failed = Ça n’a pas marché. Réessayez.
# Sharing asked for, or refused, on a computer where nobody is signed in.
share-error-signed-out = Le partage nécessite un compte. Connectez-vous ou créez-en un dans Paramètres › Compte.
# The same in a version of the program that has no accounts.
share-error-no-accounts = Le partage nécessite un compte, et les comptes ne sont pas configurés dans cette version d’Orvane.
share-error-not-owner = Seul le propriétaire peut faire cela.
share-error-private = Cette liste est privée.
share-error-not-found = Ce partage n’existe plus.
share-error-bad-input = Quelque chose ne va pas dans l’invitation.
share-error-bad-email = Saisissez une adresse e-mail complète.
share-error-limit = Trop d’invitations pour l’instant. Réessayez plus tard.
share-error-busy = Le serveur de synchronisation est occupé avec votre compte pour l’instant. Réessayez dans une minute.
share-error-offline = Le serveur de synchronisation est injoignable pour l’instant. Vérifiez votre connexion ou réessayez dans quelques minutes.
share-error-gone = Cette invitation n’est plus valable.
share-error-used = Cette invitation a déjà servi.
share-error-joined = Vous êtes déjà dans cette liste.
share-error-expired = Cette invitation a expiré.
share-error-own-invite = C’est votre propre invitation.
share-error-proof = Impossible de vérifier cette invitation.
share-error-link-incomplete = Ce lien est incomplet. Copiez le lien entier.
share-error-other-email = Cette invitation a été envoyée à une autre adresse.
share-error-full = Cette liste compte déjà 10 personnes.
share-error-key-pending = La liste arrive encore. Réessayez bientôt.
share-error-owner-cant-leave = Le propriétaire ne peut pas partir. Arrêtez plutôt le partage.
share-viewer-read-only = Vous pouvez consulter cette liste. Seules les personnes qui peuvent la modifier ajoutent des tâches.
join-title = Rejoindre une liste
join-have-invite = J’ai une invitation
join-have-invite-text = Quelqu’un a partagé une liste avec vous ? Collez son lien.
join-paste-label = Lien d’invitation
join-continue = Continuer
join-not-a-link = Ce n’est pas un lien d’invitation.
join-invited-by = { $name } vous a invité à une liste.
join-role-collaborator = Vous pourrez ajouter et modifier des tâches.
join-role-viewer = Vous pourrez voir les tâches.
join-private-note = Vos autres listes restent privées.
join-join = Rejoindre
join-joining = Connexion…
join-not-now = Pas maintenant
join-forget = Oublier cette invitation
join-forgotten = Invitation oubliée. Elle ne s’ouvrira plus.
join-joined = Vous avez rejoint la liste de { $name }.
join-sign-in-first = Connectez-vous pour rejoindre la liste. L’invitation est gardée d’ici là.
join-needs-link = Reliez d’abord cet ordinateur à votre compte.
join-link-this = Relier cet ordinateur
join-other-email = Cette invitation est pour une autre adresse. Vous êtes connecté en tant que { $email }.
join-expired = Cette invitation a expiré. Demandez-en une nouvelle à { $name }.
join-card = { $name } vous a invité à une liste.
join-decline = Refuser
join-declined = Invitation refusée.
join-getting-list = Réception de la liste de { $name }…
join-getting-list-late = Il faut qu’un ordinateur de { $name } soit allumé.
live-adding = { $name } ajoute une tâche
live-editing = { $name } modifie une tâche
live-several = { $count ->
    [one] { $first } et { $count } autre personne travaillent sur cette liste
   *[other] { $first } et { $count } autres travaillent sur cette liste
}
live-activity-label = Indiquer quand d’autres travaillent sur une liste partagée
common-close = Fermer
import-title = Import et sauvegarde
import-tab = Importer
export-tab = Exporter
import-provider = { $provider ->
    [todoist] Todoist
    [ticktick] TickTick
    [things3] Things 3
    [google_tasks] Google Tasks
    [apple_reminders] Rappels d’Apple
    [markdown] Markdown
    [csv] CSV
   *[auto] Fichier détecté
}
import-source-label = Source
import-source = { $source ->
    [todoist] Todoist
    [ticktick] TickTick
    [things3] Things 3
    [google_tasks] Google Tasks
    [apple_reminders] Rappels d’Apple
    [markdown] Markdown
    [csv] CSV
    [orvane] Sauvegarde Orvane (JSON)
    [calendar] Créneaux occupés du calendrier (.ics)
   *[auto] Détecter d’après le fichier
}
import-last = { $count ->
    [one] Votre dernier import a ajouté { $count } tâche. Vous pouvez l’annuler jusqu’à { $until }.
   *[other] Votre dernier import a ajouté { $count } tâches. Vous pouvez l’annuler jusqu’à { $until }.
}
import-undo = Annuler l’import
import-calendar-loaded = { $count ->
    [one] { $count } créneau occupé chargé.
   *[other] { $count } créneaux occupés chargés.
}
import-nothing-imported = Rien n’a été importé.
import-imported = { $count ->
    [one] { $count } tâche importée.
   *[other] { $count } tâches importées.
}
import-preview-calendar-label = Créneaux occupés du calendrier
import-preview-events = { $count ->
    [one] { $count } événement
   *[other] { $count } événements
}
import-preview-calendar-note = Les créneaux occupés gardent votre plan réaliste. Aucune tâche n’en est tirée.
import-preview-file-label = Depuis { $provider }
import-preview-tasks = { $count ->
    [one] { $count } tâche
   *[other] { $count } tâches
}
import-preview-count = { $kind ->
    [active] { $count } actives
    [completed] { $count } terminées
   *[let-go] { $count } abandonnées
}
import-preview-lists = { $others ->
    [0] Listes : { $names }
   *[other] Listes : { $names } et { $others } de plus
}
import-preview-overdue = { $fresh ->
    [yes] { $count ->
        [one] { $count } tâche en retard passe dans Plus tard.
       *[other] { $count } tâches en retard passent dans Plus tard.
    }
   *[no] { $count ->
        [one] { $count } tâche est en retard et garde sa date.
       *[other] { $count } tâches sont en retard et gardent leurs dates.
    }
}
import-preview-collapsed = { $count ->
    [one] { $count } série de copies répétées devient une tâche récurrente.
   *[other] { $count } séries de copies répétées deviennent chacune une tâche récurrente.
}
import-preview-skipped = { $count ->
    [one] { $count } ligne est ignorée :
   *[other] { $count } lignes sont ignorées :
}
import-orvane-question = Restaurer un fichier d’export Orvane ?
import-orvane-open = Ouvrir un fichier .orvane…
import-orvane-opening = Ouverture…
import-orvane-export = Export Orvane
import-orvane-needs-passphrase = demande sa phrase secrète.
import-orvane-opened = { $way ->
    [passphrase] ouvert avec sa phrase secrète.
   *[kit] ouvert avec votre kit de récupération.
}
import-orvane-opened-saved = Enregistré le { $date }.
import-orvane-another = Choisir un autre fichier
import-orvane-passphrase-help = La phrase secrète choisie à l’enregistrement. Rien n’est gardé après l’ouverture.
import-orvane-use-open = Les exports Orvane s’ouvrent avec « Ouvrir un fichier .orvane… », qui les déchiffre en toute sécurité.
import-browse = Parcourir…
import-kept-aside = { $name } ({ $size }) est prêt à être importé.
import-clear = Effacer
import-raw-label = Ou collez ce qu’une autre application a exporté
import-dates = Dates
import-dates-fresh-start = Nouveau départ : les tâches passées vont dans Plus tard
import-dates-as-is = Garder toutes les dates telles quelles
import-load-busy-blocks = { $count ->
    [one] Charger { $count } créneau occupé
   *[other] Charger { $count } créneaux occupés
}
import-tasks = { $count ->
    [one] Importer { $count } tâche
   *[other] Importer { $count } tâches
}
import-preview = Aperçu
import-reading = Lecture...
import-open-file = Ouvrir le fichier
import-file-empty = Le fichier est vide.
import-nothing-chosen = Choisissez un fichier ou collez ce qu’une autre application a exporté.
import-no-tasks-title = Aucune tâche trouvée
import-no-tasks = Orvane n’a trouvé aucune tâche ici. Vérifiez la source et réessayez.
import-read-failed = Lecture impossible : { $error }
import-failed = L’import n’a pas abouti : { $error }
import-undone = Import annulé
import-undone-removed = { $count ->
    [one] { $count } tâche a été retirée.
   *[other] { $count } tâches ont été retirées.
}
import-undone-kept = { $removed ->
    [one] { $removed } tâche retirée
   *[other] { $removed } tâches retirées
} ; { $kept ->
    [one] { $kept } modifiée depuis est gardée.
   *[other] { $kept } modifiées depuis sont gardées.
}
import-undo-failed = Impossible d’annuler l’import : { $error }
import-open-failed = Impossible d’ouvrir le fichier : { $error }
# $kind is what the file holds instead of tasks.
import-not-tasks = { $kind ->
    [contacts] C’est un fichier de contacts (une vCard), pas de tâches. Rien n’a été importé.
   *[ics] Ce fichier se termine par .ics mais ne contient ni agenda ni rappels. Rien n’a été importé.
}
export-intro = Enregistrez tout dans un fichier, pour le garder ou le passer à un autre ordinateur.
export-kind = Quel type de fichier ?
export-kind-encrypted = Chiffré (recommandé)
export-kind-encrypted-caption = Un fichier .orvane que vous seul pouvez ouvrir.
export-kind-plain = Non chiffré
export-kind-plain-caption = Un fichier CSV, Markdown ou JSON lisible par toute application.
export-opens = Comment s’ouvre-t-il ?
export-opens-kit = S’ouvre avec votre kit de récupération
export-opens-kit-caption = Le code de votre kit de récupération l’ouvre sur tout ordinateur.
export-opens-passphrase = S’ouvre avec une phrase secrète
export-format = Format
export-format-caption = CSV pour les tableurs, Markdown se lit comme du texte, JSON garde tout.
export-not-encrypted = Quiconque obtient ce fichier peut lire toutes ses tâches.
export-passphrase = Phrase secrète
export-passphrase-again = Phrase secrète à nouveau
export-passphrase-guidance = Utilisez au moins { $min } caractères, par exemple quelques mots sans rapport.
export-passphrase-problem = { $problem ->
    [empty] Saisissez une phrase secrète.
    [short] { $chars ->
        [one] Cette phrase secrète a { $chars } caractère.
       *[other] Cette phrase secrète a { $chars } caractères.
    }
    [long] Cette phrase secrète est trop longue.
   *[repeats] Cette phrase secrète répète trop peu de caractères.
}
export-passphrase-mismatch = Les deux phrases secrètes ne correspondent pas.
export-saved = « { $file } » enregistré.
export-saving = Enregistrement…
export-save-encrypted = Enregistrer le fichier chiffré…
export-continue = Continuer…
export-confirm-title = Enregistrer un fichier non chiffré ?
export-confirm-warning = Quiconque l’ouvre peut lire vos tâches, notes et listes. Gardez-le en lieu sûr.
export-confirm-save = Enregistrer le fichier { $format } non chiffré…
export-go-back = Retour
export-locked-title = Inclure les tâches verrouillées ?
export-locked-text = Cet export contient des tâches verrouillées en entier. Saisissez votre code pour continuer.
export-locked-not-saved = Rien n’a été enregistré : l’export contient des tâches verrouillées.
export-desktop-only = Les exports se font dans l’application de bureau.
capacity-trim = Alléger ma journée
trim-loading = Recherche de ce qui peut attendre…
trim-unavailable = Alléger ma journée n’est pas disponible pour l’instant. Réessayez dans un moment.
trim-before-after = De { $before } à { $after }.
trim-limit = Votre limite est de { $limit }.
trim-protected = Gardée dans Aujourd’hui : épinglée ou bientôt due
trim-action = { $action ->
    [keep] Garder
    [break] Commencer petit
    [tomorrow] Demain
   *[later] Plus tard
}
trim-apply = Appliquer
trim-applying = Application…
trim-no-proposal = Rien à alléger : votre journée tient.
trim-kickoff-step = Passer 15 minutes à s’y mettre
trim-applied = { $count ->
    [one] { $count } tâche retirée d’Aujourd’hui.
   *[other] { $count } tâches retirées d’Aujourd’hui.
}
trim-partly-saved = { $count ->
    [one] Allégé, mais { $count } changement n’a pas été enregistré et a été annulé.
   *[other] Allégé, mais { $count } changements n’ont pas été enregistrés et ont été annulés.
}
trim-not-saved = { $count ->
    [one] Le changement n’a pas été enregistré : Aujourd’hui reste tel quel.
   *[other] { $count } changements n’ont pas été enregistrés : Aujourd’hui reste tel quel.
}
task-steps-sorting = Tri des étapes par rayon…
task-steps-sorted = Étapes triées par rayon.
task-steps-sorted-fallback = Étapes triées selon les rayons intégrés, car { $provider } n’a pas répondu.
task-steps-sort-failed = Impossible de trier les étapes. Réessayez.
task-steps-aisles-not-saved = Les rayons n’ont pas été mémorisés sur cet ordinateur.
focus-start = Concentration
focus-status-held = Rappels en pause
focus-status-not-held = Des rappels peuvent encore arriver
focus-status-windows-focus = Ne pas déranger est activé
focus-dnd-unsupported = Ne pas déranger n’est pas pris en charge sur ce bureau
focus-exit = Quitter la concentration
focus-focusing-on = Concentré sur
focus-mark-done = Marquer comme faite
focus-break-it-down = La découper
focus-on-break = En pause
focus-breathe = Inspirez, expirez. La tâche attendra.
focus-back = Reprendre
focus-more = Plus
focus-take-break = Faire une pause de 5 minutes
focus-dnd-settings = Réglages des notifications
focus-reminders-not-held = Des rappels peuvent arriver pendant cette séance de concentration.
focus-reminders-release-failed = Les rappels n’ont pas encore pu être réactivés. Orvane continue d’essayer.
focus-ended-task-gone = La séance de concentration est finie : sa tâche est faite ou n’existe plus.
review-pace-even = Vos estimations correspondaient au temps pris par les tâches.
review-pace = Les tâches ont pris { $pace } fois le temps estimé.
review-list-done = { $count ->
    [one] { $count } faite
   *[other] { $count } faites
}
task-two-versions = { $field ->
    [notes] Les notes ont été modifiées sur deux ordinateurs. Cet ordinateur : « { $mine } » · Autre ordinateur : « { $theirs } »
    [task] Le titre et les notes ont été modifiés sur deux ordinateurs. Cet ordinateur : « { $mine } » · Autre ordinateur : « { $theirs } »
   *[title] Le titre a été modifié sur deux ordinateurs. Cet ordinateur : « { $mine } » · Autre ordinateur : « { $theirs } »
}

## The calendar

calendar-previous = { $mode ->
    [month] Mois précédent
   *[week] Semaine précédente
}
calendar-next = { $mode ->
    [month] Mois suivant
   *[week] Semaine suivante
}
calendar-today = Aujourd’hui
calendar-replan = Décaler { $count } à plus tard aujourd’hui
calendar-replan-title = Donne aux tâches du jour dont l’heure est passée les prochains créneaux libres d’aujourd’hui.
calendar-unplanned = Non planifiées ({ $count })
calendar-unplanned-title = Afficher ou masquer les tâches sans jour.
calendar-unplanned-label = Tâches non planifiées
calendar-unplanned-hint = Faites glisser une tâche sur un jour pour la planifier.
calendar-no-time = Sans heure
calendar-due = Échéance
calendar-minutes = { $minutes } min
calendar-day-add = Ajouter une tâche le { $day }.
calendar-day-add-over = Ajouter une tâche le { $day }. { $sum }
calendar-hour-add = Ajouter une tâche à { $time }
calendar-block-label = { $title }, { $span }, { $energy }
calendar-busy-title = { $title }, { $span }. Occupé, d’après votre calendrier importé
calendar-busy-count = { $count } occupé
calendar-busy-blocks = { $count ->
    [one] { $count } créneau occupé de votre calendrier importé
   *[other] { $count } créneaux occupés de votre calendrier importé
}
calendar-month-day-label = { $day }, { $count ->
    [one] { $count } tâche
   *[other] { $count } tâches
}. Ouvrir cette semaine
calendar-chip-title = { $time } · { $title }
calendar-more = +{ $count } de plus
calendar-over-badge = { $hours } de trop
calendar-over-sum = { $pace ->
    [yes] { $planned } de tâches à votre rythme habituel pour { $available } de libre.
   *[no] { $planned } de tâches pour { $available } de libre.
}
calendar-over-sum-busy = { $pace ->
    [yes] { $planned } de tâches à votre rythme habituel pour { $available } de libre ({ $day } de journée moins { $busy } dans votre agenda).
   *[no] { $planned } de tâches pour { $available } de libre ({ $day } de journée moins { $busy } dans votre agenda).
}
calendar-undated = { $count ->
    [one] { $count } tâche ouverte dans Boîte de réception ou Plus tard n’a pas encore de jour, elle n’apparaît donc pas ici.
   *[other] { $count } tâches ouvertes dans Boîte de réception ou Plus tard n’ont pas encore de jour, elles n’apparaissent donc pas ici.
}
calendar-moved-today = « { $title } » déplacée à aujourd’hui à { $time }
calendar-moved-today-no-time = « { $title } » déplacée à aujourd’hui
calendar-moved = « { $title } » déplacée au { $day } à { $time }
calendar-moved-no-time = « { $title } » déplacée au { $day }
calendar-replanned = { $count ->
    [one] { $count } tâche décalée à plus tard aujourd’hui
   *[other] { $count } tâches décalées à plus tard aujourd’hui
}
calendar-replanned-unfit = { $count ->
    [one] { $count } tâche décalée à plus tard aujourd’hui, sans temps libre pour elle
   *[other] { $count } tâches décalées à plus tard aujourd’hui, dont { $unfit } sans temps libre
}

## Groups in the sidebar

nav-new-list = Nouvelle liste
nav-menu-new-group = Nouveau groupe…
nav-menu-create-group = { $count ->
    [0] Créer un groupe
    [one] Créer un groupe
   *[other] Créer un groupe avec { $count } listes
}
nav-menu-move-to-group = Déplacer vers le groupe
nav-menu-remove-from-group = Retirer du groupe
nav-menu-edit-list = Modifier la liste
nav-menu-rename-group = Renommer le groupe
nav-menu-ungroup = Dégrouper
nav-menu-label = { $count ->
    [one] Actions pour { $name }
   *[other] Actions pour { $count } listes
}
nav-group-default-name = { $n ->
    [1] Nouveau groupe
   *[other] Nouveau groupe { $n }
}
nav-group-ungrouped = { $name } dégroupé. Ses listes sont toujours là.
nav-group-save-failed = Impossible d’enregistrer la modification de vos groupes. Réessayez dans un instant.
nav-lists-selected = { $count ->
    [one] { $count } liste sélectionnée
   *[other] { $count } listes sélectionnées
}
nav-lists-selection-cleared = Aucune liste sélectionnée
nav-lists-moved-in = { $count ->
    [one] { $count } liste déplacée vers { $group }
   *[other] { $count } listes déplacées vers { $group }
}
nav-lists-moved-out = { $count ->
    [one] { $count } liste sortie de son groupe
   *[other] { $count } listes sorties de leurs groupes
}
nav-drag-count = { $count ->
    [one] { $count } liste
   *[other] { $count } listes
}

## The welcome window

nav-welcome = Bienvenue dans Orvane
welcome-nav-label = Bienvenue dans Orvane
welcome-start-title = Premiers pas
welcome-whats-new = Nouveautés
welcome-see-whats-new = Voir les nouveautés
welcome-version = Vous utilisez Orvane { $version }.
welcome-whats-new-in = Nouveautés de { $version }
welcome-how-to = Mode d’emploi
welcome-hero-whats-new = Nouveautés de
welcome-release-title = Orvane { $version }
welcome-released = Publié le { $date }
welcome-highlights = Points forts
welcome-on = { $os ->
    [macos] Sur Mac
    [ios] Sur iPhone
   *[windows] Sous Windows
}
welcome-notes-failed = Orvane n’a pas pu ouvrir ces notes. Fermez cette fenêtre et rouvrez-la.
