/*
 * Runs one check and keeps its outcome. ValidFromFileXML stores the arguments, clears the results
 * of the previous call and lets a TMVXMLValidRun do the work, which writes back through AddErro
 * and Notify; failures leave as an EMVException with a common opening text. An object can be used
 * again, but its errors and times are those of the last call.
 */
#include "TMVXMLValid.h"

#include "EMVException.h"
#include "TMVXMLValidRun.h"

TMVXMLValid::TMVXMLValid() = default;

bool TMVXMLValid::ValidFromFileXML(const QString &XMLFileName, const QString &XSDFileName, bool ValidAll,
                                   const QString &URLSchemas)
{
    FXMLFileName = XMLFileName;
    FXSDFileName = XSDFileName;
    FValidAll = ValidAll;
    FURLSchemas = URLSchemas;
    FslErros.clear();
    FErrosCount = 0;
    FTimeIni = QDateTime::currentDateTime();
    FTimeEnd = QDateTime();
    try {
        TMVXMLValidRun run(*this);
        run.Execute();
    } catch (const EMVException &e) {
        // Stamped here as well, so TimeEnd is set even when the check fails.
        FTimeEnd = QDateTime::currentDateTime();
        throw EMVException(QStringLiteral("Erro ao tentar validar a estrutura do xml: ") + NewLine() + NewLine()
                           + e.message());
    } catch (const std::exception &e) {
        FTimeEnd = QDateTime::currentDateTime();
        throw EMVException(QStringLiteral("Erro ao tentar validar a estrutura do xml: ") + NewLine() + NewLine()
                           + QString::fromLocal8Bit(e.what()));
    }
    FTimeEnd = QDateTime::currentDateTime();
    return FslErros.isEmpty();
}

QString TMVXMLValid::ObterErro() const
{
    return FslErros.join(NewLine());
}

bool TMVXMLValid::AddErro(const QString &text)
{
    // With the default limit of 0 this refuses nothing; with 3, the fourth text is dropped.
    if (LimitReached())
        return false;
    FslErros.append(text);
    ++FErrosCount;
    return true;
}

void TMVXMLValid::Notify(const QString &text, int position, int max)
{
    FSubjectInfo.VarText = text;
    FSubjectInfo.Position = position;
    FSubjectInfo.Max = max;
    NotifyObservers();
}
