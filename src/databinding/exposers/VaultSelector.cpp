/*
 * Runs an object query and presents its results as dataset records. The selector keeps the
 * command, parameters, limit and load mode itself and hands them to a query object that is made on
 * first need, so the settings outlive any one query. Opening passes the parameters on, opens the
 * query and then lets the base class open over it; closing goes the other way round. The query and
 * the accessor over it are dropped together, and while loading is set command changes only collect
 * until Loaded applies them.
 */
#include "databinding/exposers/VaultSelector.h"

#include "databinding/exposers/VaultSubjectExposer.h"
#include "persistence/object/VaultConnector.h"
#include "platform/Exceptions.h"

namespace {

QString SUnassignedConnector() {
    return QStringLiteral("Unassigned connector");
}

} // namespace

TVaultSelector::TVaultSelector(QObject* parent) : TVaultCustomExposer(parent) {
    SetMode(TVaultAccessMode::amContent);
}

TVaultSelector::~TVaultSelector() {
    // An exception leaving a destructor would end the program, so a failed close is only logged
    // and the steps after it still run.
    try {
        Close();
    } catch (const Exception& e) {
        qWarning("%s", qPrintable(e.Message()));
    }
    DropQuery();
    // Takes this selector off the connector's notification list; otherwise the callback would
    // reach a destroyed object.
    KeepConnector(nullptr);
}

// ---------------------------------------------------------------------------------------------
// The command and its parameters

QString TVaultSelector::CommandText() const {
    return m_command.join(u'\n');
}

void TVaultSelector::SetCommandText(const QString& text) {
    // "a\r\nb\n" becomes the two lines a and b: one empty last line is dropped, and empty text
    // gives an empty list.
    QStringList lines = QString(text).remove(u'\r').split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    SetCommand(lines);
}

void TVaultSelector::SetCommand(const QStringList& lines) {
    if (lines.join(u'\n') == CommandText()) return;
    m_command = lines;
    CommandChanged();
}

void TVaultSelector::CommandChanged() {
    if (m_loading) return;
    // Query() may have just made the query with this command; an older query still needs it.
    Query()->SetCommand(CommandText());
    if (m_paramCheck) UpdateParams();
    {
        // the class of the records follows the command; one reset covers both
        ChangesOff off(this);
        GetAccessor()->ChangedClass();
    }
    Reset();
}

void TVaultSelector::UpdateParams() {
    auto fresh = std::make_unique<TParams>();
    Query()->FetchParams(CommandText(), fresh.get());
    for (int i = 0; i < fresh->Count(); ++i) {
        TParam* param = fresh->Items(i);
        // Values survive by name: with A=1 and B=2 before and a command that now names B and C, B
        // keeps 2, C stays as fetched and A is lost.
        if (const TParam* old = m_params->FindParam(param->Name())) {
            param->SetDataType(old->DataType());
            param->SetValue(old->Value());
        }
    }
    // The old list is destroyed here, so pointers taken earlier from Params() are no longer valid.
    m_params = std::move(fresh);
}

void TVaultSelector::SetParams(const TParams& values) {
    for (int i = 0; i < values.Count(); ++i) {
        const TParam* value = values.Items(i);
        // A name the command does not have is ignored, and parameters not named in the values keep
        // what they hold.
        if (TParam* param = m_params->FindParam(value->Name())) {
            param->SetDataType(value->DataType());
            param->SetValue(value->Value());
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The connector and the query

TVaultConnector* TVaultSelector::Connector() const {
    return m_connector ? m_connector : VaultDefaultConnector();
}

void TVaultSelector::SetConnector(TVaultConnector* value) {
    if (value == m_connector) return;
    // the records are the old query's objects: they go with it
    Close();
    KeepConnector(value);
    // A selector that is not open can hold a query too, since Query() makes one on demand.
    DropQuery();
}

void TVaultSelector::KeepConnector(TVaultConnector* value) {
    if (value == m_connector) return;
    if (m_connector) m_connector->RemoveFreeNotification(this);
    m_connector = value;
    if (m_connector) m_connector->AddFreeNotification(this, [this] { ConnectorDestroyed(); });
}

void TVaultSelector::ConnectorDestroyed() {
    try {
        Close();
    } catch (const Exception& e) {
        qWarning("%s", qPrintable(e.Message()));
    }
    // The connector has taken this selector off its list already.
    m_connector = nullptr;
    DropQuery();
}

void TVaultSelector::SetMaxCount(int value) {
    if (value == m_maxCount) return;
    m_maxCount = value;
    if (m_query) m_query->SetMaxCount(value);
}

void TVaultSelector::SetRequestedLoadMode(TVaultLoadMode value) {
    m_requestedLoadMode = value;
    if (m_query) m_query->SetRequestedLoadMode(value);
}

TVaultLoadMode TVaultSelector::ActualLoadMode() {
    return Query()->ActualLoadMode();
}

TVaultQuery* TVaultSelector::Query() {
    if (!m_query) {
        TVaultConnector* connector = Connector();
        // Records how the query was made, not the present state: a default connector may turn up
        // later, which InternalOpen checks for.
        m_plainQuery = connector == nullptr;
        m_query.reset(connector ? connector->CreateQuery() : new TVaultQuery(nullptr));
        m_query->SetMaxCount(m_maxCount);
        m_query->SetRequestedLoadMode(m_requestedLoadMode);
        if (!m_loading) m_query->SetCommand(CommandText());
    }
    return m_query.get();
}

void TVaultSelector::DropQuery() {
    // The accessor works over the query, so it goes first.
    DropAccessor();
    m_query.reset();
    m_plainQuery = false;
}

// ---------------------------------------------------------------------------------------------
// Opening and closing

void TVaultSelector::Loaded() {
    // Cleared first, because CommandChanged returns at once while it is set.
    m_loading = false;
    if (!m_command.isEmpty()) CommandChanged();
    if (m_autoOpen && Connector()) Open();
}

void TVaultSelector::SetActive(bool value) {
    const bool wasActive = Active();
    TVaultCustomExposer::SetActive(value);
    // Only a real change from open to closed drops the query; closing a closed selector keeps it.
    if (wasActive && !Active()) DropQuery();
}

void TVaultSelector::InternalOpen() {
    if (QueryIsPlain()) {
        if (!Connector()) throw EVaultError(SUnassignedConnector());
        // the connector's own query class runs the command
        DropQuery();
    }
    TVaultQuery* query = Query();
    if (m_plainQuery) {
        DropQuery();
        // Reached when no query was in hand and no connector exists: the plain query just made is
        // dropped before the error.
        throw EVaultError(SUnassignedConnector());
    }
    query->SetParams(m_params.get());
    query->Open();
    TVaultCustomExposer::InternalOpen();
}

void TVaultSelector::InternalClose() {
    TVaultCustomExposer::InternalClose();
    DropQuery();
}

TDataSet* TVaultSelector::CreateNestedDataSet(TDataSetField* field) {
    return VaultSubjectExposer::CreateNested<TVaultExposer>(this, field);
}
