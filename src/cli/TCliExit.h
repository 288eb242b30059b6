#pragma once

// Exit codes of lumo-cli: 0 done, 1 the data has errors (validation, import,
// schema check), 2 usage or environment errors (bad arguments, missing files,
// a database that cannot be opened).
enum TCliExit : int { cliOk = 0, cliDataErrors = 1, cliUsageError = 2 };
