/*
 * Writes an import's problems to the context's error stream in the order the error set holds them,
 * flattening each message so that one problem takes one console line.
 */
#include "TCliImportaErros.h"

#include "TCliContext.h"
#include "erro/TQBFWImportaErro.h"

#include <QRegularExpression>
#include <QStringList>

void TCliImportaErros::Listar(TCliContext &context, const TQBFWImportaErro &erros)
{
    for (const TQBFWImportaErroLinha &linha : erros.GetDataset()) {
        const QString tipo
            = linha.TipoAlerta == TQBFWImportaErroLinha::Aviso ? QStringLiteral("Aviso: ") : QString();
        // Line 0: a problem of the whole file, not of one line.
        if (linha.LinhaNumero > 0)
            context.Err() << "Linha " << linha.LinhaNumero << ": ";
        context.Err() << tipo << UmaLinha(linha.Mensagem) << '\n';
    }
}

QString TCliImportaErros::UmaLinha(const QString &texto)
{
    // A run of breaks counts as one separator, so "A\r\n\r\n B" becomes "A B". The pattern is
    // static, so it is built once.
    static const QRegularExpression quebras(QStringLiteral("[\\r\\n]+"));
    QStringList partes;
    for (const QString &parte : texto.split(quebras, Qt::SkipEmptyParts))
        partes.append(parte.trimmed());
    return partes.join(QLatin1Char(' '));
}
