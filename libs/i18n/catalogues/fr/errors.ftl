### Un message par code d’erreur : « error- » puis le code en minuscules avec des tirets.

-passphrase-guidance = Utilisez au moins 12 caractères. Quelques mots sans rapport entre eux sont faciles à retenir et difficiles à deviner, comme « rivière lampe orange 42 ». Orvane ne peut pas récupérer une phrase secrète oubliée : gardez-la en lieu sûr.

## Général

error-not-found = Ce n’est plus possible : ce que cela devait modifier n’existe plus. Rien n’a été modifié.
error-unknown = Un problème est survenu ({ $code }).

## Tâches, listes, imports et bureau

error-task-needs-title = Une nouvelle tâche a besoin d’un titre.
error-recurrence-out-of-range = Une valeur de la répétition est hors limites : intervalles à partir de 1, jours de la semaine de 1 (lundi) à 7, mois de 1 à 12, jours du mois de 1 à 31 ou -1 pour le dernier.
error-task-time-invalid = Cette heure n’a pas pu être lue. Choisissez-la dans le champ de l’heure.
error-task-not-found = Tâche introuvable.
error-list-icon-not-emoji = L’icône d’une liste doit être un seul emoji.
error-import-too-big = Ce fichier dépasse { $mb } Mo, c’est trop pour un export de tâches.
error-import-file-unreadable = Orvane n’a pas pu lire ce fichier, rien n’a donc été importé. ({ $detail })
error-import-csv-unreadable = Orvane n’a pas pu lire ce fichier CSV, rien n’a donc été importé. ({ $detail })
error-import-json-unreadable = Ce fichier n’est pas un JSON qu’Orvane sait lire, rien n’a donc été importé. ({ $detail })
error-import-wrong-format = Orvane ne peut pas lire ceci comme { $format }, rien n’a donc été importé. ({ $detail })
error-import-no-title-column = Orvane a besoin d’une colonne avec les titres des tâches, comme « Titre » ou « Tâche ». Rien n’a été importé. Les colonnes de ce fichier sont : { $headers }
error-import-bad-date = Orvane n’a pas pu lire la date « { $value } », rien n’a donc été importé. ({ $detail })
error-import-failed = L’import n’a pas fonctionné, rien n’a donc été importé. ({ $detail })
error-calendar-too-big = Ce fichier dépasse { $mb } Mo, c’est trop pour un calendrier.
error-calendar-no-busy-times = Orvane n’a trouvé aucun moment occupé dans les événements de ce fichier, votre calendrier reste donc tel quel. Les événements d’une journée entière et ceux marqués libres ne comptent pas, et ceux qui se répètent ne comptent que d’il y a une semaine à 90 jours à venir.
error-calendar-no-events = Ce fichier ne contient aucun événement, votre calendrier reste donc tel quel.
error-draft-too-long = Ce brouillon est trop long pour être gardé. Raccourcissez-le, puis réessayez.
error-notes-too-long = Les notes peuvent contenir au plus 100 000 caractères. Raccourcissez-les, puis enregistrez à nouveau.
error-too-many-aisles = Cela fait trop de rayons. Limitez-vous à 30.
error-title-too-long = Un titre peut contenir au plus 10 000 caractères. Déplacez le reste dans les notes, puis enregistrez à nouveau.
error-step-too-long = Une étape peut contenir au plus 10 000 caractères. Déplacez le reste dans les notes de la tâche, puis enregistrez à nouveau.
error-list-name-too-long = Le nom d’une liste peut contenir au plus 1 000 caractères. Raccourcissez-le, puis enregistrez à nouveau.
error-group-name-too-long = Le nom d’un groupe peut contenir au plus 1 000 caractères. Raccourcissez-le, puis enregistrez à nouveau.
error-no-webview-profile = Le profil de navigateur de l’application est introuvable.
error-local-copy-not-recorded = La copie locale n’a pas pu être enregistrée. Réessayez.
error-sandbox-refused = Ce n’est pas autorisé dans le bac à sable de développement.
error-no-sign-up-page = La page d’inscription n’est pas disponible pour le moment.
error-feedback-unavailable = Le formulaire d’avis n’est pas encore disponible. Écrivez plutôt à { $email }.
error-only-https = Seules les pages https peuvent être ouvertes.
error-browser-windows-error = Orvane n’a pas pu ouvrir votre navigateur (erreur Windows { $error }). Vérifiez qu’un navigateur par défaut est défini.
error-browser-not-opened = Le navigateur n’a pas pu être ouvert.
error-browser-opener-missing = Le navigateur n’a pas pu être ouvert, car { $opener } est introuvable.
error-browser-failed = Le navigateur n’a pas pu être ouvert : { $reason }
error-browser-no-default = Aucun navigateur par défaut n’est défini. Choisissez-en un dans les réglages du système, puis réessayez.
error-claude-not-opened = Orvane n’a pas pu ouvrir l’app Claude. Vérifiez que Claude est installé, ou enregistrez plutôt la compétence dans un fichier.
error-login-item-failed = Le lancement à l’ouverture de session n’a pas pu être modifié (code { $code }).
error-missing-db-choice = Choisissez "restore", "start_empty" ou "from_leftover".

## Kit de récupération

error-kit-format-html = Le kit de récupération est enregistré comme page web (html).
error-kit-already-saved = Ce kit a déjà été enregistré. Pour en garder une autre copie, copiez ce fichier sur une clé USB ou dans un dossier en ligne.
error-kit-folder-refused =
    { $os ->
        [macos] Orvane ne peut pas enregistrer le kit à cet endroit. Choisissez un dossier sur ce Mac ou sur une clé USB.
        [linux] Orvane ne peut pas enregistrer le kit à cet endroit. Choisissez un dossier sur cet ordinateur ou sur une clé USB.
       *[other] Orvane ne peut pas enregistrer le kit à cet endroit. Choisissez un dossier sur ce PC ou sur une clé USB.
    }
error-kit-not-shown = Affichez d’abord votre kit de récupération.
error-kit-key-file-not-saved = Orvane n’a pas pu enregistrer son fichier de clés. Rien n’a changé ; réessayez.
error-kit-code-not-created = Orvane n’a pas pu créer de nouveau code.
error-kit-not-created = Orvane n’a pas pu créer de nouveau kit de récupération.
error-kit-qr-not-drawn = Orvane n’a pas pu dessiner le code QR.
error-kit-not-saved-there = Orvane n’a pas pu enregistrer le kit à cet endroit. Essayez un autre dossier.
error-kit-wrong-group = Ce n’est pas tout à fait ça. Vérifiez les 4 derniers caractères de votre kit et réessayez.
error-kit-malformed-group = Saisissez les 4 caractères du dernier groupe de votre kit.
error-kit-create-first = Créez d’abord votre kit de récupération.
error-kit-cant-check = Orvane ne peut pas vérifier ce kit. Créez un nouveau kit pour protéger vos tâches.
error-not-a-kit-code = Cela ne ressemble pas à un code de kit de récupération. Vérifiez chaque groupe de quatre caractères.
error-wrong-kit-code = Ce code ne déverrouille pas ces tâches.
error-restore-needs-kit-code = Vos tâches sont verrouillées : Orvane vérifie donc que c’est bien vous avant de restaurer une sauvegarde. Saisissez le code de votre kit de récupération, puis restaurez.

## Nouvelles clés et association

error-keys-not-saved = Les nouvelles clés n’ont pas pu être enregistrées. Vos anciennes clés fonctionnent toujours.
error-keys-no-device =
    { $os ->
        [macos] Ce Mac n’a pas pu conserver les nouvelles clés d’Orvane, rien n’a donc changé. Vos clés actuelles fonctionnent toujours.
        [linux] Cet ordinateur n’a pas pu conserver les nouvelles clés d’Orvane, rien n’a donc changé. Vos clés actuelles fonctionnent toujours.
       *[other] Ce PC n’a pas pu conserver les nouvelles clés d’Orvane, rien n’a donc changé. Vos clés actuelles fonctionnent toujours.
    }
error-keys-not-confirmed = Les nouvelles clés n’ont pas été confirmées, rien n’a donc été modifié.
error-keys-unreadable = Vos clés actuelles n’ont pas pu être lues. Rien n’a été modifié.
error-keys-not-wrapped = Les nouvelles clés n’ont pas pu être protégées. Rien n’a été modifié.
error-keys-just-rotated = Vos clés viennent d’être renouvelées. Vous pourrez les renouveler à nouveau dans quelques minutes.
error-keys-not-created = Impossible de créer de nouvelles clés. Réessayez.
error-keys-rotate-sync-on = Orvane ne peut pas changer vos clés sur un appareil qui s’est synchronisé avec votre compte (Paramètres › Synchronisation) : vos autres appareils perdraient l’accès à vos tâches.
error-link-bad-recovery-entry = Le kit de récupération de votre compte n’a pas pu être utilisé sur cet appareil. Rien n’a changé ; réessayez l’association.

## Effacement

error-erase-not-confirmed = Saisissez { confirm-word-erase } pour confirmer.
error-erase-wrong-folder = Orvane n’efface que son propre dossier de données.
error-icloud-still-downloading = iCloud télécharge encore vos données. Attendez la fin, puis réessayez.
error-sync-waits-for-backup = Votre sauvegarde iCloud Drive est encore en cours de téléchargement. Restaurez-la d’abord, ou ajoutez quelque chose ici pour continuer sans elle.
error-erase-already-erasing = Orvane est déjà en train d’effacer vos données.
error-erase-could-not-start = Orvane n’a pas pu commencer l’effacement ({ $reason }). Rien n’a été supprimé ; Orvane va redémarrer.

## Windows Hello, verrouillage de l’application et tâches verrouillées

error-hello-canceled =
    { $auth ->
        [touch_id] Touch ID a été annulé.
        [mac_password] La demande de mot de passe a été annulée.
       *[windows_hello] Windows Hello a été annulé.
    }
error-hello-not-confirmed =
    { $auth ->
        [touch_id] Touch ID n’a pas pu confirmer que c’est bien vous. Réessayez, ou utilisez le code de votre kit de récupération.
        [mac_password] Le mot de passe de votre Mac n’a pas pu confirmer que c’est bien vous. Réessayez, ou utilisez le code de votre kit de récupération.
       *[windows_hello] Windows Hello n’a pas pu confirmer que c’est bien vous. Réessayez, ou utilisez le code de votre kit de récupération.
    }
error-hello-busy =
    { $auth ->
        [touch_id] Touch ID est occupé. Réessayez dans un instant.
        [mac_password] Une autre demande de mot de passe est ouverte. Terminez-la, puis réessayez.
       *[windows_hello] Windows Hello est occupé. Réessayez dans un instant.
    }
error-hello-failed =
    { $auth ->
        [touch_id] Touch ID n’a pas fonctionné. Réessayez.
        [mac_password] La vérification du mot de passe n’a pas fonctionné. Réessayez.
       *[windows_hello] Windows Hello n’a pas fonctionné. Réessayez.
    }
error-hello-not-set-up =
    { $auth ->
        [touch_id] Touch ID n’est pas configuré pour votre compte. Ajoutez une empreinte dans Réglages Système → Touch ID et mot de passe.
        [mac_password] Votre compte n’a aucun mot de passe pour confirmer. Définissez-en un dans Réglages Système → Utilisateurs et groupes.
       *[windows_hello] Windows Hello n’est pas configuré pour votre compte. Ajoutez un code PIN, votre visage ou une empreinte dans Paramètres Windows → Comptes → Options de connexion.
    }
error-hello-disabled-by-policy =
    { $auth ->
        [touch_id] Touch ID est désactivé sur ce Mac par votre organisation.
        [mac_password] La confirmation par mot de passe est désactivée sur ce Mac par votre organisation.
       *[windows_hello] Windows Hello est désactivé sur ce PC par votre organisation.
    }
error-hello-not-on-pc = Ce PC ne peut pas utiliser Windows Hello. Utilisez plutôt un code d’accès.
error-hello-only-on-windows = Windows Hello n’est disponible que sous Windows. Utilisez plutôt un code d’accès.
error-hello-no-answer =
    { $auth ->
        [touch_id] Touch ID n’a pas répondu. Réessayez dans un instant, ou utilisez le code de votre kit de récupération.
        [mac_password] La demande de mot de passe n’a pas répondu. Réessayez dans un instant, ou utilisez le code de votre kit de récupération.
       *[windows_hello] Windows Hello n’a pas répondu. Réessayez dans un instant, ou utilisez le code de votre kit de récupération.
    }
error-needs-verifier =
    { $auth ->
        [touch_id] Touch ID n’est pas configuré. Créez plutôt un code d’accès Orvane (Paramètres › Confidentialité et chiffrement).
        [mac_password] Le mot de passe de votre Mac ne peut pas être utilisé. Créez plutôt un code d’accès Orvane (Paramètres › Confidentialité et chiffrement).
       *[windows_hello] Windows Hello n’est pas configuré. Créez plutôt un code d’accès Orvane (Paramètres › Confidentialité et chiffrement).
    }
error-task-lock-needs-hello =
    { $auth ->
        [touch_id] Configurez d’abord Touch ID dans Réglages Système, ou créez un code d’accès Orvane dans Paramètres › Confidentialité et chiffrement : une tâche verrouillée ne s’ouvre qu’avec l’un des deux.
        [mac_password] Définissez d’abord un mot de passe Mac dans Réglages Système, ou créez un code d’accès Orvane dans Paramètres › Confidentialité et chiffrement : une tâche verrouillée ne s’ouvre qu’avec l’un des deux.
       *[windows_hello] Configurez d’abord Windows Hello (un code PIN suffit) dans Paramètres Windows, ou créez un code d’accès Orvane dans Paramètres › Confidentialité et chiffrement : une tâche verrouillée ne s’ouvre qu’avec l’un des deux.
    }
error-app-lock-idle-choice = Choisissez 1, 5, 15 ou 60 minutes, ou jamais.
error-app-lock-mode-choice = Choisissez "hello" ou "off".
error-unlock-with-hello =
    { $auth ->
        [touch_id] Déverrouillez avec Touch ID, ou utilisez le code de votre kit de récupération.
        [mac_password] Déverrouillez avec le mot de passe de votre Mac, ou utilisez le code de votre kit de récupération.
       *[windows_hello] Déverrouillez avec Windows Hello, ou utilisez le code de votre kit de récupération.
    }
error-app-lock-off = Activez d’abord le verrouillage de l’application dans Paramètres.

## Code d’accès

error-passcode-too-long = Utilisez 128 caractères au maximum.
error-pin-too-short = Un code PIN doit compter au moins 6 chiffres.
error-password-too-short = Un mot de passe doit compter au moins 8 caractères.
error-password-too-simple = Utilisez au moins 4 caractères différents.
error-passcode-not-saved = Le code d’accès n’a pas pu être enregistré. Réessayez.
error-passcode-unreadable = Le code d’accès enregistré n’a pas pu être lu. Déverrouillez avec le code de votre kit de récupération et définissez-en un nouveau.
error-passcode-not-set =
    { $os ->
        [macos] Aucun code d’accès n’est défini sur ce Mac.
        [linux] Aucun code d’accès n’est défini sur cet ordinateur.
       *[other] Aucun code d’accès n’est défini sur ce PC.
    }
error-passcode-paused =
    { $auth ->
        [touch_id] Le code d’accès est suspendu après 10 essais erronés. Utilisez Touch ID ou le code de votre kit de récupération ; le code d’accès fonctionnera ensuite de nouveau.
        [mac_password] Le code d’accès est suspendu après 10 essais erronés. Utilisez le mot de passe de votre Mac ou le code de votre kit de récupération ; le code d’accès fonctionnera ensuite de nouveau.
       *[windows_hello] Le code d’accès est suspendu après 10 essais erronés. Utilisez Windows Hello ou le code de votre kit de récupération ; le code d’accès fonctionnera ensuite de nouveau.
    }
error-passcode-wait =
    { $seconds ->
        [one] Trop d’essais erronés. Réessayez dans { $seconds } seconde.
       *[other] Trop d’essais erronés. Réessayez dans { $seconds } secondes.
    }
error-passcode-wrong =
    { $show_left ->
        [yes]
            { $show_wait ->
                [yes]
                    { $left ->
                        [one] Ce code d’accès n’est pas le bon. { $left } essai restant. Réessayez dans { $wait } { $wait ->
                            [one] seconde
                           *[other] secondes
                        }.
                       *[other] Ce code d’accès n’est pas le bon. { $left } essais restants. Réessayez dans { $wait } { $wait ->
                            [one] seconde
                           *[other] secondes
                        }.
                    }
               *[no]
                    { $left ->
                        [one] Ce code d’accès n’est pas le bon. { $left } essai restant.
                       *[other] Ce code d’accès n’est pas le bon. { $left } essais restants.
                    }
            }
       *[no]
            { $show_wait ->
                [yes]
                    { $wait ->
                        [one] Ce code d’accès n’est pas le bon. Réessayez dans { $wait } seconde.
                       *[other] Ce code d’accès n’est pas le bon. Réessayez dans { $wait } secondes.
                    }
               *[no] Ce code d’accès n’est pas le bon.
            }
    }
error-passcode-proof-needed = Confirmez d’abord que c’est bien vous : Windows Hello, votre code d’accès actuel ou le code de votre kit de récupération.
error-passcode-kit-code-needed = Un verrou est actif : saisissez le code de votre kit de récupération pour créer un code d’accès.
error-passcode-still-needed = Sans Windows Hello, le code d’accès est le seul moyen d’ouvrir vos verrous. Désactivez d’abord le verrouillage de l’application et déverrouillez vos tâches verrouillées.
error-lock-method-choice = Choisissez "hello" ou "passcode".
error-passcode-create-first = Créez d’abord un code d’accès.

## Exports et fichiers d’export chiffrés

error-passphrase-empty = Saisissez une phrase secrète. { -passphrase-guidance }
error-passphrase-too-short = Cette phrase secrète est trop courte ({ $chars } caractères sur { $min }). { -passphrase-guidance }
error-passphrase-too-long = Cette phrase secrète dépasse { $max } caractères. Utilisez-en une plus courte.
error-passphrase-repeats = Cette phrase secrète répète les mêmes quelques caractères, elle est donc facile à deviner. { -passphrase-guidance }
error-export-locked-needs-you = { $why } Votre export contient des tâches verrouillées : Orvane vérifie donc d’abord que c’est bien vous. Rien n’a été enregistré.
error-export-keys-locked = L’export ne peut pas être chiffré tant que vos clés sont verrouillées. Déverrouillez d’abord Orvane.
error-export-protection-choice = Choisissez comment protéger cet export.
error-export-not-built = L’export n’a pas pu être créé. Rien n’a été enregistré.
error-export-csv-not-built = L’export CSV n’a pas pu être créé. Rien n’a été enregistré.
error-export-json-not-built = L’export JSON n’a pas pu être créé. Rien n’a été enregistré.
error-export-needs-confirmation = Ce fichier n’est pas chiffré. Confirmez que vous voulez une copie non chiffrée, puis exportez de nouveau. Rien n’a été enregistré.
error-export-not-read =
    { $what ->
        [tasks] Orvane n’a pas pu lire vos tâches pour l’export.
        [lists] Orvane n’a pas pu lire vos listes pour l’export.
        [tags] Orvane n’a pas pu lire vos étiquettes pour l’export.
        [shared_lists] Orvane n’a pas pu lire vos listes partagées pour l’export.
       *[history] Orvane n’a pas pu lire votre historique pour l’export.
    }
error-file-not-read = Orvane n’a pas pu lire { $file }.
error-file-not-saved =
    { $reason ->
        [permission] Orvane n’a pas pu enregistrer { $file } (aucune autorisation d’écrire à cet endroit). Essayez un autre dossier.
        [gone] Orvane n’a pas pu enregistrer { $file } (le dossier n’existe plus). Essayez un autre dossier.
        [full] Orvane n’a pas pu enregistrer { $file } (le disque est plein). Essayez un autre dossier.
       *[other] Orvane n’a pas pu enregistrer { $file } (le disque l’a refusé). Essayez un autre dossier.
    }
error-open-needs-passphrase = Ce fichier s’ouvre avec une phrase secrète. Saisissez-la pour continuer.
error-open-wrong-passphrase = Cette phrase secrète n’ouvre pas ce fichier. Vérifiez-la (majuscules et espaces comptent) et réessayez.
error-open-other-vault = Ce fichier s’ouvre avec un autre kit de récupération. Ouvrez-le dans l’Orvane qui l’a créé (ou dans un Orvane restauré avec son kit de récupération), ou demandez une copie enregistrée avec une phrase secrète.
error-open-not-orvane = Ce n’est pas un fichier d’export Orvane (.orvane), Orvane ne peut donc pas l’ouvrir.
error-open-tampered = Ce fichier est endommagé ou a été modifié après son enregistrement, Orvane ne l’ouvrira donc pas. Rien n’a été importé.
error-open-too-much-work =
    { $os ->
        [macos] Ce fichier demande plus de travail de phrase secrète qu’Orvane n’en permet sur ce Mac, Orvane ne l’ouvrira donc pas.
        [linux] Ce fichier demande plus de travail de phrase secrète qu’Orvane n’en permet sur cet ordinateur, Orvane ne l’ouvrira donc pas.
       *[other] Ce fichier demande plus de travail de phrase secrète qu’Orvane n’en permet sur ce PC, Orvane ne l’ouvrira donc pas.
    }
error-open-too-big = Ce fichier dépasse { $mb } Mo, c’est trop pour un export Orvane.
error-open-newer = Ce fichier a été créé par un Orvane plus récent. Mettez Orvane à jour, puis ouvrez-le de nouveau.
error-open-passphrase-empty = Saisissez la phrase secrète avec laquelle ce fichier a été enregistré.
error-open-no-file = Choisissez d’abord un fichier .orvane.

## Mises à jour, sauvegardes et démarrage

error-update-none-ready = Aucune mise à jour n’est prête à être installée.
error-update-install-failed = Impossible d’installer Orvane { $version }.
error-backup-not-in-folder = Cette sauvegarde n’est pas dans le dossier des sauvegardes d’Orvane.
error-restore-not-prepared = La restauration n’a pas été préparée. Choisissez de nouveau la sauvegarde.
error-no-data-folder = Le dossier de données d’Orvane est introuvable.
error-not-started-yet = Orvane n’a pas fini de démarrer. Réessayez dans un instant.

## Compte

error-sandbox-no-account = Les comptes ne sont pas disponibles dans le bac à sable de développement.
error-sign-in-wrong-password = Cette adresse e-mail et ce mot de passe ne correspondent pas. Vérifiez-les, ou connectez-vous plutôt avec un code.
error-sign-in-wrong-code = Ce code n’est pas le bon, ou il a expiré.
error-sign-in-too-many-tries = Trop d’essais pour le moment. Attendez une minute, puis réessayez.
error-sign-in-code-needed = Trop de mots de passe erronés ont été essayés pour cette adresse. Pour l’instant, connectez-vous avec un code que nous vous envoyons par e-mail.
error-sign-in-code-not-sent = Impossible d’envoyer un code : trop de codes ont été demandés pour cette adresse à l’instant. Attendez quelques minutes, puis redemandez-en un. Un ordinateur ou un réseau qui s’est déjà connecté peut toujours se connecter avec le mot de passe.
error-sign-in-locked =
    { $hours ->
        [0] { $minutes ->
            [one] Trop d’essais erronés pour cette adresse. Ce mode de connexion est bloqué pendant { $minutes } minute : connectez-vous autrement, ou réessayez ensuite.
           *[other] Trop d’essais erronés pour cette adresse. Ce mode de connexion est bloqué pendant { $minutes } minutes : connectez-vous autrement, ou réessayez ensuite.
        }
        [one] Trop d’essais erronés pour cette adresse. Ce mode de connexion est bloqué pendant { $hours } heure : connectez-vous autrement, ou réessayez ensuite.
       *[other] Trop d’essais erronés pour cette adresse. Ce mode de connexion est bloqué pendant { $hours } heures : connectez-vous autrement, ou réessayez ensuite.
    }
error-sign-in-missing = Connectez-vous d’abord.
error-account-not-in-country = Les comptes ne sont pas encore disponibles dans votre pays.
error-account-unreachable = Orvane n’a pas pu joindre votre compte ({ $status }). Vérifiez votre connexion et réessayez.
error-password-pwned = Ce mot de passe figure dans des fuites de données connues, il est donc facile à deviner. Choisissez-en un autre.
error-password-too-short-account = Choisissez un mot de passe plus long : au moins 8 caractères.
error-password-weak = Ce mot de passe est trop facile à deviner. Choisissez-en un plus long.
error-account-not-configured = Les comptes ne sont pas configurés dans cette version d’Orvane.
error-account-no-session = Vous êtes déconnecté. Reconnectez-vous.
error-delete-account-email = Saisissez l’adresse e-mail de votre compte pour confirmer.
error-delete-account-proof = Saisissez votre mot de passe, ou un code que nous vous envoyons par e-mail, pour que nous sachions que c’est bien vous.
error-password-proof-expired = Trop de temps s’est écoulé depuis votre confirmation. Reconnectez-vous avec un code reçu par e-mail, puis choisissez tout de suite votre nouveau mot de passe.
error-account-country = Choisissez votre pays.
error-page-not-openable = Cette page n’a pas pu être ouverte.

## Réglages

error-shortcut-invalid = « { $shortcut } » n’est pas un raccourci qu’Orvane peut utiliser.
error-shortcut-taken = { $shortcut } est déjà utilisé par une autre app.
error-shortcut-unsupported = Ce bureau ne laisse pas les programmes définir un raccourci valable partout. Ajoutez { $shortcut } dans les réglages du clavier de votre bureau, avec la commande orvane-todo --action new-task.
error-time-zone-unknown = Fuseau horaire inconnu « { $zone } ».
error-update-refused = Les réglages n’ont pas été modifiés.

## Synchronisation

error-sync-quota = Votre compte a atteint sa limite de synchronisation : les nouvelles modifications restent sur cet appareil pour le moment.
error-sync-refused = Le service de synchronisation a refusé la modification.
error-sync-server = Le serveur de synchronisation n’a pas pu répondre. Vos modifications sont enregistrées ici et partiront dès qu’il sera de retour.
error-sync-busy = Le serveur de synchronisation est occupé avec ce compte pour l’instant. Vos modifications sont enregistrées ici et partiront dans une minute.
error-sync-malformed = Le service de synchronisation a envoyé des données qu’Orvane ne sait pas lire.
error-sync-key-mismatch = La clé de synchronisation de cet appareil ne correspond pas à votre compte. Associez-le de nouveau.
error-sync-key-missing = Cet appareil n’a pas encore de clé de synchronisation. Associez-le à votre compte.
error-sync-local = Vos modifications n’ont pas pu être préparées pour la synchronisation. Orvane réessaiera.
error-sync-own-device = Vous ne pouvez pas retirer l’appareil que vous utilisez.
error-sync-this-device-removed = Cet appareil a été retiré de votre compte depuis un autre appareil. Pour le synchroniser de nouveau, reconnectez-vous, puis associez-le de nouveau à votre compte.
error-conflict-resolution = Ce conflit n’a pas pu être résolu. Réessayez.
error-sync-link-failed = Cela n’a pas correspondu trois fois, Orvane s’est donc arrêté. Réessayez pour obtenir un nouveau code.
error-sync-link-expired = Ce code a expiré. Réessayez pour en obtenir un nouveau.
error-sync-link-refused = Votre autre appareil a indiqué que ce n’était pas lui. Réessayez si c’était bien lui.
error-sync-link-bad-code = Saisissez les huit chiffres affichés sur le nouvel appareil.
error-sync-link-not-pending = Aucune association n’attend d’approbation.
error-sync-link-bad-kit = Ce code de kit de récupération est illisible.
error-sync-link-wrong-kit = Ce code de kit de récupération appartient à un autre compte.
error-sync-link-no-account = Votre compte n’a encore aucune tâche synchronisée, il n’y a donc rien à associer. La synchronisation démarre d’elle-même depuis cet appareil.
error-notifications-off = Les notifications sont désactivées pour Orvane. Activez-les dans les réglages du système.
error-notification-not-shown = La notification n’a pas pu être affichée.
error-notifications-unavailable = Les notifications ne sont pas disponibles sur ce bureau : aucun service de notifications ne répond.
