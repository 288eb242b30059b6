#pragma once

#include <QHash>
#include <QList>
#include <QString>

class TMVXMLValid;
class QFile;
struct _xmlSchema;
struct _xmlNode;
struct _xmlDoc;

// The libxml2 work of one TMVXMLValid::ValidFromFileXML call: loads the
// schema, reads the document and fills the owner's error list. Raises
// EMVException with the bare reason when the check cannot be done.
class TMVXMLValidRun
{
public:
    // One problem reported by libxml2.
    struct TProblem
    {
        QString Message;
        int Line = 0;
        int Column = 0;
        const void *Node = nullptr;
    };

    explicit TMVXMLValidRun(TMVXMLValid &owner);
    ~TMVXMLValidRun();
    TMVXMLValidRun(const TMVXMLValidRun &) = delete;
    TMVXMLValidRun &operator=(const TMVXMLValidRun &) = delete;

    void Execute();

private:
    void LoadSchema();
    void ValidateWhileReading(QFile &file);
    void ValidateAllElements(QFile &file);
    void WalkElements(_xmlNode *parent, const QList<TProblem> &problems, const QHash<const void *, int> &firstProblem,
                      int &position, int total);
    void AddLoadError(const TProblem &problem);

    TMVXMLValid &FOwner;
    _xmlSchema *FSchema = nullptr;
    bool FStopWalk = false;
};
