### Textes écrits dans des fichiers : en-têtes CSV et titres de la sauvegarde
### Markdown (relus à l’import), avertissements d’import et page du kit de récupération.

## En-têtes de l’export CSV

csv-header-list = Liste
csv-header-title = Titre
csv-header-description = Description
csv-header-status = Statut
csv-header-horizon = Horizon
csv-header-do-date = Prévue le
csv-header-due-date = Échéance
csv-header-priority = Énergie
csv-header-estimated-minutes = Durée estimée (min)
csv-header-tags = Étiquettes
csv-header-subtasks = Étapes
csv-header-completed-at = Terminée le

## Sauvegarde Markdown

md-backup-title = Orvane - Sauvegarde du coffre de tâches
md-backup-exported-at = Exporté le { $time } UTC
md-backup-today = Aujourd’hui ({ $count })
md-backup-upcoming = À venir ({ $count })
md-backup-later = Plus tard ({ $count })
md-backup-someday = Un jour ({ $count })
md-backup-inbox-section = Boîte de réception ({ $count })
md-backup-inbox = Boîte de réception
md-backup-unknown-list = Liste { $id }
md-backup-logbook = Carnet des réussites (terminées et lâchées)
md-backup-logbook-empty = Aucune tâche terminée ou lâchée pour l’instant.
md-backup-let-go = Lâchée

## Avertissements de l’aperçu d’import

import-warning-no-tasks = Aucune tâche n’a été trouvée dans le contenu importé.
import-warning-skipped =
    { $count ->
        [one] { $count } ligne sans titre ou illisible a été ignorée.
       *[other] { $count } lignes sans titre ou illisibles ont été ignorées.
    }
import-warning-kept-in-notes =
    { $count ->
        [one] { $count } tâche contient des informations qu’Orvane n’a pas pu lire ou qu’il ne sait pas où ranger, comme une date ou une répétition. Elles sont dans ses notes.
       *[other] { $count } tâches contiennent des informations qu’Orvane n’a pas pu lire ou qu’il ne sait pas où ranger, comme une date ou une répétition. Elles sont dans les notes des tâches.
    }
import-warning-columns =
    { $count ->
        [one] Cette colonne n’est pas importée : { $columns }
       *[other] Ces colonnes ne sont pas importées : { $columns }
    }
import-warning-lines =
    { $count ->
        [one] { $count } ligne qui n’est pas un élément de liste de contrôle a été laissée de côté.
       *[other] { $count } lignes qui ne sont pas des éléments de liste de contrôle ont été laissées de côté.
    }
import-warning-cut-to-fit =
    { $count ->
        [one] Les notes contiennent au plus 100 000 caractères, les titres et les étapes 10 000 : { $count } tâche en avait plus, elle a été raccourcie.
       *[other] Les notes contiennent au plus 100 000 caractères, les titres et les étapes 10 000 : { $count } tâches en avaient plus, elles ont été raccourcies.
    }
import-warning-list-names-cut =
    { $count ->
        [one] Les noms de liste contiennent au plus 1 000 caractères : { $count } liste avait un nom plus long, il a été raccourci.
       *[other] Les noms de liste contiennent au plus 1 000 caractères : { $count } listes avaient un nom plus long, ils ont été raccourcis.
    }
import-warning-group-names-cut =
    { $count ->
        [one] Les noms de groupe contiennent au plus 1 000 caractères : { $count } groupe avait un nom plus long, il a été raccourci.
       *[other] Les noms de groupe contiennent au plus 1 000 caractères : { $count } groupes avaient un nom plus long, ils ont été raccourcis.
    }
import-skip-no-title = Ligne { $row } : pas de titre
import-skip-unreadable = Ligne { $row } : illisible ({ $detail })
import-skip-unknown-kind = Ligne { $row } : « { $kind } » n’est pas une tâche
# $row is where the row began, $line where its quote opened.
import-skip-unclosed-quote = Ligne { $row } jusqu’à la fin : le guillemet ouvert à la ligne { $line } n’est jamais fermé
import-skip-broken-quote = Lignes { $row } à { $last } : le guillemet ouvert à la ligne { $row } se ferme au milieu d’une cellule, ces lignes ont donc été ignorées

## Page imprimable du kit de récupération

kit-page-title = Kit de récupération Orvane
kit-page-meta = Créé le { $date } · Coffre { $vault }
kit-page-code-heading = Le code de votre kit de récupération
kit-page-qr-label = Code QR du code de votre kit de récupération
kit-page-warning-title =
    { $os ->
        [macos] Gardez-le en lieu sûr, pas seulement sur ce Mac.
        [linux] Gardez-le en lieu sûr, pas seulement sur cet ordinateur.
       *[other] Gardez-le en lieu sûr, pas seulement sur ce PC.
    }
kit-page-warning-body = Toute personne qui a ce code et vos fichiers Orvane peut lire vos tâches.
kit-page-when-heading = Quand vous en aurez besoin
kit-page-when-step-1 =
    { $os ->
        [macos] Si ce Mac tombe en panne, est perdu ou si vous passez à un nouveau, installez Orvane et apportez votre dossier Orvane ou ses sauvegardes.
        [linux] Si cet ordinateur tombe en panne, est perdu ou si vous passez à un nouveau, installez Orvane et apportez votre dossier Orvane ou ses sauvegardes.
       *[other] Si ce PC tombe en panne, est perdu ou si vous passez à un nouveau, installez Orvane et apportez votre dossier Orvane ou ses sauvegardes.
    }
kit-page-when-step-2 = Quand Orvane vous demande le code de votre kit de récupération, saisissez le code ci-dessus. Les majuscules et les tirets ne comptent pas.
kit-page-keep-heading = Le conserver
kit-page-keep-copies =
    { $os ->
        [macos] Imprimez cette page, ou gardez ce fichier sur une clé USB ou dans iCloud Drive en plus de ce Mac.
        [linux] Imprimez cette page, ou gardez ce fichier sur une clé USB ou dans un dossier en ligne en plus de cet ordinateur.
       *[other] Imprimez cette page, ou gardez ce fichier sur une clé USB ou dans OneDrive en plus de ce PC.
    }
kit-page-keep-replaced = Si vous créez un nouveau kit dans Orvane, celui-ci n’ouvrira plus vos tâches. Les sauvegardes faites avant s’ouvrent toujours avec lui.
