#pragma once

#include <QString>

// Validators of the identifiers and names the RPS filing carries: CNPJ, CPF,
// razão social and person names, dates typed as text, e-mail addresses.
// Every validator returns true for a valid value; it first clears the last
// error and, on a failure, leaves its message there for GetErrors(). The last
// error belongs to the calling thread, so validators may run on workers.
class MVValid
{
public:
    MVValid() = delete;

    static bool ValidCNPJ(const QString &CNPJ, bool Requerid);
    static bool ValidCPF(const QString &CPF, bool Requerid);
    static bool ValidRazaoSocial(const QString &RazaoSocial, bool IsRequerido);
    static bool ValidSimpleName(const QString &Name);
    static bool ValidNameStNome60(const QString &Name, const QString &NomeCampo);
    // No message: the caller writes its own.
    static bool ValidDate(const QString &dateStr, bool canEmpty);
    static bool ValidEmail(const QString &eMail, bool IsRequerid);

    static void ClearErrors();
    static QString GetErrors();
    static bool HasErrors();

    // "O preenchimento do campo <FieldName> é obrigatório"
    static QString GetRequeridMSG(const QString &FieldName);
    // "<FieldName> <FieldValue> é inválido"
    static QString GetInvalidMSG(const QString &FieldName, const QString &FieldValue);

    // The characters a name may hold (ValidNameStNome60).
    static bool IsNameCharacter(char32_t c);

private:
    static void AddError(const QString &message);
};
