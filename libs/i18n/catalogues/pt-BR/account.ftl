### Texts of the account screens, the legal links and the update card.

## Legal links

# A link to a legal text that exists in English only. $name is the text's name.
legal-in-english = { $name } (em inglês)
# Name of the terms of use, as a link.
legal-terms = Termos de uso
# Name of the privacy policy, as a link.
legal-privacy = Política de privacidade

## Recovery-code entry

recovery-code-ready = Parece certo — escolha Desbloquear.
recovery-code-keep-going = Continue digitando
recovery-code-bad-char = Confira o caractere destacado
# $char is the character typed ($blank is "yes" when it cannot be seen), $place its place in its group (1 to 4), $group the group (1 to 7).
recovery-code-bad-char-detail = { $blank ->
    [yes] Este caractere
   *[no] “{ $char }”
}, o { $place ->
    [1] primeiro
    [2] segundo
    [3] terceiro
   *[4] quarto
} caractere do grupo { $group }, não é usado nos códigos do kit de recuperação.
recovery-code-maybe-v = Talvez seja um V.
recovery-code-checksum = Isso não parece certo — confira cada grupo
recovery-code-checksum-detail = Um dos caracteres não corresponde ao seu kit de recuperação.
# $count is how many characters were typed, $max how many a code has.
recovery-code-too-long = São { $count } caracteres — um código tem { $max }
recovery-code-too-long-detail = Veja se há um caractere a mais.

## Account screen and panel

account-screen-label = Sua conta Orvane
account-wall-sync = Suas listas, iguais em todos os computadores.
account-wall-share = Compartilhe uma lista com quem planeja com você.
account-wall-private = Criptografado antes de sair deste computador.
account-wall-optional = Todo o resto funciona sem conta.
account-email = E-mail
account-password = Senha
account-full-name = Nome completo
account-password-hint = Pelo menos 8 caracteres.
account-sign-in-title = Entrar
account-sign-in-intro = Entre para sincronizar seus computadores e compartilhar listas.
account-sign-in = Entrar
account-signing-in = Entrando…
account-forgot = Esqueceu a senha?
account-email-code = Enviar um código de acesso por e-mail
account-sign-up-title = Crie sua conta
account-sign-up-intro = Uma conta para todos os seus computadores.
account-agree = Concordo com os Termos de Serviço e o Contrato de Licença do Usuário Final e li a Política de Privacidade.
account-news = Envie-me novidades do Orvane de vez em quando.
account-create = Criar conta
account-creating = Criando sua conta…
account-new-to-orvane = Novo no Orvane?
account-create-link = Criar uma conta
account-have-account = Já tem uma conta?
account-sign-in-link = Entrar
account-forgot-title = Redefina sua senha
account-forgot-intro = Enviaremos um código para você escolher uma nova senha.
account-send-code = Enviar um código
account-sending = Enviando…
account-back-to-sign-in = Voltar para entrar
account-code-title = Digite seu código
account-code-sent = Enviamos um código para { $email }.
account-code-label = Código do e-mail
account-verify = Verificar e continuar
account-continue = Continuar
account-checking = Verificando…
account-resend = Enviar um novo código
account-new-password-title = Escolha uma nova senha
account-new-password = Nova senha
account-save-sign-in = Salvar e entrar
account-saving = Salvando…
account-delete-title = Excluir sua conta
account-delete-intro = Isso não pode ser desfeito.
account-delete-what-account = Sua conta e o que ela guarda para sincronizar e compartilhar são excluídos.
account-delete-what-tasks = As tarefas deste computador não são excluídas.
account-delete-confirm-label = Digite seu e-mail para confirmar
account-delete-use-code = Enviar um código em vez disso
account-delete-use-password = Usar minha senha em vez disso
account-delete = Excluir conta
account-deleting = Excluindo…
account-back = Voltar
account-type-email-first = Digite seu e-mail primeiro.
account-confirm-email-first = Confirme seu e-mail primeiro: enviamos um código para { $email }.
account-password-needs-code = Foram tentadas senhas erradas demais para este endereço, então entrar agora também exige um código: enviamos um para { $email }.
account-code-on-its-way = Um código está a caminho de { $email }.
account-exists = Já existe uma conta com esse e-mail. Entre.
account-sign-up-code-sent = Verifique seu e-mail: enviamos um código para { $email } para confirmá-lo.
account-new-code = Um novo código está a caminho.
account-delete-code-sent = Um código está a caminho do seu e-mail.
account-deleted = Sua conta foi excluída.
account-panel-title = Conta
account-checking-account = Verificando sua conta…
account-optional = A conta é opcional: ela sincroniza seus computadores e permite compartilhar listas.
account-signed-in-as-label = Conectado como
account-version = Versão { $version }
account-updates-auto = O Orvane se mantém atualizado sozinho.
account-updates-installer = As atualizações chegam pelo instalador do seu sistema.
account-check-updates = Procurar atualizações
account-delete-more = Suas tarefas neste computador ficam.
account-use-invite = Usar um link de convite
account-invite-intro = Cole o link de convite que você recebeu. O Orvane guarda e abre assim que você entrar.
account-invite-kept = Convite guardado. Entre ou crie sua conta para participar.
account-terms-title = Termos atualizados
account-terms-intro = Atualizamos os Termos de Serviço, o Contrato de Licença e a Política de Privacidade. Leia-os para continuar.
account-terms-agree = Concordo com os termos atualizados
account-sign-out = Sair
account-signing-out = Saindo…
account-close = Fechar
legal-terms-short = Termos
legal-eula-short = Licença
legal-privacy-short = Privacidade

## The update card

update-ready-title = Orvane { $version } está pronto
update-ready-text = Reinicie para atualizar. Suas tarefas continuam como estão.
update-restart = Reiniciar para atualizar
update-later = Mais tarde
update-ok = OK
update-installing-title = Instalando a atualização…
update-installing-text = O Orvane reinicia em instantes.
update-checking = Procurando atualizações…
update-downloading = Baixando o Orvane { $version }…
update-status-up-to-date = O Orvane está atualizado.
update-status-signed-out = Entre na sua conta para procurar atualizações.
update-status-check-failed = Não foi possível procurar atualizações.
update-status-check-offline = Não foi possível procurar atualizações. Verifique sua conexão e tente de novo.
update-status-download-failed = Não foi possível baixar o Orvane { $version }. Uma nova tentativa será feita mais tarde.
update-status-install-failed = Não foi possível instalar o Orvane { $version }. Tente mais tarde.
