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
