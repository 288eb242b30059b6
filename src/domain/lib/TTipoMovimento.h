#pragma once

// The four kinds of movement a competence holds, in the order the screens list
// them. Stored in the database as the letters "I", "V", "E" and "A"
// (TIPOMOVIMENTO_ID); TmovimentoBLL converts between the two forms.
enum class TTipoMovimento { mvInclusao, mvVinculacao, mvExclusao, mvAlteracao };
