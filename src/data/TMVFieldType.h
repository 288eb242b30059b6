#pragma once

// Presentation type of a column in a field list.
enum class TMVFieldType {
    ftString, ftByte, ftSmallInt, ftInteger, ftDecimal, ftFloat, ftDateTime, ftDate, ftTime,
    ftBoolean, ftMemo, ftImage, ftBlob, ftBigInt, ftUnknown
};
