#pragma once

// The kinds of value a database column holds, as brokers and the parameter assignment see them.
enum class TVaultDataType {
    dtInteger,
    dtFloat,
    dtCurrency,
    dtBoolean,
    dtString,
    dtMemo,
    dtDateTime,
    dtBlob,
    dtDate,
    dtTime,
    dtEnum
};
