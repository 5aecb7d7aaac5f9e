// Our own binary form, on the value-stream encoding: the magic bytes, the form's version, then
//   field definitions: a list of (name, type, size, precision, required, child definitions)
//   the index field names, the parameters (a list of name and text pairs)
//   the rows: a list of (state, values, [original values when modified], nested rows of each nested field)
// A value is vaNil for Null, otherwise the encoding's value of its kind (doubles and dates as exact
// 8-byte doubles, currency as its raw amount, texts in a form that keeps every UTF-16 code unit).
#include "platform/Exceptions.h"
#include "platform/ValueStream.h"
#include "platform/db/DataPacketForms.h"

#include <QBuffer>

namespace {

// Stores a data packet as a compact byte stream and builds the packet again from it. Writing and
// reading are mirror images: the field definitions go first, and both sides then walk them to know
// which value comes next, so rows carry neither field names nor indexes. Nested datasets recurse
// through the same methods with the child definitions. Any change to the order or kind of the
// values on one side needs the same change on the other, and a new version number, since reading
// accepts just the equal one.
constexpr int FormVersion = 1;

class BinaryWriter {
public:
    explicit BinaryWriter(QBuffer* buffer) : m_writer(buffer, ValueStream::DeviceAccess::Exclusive) {}

    // The definitions must precede the rows, because the reader takes the number and kinds of a
    // row's values from them.
    void Write(const TDataPacket& packet) {
        m_writer.Write(DataPacket::BinaryMagic);
        m_writer.WriteInteger(FormVersion);
        defs(packet.FieldDefs);
        m_writer.WriteString(packet.IndexFieldNames);
        m_writer.WriteListBegin();
        // No count is written; the reader takes name and text pairs until the end-of-list mark.
        for (const auto& [name, value] : packet.Params) {
            m_writer.WriteString(name);
            m_writer.WriteString(value);
        }
        m_writer.WriteListEnd();
        rows(packet.FieldDefs, packet.Rows);
    }

private:
    void defs(const TFieldDefs& defs) {
        m_writer.WriteListBegin();
        for (int i = 0; i < defs.Count(); ++i) {
            const TFieldDef& d = defs.Items(i);
            m_writer.WriteString(d.Name);
            m_writer.WriteInteger(d.DataType);
            m_writer.WriteInteger(d.Size);
            m_writer.WriteInteger(d.Precision);
            m_writer.WriteBoolean(d.Required);
            // A field without children still writes an empty list, so a definition has the same
            // shape for each type. The method is called through this because the parameter defs
            // hides its name.
            this->defs(d.ChildDefsIfAny() ? *d.ChildDefsIfAny() : TFieldDefs());
        }
        m_writer.WriteListEnd();
    }

    // Writes one value for each field that is no dataset, in definition order. That one-to-one
    // match is what lets the reader work without field markers.
    void values(const TFieldDefs& defs, const std::vector<QVariant>& values) {
        for (int i = 0; i < defs.Count(); ++i) {
            const TFieldDef& def = defs.Items(i);
            if (def.DataType == ftDataSet) continue;
            // A row may hold fewer values than there are fields: with 3 fields and 2 values the
            // third is written as vaNil.
            const QVariant v = size_t(i) < values.size() ? values[size_t(i)] : QVariant();
            if (v.isNull()) {
                m_writer.WriteValue(vaNil);
                continue;
            }
            switch (DataValue::KindOf(def.DataType)) {
            case TDataKind::String:
            case TDataKind::Memo:
                m_writer.WriteString(v.toString());
                break;
            case TDataKind::Integer:
                m_writer.WriteInteger(v.toLongLong());
                break;
            case TDataKind::Boolean:
                m_writer.WriteBoolean(v.toBool());
                break;
            case TDataKind::Float:
                m_writer.WriteDouble(v.toDouble());
                break;
            case TDataKind::Currency:
                m_writer.WriteCurrency(DataValue::AsCurrency(v));
                break;
            case TDataKind::Date:
            case TDataKind::Time:
            case TDataKind::DateTime:
                // Checked before the value is written. The exception leaves WriteBinary before its
                // return, so the caller gets no partly filled packet.
                if (!DateTime::IsInDateRange(v.toDouble()))
                    throw EDatabaseError(
                        QStringLiteral(
                            "Cannot write the data packet: field '%1' holds no valid date and time")
                            .arg(def.Name));
                m_writer.WriteDate(v.toDouble());
                break;
            case TDataKind::Bytes:
                m_writer.WriteBinary(v.toByteArray());
                break;
            default:
                throw EDatabaseError(
                    QStringLiteral("Cannot write the data packet: field '%1' has a type no packet holds")
                        .arg(def.Name));
            }
        }
    }

    // Rows have no end mark of their own; where a row stops follows from the definitions, its
    // state and the flag for original values.
    void rows(const TFieldDefs& defs, const std::vector<TPacketRow>& rows) {
        m_writer.WriteListBegin();
        for (const TPacketRow& row : rows) {
            m_writer.WriteInteger(row.Status);
            values(defs, row.Values);
            // The flag is there for modified rows alone, so the reader must know the state before
            // it can tell whether to expect it.
            if (row.Status == usModified) {
                m_writer.WriteBoolean(!row.Original.empty());
                if (!row.Original.empty()) values(defs, row.Original);
            }
            // Nested rows come after the plain values, one list for each dataset field even when
            // it has no rows, so the lists match the fields by order.
            for (int f = 0; f < defs.Count(); ++f) {
                const TFieldDef& def = defs.Items(f);
                if (def.DataType != ftDataSet) continue;
                // A named vector keeps both branches of the conditional below lvalues, so the
                // nested rows are passed by reference and not copied.
                static const std::vector<TPacketRow> none;
                this->rows(def.ChildDefsIfAny() ? *def.ChildDefsIfAny() : TFieldDefs(),
                           size_t(f) < row.Nested.size() ? row.Nested[size_t(f)] : none);
            }
        }
        m_writer.WriteListEnd();
    }

    TWriter m_writer;
};

class BinaryReader {
public:
    BinaryReader(QBuffer* buffer, const QString& source)
        : m_reader(buffer, ValueStream::DeviceAccess::Exclusive), m_source(source) {}

    // Reads one packet from the start of the buffer to its end. The stream position moves on with
    // each read, so an instance serves for one call.
    TDataPacket Read() {
        TDataPacket packet;
        try {
            QByteArray magic(DataPacket::BinaryMagic.size(), Qt::Uninitialized);
            m_reader.Read(magic.data(), magic.size());
            // m_at is still 0 here, so a wrong magic is reported at byte 0.
            if (magic != DataPacket::BinaryMagic) fail(QStringLiteral("Not a binary data packet"));
            m_at = m_reader.Position();
            const int version = m_reader.ReadInteger();
            if (version != FormVersion) fail(QStringLiteral("Unknown version %1").arg(version));
            defs(packet.FieldDefs, 0);
            m_at = m_reader.Position();
            packet.IndexFieldNames = m_reader.ReadString();
            m_reader.ReadListBegin();
            while (!m_reader.EndOfList()) {
                m_at = m_reader.Position();
                const QString name = m_reader.ReadString();
                packet.Params.append({name, m_reader.ReadString()});
            }
            m_reader.ReadListEnd();
            rows(packet.FieldDefs, packet.Rows, 0);
            m_at = m_reader.Position();
            // The whole buffer must be used up; m_at then points at the first surplus byte.
            if (m_reader.Position() != m_reader.Stream()->size())
                fail(QStringLiteral("Data after the packet"));
        } catch (const EDatabaseError&) {
            // fail raises this type from inside the try block. Passing it on unchanged keeps the
            // handler below from adding the place a second time.
            throw;
        } catch (const Exception& e) {
            // The stream's own errors ("Stream read error") say what; the offset says where.
            fail(e.Message());
        }
        return packet;
    }

private:
    // Reports m_at, so a method has to set m_at before it reads an item, or the error names an
    // earlier place.
    [[noreturn]] void fail(const QString& fault) {
        DataPacketForms::RaiseInvalid(m_source, QStringLiteral("byte %1").arg(m_at), fault);
    }

    // The top level has depth 0, and MaxNesting itself is still accepted. The test comes before
    // the list is opened, so a deeper level is refused before it recurses.
    void defs(TFieldDefs& defs, int depth) {
        if (depth > DataPacketForms::MaxNesting) fail(QStringLiteral("Nested datasets too deep"));
        m_reader.ReadListBegin();
        while (!m_reader.EndOfList()) {
            m_at = m_reader.Position();
            const QString name = m_reader.ReadString();
            const int type = m_reader.ReadInteger();
            // The range is tested first, so the cast below sees only numbers from ftUnknown to
            // ftLargeUint. Unsupported kinds are refused here, before rows are read with them.
            if (type < ftUnknown || type > ftLargeUint ||
                DataValue::KindOf(TFieldType(type)) == TDataKind::Unsupported)
                fail(QStringLiteral("Unknown field type %1").arg(type));
            const int size = m_reader.ReadInteger();
            const int precision = m_reader.ReadInteger();
            const bool required = m_reader.ReadBoolean();
            if (name.isEmpty() || size < 0 || precision < 0) fail(QStringLiteral("Invalid field definition"));
            TFieldDef* def = nullptr;
            try {
                def = &defs.Add(name, TFieldType(type), size, required);
            } catch (const EDatabaseError& e) {
                // Raises the refusal of Add again with the byte offset of the definition.
                fail(e.Message());
            }
            def->Precision = precision;
            if (type == ftDataSet) {
                this->defs(def->ChildDefs(), depth + 1);
            } else {
                // The empty list the writer leaves for a plain field has to be consumed, or the
                // next definition would start in the wrong place.
                m_reader.ReadListBegin();
                if (!m_reader.EndOfList())
                    fail(QStringLiteral("Child definitions of a field that is no dataset"));
                m_reader.ReadListEnd();
            }
        }
        m_reader.ReadListEnd();
    }

    // The vector must already have a slot for each field, because it is indexed without a check;
    // callers take it from NullRow. Slots of dataset fields are left as they are.
    void values(const TFieldDefs& defs, std::vector<QVariant>& values) {
        for (int i = 0; i < defs.Count(); ++i) {
            const TFieldDef& def = defs.Items(i);
            if (def.DataType == ftDataSet) continue;
            m_at = m_reader.Position();
            QVariant& v = values[size_t(i)];
            // NextValue only looks ahead, so the vaNil mark still has to be taken off the stream
            // by ReadValue.
            if (m_reader.NextValue() == vaNil) {
                m_reader.ReadValue();
                v = DB::NullValue();
                continue;
            }
            switch (DataValue::KindOf(def.DataType)) {
            case TDataKind::String:
            case TDataKind::Memo:
                v = m_reader.ReadString();
                break;
            case TDataKind::Integer:
                v = DataValue::FromInteger(def.DataType, m_reader.ReadInt64());
                break;
            case TDataKind::Boolean:
                v = m_reader.ReadBoolean();
                break;
            case TDataKind::Float:
                v = m_reader.ReadDouble();
                break;
            case TDataKind::Currency:
                v = QVariant::fromValue(m_reader.ReadCurrency());
                break;
            case TDataKind::Date:
            case TDataKind::Time:
            case TDataKind::DateTime:
                v = m_reader.ReadDate();
                break;
            case TDataKind::Bytes:
                v = m_reader.ReadBinary();
                break;
            default:
                fail(QStringLiteral("Field '%1' has a type no packet holds").arg(def.Name));
            }
        }
    }

    void rows(const TFieldDefs& defs, std::vector<TPacketRow>& rows, int depth) {
        if (depth > DataPacketForms::MaxNesting) fail(QStringLiteral("Nested datasets too deep"));
        m_at = m_reader.Position();
        m_reader.ReadListBegin();
        while (!m_reader.EndOfList()) {
            m_at = m_reader.Position();
            const int status = m_reader.ReadInteger();
            // Checked before the cast to TUpdateStatus, so no row gets a state outside the range.
            if (status < usUnmodified || status > usDeleted)
                fail(QStringLiteral("Invalid row state %1").arg(status));
            // Supplies the slots that values and the nested reads below index into.
            TPacketRow row = DataPacketForms::NullRow(defs);
            row.Status = TUpdateStatus(status);
            values(defs, row.Values);
            if (row.Status == usModified) {
                m_at = m_reader.Position();
                // Without the flag Original stays empty, which is the state the writer turned into
                // false.
                if (m_reader.ReadBoolean()) {
                    row.Original = DataPacketForms::NullRow(defs).Values;
                    values(defs, row.Original);
                }
            }
            for (int f = 0; f < defs.Count(); ++f) {
                const TFieldDef& def = defs.Items(f);
                if (def.DataType != ftDataSet) continue;
                this->rows(def.ChildDefsIfAny() ? *def.ChildDefsIfAny() : TFieldDefs(), row.Nested[size_t(f)],
                           depth + 1);
            }
            rows.push_back(std::move(row));
            // Moves the error place past the finished row, so a fault at the next list mark is not
            // blamed on that row's last value.
            m_at = m_reader.Position();
        }
        m_reader.ReadListEnd();
    }

    TReader m_reader;
    // Held by reference, so the caller's string must outlive the reader; ReadBinary uses the
    // reader within a single expression.
    const QString& m_source;
    qint64 m_at = 0; // where the value being read starts
};

} // namespace

namespace DataPacketForms {

QByteArray WriteBinary(const TDataPacket& packet) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner scope destroys the writer before the buffer's bytes are taken, so nothing its
        // destructor still writes can come too late.
        BinaryWriter writer(&buffer);
        writer.Write(packet);
    }
    return buffer.data();
}

TDataPacket ReadBinary(const QByteArray& bytes, const QString& source) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return BinaryReader(&buffer, source).Read();
}

} // namespace DataPacketForms
