#pragma once

#include <QString>

// The search parameters of a listing call ("search" parameter).
class TApiSearch
{
public:
    QString Fields() const { return FFields; }
    void SetFields(const QString &value) { FFields = value; }
    QString OrderBy() const { return FOrderBy; }
    void SetOrderBy(const QString &value) { FOrderBy = value; }
    int Count() const { return FCount; }
    void SetCount(int value) { FCount = value; }
    int Start() const { return FStart; }
    void SetStart(int value) { FStart = value; }
    QString Filter() const { return FFilter; }
    void SetFilter(const QString &value) { FFilter = value; }
    QString GroupBy() const { return FGroupBy; }
    void SetGroupBy(const QString &value) { FGroupBy = value; }
    bool ResponseAsArray() const { return FResponseAsArray; }
    void SetResponseAsArray(bool value) { FResponseAsArray = value; }

    // {"fields","filter","groupby","orderby","start","count","responseasarray"}
    // in that order.
    QString ToJSON() const;
    // Reads the same object back; missing or mistyped members keep their
    // defaults. Raises "O Json informado é inválido" for a text that is no object.
    void ExtractParams(const QString &json);

private:
    QString FFields = QStringLiteral("*");
    QString FOrderBy;
    int FCount = 200;
    int FStart = 0;
    QString FFilter;
    QString FGroupBy;
    bool FResponseAsArray = false;
};
