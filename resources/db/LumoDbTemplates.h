#pragma once

#include <QString>

// Registers the template databases carried as Qt resources. The library is
// static, so nothing of it would be linked in unless called: every program
// that creates database files calls this once before reading the resources
// (repeated calls do nothing).
void LumoInitDbTemplates();

// Resource path of the template of a new working database.
inline QString LumoDbTemplatePath() { return QStringLiteral(":/db/DBTEMPLATE"); }

// Resource path of the template of a new, empty CNES register.
inline QString LumoCnesTemplatePath() { return QStringLiteral(":/db/CNESTEMPLATE"); }

// Resource path of one of this folder's scripts that a schema upgrade step
// also runs ("06_remessa.sql").
inline QString LumoDbScriptPath(const QString &name) { return QStringLiteral(":/db/scripts/") + name; }
