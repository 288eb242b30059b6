#pragma once

#include "EMVException.h"

// The zlib stream of a backup could not be written: the compressor itself
// refused (out of memory, a broken state).
class EZCompressionError : public EMVFileError
{
public:
    using EMVFileError::EMVFileError;
};

// The file read as a backup is not a whole, valid zlib stream: wrong header,
// damaged data, a stream cut short or bytes after its end.
class EZDecompressionError : public EMVFileError
{
public:
    using EMVFileError::EMVFileError;
};
