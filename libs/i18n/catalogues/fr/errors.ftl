### Un message par code d’erreur : « error- » puis le code en minuscules avec des tirets.

-passphrase-guidance = Une bonne phrase secrète compte au moins quatre mots sans rapport entre eux, dont vous vous souviendrez.

## Général

error-not-found = Ce n’est plus possible : ce que cela devait modifier n’existe plus. Rien n’a été modifié.
error-unknown = Un problème est survenu ({ $code }).

## Tâches, listes, imports et bureau

error-task-needs-title = Une nouvelle tâche a besoin d’un titre.
error-recurrence-out-of-range = Cette répétition est hors limites. Choisissez un intervalle de 1 à 365.
error-task-time-invalid = Cette heure n’est pas valide. Indiquez les heures et les minutes, par exemple 14:30.
error-task-not-found = Tâche introuvable.
error-list-icon-not-emoji = L’icône d’une liste doit être un seul emoji.
error-import-too-big = Ce fichier est trop volumineux pour être importé. Les fichiers jusqu’à { $mb } Mo peuvent être importés.
error-import-file-unreadable = Orvane n’a pas pu lire ce fichier, rien n’a donc été importé. ({ $detail })
error-import-csv-unreadable = Orvane n’a pas pu lire ce fichier CSV, rien n’a donc été importé. ({ $detail })
error-import-json-unreadable = Ce fichier n’est pas un JSON qu’Orvane sait lire, rien n’a donc été importé. ({ $detail })
error-import-wrong-format = Orvane ne peut pas lire ceci comme { $format }, rien n’a donc été importé. ({ $detail })
error-import-no-title-column = Aucune colonne de titres de tâches n’a été trouvée. Colonnes du fichier : { $headers }
error-import-bad-date = Orvane n’a pas pu lire la date « { $value } », rien n’a donc été importé. ({ $detail })
error-import-failed = L’import n’a pas fonctionné, rien n’a donc été importé. ({ $detail })
error-calendar-too-big = Ce fichier d’agenda est trop volumineux. Les fichiers jusqu’à { $mb } Mo peuvent être lus.
error-calendar-no-busy-times = Cet agenda n’a aucun créneau occupé dans les semaines à venir.
error-calendar-no-events = Aucun événement n’a été trouvé dans ce fichier d’agenda.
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
error-only-https = Seules les pages web sécurisées (https) peuvent être ouvertes dans le navigateur.
error-browser-windows-error = Le navigateur n’a pas pu être ouvert : { $error }
error-browser-not-opened = Le navigateur n’a pas pu être ouvert.
error-browser-opener-missing = Le navigateur n’a pas pu être ouvert, car { $opener } est introuvable.
error-browser-failed = Le navigateur n’a pas pu être ouvert : { $reason }
error-browser-no-default = Aucun navigateur par défaut n’est défini. Choisissez-en un dans les réglages du système, puis réessayez.
error-claude-not-opened = Claude n’a pas pu être ouvert. Vérifiez qu’il est installé, puis réessayez.
error-login-item-failed = Le lancement à l’ouverture de session n’a pas pu être modifié (code { $code }).
error-missing-db-choice = Choisissez d’abord quoi faire de la liste de tâches manquante.

## Kit de récupération

error-kit-format-html = Le kit de récupération est enregistré comme page web (html).
error-kit-already-saved = Ce kit a déjà été enregistré. Pour en garder une autre copie, copiez ce fichier sur une clé USB ou dans un dossier en ligne.
error-kit-folder-refused =
    { $os ->
        [macos] Le kit de récupération ne peut pas être enregistré dans le dossier d’Orvane. Choisissez un autre emplacement sur ce Mac ou une clé USB.
        [linux] Le kit de récupération ne peut pas être enregistré dans le dossier d’Orvane. Choisissez un autre emplacement sur cet ordinateur ou une clé USB.
       *[other] Le kit de récupération ne peut pas être enregistré dans le dossier d’Orvane. Choisissez un autre emplacement sur ce PC ou une clé USB.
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
error-not-a-kit-code = Ce n’est pas un code de kit de récupération.
error-wrong-kit-code = Ce code de kit de récupération n’ouvre pas ces tâches.
error-restore-needs-kit-code = Saisissez le code de votre kit de récupération pour restaurer cette sauvegarde.

## Nouvelles clés et association

error-keys-not-saved = Les nouvelles clés n’ont pas pu être enregistrées. Vos anciennes clés fonctionnent toujours.
error-keys-no-device =
    { $os ->
        [macos] Impossible de créer de nouvelles clés, car le trousseau de ce Mac n’est pas disponible.
        [linux] Impossible de créer de nouvelles clés, car aucun trousseau n’est disponible sur cet ordinateur.
       *[other] Impossible de créer de nouvelles clés, car Windows ne peut pas les protéger sur ce PC.
    }
error-keys-not-confirmed = Les nouvelles clés n’ont pas été confirmées, rien n’a donc été modifié.
error-keys-unreadable = Vos clés actuelles n’ont pas pu être lues. Rien n’a été modifié.
error-keys-not-wrapped = Les nouvelles clés n’ont pas pu être protégées. Rien n’a été modifié.
error-keys-just-rotated = Vos clés viennent d’être renouvelées. Patientez un peu avant de les renouveler à nouveau.
error-keys-not-created = Impossible de créer de nouvelles clés. Réessayez.
error-keys-rotate-sync-on = Désactivez la synchronisation sur vos autres appareils avant de renouveler vos clés.
error-link-bad-recovery-entry = Cette entrée du kit de récupération ne permet pas d’associer cet appareil.

## Effacement

error-erase-not-confirmed = Saisissez { confirm-word-erase } pour confirmer.
error-erase-wrong-folder = Orvane n’efface que son propre dossier de données.
error-icloud-still-downloading = iCloud télécharge encore vos données. Attendez la fin, puis réessayez.
error-sync-waits-for-backup = La synchronisation attend la fin d’une sauvegarde. Réessayez dans un instant.
error-erase-already-erasing = Orvane est déjà en train d’effacer vos données.
error-erase-could-not-start = L’effacement n’a pas pu démarrer : { $reason }

## Windows Hello, verrouillage de l’application et tâches verrouillées

error-hello-canceled =
    { $auth ->
        [touch_id] Touch ID a été annulé.
        [mac_password] La demande de mot de passe a été annulée.
       *[windows_hello] Windows Hello a été annulé.
    }
error-hello-not-confirmed =
    { $auth ->
        [touch_id] Touch ID n’a pas confirmé que c’est vous.
        [mac_password] Le mot de passe de votre Mac n’a pas été confirmé.
       *[windows_hello] Windows Hello n’a pas confirmé que c’est vous.
    }
error-hello-busy =
    { $auth ->
        [touch_id] Touch ID traite une autre demande. Réessayez dans un instant.
        [mac_password] Une autre demande de mot de passe est ouverte. Terminez-la, puis réessayez.
       *[windows_hello] Windows Hello traite une autre demande. Réessayez dans un instant.
    }
error-hello-failed =
    { $auth ->
        [touch_id] Touch ID n’a pas fonctionné. Réessayez.
        [mac_password] La vérification du mot de passe n’a pas fonctionné. Réessayez.
       *[windows_hello] Windows Hello n’a pas fonctionné. Réessayez.
    }
error-hello-not-set-up =
    { $auth ->
        [touch_id] Touch ID n’est pas configuré sur ce Mac. Configurez-le dans Réglages Système, ou utilisez un code d’accès.
        [mac_password] Ce Mac n’a aucun mot de passe pour confirmer. Définissez-en un dans Réglages Système, ou utilisez un code d’accès.
       *[windows_hello] Windows Hello n’est pas configuré sur ce PC. Configurez-le dans les Paramètres Windows, ou utilisez un code d’accès.
    }
error-hello-disabled-by-policy =
    { $auth ->
        [touch_id] Touch ID est désactivé par votre organisation. Utilisez plutôt un code d’accès.
        [mac_password] La confirmation par mot de passe est désactivée par votre organisation. Utilisez plutôt un code d’accès.
       *[windows_hello] Windows Hello est désactivé par votre organisation. Utilisez plutôt un code d’accès.
    }
error-hello-not-on-pc = Ce PC ne peut pas utiliser Windows Hello. Utilisez plutôt un code d’accès.
error-hello-only-on-windows = Windows Hello n’est disponible que sous Windows. Utilisez plutôt un code d’accès.
error-hello-no-answer =
    { $auth ->
        [touch_id] Touch ID n’a pas répondu. Réessayez.
        [mac_password] La demande de mot de passe n’a pas répondu. Réessayez.
       *[windows_hello] Windows Hello n’a pas répondu. Réessayez.
    }
error-needs-verifier =
    { $auth ->
        [touch_id] Confirmez d’abord avec Touch ID.
        [mac_password] Confirmez d’abord avec le mot de passe de votre Mac.
       *[windows_hello] Confirmez d’abord avec Windows Hello.
    }
error-task-lock-needs-hello =
    { $auth ->
        [touch_id] Verrouiller une tâche nécessite Touch ID ou un code d’accès.
        [mac_password] Verrouiller une tâche nécessite le mot de passe de votre Mac ou un code d’accès.
       *[windows_hello] Verrouiller une tâche nécessite Windows Hello ou un code d’accès.
    }
error-app-lock-idle-choice = Choisissez 1, 5, 15 ou 60 minutes, ou jamais.
error-app-lock-mode-choice = Choisissez si le verrouillage de l’application est activé ou non.
error-unlock-with-hello =
    { $auth ->
        [touch_id] Déverrouillez Orvane avec Touch ID.
        [mac_password] Déverrouillez Orvane avec le mot de passe de votre Mac.
       *[windows_hello] Déverrouillez Orvane avec Windows Hello.
    }
error-app-lock-off = Le verrouillage de l’application est désactivé.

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
        [touch_id] La saisie du code d’accès est suspendue après 10 essais erronés. Déverrouillez avec Touch ID ou le code de votre kit de récupération.
        [mac_password] La saisie du code d’accès est suspendue après 10 essais erronés. Déverrouillez avec le mot de passe de votre Mac ou le code de votre kit de récupération.
       *[windows_hello] La saisie du code d’accès est suspendue après 10 essais erronés. Déverrouillez avec Windows Hello ou le code de votre kit de récupération.
    }
error-passcode-wait =
    { $seconds ->
        [one] Patientez { $seconds } seconde avant de réessayer.
       *[other] Patientez { $seconds } secondes avant de réessayer.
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
error-passcode-proof-needed = Confirmez que c’est vous avant de modifier le code d’accès.
error-passcode-kit-code-needed = Saisissez le code de votre kit de récupération pour réinitialiser le code d’accès.
error-passcode-still-needed = Le code d’accès est encore nécessaire pour déverrouiller Orvane. Choisissez d’abord un autre moyen de déverrouillage.
error-lock-method-choice = Choisissez Windows Hello ou un code d’accès.
error-passcode-create-first = Créez d’abord un code d’accès.

## Exports et fichiers d’export chiffrés

error-passphrase-empty = Saisissez une phrase secrète pour protéger cet export.
error-passphrase-too-short = Cette phrase secrète compte { $chars } caractères ; utilisez-en au moins { $min }. { -passphrase-guidance }
error-passphrase-too-long = Utilisez une phrase secrète de { $max } caractères au maximum. { -passphrase-guidance }
error-passphrase-repeats = Cette phrase secrète se répète trop. { -passphrase-guidance }
error-export-locked-needs-you = Les tâches verrouillées ne peuvent être exportées qu’après confirmation de votre identité : { $why }
error-export-keys-locked = L’export ne peut pas être chiffré tant que vos clés sont verrouillées. Déverrouillez d’abord Orvane.
error-export-protection-choice = Choisissez comment protéger cet export.
error-export-not-built = L’export n’a pas pu être créé. Rien n’a été enregistré.
error-export-csv-not-built = L’export CSV n’a pas pu être créé. Rien n’a été enregistré.
error-export-json-not-built = L’export JSON n’a pas pu être créé. Rien n’a été enregistré.
error-export-needs-confirmation = Confirmez que vous voulez enregistrer un export non chiffré.
error-export-not-read =
    { $what ->
        [lists] Vos listes n’ont pas pu être lues pour l’export.
        [tags] Vos étiquettes n’ont pas pu être lues pour l’export.
        [shared_lists] Vos listes partagées n’ont pas pu être lues pour l’export.
        [history] Votre historique n’a pas pu être lu pour l’export.
       *[tasks] Vos tâches n’ont pas pu être lues pour l’export.
    }
error-file-not-read = { $file } n’a pas pu être lu.
error-file-not-saved =
    { $reason ->
        [permission] { $file } n’a pas pu être enregistré : l’accès a été refusé. Choisissez un autre dossier.
        [gone] { $file } n’a pas pu être enregistré : le dossier n’existe plus. Choisissez un autre dossier.
        [full] { $file } n’a pas pu être enregistré : le disque est plein.
       *[other] { $file } n’a pas pu être enregistré.
    }
error-open-needs-passphrase = Ce fichier s’ouvre avec une phrase secrète. Saisissez-la pour continuer.
error-open-wrong-passphrase = Cette phrase secrète n’ouvre pas cet export.
error-open-other-vault = Ce fichier s’ouvre avec un autre kit de récupération. Ouvrez-le dans l’Orvane qui l’a créé (ou dans un Orvane restauré avec son kit de récupération), ou demandez une copie enregistrée avec une phrase secrète.
error-open-not-orvane = Ce n’est pas un fichier d’export Orvane (.orvane), Orvane ne peut donc pas l’ouvrir.
error-open-tampered = Cet export a été modifié après son enregistrement, Orvane ne l’ouvrira donc pas.
error-open-too-much-work =
    { $os ->
        [macos] Ouvrir cet export demande plus de mémoire que ce Mac ne peut en libérer pour le moment.
        [linux] Ouvrir cet export demande plus de mémoire que cet ordinateur ne peut en libérer pour le moment.
       *[other] Ouvrir cet export demande plus de mémoire que ce PC ne peut en libérer pour le moment.
    }
error-open-too-big = Cet export est trop volumineux pour être ouvert. Les fichiers jusqu’à { $mb } Mo peuvent être ouverts.
error-open-newer = Cet export a été créé par un Orvane plus récent. Mettez Orvane à jour pour l’ouvrir.
error-open-passphrase-empty = Saisissez la phrase secrète avec laquelle ce fichier a été enregistré.
error-open-no-file = Choisissez un fichier d’export à ouvrir.

## Mises à jour, sauvegardes et démarrage

error-update-none-ready = Aucune mise à jour n’est prête à être installée.
error-update-install-failed = La version { $version } n’a pas pu être installée. Réessayez plus tard.
error-backup-not-in-folder = Cette sauvegarde n’est pas dans le dossier des sauvegardes d’Orvane.
error-restore-not-prepared = La restauration n’a pas été préparée. Choisissez de nouveau la sauvegarde.
error-no-data-folder = Le dossier de données d’Orvane est introuvable.
error-not-started-yet = Orvane n’a pas fini de démarrer. Réessayez dans un instant.

## Compte

error-sandbox-no-account = Les comptes ne sont pas disponibles dans le bac à sable de développement.
error-sign-in-wrong-password = Cette adresse e-mail et ce mot de passe ne correspondent pas.
error-sign-in-wrong-code = Ce code n’est pas le bon, ou il a expiré.
error-sign-in-too-many-tries = Trop d’essais. Patientez quelques minutes, puis réessayez.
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
error-account-unreachable = Le service de comptes est injoignable (statut { $status }). Réessayez plus tard.
error-password-pwned = Ce mot de passe figure dans une fuite de données. Choisissez-en un autre.
error-password-too-short-account = Le mot de passe de votre compte doit compter au moins 8 caractères.
error-password-weak = Ce mot de passe est trop facile à deviner. Choisissez-en un plus long.
error-account-not-configured = Les comptes ne sont pas configurés dans cette version d’Orvane.
error-account-no-session = Vous êtes déconnecté. Reconnectez-vous.
error-delete-account-email = Saisissez l’adresse e-mail de votre compte pour confirmer.
error-delete-account-proof = Confirmez que c’est vous avant de supprimer votre compte.
error-password-proof-expired = Trop de temps s’est écoulé depuis votre confirmation. Reconnectez-vous avec un code reçu par e-mail, puis choisissez tout de suite votre nouveau mot de passe.
error-account-country = Choisissez votre pays.
error-page-not-openable = Cette page n’a pas pu être ouverte.

## Réglages

error-shortcut-invalid = « { $shortcut } » n’est pas un raccourci qu’Orvane peut utiliser.
error-shortcut-taken = « { $shortcut } » est déjà utilisé par un autre programme.
error-shortcut-unsupported = Ce bureau ne laisse pas les programmes définir un raccourci valable partout. Ajoutez { $shortcut } dans les réglages du clavier de votre bureau, avec la commande orvane-todo --action new-task.
error-time-zone-unknown = « { $zone } » n’est pas un fuseau horaire connu d’Orvane.
error-update-refused = Les réglages n’ont pas été modifiés.

## Synchronisation

error-sync-quota = Votre espace de synchronisation est plein. Supprimez d’anciennes tâches ou de l’historique, puis synchronisez de nouveau.
error-sync-refused = Le service de synchronisation a refusé la modification.
error-sync-server = Le service de synchronisation a rencontré un problème. Orvane réessaiera.
error-sync-malformed = Le service de synchronisation a envoyé des données qu’Orvane ne sait pas lire.
error-sync-key-mismatch = La clé de synchronisation de cet appareil ne correspond pas à votre compte. Associez-le de nouveau.
error-sync-key-missing = Cet appareil n’a pas encore de clé de synchronisation. Associez-le à votre compte.
error-sync-local = Vos modifications n’ont pas pu être préparées pour la synchronisation. Orvane réessaiera.
error-sync-own-device = Vous ne pouvez pas retirer l’appareil que vous utilisez.
error-sync-this-device-removed = Cet appareil a été retiré de votre compte depuis un autre appareil. Pour le synchroniser de nouveau, reconnectez-vous, puis associez-le de nouveau à votre compte.
error-conflict-resolution = Ce conflit n’a pas pu être résolu. Réessayez.
error-sync-link-failed = Cet appareil n’a pas pu être associé. Réessayez.
error-sync-link-expired = Ce code d’association a expiré. Créez-en un nouveau sur votre autre appareil.
error-sync-link-refused = L’autre appareil a refusé l’association.
error-sync-link-bad-code = Ce code d’association n’est pas le bon.
error-sync-link-not-pending = Aucune association n’attend d’approbation.
error-sync-link-bad-kit = Ce code de kit de récupération est illisible.
error-sync-link-wrong-kit = Ce code de kit de récupération appartient à un autre compte.
error-sync-link-no-account = Connectez-vous à votre compte avant d’associer cet appareil.
error-notifications-off = Les notifications sont désactivées pour Orvane. Activez-les dans les réglages du système.
error-notification-not-shown = La notification n’a pas pu être affichée.
error-notifications-unavailable = Les notifications ne sont pas disponibles sur ce bureau : aucun service de notifications ne répond.
