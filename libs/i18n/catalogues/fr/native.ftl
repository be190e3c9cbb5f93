### Textes du programme affichés hors de la page ou écrits pour l’utilisateur :
### zone de notification, fenêtres, notifications, confirmations, dialogues et noms de fichiers.

## Fenêtres et zone de notification

window-main-title = Orvane - À faire
window-quick-add-title = Orvane - Saisie rapide
window-welcome-title = Bienvenue dans Orvane
window-link-request-title = Associer un appareil
tray-open = Ouvrir Orvane
tray-quick-capture = Saisie rapide...
tray-quit = Quitter
tray-tooltip = Orvane - À faire
tray-still-running-title = Orvane est toujours ouvert
tray-still-running-body = Il continue de tourner dans la zone de notification, pour que vos rappels arrivent toujours. Pour quitter, choisissez Quitter dans le menu de son icône ou appuyez sur Ctrl+Q dans sa fenêtre.

## Actions de l’application

app-action-new-task = Nouvelle tâche
app-action-new-list = Nouvelle liste
app-action-capture-thoughts = Noter ses idées
app-action-today = Aujourd’hui

## Notifications

notification-reminder-body = Rappel
notification-alarm-body = Alarme urgente
notification-private-reminder-title = Vous avez un rappel
notification-private-alarm-title = Vous avez une alarme urgente
notification-private-body = Ouvrez Orvane pour le voir.
notification-checkin-morning-title = Bonjour
notification-checkin-morning-body = Choisissez ce qui compte le plus aujourd’hui.
notification-checkin-midday-title = Point de mi-journée
notification-checkin-midday-body = Où en est votre priorité du jour ?
notification-checkin-evening-title = L’heure de souffler
notification-checkin-evening-body = Bouclez la journée et reposez-vous.
notification-test-title = Les rappels fonctionnent
notification-test-body = Voici à quoi ressemble un rappel Orvane.
notification-vault-done = Orvane a fini de mettre à jour vos données.
notification-agent-waiting = { $client } attend votre accord dans Orvane.
notification-agent-waiting-unnamed = Un agent attend votre accord dans Orvane.
notification-missed-reminders =
    { $count ->
        [one] Vous avez manqué { $count } rappel
       *[other] Vous avez manqué { $count } rappels
    }
notification-snooze-minutes =
    { $count ->
        [one] { $count } minute
       *[other] { $count } minutes
    }
notification-snooze-hours =
    { $count ->
        [one] { $count } heure
       *[other] { $count } heures
    }

## Dialogues

dialog-export-save-title = Enregistrer l’export
dialog-export-open-title = Ouvrir un export Orvane
dialog-kit-save-title = Enregistrer votre kit de récupération
dialog-filter-orvane = Export Orvane (chiffré)
dialog-filter-csv = CSV (non chiffré)
dialog-filter-markdown = Markdown (non chiffré)
dialog-filter-json = JSON (non chiffré)
dialog-filter-web-page = Page web
dialog-bridge-allow-title = Autoriser Orvane à configurer { $tool }
dialog-bridge-allow-button = Autoriser
dialog-bridge-allow-message =
    { $kind ->
        [skills] Orvane ajoutera ses fichiers de compétences pour { $tool } dans { $item }. Vous pourrez les retirer à tout moment.
        [app] Orvane s’inscrira comme outil dans { $item } pour que { $tool } puisse accéder à vos tâches.
       *[settings] Orvane ajoutera ses réglages de connexion pour { $tool } dans { $item }. Une copie de sauvegarde du fichier est faite avant.
    }

## Résumé d’import

import-summary-imported =
    { $count ->
        [one] { $count } tâche importée.
       *[other] { $count } tâches importées.
    }
import-summary-skipped =
    { $count ->
        [one] { $count } ligne a été laissée de côté.
       *[other] { $count } lignes ont été laissées de côté.
    }
import-summary-copies = { $count ->
    [one] { $count } tâche déjà présente a été ajoutée comme copie.
   *[other] { $count } tâches déjà présentes ont été ajoutées comme copies.
}
export-open-passphrase-guidance = Saisissez la phrase secrète avec laquelle ce fichier a été enregistré.

## Raisons de Windows Hello et Touch ID

hello-reason-unlock =
    { $os ->
        [macos] déverrouiller Orvane
       *[other] Déverrouiller Orvane
    }
hello-reason-app-lock-on =
    { $os ->
        [macos] activer le verrouillage d’Orvane
       *[other] Activer le verrouillage d’Orvane
    }
hello-reason-app-lock-off =
    { $os ->
        [macos] désactiver le verrouillage d’Orvane
       *[other] Désactiver le verrouillage d’Orvane
    }
hello-reason-show-locked-task =
    { $os ->
        [macos] afficher une tâche verrouillée dans Orvane
       *[other] Afficher une tâche verrouillée dans Orvane
    }
hello-reason-unlock-task =
    { $os ->
        [macos] déverrouiller définitivement une tâche dans Orvane
       *[other] Déverrouiller définitivement une tâche dans Orvane
    }
hello-reason-passcode-create =
    { $os ->
        [macos] créer un code d’accès Orvane
       *[other] Créer un code d’accès Orvane
    }
hello-reason-passcode-change =
    { $os ->
        [macos] modifier votre code d’accès Orvane
       *[other] Modifier votre code d’accès Orvane
    }
hello-reason-passcode-remove =
    { $os ->
        [macos] supprimer votre code d’accès Orvane
       *[other] Supprimer votre code d’accès Orvane
    }
hello-reason-lock-method =
    { $os ->
        [macos] changer la façon dont Orvane vérifie que c’est vous
       *[other] Changer la façon dont Orvane vérifie que c’est vous
    }
hello-reason-export-locked =
    { $os ->
        [macos] exporter vos tâches d’Orvane, y compris les tâches verrouillées
       *[other] Exporter vos tâches d’Orvane, y compris les tâches verrouillées
    }
hello-reason-bridge-on =
    { $os ->
        [macos] autoriser des agents IA à se connecter à Orvane
       *[other] Autoriser des agents IA à se connecter à Orvane
    }
hello-reason-bridge-connect =
    { $os ->
        [macos] autoriser un agent IA à se connecter à Orvane
       *[other] Autoriser un agent IA à se connecter à Orvane
    }
hello-reason-bridge-more-access =
    { $os ->
        [macos] donner à un agent IA plus d’accès à Orvane
       *[other] Donner à un agent IA plus d’accès à Orvane
    }
hello-reason-bridge-more-lists =
    { $os ->
        [macos] montrer davantage de vos listes à un agent IA
       *[other] Montrer davantage de vos listes à un agent IA
    }
hello-reason-bridge-resume =
    { $os ->
        [macos] autoriser de nouveau un agent IA à se connecter à Orvane
       *[other] Autoriser de nouveau un agent IA à se connecter à Orvane
    }
hello-reason-bridge-show-key =
    { $os ->
        [macos] afficher la clé d’un agent IA pour l’accès web local à Orvane
       *[other] Afficher la clé d’un agent IA pour l’accès web local à Orvane
    }
hello-reason-bridge-http =
    { $os ->
        [macos] permettre aux programmes de ce Mac d’accéder à Orvane par l’accès web local
       *[other] Permettre aux programmes de ce PC d’accéder à Orvane par l’accès web local
    }
hello-reason-kit-replace =
    { $os ->
        [macos] créer un nouveau kit de récupération pour Orvane
       *[other] Créer un nouveau kit de récupération pour Orvane
    }
hello-reason-rotate-keys =
    { $os ->
        [macos] créer de nouvelles clés de chiffrement et un nouveau kit de récupération pour Orvane
       *[other] Créer de nouvelles clés de chiffrement et un nouveau kit de récupération pour Orvane
    }
hello-reason-erase =
    { $os ->
        [macos] effacer toutes vos tâches et vos clés d’Orvane
       *[other] Effacer toutes vos tâches et vos clés d’Orvane
    }
hello-reason-sync-link-approve =
    { $os ->
        [macos] donner à un autre appareil les clés de vos tâches Orvane
       *[other] Donner à un autre appareil les clés de vos tâches Orvane
    }
hello-reason-sync-link-kit =
    { $os ->
        [macos] associer cet appareil à votre compte Orvane avec votre kit de récupération
       *[other] Associer cet appareil à votre compte Orvane avec votre kit de récupération
    }
hello-reason-sync-remove =
    { $os ->
        [macos] retirer un appareil de votre compte Orvane
       *[other] Retirer un appareil de votre compte Orvane
    }
hello-reason-share-access =
    { $os ->
        [macos] modifier qui peut voir et modifier une liste partagée
       *[other] Modifier qui peut voir et modifier une liste partagée
    }
hello-reason-restore =
    { $os ->
        [macos] restaurer une sauvegarde de vos tâches Orvane
       *[other] Restaurer une sauvegarde de vos tâches Orvane
    }

## Textes de secours de l’assistant

ai-breakdown-encouragement-fallback = Concentrez-vous seulement sur la toute première étape de 2 minutes. Vous n’avez pas à tout finir aujourd’hui.
ai-brain-dump-reason-fallback = Noté en lieu sûr et rangé pour préserver votre énergie.
ai-brain-dump-reason-parked = { $reason } (Placé dans Plus tard pour respecter la limite d’Aujourd’hui : 3 tâches / 5 h 30 de concentration.)
ai-brain-dump-greeting-fallback = Tout ce qui vous occupe l’esprit est noté en lieu sûr. Concentrez-vous seulement sur la petite part d’Aujourd’hui.
ai-brain-dump-reason-chosen = Vous l’avez choisi.
ai-brain-dump-reason-dated-today-fits = Prévue aujourd’hui, et elle tient dans le plan du jour.
ai-brain-dump-reason-due-today-fits = À rendre aujourd’hui. Placée dans Aujourd’hui pour garder l’échéance en vue.
ai-brain-dump-reason-due-today-full = À rendre aujourd’hui, mais Aujourd’hui est plein. Marquée prioritaire dans À venir.
ai-brain-dump-reason-today-full = La journée est pleine, elle attend donc dans Plus tard.
ai-brain-dump-reason-scheduled = Prévue pour le { $date }.
ai-brain-dump-reason-kept = Laissée là où vous l’avez mise.
ai-brain-dump-reason-fits = Tient dans le plan du jour.
ai-brain-dump-reason-waits-later = Placée dans Plus tard en attendant que vous ayez de la place.
ai-brain-dump-greeting-empty = Rien à trier pour l’instant. Notez tout ce qui vous passe par la tête.
ai-brain-dump-greeting-sorted =
    { $items } { $items ->
        [one] élément noté
       *[other] éléments notés
    }. { $today } { $today ->
        [one] tâche
       *[other] tâches
    } dans Aujourd’hui (environ { $minutes } min) ; le reste est planifié ou placé dans Plus tard.
ai-trim-reason-pinned = Épinglée à Aujourd’hui — priorité protégée.
ai-trim-reason-urgent = Échéance ferme dans moins de { $hours } h — protégée dans Aujourd’hui.
ai-trim-reason-model-fallback = Équilibrée pour qu’Aujourd’hui reste tenable.
ai-trim-reason-not-mentioned = Gardée dans Aujourd’hui selon votre plan.
ai-trim-reason-fits = Tient largement dans votre énergie du jour.
ai-trim-reason-break-down = Grosse tâche : prévoyez un début de 15 minutes aujourd’hui, en commençant par une première étape de 2 minutes.
ai-trim-reason-later = Placée dans Plus tard pour préserver votre énergie et éviter l’épuisement.
ai-trim-reason-tomorrow = Reportée à demain pour finir la journée calmement, sans vous presser.
ai-trim-capacity = votre capacité tenable de { $minutes } min (dont { $calendar } min de rendez-vous)
ai-trim-summary-balanced = Votre journée est équilibrée et réalisable. Aucun ajustement nécessaire !
ai-trim-summary-optional = Votre journée tient déjà dans { $capacity }, ces changements sont donc facultatifs.
ai-trim-summary-trimmed = Réduite de { $before } min à { $after } min pour tenir dans { $capacity }.
ai-trim-summary-gentle = C’est plus que { $capacity } : une chose à la fois, c’est déjà beaucoup.
ai-trim-summary-leaves = Ce plan laisse { $after } min dans Aujourd’hui. { $gentle }
ai-trim-summary-moved = Tout ce qui pouvait bouger a été déplacé : de { $before } min à { $after } min. Le reste est épinglé ou urgent, il reste donc. { $gentle }
ai-trim-summary-all-protected = Les { $before } min d’aujourd’hui sont toutes épinglées ou urgentes, elles restent donc. { $gentle }

## Écran de récupération

vault-reason-device-key-missing =
    { $os ->
        [macos] Ce Mac ne peut plus ouvrir Orvane tout seul. Cela arrive après une réinitialisation du système d’exploitation, un changement de carte mère ou la réinitialisation d’une puce de sécurité. Vos tâches sont en sécurité — saisissez le code de votre kit de récupération pour les ouvrir.
        [linux] Cet ordinateur ne peut plus ouvrir Orvane tout seul. Cela arrive après une réinitialisation du système d’exploitation, un changement de carte mère ou la réinitialisation d’une puce de sécurité. Vos tâches sont en sécurité — saisissez le code de votre kit de récupération pour les ouvrir.
       *[other] Ce PC ne peut plus ouvrir Orvane tout seul. Cela arrive après une réinitialisation du système d’exploitation, un changement de carte mère ou la réinitialisation d’une puce de sécurité. Vos tâches sont en sécurité — saisissez le code de votre kit de récupération pour les ouvrir.
    }
vault-reason-device-unavailable =
    { $os ->
        [macos] Votre trousseau de session n’a pas répondu à temps, Orvane n’a donc pas pu ouvrir vos tâches tout seul. Cela peut arriver juste après la connexion. Vos tâches sont en sécurité — choisissez Réessayer dans un instant, ce qui fonctionne en général, ou saisissez le code de votre kit de récupération pour les ouvrir.
        [linux] Votre trousseau n’a pas répondu à temps, Orvane n’a donc pas pu ouvrir vos tâches tout seul. Cela peut arriver juste après la connexion. Vos tâches sont en sécurité — choisissez Réessayer dans un instant, ce qui fonctionne en général, ou saisissez le code de votre kit de récupération pour les ouvrir.
       *[other] La puce de sécurité de ce PC n’a pas répondu à temps, Orvane n’a donc pas pu ouvrir vos tâches tout seul. Cela peut arriver juste après la connexion. Vos tâches sont en sécurité — choisissez Réessayer dans un instant, ce qui fonctionne en général, ou saisissez le code de votre kit de récupération pour les ouvrir.
    }
vault-reason-denied = Ce compte n’a pas pu ouvrir la clé d’Orvane. Cela arrive quand vous êtes connecté avec un autre utilisateur, ou après la réinitialisation du mot de passe de votre compte. Vos tâches sont en sécurité — saisissez le code de votre kit de récupération pour les ouvrir.
vault-reason-code-not-accepted = Ce code n’ouvre pas ces tâches. Vérifiez qu’il provient de votre kit de récupération le plus récent et que chaque groupe correspond. Rien n’a été modifié.
vault-reason-vault-damaged =
    { $os ->
        [macos] Une partie du fichier de clés d’Orvane est endommagée, ce Mac ne peut donc pas ouvrir vos tâches tout seul. Vos tâches sont en sécurité — saisissez le code de votre kit de récupération pour les ouvrir, et Orvane réparera le fichier de clés.
        [linux] Une partie du fichier de clés d’Orvane est endommagée, cet ordinateur ne peut donc pas ouvrir vos tâches tout seul. Vos tâches sont en sécurité — saisissez le code de votre kit de récupération pour les ouvrir, et Orvane réparera le fichier de clés.
       *[other] Une partie du fichier de clés d’Orvane est endommagée, ce PC ne peut donc pas ouvrir vos tâches tout seul. Vos tâches sont en sécurité — saisissez le code de votre kit de récupération pour les ouvrir, et Orvane réparera le fichier de clés.
    }
vault-reason-vault-missing-backup-copy-found = Le fichier de clés d’Orvane (vault.json) est introuvable, mais Orvane a trouvé sa copie de sauvegarde. Vos tâches sont en sécurité — saisissez le code de votre kit de récupération pour les ouvrir, et Orvane remettra le fichier de clés en place.
vault-reason-vault-missing =
    { $os ->
        [macos] Le fichier de clés d’Orvane (vault.json) est introuvable, et aucune copie n’a été trouvée. Vos tâches sont toujours sur ce Mac, mais elles restent verrouillées sans ce fichier, et le code du kit de récupération ne fonctionne qu’avec lui. Trouvez une copie de vault.json, remettez-la dans le dossier d’Orvane, puis choisissez Réessayer.
        [linux] Le fichier de clés d’Orvane (vault.json) est introuvable, et aucune copie n’a été trouvée. Vos tâches sont toujours sur cet ordinateur, mais elles restent verrouillées sans ce fichier, et le code du kit de récupération ne fonctionne qu’avec lui. Trouvez une copie de vault.json, remettez-la dans le dossier d’Orvane, puis choisissez Réessayer.
       *[other] Le fichier de clés d’Orvane (vault.json) est introuvable, et aucune copie n’a été trouvée. Vos tâches sont toujours sur ce PC, mais elles restent verrouillées sans ce fichier, et le code du kit de récupération ne fonctionne qu’avec lui. Trouvez une copie de vault.json, remettez-la dans le dossier d’Orvane, puis choisissez Réessayer.
    }
vault-reason-vault-unreadable =
    { $os ->
        [macos] Le fichier de clés d’Orvane (vault.json) et ses copies sont endommagés. Vos tâches sont toujours sur ce Mac, mais elles restent verrouillées jusqu’au retour d’une bonne copie de vault.json. Mettez une copie dans le dossier d’Orvane, puis choisissez Réessayer.
        [linux] Le fichier de clés d’Orvane (vault.json) et ses copies sont endommagés. Vos tâches sont toujours sur cet ordinateur, mais elles restent verrouillées jusqu’au retour d’une bonne copie de vault.json. Mettez une copie dans le dossier d’Orvane, puis choisissez Réessayer.
       *[other] Le fichier de clés d’Orvane (vault.json) et ses copies sont endommagés. Vos tâches sont toujours sur ce PC, mais elles restent verrouillées jusqu’au retour d’une bonne copie de vault.json. Mettez une copie dans le dossier d’Orvane, puis choisissez Réessayer.
    }
vault-reason-wrong-key = Le fichier de clés d’Orvane (vault.json) ne correspond pas à vos tâches : il a peut-être été endommagé ou remplacé par une autre copie. Vos tâches n’ont été ni ouvertes ni modifiées. Le code du kit de récupération ne peut pas régler ce problème — remettez la bonne copie de vault.json dans le dossier d’Orvane, puis choisissez Réessayer.
vault-reason-vault-from-newer-version = Ces tâches ont été enregistrées par une version plus récente d’Orvane, que cette version ne sait pas lire. Vos tâches sont en sécurité et n’ont pas été modifiées. Mettez Orvane à jour, puis rouvrez-le.
vault-reason-database-missing-leftover-only = Le fichier de votre liste de tâches est introuvable, et il n’en existe aucune sauvegarde. Orvane a trouvé une copie plus ancienne et non chiffrée de vos tâches, d’avant leur chiffrement. Chiffrez cette copie pour récupérer ces tâches (ce que vous avez modifié depuis manquera), ou commencez avec une liste vide.
vault-reason-database-missing =
    { $backups ->
        [one] Le fichier de votre liste de tâches est introuvable, mais Orvane en a { $backups } sauvegarde. Vous n’avez pas besoin de votre kit de récupération pour cela. Restaurez une sauvegarde pour récupérer vos tâches, ou commencez avec une liste vide (les sauvegardes sont conservées).
       *[other] Le fichier de votre liste de tâches est introuvable, mais Orvane en a { $backups } sauvegardes. Vous n’avez pas besoin de votre kit de récupération pour cela. Restaurez une sauvegarde pour récupérer vos tâches, ou commencez avec une liste vide (les sauvegardes sont conservées).
    }
vault-reason-database-missing-and-leftover =
    { $backups ->
        [one] Le fichier de votre liste de tâches est introuvable, mais Orvane en a { $backups } sauvegarde. Vous n’avez pas besoin de votre kit de récupération pour cela. Restaurez une sauvegarde pour récupérer vos tâches, ou commencez avec une liste vide (les sauvegardes sont conservées). Orvane a aussi trouvé une copie plus ancienne et non chiffrée de vos tâches, qu’il peut chiffrer à la place.
       *[other] Le fichier de votre liste de tâches est introuvable, mais Orvane en a { $backups } sauvegardes. Vous n’avez pas besoin de votre kit de récupération pour cela. Restaurez une sauvegarde pour récupérer vos tâches, ou commencez avec une liste vide (les sauvegardes sont conservées). Orvane a aussi trouvé une copie plus ancienne et non chiffrée de vos tâches, qu’il peut chiffrer à la place.
    }
vault-reason-database-from-newer-version = Ces données ont été enregistrées par un Orvane plus récent. Installez la dernière version pour les ouvrir.
vault-reason-only-backups-found =
    { $os ->
        [macos] Il ne reste que les sauvegardes d’Orvane sur ce Mac : la liste de tâches et son fichier de clés ont disparu. Les tâches des sauvegardes sont en sécurité — saisissez le code de votre kit de récupération, et Orvane restaurera la sauvegarde la plus récente qui fonctionne.
        [linux] Il ne reste que les sauvegardes d’Orvane sur cet ordinateur : la liste de tâches et son fichier de clés ont disparu. Les tâches des sauvegardes sont en sécurité — saisissez le code de votre kit de récupération, et Orvane restaurera la sauvegarde la plus récente qui fonctionne.
       *[other] Il ne reste que les sauvegardes d’Orvane sur ce PC : la liste de tâches et son fichier de clés ont disparu. Les tâches des sauvegardes sont en sécurité — saisissez le code de votre kit de récupération, et Orvane restaurera la sauvegarde la plus récente qui fonctionne.
    }
vault-reason-backups-without-key-file = Orvane a trouvé des sauvegardes de vos tâches, mais pas le fichier de clés qui les ouvre. Si vous avez une copie de vault.json (sur OneDrive, dans l’historique des fichiers, sur une clé USB), remettez-la dans le dossier d’Orvane, puis choisissez Réessayer. Ou repartez de zéro — vos anciennes sauvegardes seront mises de côté.
vault-reason-backups-without-key-file-named = Orvane a trouvé des sauvegardes de vos tâches, mais pas le fichier de clés qui les ouvre. Si vous avez une copie de vault.json (sur OneDrive, dans l’historique des fichiers, sur une clé USB), remettez-la dans le dossier { $folder }, puis choisissez Réessayer. Ou repartez de zéro — vos anciennes sauvegardes seront mises de côté.
vault-corrupt-chosen-backup-failed = La sauvegarde choisie n’a pas passé la vérification d’Orvane, rien n’a donc été modifié. Orvane a laissé le fichier endommagé à sa place et n’a rien supprimé. Choisissez une autre sauvegarde, ou laissez Orvane prendre la plus récente qui fonctionne.
vault-corrupt-with-backups = Votre base de tâches est endommagée, et Orvane n’a pas pu la remplacer par une sauvegarde. Orvane a laissé le fichier endommagé à sa place et n’a rien supprimé. Choisissez une sauvegarde à restaurer. Vos modifications les plus récentes peuvent y manquer.
vault-corrupt-no-backups =
    { $os ->
        [macos] Votre base de tâches est endommagée, et Orvane n’a pas pu la remplacer par une sauvegarde. Orvane a laissé le fichier endommagé à sa place et n’a rien supprimé. Il n’y a aucune sauvegarde à restaurer sur ce Mac. Si vous avez une copie du dossier d’Orvane (dans un dossier cloud, sur une clé USB ou sur un autre Mac), remettez son orvane.db en place et réessayez.
        [linux] Votre base de tâches est endommagée, et Orvane n’a pas pu la remplacer par une sauvegarde. Orvane a laissé le fichier endommagé à sa place et n’a rien supprimé. Il n’y a aucune sauvegarde à restaurer sur cet ordinateur. Si vous avez une copie du dossier d’Orvane (dans un dossier cloud, sur une clé USB ou sur un autre ordinateur), remettez son orvane.db en place et réessayez.
       *[other] Votre base de tâches est endommagée, et Orvane n’a pas pu la remplacer par une sauvegarde. Orvane a laissé le fichier endommagé à sa place et n’a rien supprimé. Il n’y a aucune sauvegarde à restaurer sur ce PC. Si vous avez une copie du dossier d’Orvane (dans un dossier cloud, sur une clé USB ou sur un autre PC), remettez son orvane.db en place et réessayez.
    }
vault-failure-platform-not-supported = Cette version d’Orvane confie vos clés de chiffrement au système d’exploitation, et celui-ci n’est pas encore pris en charge.

## Échec d’une étape du démarrage

vault-failure = Orvane n’a pas pu { $step } car { $why }. Vos tâches n’ont pas été modifiées.
vault-failure-step =
    { $step ->
        [save-the-vault] enregistrer le coffre
        [save-the-vault-backup] enregistrer la sauvegarde du coffre
        [encrypt-your-tasks] chiffrer vos tâches
        [set-aside-the-old-migration] mettre de côté l’ancienne migration
        [read-the-old-database] lire l’ancienne base de données
        [open-the-restored-backup] ouvrir la sauvegarde restaurée
        [keep-your-old-backups-aside] mettre vos anciennes sauvegardes de côté
        [find-the-unlocked-vault] trouver le coffre déverrouillé
        [create-the-backups-folder] créer le dossier des sauvegardes
        [set-aside-the-damaged-database] mettre de côté la base de données endommagée
        [read-the-vault] lire le coffre
        [read-the-vault-backup] lire la sauvegarde du coffre
        [read-the-database] lire la base de données
        [put-the-backup-in-place] remettre la sauvegarde en place
        [protect-a-new-key] protéger une nouvelle clé
        [list-the-backups] lister les sauvegardes
        [finish-erasing-your-data] finir d’effacer vos données
        [find-its-data-folder] trouver son dossier de données
        [create-the-recovery-kit] créer le kit de récupération
        [create-the-database] créer la base de données
        [create-its-data-folder] créer son dossier de données
        [create-a-new-key] créer une nouvelle clé
        [create-a-new-database] créer une nouvelle base de données
        [open-the-encrypted-database] ouvrir la base de données chiffrée
        [move-your-tasks] déplacer vos tâches
       *[open-your-tasks] ouvrir vos tâches
    }
vault-failure-why-disk-full = le disque est plein. Libérez de l’espace, puis choisissez Réessayer
vault-failure-why-file-locked-move = un autre programme utilise votre ancien fichier de tâches (souvent un ancien Orvane encore ouvert dans la zone de notification). Fermez l’autre fenêtre d’Orvane, puis choisissez Réessayer
vault-failure-why-file-locked = un autre programme (souvent un antivirus ou une application de synchronisation) utilise les fichiers d’Orvane. Patientez un instant, puis choisissez Réessayer
vault-failure-why-no-permission = le système d’exploitation a refusé l’accès aux fichiers d’Orvane. Vérifiez que votre compte possède le dossier d’Orvane et peut y lire et écrire, puis choisissez Réessayer
vault-failure-why-no-device-protector =
    { $os ->
        [windows] Orvane n’a pas pu protéger une nouvelle clé sur ce PC. Réessayez, ou redémarrez d’abord votre PC
        [macos] Orvane n’a pas pu protéger une nouvelle clé sur ce Mac. Réessayez, ou redémarrez d’abord votre Mac
       *[other] Orvane n’a pas pu protéger une nouvelle clé sur cet ordinateur. Réessayez, ou redémarrez d’abord votre ordinateur
    }
vault-failure-why-key-folder-open = le dossier qui garde la clé de cet ordinateur, { $folder }, est ouvert aux autres utilisateurs, qui ont pu y mettre une clé à eux ou la lire. Si personne d’autre n’a pu le faire, rendez le dossier privé avec la commande chmod 700 "{ $folder }" dans un terminal, puis choisissez Réessayer ; sinon, déplacez le dossier ailleurs, puis choisissez Réessayer
vault-failure-why-conflict = deux anciennes copies de vos tâches ont été trouvées. Rien n’a été modifié
vault-failure-why-io =
    { $os ->
        [windows] un problème est survenu en lisant les fichiers d’Orvane. Réessayez ; si cela se reproduit, redémarrez votre PC
        [macos] un problème est survenu en lisant les fichiers d’Orvane. Réessayez ; si cela se reproduit, redémarrez votre Mac
       *[other] un problème est survenu en lisant les fichiers d’Orvane. Réessayez ; si cela se reproduit, redémarrez votre ordinateur
    }

## Mots de confirmation à saisir

confirm-word-erase = EFFACER
confirm-word-rotate = RENOUVELER

## Noms de fichiers et de listes

file-name-export = Export Orvane { $date }
file-name-recovery-kit = Kit de récupération Orvane
file-name-unknown = le fichier
list-inbox-name = Boîte de réception
