### Texts of the account screens, the legal links and the update card.

## Legal links

# A link to a legal text that exists in English only. $name is the text's name.
legal-in-english = { $name } (en anglais)
# Name of the terms of use, as a link.
legal-terms = Conditions d’utilisation
# Name of the privacy policy, as a link.
legal-privacy = Politique de confidentialité

## Recovery-code entry

recovery-code-ready = Ça semble correct — choisissez Déverrouiller.
recovery-code-keep-going = Continuez
recovery-code-bad-char = Vérifiez le caractère en surbrillance
# $char is the character typed ($blank is "yes" when it cannot be seen), $place its place in its group (1 to 4), $group the group (1 to 7).
recovery-code-bad-char-detail = { $blank ->
    [yes] Ce caractère
   *[no] « { $char } »
}, { $place ->
    [1] premier
    [2] deuxième
    [3] troisième
   *[4] quatrième
} caractère du groupe { $group }, n’est pas utilisé dans les codes du kit de récupération.
recovery-code-maybe-v = C’est peut-être un V.
recovery-code-checksum = Ça ne semble pas correct — vérifiez chaque groupe
recovery-code-checksum-detail = L’un des caractères ne correspond pas à votre kit de récupération.
# $count is how many characters were typed, $max how many a code has.
recovery-code-too-long = Cela fait { $count } caractères — un code en a { $max }
recovery-code-too-long-detail = Vérifiez s’il y a un caractère en trop.

## Account screen and panel

account-screen-label = Votre compte Orvane
account-wall-sync = Vos listes, les mêmes sur chaque ordinateur.
account-wall-share = Partagez une liste avec les personnes avec qui vous planifiez.
account-wall-private = Chiffré avant de quitter cet ordinateur.
account-wall-optional = Tout le reste fonctionne sans compte.
account-email = E-mail
account-password = Mot de passe
account-full-name = Nom complet
account-password-hint = Au moins 8 caractères.
account-sign-in-title = Se connecter
account-sign-in-intro = Connectez-vous pour synchroniser vos ordinateurs et partager des listes.
account-sign-in = Se connecter
account-signing-in = Connexion…
account-forgot = Mot de passe oublié ?
account-email-code = M’envoyer un code de connexion
account-sign-up-title = Créez votre compte
account-sign-up-intro = Un compte pour tous vos ordinateurs.
account-agree = J’accepte les Conditions d’utilisation et le Contrat de licence utilisateur final, et j’ai lu la Politique de confidentialité.
account-news = Envoyez-moi de temps en temps des nouvelles d’Orvane.
account-create = Créer le compte
account-creating = Création du compte…
account-new-to-orvane = Nouveau sur Orvane ?
account-create-link = Créer un compte
account-have-account = Déjà un compte ?
account-sign-in-link = Se connecter
account-forgot-title = Réinitialisez votre mot de passe
account-forgot-intro = Nous vous enverrons un code pour choisir un nouveau mot de passe.
account-send-code = M’envoyer un code
account-sending = Envoi…
account-back-to-sign-in = Retour à la connexion
account-code-title = Saisissez votre code
account-code-sent = Nous avons envoyé un code à { $email }.
account-code-label = Code reçu par e-mail
account-verify = Vérifier et continuer
account-continue = Continuer
account-checking = Vérification…
account-resend = Envoyer un nouveau code
account-new-password-title = Choisissez un nouveau mot de passe
account-new-password = Nouveau mot de passe
account-save-sign-in = Enregistrer et se connecter
account-saving = Enregistrement…
account-delete-title = Supprimez votre compte
account-delete-intro = Cette action est irréversible.
account-delete-what-account = Votre compte et ce qu’il conserve pour la synchronisation et le partage sont supprimés.
account-delete-what-tasks = Les tâches de cet ordinateur ne sont pas supprimées.
account-delete-confirm-label = Saisissez votre e-mail pour confirmer
account-delete-use-code = M’envoyer un code à la place
account-delete-use-password = Utiliser mon mot de passe à la place
account-delete = Supprimer le compte
account-deleting = Suppression…
account-back = Retour
account-type-email-first = Saisissez d’abord votre e-mail.
account-confirm-email-first = Confirmez d’abord votre e-mail : nous avons envoyé un code à { $email }.
account-password-needs-code = Trop de mots de passe erronés ont été essayés pour cette adresse : la connexion demande donc aussi un code. Nous en avons envoyé un à { $email }.
account-code-on-its-way = Un code est en route vers { $email }.
account-exists = Un compte existe déjà pour cet e-mail. Connectez-vous.
account-sign-up-code-sent = Vérifiez vos e-mails : nous avons envoyé un code à { $email } pour le confirmer.
account-new-code = Un nouveau code est en route.
account-delete-code-sent = Un code est en route vers votre e-mail.
account-deleted = Votre compte a été supprimé.
account-panel-title = Compte
account-checking-account = Vérification du compte…
account-optional = Un compte est facultatif : il synchronise vos ordinateurs et permet de partager des listes.
account-signed-in-as-label = Connecté en tant que
account-version = Version { $version }
account-updates-auto = Orvane se met à jour tout seul.
account-updates-installer = Les mises à jour arrivent avec l’installateur de votre système.
account-check-updates = Rechercher des mises à jour
account-delete-more = Vos tâches sur cet ordinateur restent.
account-use-invite = Utiliser un lien d’invitation
account-invite-intro = Collez le lien d’invitation reçu. Orvane le garde et l’ouvre une fois que vous êtes connecté.
account-invite-kept = Invitation gardée. Connectez-vous ou créez votre compte pour rejoindre.
account-terms-title = Conditions mises à jour
account-terms-intro = Nous avons mis à jour les Conditions d’utilisation, le Contrat de licence et la Politique de confidentialité. Lisez-les pour continuer.
account-terms-agree = J’accepte les conditions mises à jour
account-sign-out = Se déconnecter
account-signing-out = Déconnexion…
account-close = Fermer
legal-terms-short = Conditions
legal-eula-short = Licence
legal-privacy-short = Confidentialité

## The update card

update-ready-title = Orvane { $version } est prêt
update-ready-text = Redémarrez pour mettre à jour. Vos tâches restent telles quelles.
update-restart = Redémarrer pour mettre à jour
update-later = Plus tard
update-ok = OK
update-installing-title = Installation de la mise à jour…
update-installing-text = Orvane redémarre dans un instant.
update-checking = Recherche de mises à jour…
update-downloading = Téléchargement d’Orvane { $version }…
update-status-up-to-date = Orvane est à jour.
update-status-signed-out = Connectez-vous pour rechercher des mises à jour.
update-status-check-failed = Impossible de rechercher des mises à jour.
update-status-check-offline = Impossible de rechercher des mises à jour. Vérifiez votre connexion et réessayez.
update-status-download-failed = Impossible de télécharger Orvane { $version }. Nouvel essai plus tard.
update-status-install-failed = Impossible d’installer Orvane { $version }. Réessayez plus tard.
