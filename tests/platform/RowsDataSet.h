#pragma once

// A read-only dataset over a vector of rows with direct access by record number, for many rows: it
// counts the records read by number (every FetchRecord reads one), so that a test sees how often a
// reader went back to the dataset.

#include "platform/db/DataSet.h"

#include <QVariant>

#include <vector>

class TRowsDataSet : public TDataSet {
public:
    explicit TRowsDataSet(const QString& name = QStringLiteral("exRows")) { setObjectName(name); }
    ~TRowsDataSet() override { Close(); }

    std::vector<std::vector<QVariant>> Rows; // a value per field definition
    int FetchCount = 0;

    bool CanModify() const override { return false; }

protected:
    void InternalOpen() override {
        OpenFields();
        m_cursor = -1;
    }
    void InternalClose() override { CloseFields(); }
    TGetResult GetRecord(TRecordBuffer& buffer, TGetMode mode, bool) override {
        const int index = mode == gmNext ? m_cursor + 1 : mode == gmPrior ? m_cursor - 1 : m_cursor;
        if (index < 0) {
            m_cursor = -1;
            return grBOF;
        }
        if (index >= int(Rows.size())) {
            m_cursor = int(Rows.size());
            return grEOF;
        }
        m_cursor = index;
        Fill(buffer);
        return grOK;
    }
    bool GetRecordAt(int recNo, TRecordBuffer& buffer) override {
        ++FetchCount;
        if (Filtering() || recNo > int(Rows.size())) return TDataSet::GetRecordAt(recNo, buffer);
        m_cursor = recNo - 1;
        Fill(buffer);
        return true;
    }
    void InternalFirst() override { m_cursor = -1; }
    void InternalLast() override { m_cursor = int(Rows.size()); }
    void InternalGotoBookmark(const TBookmark& bookmark) override { m_cursor = bookmark.RecNo - 1; }
    int GetRecordCount() const override { return int(Rows.size()); }

private:
    void Fill(TRecordBuffer& buffer) const {
        const std::vector<QVariant>& row = Rows[size_t(m_cursor)];
        for (const auto& field : Fields())
            if (field->FieldNo() > 0)
                buffer.Values[size_t(field->Index())] = row[size_t(field->FieldNo() - 1)];
        buffer.RecNo = m_cursor + 1;
        buffer.Bookmark = TBookmark{m_cursor + 1, m_cursor + 1};
    }

    int m_cursor = -1;
};
