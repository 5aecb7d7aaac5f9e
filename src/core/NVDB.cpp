/*
 * Holds the data source that leaves auto-edit off, a trace hook with one handler shared by the
 * whole program, and the lookup of a dataset's entity name.
 */
#include "core/NVDB.h"

#include "platform/db/DataSet.h"

#include <utility>

TNVDataSource::TNVDataSource(QObject* parent) : TDataSource(parent) {
    SetAutoEdit(false);
}

namespace NVDB {

namespace {

// Created on first use, so a handler can be installed even while other static objects are being
// built.
TTraceHandler& Handler() {
    static TTraceHandler handler;
    return handler;
}

// Calling an empty std::function throws, hence the test before the call.
void Mark(TTracePoint point) {
    if (const TTraceHandler& handler = Handler()) handler(point);
}

QString StringProperty(const TDataSet* dataSet, const char* name) {
    const QVariant value = dataSet->property(name);
    return value.canConvert<QString>() ? value.toString() : QString();
}

} // namespace

void TraceMessage(const QString& text, const TObject* sender, int level) {
    Q_UNUSED(text);
    Q_UNUSED(sender);
    Q_UNUSED(level);
}

void TraceBegin() {
    Mark(TTracePoint::Begin);
}

void TraceEnd() {
    Mark(TTracePoint::End);
}

void TraceFlush() {
    Mark(TTracePoint::Flush);
}

// Keep the returned handler to put it back later.
TTraceHandler SetTraceHandler(TTraceHandler handler) {
    return std::exchange(Handler(), std::move(handler));
}

QString GetDataSetEntityName(const TDataSet* dataSet) {
    if (!dataSet) return {};
    // The order sets the priority: "TableName" counts only when "ObjectClassName" is missing or
    // empty.
    for (const char* name : {"ObjectClassName", "TableName"}) {
        QString value = StringProperty(dataSet, name);
        if (!value.isEmpty()) return value;
    }
    return dataSet->objectName();
}

} // namespace NVDB
