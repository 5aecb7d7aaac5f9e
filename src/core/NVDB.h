#pragma once

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"

#include <QString>

#include <functional>

class TObject;

// A data source whose controls never put its dataset into edit mode by themselves: a form opts into
// editing with an explicit Edit (an action, a button) instead of a stray keystroke in a bound control.
class TNVDataSource : public TDataSource {
    Q_OBJECT
public:
    explicit TNVDataSource(QObject* parent = nullptr);
};

namespace NVDB {

// The library's trace hook: the persistent base reports stores and disposals here. It records
// nothing; it is the one place to attach a trace when one is wanted.
void TraceMessage(const QString& text, const TObject* sender, int level);

// The points a trace can mark around an operation: the exposers around opening, the library's actions
// around executing (the end is marked also when the operation fails), and a flush of what was traced.
enum class TTracePoint { Begin, End, Flush };
void TraceBegin();
void TraceEnd();
void TraceFlush();
// Nothing listens by default; a trace (or a test) installs a handler of the points. Answers the handler
// it replaces; an empty one removes it.
using TTraceHandler = std::function<void(TTracePoint point)>;
TTraceHandler SetTraceHandler(TTraceHandler handler);

// The name of what a dataset's records are: its "ObjectClassName" property when it has one that is not
// empty, else its "TableName" likewise, else its object name; empty for no dataset.
QString GetDataSetEntityName(const TDataSet* dataSet);

} // namespace NVDB
