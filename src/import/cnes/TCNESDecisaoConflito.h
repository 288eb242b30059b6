#pragma once

// What to do when the update file brings codes the user typed in by hand:
//  - Substituir: the file's rows replace those manual rows;
//  - Manter: the manual rows stay and the file's rows for those codes are dropped;
//  - Cancelar: the whole update is abandoned and the register stays as it was.
// Manual rows whose code is not in the file always stay.
enum class TCNESDecisaoConflito { Substituir, Manter, Cancelar };
