// Filter texts: read, bound to a fixed set of fields and tested against rows of values, Nulls and
// unexpected value types. Reading and binding may refuse with our error; testing a row never raises.
#include "FuzzSupport.h"

#include "platform/db/FilterExpression.h"

#include <vector>

using namespace FuzzSupport;

namespace {

struct Row : IFilterRow {
    std::vector<QVariant> values;
    const QVariant& FieldValue(int field) const override { return values.at(size_t(field)); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QList<TFilterField> fields = {
        {QStringLiteral("Name"), ftString},  {QStringLiteral("Count"), ftInteger},
        {QStringLiteral("Amount"), ftBCD},   {QStringLiteral("Day"), ftDateTime},
        {QStringLiteral("Weight"), ftFloat}, {QStringLiteral("Done"), ftBoolean},
        {QStringLiteral("Notes"), ftMemo},   {QStringLiteral("Picture"), ftBlob},
    };
    TFilterExpression filter;
    if (!Refusing([&] { filter = TFilterExpression(Text(data, size)); })) return 0;
    (void)filter.FieldNames();
    for (const bool caseInsensitive : {false, true}) {
        if (!Refusing([&] { filter.Bind(fields, caseInsensitive); })) return 0;
        Row typed, nulls, odd;
        typed.values = {QStringLiteral("Rossi"),
                        3,
                        QVariant::fromValue(Currency::FromRaw(12345)),
                        46000.5,
                        qQNaN(),
                        true,
                        QStringLiteral("a\r\nb"),
                        QByteArray("\0", 1)};
        nulls.values = std::vector<QVariant>(fields.size(), DB::NullValue());
        odd.values = {42, QStringLiteral("x"), 1.5, QStringLiteral("2026"), QString(), 7, QVariant(), 0};
        for (const Row* row : {&typed, &nulls, &odd})
            (void)filter.Matches(*row);
    }
    return 0;
}
