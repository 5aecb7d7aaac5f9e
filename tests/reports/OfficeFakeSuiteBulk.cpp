// The operations of the in-memory suite that go over many objects in one call: each is recorded as
// one call and made of the single operations, so it behaves as they do (names looked up exactly,
// properties checked by object kind).

#include "reports/OfficeFakeSuite.h"

namespace {

QString ObjectsText(const QList<TOfficeRef>& objects) {
    QStringList texts;
    for (const TOfficeRef& object : objects)
        texts << TOfficeFakeSuite::Describe(object);
    return u'[' + texts.join(QStringLiteral(", ")) + u']';
}

} // namespace

// Runs the steps of a bulk operation as a single recorded call. Record comes before the flag goes
// up, so the bulk call itself is logged as an ordinary one, and the single operations inside steps
// then run with m_inOneCall set. The return type is deduced from the body, so this definition must
// stay above its callers.
template <class Steps>
auto TOfficeFakeSuite::AsOneCall(const QString& operation, const QStringList& arguments, Steps&& steps) {
    Record(operation, arguments);
    m_inOneCall = true;
    // A destructor lowers the flag because steps may throw; without it, one refused call would
    // leave m_inOneCall set for later calls. It stores false, not the former value, so steps must
    // not start another bulk operation.
    struct Restore {
        bool& Flag;
        ~Restore() { Flag = false; }
    } restore{m_inOneCall};
    return steps();
}

QList<TOfficeRef> TOfficeFakeSuite::GetByNames(const TOfficeRef& collection, const QStringList& names) {
    return AsOneCall(QStringLiteral("getByNames"),
                     {Describe(collection), u'[' + names.join(QStringLiteral(", ")) + u']'}, [&] {
                         QList<TOfficeRef> objects;
                         // The result keeps the order of names, and a repeated name is looked up
                         // again. An exception from one lookup abandons the whole list.
                         for (const QString& name : names)
                             objects << GetByName(collection, name);
                         return objects;
                     });
}

QVariantList TOfficeFakeSuite::GetPropertyValues(const QList<TOfficeRef>& objects, const QString& name) {
    return AsOneCall(QStringLiteral("getPropertyValues"), {ObjectsText(objects), name}, [&] {
        QVariantList values;
        for (const TOfficeRef& object : objects)
            values << GetPropertyValue(object, name);
        return values;
    });
}

void TOfficeFakeSuite::SetPropertyValues(const QList<TOfficeRef>& objects, const QString& name,
                                         const QVariantList& values) {
    QStringList texts;
    for (const QVariant& value : values)
        texts << OfficeFake::ValueText(value);
    AsOneCall(QStringLiteral("setPropertyValues"),
              {ObjectsText(objects), name, u'[' + texts.join(QStringLiteral(", ")) + u']'}, [&] {
                  // Checked inside the steps, so a call with mismatched lists is already recorded
                  // when it throws, and no property has been set yet.
                  if (values.size() != objects.size())
                      throw EOfficeCallError(QStringLiteral("com.sun.star.lang.IllegalArgumentException"));
                  // There is no rollback: if the third object of five throws, the first two keep
                  // their new values.
                  for (qsizetype i = 0; i < objects.size(); ++i)
                      SetPropertyValue(objects[i], name, values[i]);
              });
}

QList<QStringList> TOfficeFakeSuite::GetFormulaArray(const TOfficeRef& range) {
    return AsOneCall(QStringLiteral("getFormulaArray"), {Describe(range)}, [&] {
        const int rows = GetCount(GetRows(range));
        const int columns = GetCount(GetColumns(range));
        QList<QStringList> formulas;
        // Rows form the outer list, while GetCellByPosition takes the column first and counts from
        // the range's corner. For B2:C3, r = 1 and c = 0 read B3.
        for (int r = 0; r < rows; ++r) {
            QStringList row;
            for (int c = 0; c < columns; ++c)
                row << GetFormula(GetCellByPosition(range, c, r));
            formulas << row;
        }
        return formulas;
    });
}

void TOfficeFakeSuite::SetFormulaArray(const TOfficeRef& range, const QList<QStringList>& formulas) {
    QStringList rows;
    for (const QStringList& row : formulas)
        rows << u'[' + row.join(QStringLiteral(", ")) + u']';
    AsOneCall(QStringLiteral("setFormulaArray"), {Describe(range), rows.join(QStringLiteral(", "))}, [&] {
        const int columns = GetCount(GetColumns(range));
        // The whole shape is compared before the first write, so a misfit changes no cell, and
        // formulas[r][c] below stays within each row.
        bool fits = formulas.size() == GetCount(GetRows(range));
        for (const QStringList& row : formulas)
            fits = fits && row.size() == columns;
        if (!fits) throw EOfficeCallError(QStringLiteral("com.sun.star.uno.RuntimeException"));
        for (int r = 0; r < formulas.size(); ++r)
            for (int c = 0; c < columns; ++c)
                SetFormula(GetCellByPosition(range, c, r), formulas[r][c]);
    });
}
