/*
 * Checks that a data packet comes back unchanged after being saved as XML or binary, and that
 * unwritable or damaged packets are refused without side effects. FullPacket turns the Columns
 * table into rows, adds nested rows and change states, and goes through Save and DataPacket::Load
 * before being compared. SmallPacket is the short, predictable input whose bytes the damage cases
 * edit, and LoadError turns the resulting exception into text. The expected error positions depend
 * on the exact bytes SmallPacket produces, so the two have to change together.
 */
#include "platform/Exceptions.h"
#include "platform/db/DataPacket.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>

// Lets a TFormat travel inside a QVariant, which addColumn and QFETCH need. The macro specialises
// a Qt template and so has to stand at global scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(DataPacket::TFormat)

namespace {

using DataPacket::TFormat;

// Takes the raw integer rather than a double, because the qint64 limits used below would not
// survive the rounding of a double.
QVariant Cur(qint64 raw) {
    return QVariant::fromValue(Currency::FromRaw(raw));
}

// One field of every type the packets hold; per row, the values in the same order.
struct Column {
    // UTF-8 bytes, decoded with fromUtf8 in FullPacket; the first column has a letter outside
    // ASCII.
    const char* name;
    TFieldType type;
    // Passed to the field definition as its size; 0 for the types that are given no length here.
    int size;
    // The row lambda in FullPacket takes either all the first values or all the second ones, so a
    // modified row can differ from its original in each column.
    QVariant first, second;
};

// Text that is hard to store: quotes, markup characters, a tab, CR LF, control characters, a lone
// high surrogate and a character beyond 16 bits. The z after the surrogate keeps it unpaired. XML
// 1.0 has no way to hold \x01 or a lone surrogate directly, so this passes only if the writer
// encodes such characters itself.
const QString Awkward = QStringLiteral("a\"b'c<d>&e\tf\r\ng\x01h\x1f") + QChar(0xD800) + QStringLiteral("z") +
                        QString::fromUtf8("\xF0\x9F\x8F\x80 \xC3\xA8");

// Pairs values at the ends of a type's range with empty, zero or negative ones. The order matters:
// other tests address columns by index, for example 14 for Float.
std::vector<Column> Columns() {
    // The smallest positive double. It is stored in the Single column, where narrowing to a float
    // would turn it into 0, so the packet has to keep full double precision even there.
    const double subnormal = std::numeric_limits<double>::denorm_min();
    return {
        {"Citt\xC3\xA0", ftString, 20, "Rossi", ""},
        {"Wide", ftWideString, 30, Awkward, QString::fromUtf8("\xE2\x82\xAC")},
        {"Fixed", ftFixedChar, 2, "1T", " "},
        {"FixedWide", ftFixedWideChar, 2, "ab", "\n"},
        {"Guid", ftGuid, 38, "{00000000-0000-0000-0000-000000000001}", ""},
        {"Small", ftSmallint, 0, -32768, 32767},
        {"Int", ftInteger, 0, std::numeric_limits<int>::min(), 0},
        {"Auto", ftAutoInc, 0, 7, 1},
        {"Word", ftWord, 0, 65535, 0},
        {"Short", ftShortint, 0, -128, 127},
        {"Byte", ftByte, 0, 255, 0},
        {"LongWord", ftLongWord, 0, qint64(4294967295LL), qint64(0)},
        {"Large", ftLargeint, 0, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()},
        {"Bool", ftBoolean, 0, true, false},
        {"Float", ftFloat, 0, 0.1, -0.0},
        {"Single", ftSingle, 0, subnormal, std::numeric_limits<double>::infinity()},
        {"Ext", ftExtended, 0, 1e308, -std::numeric_limits<double>::infinity()},
        {"Money", ftCurrency, 0, Cur(std::numeric_limits<qint64>::min()), Cur(-1)},
        {"Bcd", ftBCD, 4, Cur(std::numeric_limits<qint64>::max()), Cur(123450)},
        {"Fmt", ftFMTBcd, 4, Cur(0), Cur(10000)},
        {"Day", ftDate, 0, DateTime::EncodeDate(1, 1, 1), DateTime::EncodeDate(2026, 12, 12)},
        {"Clock", ftTime, 0, DateTime::EncodeTime(23, 59, 59, 999), 0.0},
        {"Stamp", ftDateTime, 0, DateTime::EncodeDateTime(9999, 12, 31, 23, 59, 59, 999),
         DateTime::EncodeDateTime(1899, 12, 29, 6, 0, 0, 1)},
        {"SqlStamp", ftTimeStamp, 0, DateTime::EncodeDateTime(1600, 2, 29, 12, 30, 0, 5), 0.0},
        {"Bytes", ftBytes, 4, QByteArray("\0\1\2\3", 4), QByteArray("\xff", 1)},
        {"VarBytes", ftVarBytes, 8, QByteArray(), QByteArray("x")},
        {"Blob", ftBlob, 0, QByteArray("\0\r\n<>", 5), QByteArray()},
        {"Memo", ftMemo, 0, Awkward, ""},
        {"WideMemo", ftWideMemo, 0, QStringLiteral("line 1\r\nline 2"), Awkward},
        {"FmtMemo", ftFmtMemo, 0, "{\\rtf1}", ""},
        {"Graphic", ftGraphic, 0, QByteArray(300, '\x89'), QByteArray("G")},
        {"Typed", ftTypedBinary, 0, QByteArray("T"), QByteArray()},
    };
}

// One Null for each field; the caller replaces the entry of the dataset field.
std::vector<QVariant> Nulls(int count) {
    return std::vector<QVariant>(size_t(count), DB::NullValue());
}

// Every field type, every change-log state, Nulls, a nested dataset holding a nested dataset of its own.
TDataPacket FullPacket() {
    TDataPacket p;
    const std::vector<Column> columns = Columns();
    for (const Column& c : columns) {
        // The last argument is true only for the ftString column, so definitions with and without
        // that flag are both written.
        TFieldDef& def = p.FieldDefs.Add(QString::fromUtf8(c.name), c.type, c.size, c.type == ftString);
        // Only the ftBCD column gets a precision; ftFMTBcd keeps the default, which covers both
        // cases.
        if (c.type == ftBCD) def.Precision = 18;
    }
    // Added last, so its rows belong at index width - 1, which is also Nested.back().
    TFieldDef& shots = p.FieldDefs.Add(QStringLiteral("Shots"), ftDataSet);
    shots.ChildDefs().Add(QStringLiteral("Points"), ftInteger, 0, true);
    // The second child of Shots, hence index 1 in the Nested list of a shot.
    TFieldDef& props = shots.ChildDefs().Add(QStringLiteral("Props"), ftDataSet);
    props.ChildDefs().Add(QStringLiteral("Name"), ftWideString, 10);
    // The 32 plain columns plus Shots, so 33.
    const int width = p.FieldDefs.Count();

    // Builds a row with one value and one Nested entry per field, so that a single index serves
    // both lists.
    auto row = [&](bool first, TUpdateStatus status) {
        TPacketRow r;
        for (const Column& c : columns)
            r.Values.push_back(first ? c.first : c.second);
        // The dataset field has no value of its own; its rows go into Nested, but the slot must
        // exist to keep the indexes aligned.
        r.Values.push_back(QVariant());
        r.Status = status;
        r.Nested.resize(size_t(width));
        return r;
    };
    TPacketRow a = row(true, usUnmodified);
    TPacketRow shot;
    // Points is 3, and the empty second value stands for Props, whose rows follow in Nested[1].
    shot.Values = {3, QVariant()};
    shot.Nested.resize(2);
    TPacketRow prop;
    prop.Values = {QStringLiteral("x")};
    shot.Nested[1] = {prop, prop};
    // A nested row with a Null value and a change status of its own, and no rows below it.
    TPacketRow missed;
    missed.Values = {DB::NullValue(), QVariant()};
    missed.Status = usInserted;
    missed.Nested.resize(2);
    a.Nested[size_t(width - 1)] = {shot, missed};
    p.Rows.push_back(a);

    // Nested stays unsized here, unlike in the other rows, so the writers also meet a row without
    // any Nested entries.
    TPacketRow nulls;
    nulls.Values = Nulls(width);
    nulls.Values.back() = QVariant();
    nulls.Status = usInserted;
    p.Rows.push_back(nulls);

    TPacketRow modified = row(false, usModified);
    // The current values are the second ones and the originals the first ones; making one original
    // Null checks that Null is kept apart from a text among the originals too.
    modified.Original = row(true, usUnmodified).Values;
    modified.Original[0] = DB::NullValue();
    p.Rows.push_back(modified);
    p.Rows.push_back(row(false, usDeleted));
    // Marked as modified while Original stays empty: a change whose old values are not known.
    TPacketRow unknownOriginal = row(true, usModified);
    p.Rows.push_back(unknownOriginal);

    // No column is called Str, so the round trip also shows that this text is carried as it stands
    // and not checked against the fields.
    p.IndexFieldNames = QStringLiteral("Str;Int");
    // The second parameter needs escaping in XML because of its quote and its angle bracket.
    p.Params = {{QStringLiteral("LCID"), QStringLiteral("1033")},
                {QStringLiteral("Note"), QStringLiteral("a\"<")}};
    return p;
}

// Any format other than Xml is written as binary.
QByteArray Save(const TDataPacket& p, TFormat format) {
    return format == TFormat::Xml ? DataPacket::ToXml(p) : DataPacket::ToBinary(p);
}

// A small packet whose bytes the damaged cases start from.
TDataPacket SmallPacket() {
    // The damage cases search the output for the names and values used here, such as Count="1" and
    // the text one. Changing a name, a value or the field order shifts the lines, columns and byte
    // offsets they expect.
    TDataPacket p;
    p.FieldDefs.Add(QStringLiteral("Name"), ftString, 10, true);
    p.FieldDefs.Add(QStringLiteral("Count"), ftInteger);
    TPacketRow r;
    r.Values = {QStringLiteral("one"), 1};
    p.Rows.push_back(r);
    return p;
}

// Returns a text even when loading succeeds, so that a missing error shows up as a failed
// comparison. An exception of another type passes through to the caller. The target is a reference
// so that the caller can check it afterwards.
QString LoadError(const QByteArray& bytes, TDataPacket& target) {
    try {
        DataPacket::Load(target, bytes);
    } catch (const EDatabaseError& e) {
        return e.Message();
    }
    return QStringLiteral("no error");
}

} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data is not a test but fills the
// table for the slot of the same name.
class tst_DataPacket : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data() {
        QTest::addColumn<TFormat>("format");
        QTest::newRow("xml") << TFormat::Xml;
        QTest::newRow("binary") << TFormat::Binary;
    }
    void roundTrip() {
        QFETCH(TFormat, format);
        const TDataPacket p = FullPacket();
        const QByteArray bytes = Save(p, format);
        // Load is not told the format, so it depends on this detection being right.
        QCOMPARE(DataPacket::DetectFormat(bytes), format);
        TDataPacket back;
        DataPacket::Load(back, bytes);
        QVERIFY(back == p);
        // Null and unassigned are both absent from a file; read back they are Null, and an empty
        // text stays an empty text.
        QVERIFY(back.Rows[1].Values[0].isNull());
        // Pins the exact type of a loaded Null: a nullptr variant, not an invalid one.
        QCOMPARE(back.Rows[1].Values[0].metaType(), QMetaType::fromType<std::nullptr_t>());
        QCOMPARE(back.Rows[2].Values[0].metaType(), QMetaType::fromType<QString>());
        QVERIFY(!back.Rows[2].Values[0].isNull());
        // Compares the text directly, without going through the packet's own equality.
        QCOMPARE(back.Rows[0].Values[1].toString(), Awkward);
        // Written again, the same bytes: nothing drifts from one save to the next.
        QCOMPARE(Save(back, format), bytes);
    }

    // The equality the round trip relies on does see a change in each part of a packet.
    void equalitySeesDifferences() {
        const TDataPacket p = FullPacket();
        // Applies the change to a fresh copy each time, so the changes do not add up and each line
        // tests one part.
        auto differs = [&p](auto change) {
            TDataPacket q = p;
            change(q);
            return q != p;
        };
        // An untouched copy has to compare equal; otherwise the checks below would pass with an
        // operator that reports a difference for anything.
        QVERIFY(!differs([](TDataPacket&) {}));
        QVERIFY(differs([](TDataPacket& q) { q.Rows[0].Values[1] = QStringLiteral("x"); }));
        // An ordinary comparison of doubles treats 0.0 and -0.0 as equal, so packet equality has
        // to look at the sign as well.
        QVERIFY(differs([](TDataPacket& q) { q.Rows[2].Values[14] = 0.0; }));            // -0.0 before
        QVERIFY(differs([](TDataPacket& q) { q.Rows[2].Values[0] = DB::NullValue(); })); // "" before
        QVERIFY(differs([](TDataPacket& q) { q.Rows[2].Original[1] = QString(); }));
        QVERIFY(differs([](TDataPacket& q) { q.Rows[3].Status = usModified; }));
        // Takes away one of the two Props rows of the first shot, a change two levels down.
        QVERIFY(differs([](TDataPacket& q) { q.Rows[0].Nested.back()[0].Nested[1].pop_back(); }));
        QVERIFY(differs([](TDataPacket& q) { q.FieldDefs.Items(0).Size = 21; }));
        QVERIFY(differs([](TDataPacket& q) { q.IndexFieldNames.clear(); }));
    }

    // The translation files: one tag per line, CR LF after each, the statistics comment on the second
    // line. Rewriting such a file the way the translation engine reformats it changes nothing.
    void lineLayoutWithComment() {
        TDataPacket p = SmallPacket();
        // The value contains both a >< and a line break, the two things the layout checks look
        // for, so the writer must escape them inside values.
        p.Rows.front().Values[0] = QStringLiteral("a><b\r\nc");
        const QString comment = QStringLiteral("stat:\r\n#=1\r\n*=0\r\n:stat");
        const QByteArray bytes = DataPacket::ToXml(p, {.OneTagPerLine = true, .Comment = comment});
        QVERIFY(bytes.endsWith("</DATAPACKET>\r\n"));
        QVERIFY(!bytes.contains("><"));
        // The file ends with CR LF, so the last piece after the split is empty; the loops below
        // stop before it. Each other piece still ends with its CR.
        const QList<QByteArray> lines = bytes.split('\n');
        QVERIFY(lines[0].startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\""));
        QCOMPARE(lines[1], QByteArray("<!--stat:\r"));
        for (qsizetype i = 0; i + 1 < lines.size(); ++i)
            QVERIFY2(lines[i].endsWith('\r') && lines[i].count('<') <= 1, lines[i].constData());
        // Replays the reformatting: take off the CR, put CR LF back, and break between adjacent
        // tags. With one tag per line already, the result must be the same bytes.
        QByteArray reformatted;
        for (qsizetype i = 0; i + 1 < lines.size(); ++i)
            reformatted += lines[i].chopped(1) + "\r\n";
        reformatted.replace("><", ">\r\n<");
        QCOMPARE(reformatted, bytes);
        // Neither the line breaks between tags nor the comment may turn into data.
        TDataPacket back;
        DataPacket::Load(back, bytes);
        QVERIFY(back == p);
    }

    void unwritablePackets_data() {
        // Each row spoils one column and leaves the others harmless: field F, no comment, date
        // 0.0, no parameter.
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<QString>("comment");
        QTest::addColumn<double>("date");
        QTest::addColumn<QString>("param");
        QTest::newRow("name with a blank") << QStringLiteral("Field Name") << QString() << 0.0 << QString();
        // The bytes are U+00AA, which Unicode classes as a letter but which lies outside the
        // ranges XML allows in names. A plain letter test would let it through, and field names
        // become attribute names in the rows.
        QTest::newRow("letter XML refuses in names")
            << QString::fromUtf8("\xC2\xAAhots") << QString() << 0.0 << QString();
        // Rows store their change state in an attribute of this name, so a field called the same
        // would clash with it.
        QTest::newRow("reserved name") << QStringLiteral("RowState") << QString() << 0.0 << QString();
        // XML forbids two hyphens in a row inside a comment.
        QTest::newRow("comment with --") << QStringLiteral("F") << QStringLiteral("a--b") << 0.0 << QString();
        QTest::newRow("date out of range") << QStringLiteral("F") << QString() << 1e10 << QString();
        QTest::newRow("control character in a parameter")
            << QStringLiteral("F") << QString() << 0.0 << QStringLiteral("103\x13");
    }
    // A packet no XML file can hold is refused before anything is written, and the file keeps its content.
    void unwritablePackets() {
        QFETCH(QString, fieldName);
        QFETCH(QString, comment);
        QFETCH(double, date);
        QFETCH(QString, param);
        TDataPacket p;
        if (!param.isEmpty()) p.Params = {{QStringLiteral("LCID"), param}};
        p.FieldDefs.Add(fieldName, ftDateTime);
        TPacketRow r;
        r.Values = {date};
        p.Rows.push_back(r);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("p.xml"));
        // Puts a good file in place first, so that a failed save has something it could destroy.
        DataPacket::SaveToFile(SmallPacket(), file, TFormat::Xml);
        QVERIFY_THROWS_EXCEPTION(
            EDatabaseError,
            DataPacket::SaveToFile(p, file, TFormat::Xml, {.OneTagPerLine = false, .Comment = comment}));
        // Reading the small packet back proves that the refused save did not touch the file.
        TDataPacket back;
        DataPacket::LoadFromFile(back, file);
        QVERIFY(back == SmallPacket());
    }

    void detectsFormat_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("format"); // -1: neither
        QTest::newRow("xml") << QByteArray("<?xml version=\"1.0\"?><DATAPACKET/>") << int(TFormat::Xml);
        QTest::newRow("xml after bom and blanks")
            << QByteArray("\xEF\xBB\xBF \r\n<DATAPACKET/>") << int(TFormat::Xml);
        QTest::newRow("binary") << DataPacket::BinaryMagic + "\x02\x01" << int(TFormat::Binary);
        // One byte short of the magic is not enough to count as binary.
        QTest::newRow("binary magic cut") << DataPacket::BinaryMagic.chopped(1) << -1;
        // The literal is split after \x89 because C is a hex digit and would otherwise be read as
        // part of the escape.
        QTest::newRow("line ends converted") << QByteArray("\x89"
                                                           "CLDP\n\x1a")
                                             << -1;
        QTest::newRow("empty") << QByteArray() << -1;
        QTest::newRow("text") << QByteArray("DATAPACKET") << -1;
    }
    void detectsFormat() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, format);
        const auto detected = DataPacket::DetectFormat(bytes);
        // DetectFormat yields an empty optional for unknown bytes, mapped here to the -1 of the
        // table.
        QCOMPARE(detected ? int(*detected) : -1, format);
    }

    // A damaged packet names the fault and where it is, and leaves the packet it was read into as it was.
    void damagedPackets_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");
        const QByteArray xml = DataPacket::ToXml(SmallPacket(), {.OneTagPerLine = true, .Comment = {}});
        // Edits a copy. If the searched text no longer occurs, the packet stays intact and the
        // case fails with "no error".
        auto edit = [&xml](const char* from, const char* to) { return QByteArray(xml).replace(from, to); };
        QTest::newRow("xml cut") << xml.left(xml.indexOf("<ROWDATA>") + 12)
                                 << "at line 11, column 1: Premature end of document.";
        // The column is the end of the tag, not the attribute: the row with "1x" is 28 characters
        // long.
        QTest::newRow("xml bad integer") << edit("Count=\"1\"", "Count=\"1x\"")
                                         << "at line 11, column 28: Invalid value '1x' of field 'Count'";
        // One more than the largest 32-bit integer.
        QTest::newRow("xml integer out of range")
            << edit("Count=\"1\"", "Count=\"2147483648\"") << "Invalid value '2147483648' of field 'Count'";
        QTest::newRow("xml unknown field")
            << edit("Count=\"1\"", "Other=\"1\"") << "at line 11, column 27: Unknown field 'Other'";
        QTest::newRow("xml unknown type") << edit("fieldtype=\"i4\"", "fieldtype=\"i9\"")
                                          << "at line 6, column 40: Unknown field type 'i9'";
        // The names differ only in case, so duplicates are found without regard to case.
        QTest::newRow("xml duplicate field") << edit("attrname=\"Count\"", "attrname=\"name\"")
                                             << "at line 6, column 39: Duplicate field name 'name'";
        QTest::newRow("xml bad row state") << edit("Count=\"1\"", "Count=\"1\" RowState=\"3\"")
                                           << "at line 11, column 40: Invalid RowState 3";
        QTest::newRow("xml original alone") << edit("Count=\"1\"", "Count=\"1\" RowState=\"1\"")
                                            << "at line 12, column 10: Original row without its modified row";
        QTest::newRow("xml wrong root")
            << QByteArray("<PACKET/>") << "at line 1, column 9: DATAPACKET expected";
        QTest::newRow("xml not well-formed")
            << edit("</ROWDATA>", "</ROWDATA") << "at line 13, column 1: Expected '>'";
        QTest::newRow("unknown format") << QByteArray("PK\x03\x04") << "at byte 0: Unknown format";

        const QByteArray binary = DataPacket::ToBinary(SmallPacket());
        // Where the text value starts: a tag byte, a length byte of 3, then the letters.
        const qsizetype rowAt = binary.indexOf(QByteArray("\x06\x03one"));
        // Keeps the tag, the length and one letter. The error gives the start of the value, not
        // the place of the cut.
        QTest::newRow("binary cut in a value")
            << binary.left(rowAt + 3) << QStringLiteral("at byte %1: Stream read error").arg(rowAt);
        QTest::newRow("binary cut after the rows")
            << binary.chopped(1) << QStringLiteral("at byte %1: Stream read error").arg(binary.size() - 1);
        QTest::newRow("binary wrong tag") << QByteArray(binary).replace(rowAt, 1, "\x02")
                                          << QStringLiteral("at byte %1: Invalid property value").arg(rowAt);
        QTest::newRow("binary trailing bytes")
            << binary + '\0' << QStringLiteral("at byte %1: Data after the packet").arg(binary.size());
        // The version follows the 8 bytes of the magic as a tag byte and a number, here changed to
        // 7.
        QTest::newRow("binary version")
            << QByteArray(binary).replace(8, 2, "\x02\x07") << "at byte 8: Unknown version 7";
        // Just past the five letters of the second field's name, where its type is stored. The
        // expected error lies 7 bytes earlier, at the start of the name: tag, length and five
        // letters.
        const qsizetype typeAt = binary.indexOf("Count") + 5;
        QTest::newRow("binary field type")
            << QByteArray(binary).replace(typeAt, 2, "\x02\x7f")
            << QStringLiteral("at byte %1: Unknown field type 127").arg(typeAt - 7);
    }
    void damagedPackets() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        // Starts from a filled packet, so that a load which cleared or half filled the target
        // before failing would be noticed.
        TDataPacket target = FullPacket();
        const QString message = LoadError(bytes, target);
        QVERIFY2(message.startsWith(QStringLiteral("Invalid data packet at ")) && message.contains(error),
                 qPrintable(message));
        QVERIFY(target == FullPacket());
    }

    // Files: written whole through a temporary file, read back; a damaged file's error names it.
    void files() {
        QTemporaryDir dir;
        const QString xmlFile = dir.filePath(QStringLiteral("Forms/a.xml"));
        // The Forms folder does not exist yet, and saving does not create it.
        QVERIFY_THROWS_EXCEPTION(EFCreateError, DataPacket::SaveToFile(SmallPacket(), xmlFile, TFormat::Xml));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Forms")));
        const QString binFile = dir.filePath(QStringLiteral("a.bin"));
        DataPacket::SaveToFile(FullPacket(), xmlFile, TFormat::Xml);
        DataPacket::SaveToFile(FullPacket(), binFile, TFormat::Binary);
        // Only the finished file may be left in the folder, no temporary one.
        QCOMPARE(QDir(dir.filePath(QStringLiteral("Forms"))).entryList(QDir::Files), QStringList{"a.xml"});
        for (const QString& file : {xmlFile, binFile}) {
            TDataPacket back;
            DataPacket::LoadFromFile(back, file);
            QVERIFY(back == FullPacket());
        }
        QFile damaged(binFile);
        QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The magic alone is recognised as binary, and reading then fails at byte 8, where the
        // version should start.
        damaged.write(DataPacket::BinaryMagic);
        damaged.close();
        TDataPacket target;
        try {
            DataPacket::LoadFromFile(target, binFile);
            QFAIL("no error");
        } catch (const EDatabaseError& e) {
            QCOMPARE(e.Message(),
                     QStringLiteral("Invalid data packet \"%1\" at byte 8: Stream read error").arg(binFile));
        }
        // A missing file raises a different exception from a damaged one, so callers can tell them
        // apart.
        QVERIFY_THROWS_EXCEPTION(EFOpenError,
                                 DataPacket::LoadFromFile(target, dir.filePath(QStringLiteral("none"))));
    }
};

// Runs the slots without a GUI application. The moc include below is needed because the Q_OBJECT
// class is declared in this source file.
QTEST_GUILESS_MAIN(tst_DataPacket)
#include "tst_DataPacket.moc"
