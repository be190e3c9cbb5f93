### Textos gravados em arquivos: cabeçalhos CSV e títulos do backup em Markdown
### (lidos de novo na importação), avisos de importação e a página do kit de recuperação.

## Cabeçalhos da exportação CSV

csv-header-list = Lista
csv-header-title = Título
csv-header-description = Descrição
csv-header-status = Status
csv-header-horizon = Horizonte
csv-header-do-date = Data planejada
csv-header-due-date = Prazo
csv-header-priority = Energia
csv-header-estimated-minutes = Duração estimada (min)
csv-header-tags = Etiquetas
csv-header-subtasks = Etapas
csv-header-completed-at = Concluída em

## Backup em Markdown

md-backup-title = Orvane - Backup do cofre de tarefas
md-backup-exported-at = Exportado em { $time } UTC
md-backup-today = Hoje ({ $count })
md-backup-upcoming = Em breve ({ $count })
md-backup-later = Mais tarde ({ $count })
md-backup-someday = Algum dia ({ $count })
md-backup-inbox-section = Caixa de entrada ({ $count })
md-backup-inbox = Caixa de entrada
md-backup-unknown-list = Lista { $id }
md-backup-logbook = Diário de conquistas (concluídas e desapegadas)
md-backup-logbook-empty = Nenhuma tarefa concluída ou desapegada até agora.
md-backup-let-go = Desapegada

## Avisos da prévia de importação

import-warning-no-tasks = Nenhuma tarefa foi encontrada no conteúdo importado.
import-warning-skipped =
    { $count ->
        [one] { $count } linha sem título ou ilegível foi ignorada.
       *[other] { $count } linhas sem título ou ilegíveis foram ignoradas.
    }
import-warning-kept-in-notes =
    { $count ->
        [one] { $count } tarefa tem dados que o Orvane não conseguiu ler ou para os quais não tem lugar, como uma data ou uma repetição. Eles estão nas notas dela.
       *[other] { $count } tarefas têm dados que o Orvane não conseguiu ler ou para os quais não tem lugar, como uma data ou uma repetição. Eles estão nas notas das tarefas.
    }
import-warning-columns =
    { $count ->
        [one] Esta coluna não é importada: { $columns }
       *[other] Estas colunas não são importadas: { $columns }
    }
import-warning-lines =
    { $count ->
        [one] { $count } linha que não é um item de lista de verificação foi deixada de fora.
       *[other] { $count } linhas que não são itens de lista de verificação foram deixadas de fora.
    }
import-warning-cut-to-fit =
    { $count ->
        [one] As notas comportam no máximo 100.000 caracteres, e os títulos e as etapas 10.000: { $count } tarefa tinha mais e foi encurtada.
       *[other] As notas comportam no máximo 100.000 caracteres, e os títulos e as etapas 10.000: { $count } tarefas tinham mais e foram encurtadas.
    }
import-warning-list-names-cut =
    { $count ->
        [one] Os nomes de lista comportam no máximo 1.000 caracteres: { $count } lista tinha um nome mais longo e foi encurtada.
       *[other] Os nomes de lista comportam no máximo 1.000 caracteres: { $count } listas tinham nomes mais longos e foram encurtadas.
    }
import-warning-group-names-cut =
    { $count ->
        [one] Os nomes de grupo comportam no máximo 1.000 caracteres: { $count } grupo tinha um nome mais longo e foi encurtado.
       *[other] Os nomes de grupo comportam no máximo 1.000 caracteres: { $count } grupos tinham nomes mais longos e foram encurtados.
    }
import-skip-no-title = Linha { $row }: sem título
import-skip-unreadable = Linha { $row }: não foi possível ler ({ $detail })
import-skip-unknown-kind = Linha { $row }: "{ $kind }" não é uma tarefa
# $row is where the row began, $line where its quote opened.
import-skip-unclosed-quote = Linha { $row } até o fim: as aspas abertas na linha { $line } nunca são fechadas
import-skip-broken-quote = Linhas { $row } a { $last }: as aspas abertas na linha { $row } fecham no meio de uma célula, então essas linhas ficaram de fora

## Página imprimível do kit de recuperação

kit-page-title = Kit de recuperação do Orvane
kit-page-meta = Criado em { $date } · Cofre { $vault }
kit-page-code-heading = O código do seu kit de recuperação
kit-page-qr-label = Código QR do código do seu kit de recuperação
kit-page-warning-title =
    { $os ->
        [macos] Guarde isto num lugar seguro, não só neste Mac.
        [linux] Guarde isto num lugar seguro, não só neste computador.
       *[other] Guarde isto num lugar seguro, não só neste PC.
    }
kit-page-warning-body = Qualquer pessoa com este código e seus arquivos do Orvane pode ler suas tarefas.
kit-page-when-heading = Quando você vai precisar
kit-page-when-step-1 =
    { $os ->
        [macos] Se este Mac quebrar, for perdido ou você trocar por um novo, instale o Orvane e traga sua pasta do Orvane ou os backups dela.
        [linux] Se este computador quebrar, for perdido ou você trocar por um novo, instale o Orvane e traga sua pasta do Orvane ou os backups dela.
       *[other] Se este PC quebrar, for perdido ou você trocar por um novo, instale o Orvane e traga sua pasta do Orvane ou os backups dela.
    }
kit-page-when-step-2 = Quando o Orvane pedir o código do seu kit de recuperação, digite o código acima. Maiúsculas e hifens não importam.
kit-page-keep-heading = Como guardar
kit-page-keep-copies =
    { $os ->
        [macos] Imprima esta página ou guarde este arquivo num pen drive ou no iCloud Drive, além deste Mac.
        [linux] Imprima esta página ou guarde este arquivo num pen drive ou numa pasta na nuvem, além deste computador.
       *[other] Imprima esta página ou guarde este arquivo num pen drive ou no OneDrive, além deste PC.
    }
kit-page-keep-replaced = Se você criar um novo kit no Orvane, este deixa de abrir suas tarefas. Backups feitos antes disso continuam abrindo com ele.
