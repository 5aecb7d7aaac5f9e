/*
 * Tests the helpers of NVDbLib, mostly with tables of rows: the message catalogue, the default
 * size of a field type, the width and alignment of a grid column, and access to published text
 * properties by name. In the table tests the _data function fills the rows, and the function of
 * the same name without the suffix runs once per row. The width rows build on the default sizes,
 * so a changed default for ftInteger or ftDate shows up in both tables.
 */
#include "core/NVDbLib.h"

#include "core/MessageCatalogueCheck.h"

#include <QTest>

// A component with a published text, a published number and a read-only text.
class PropHolder : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString EditCaption READ EditCaption WRITE SetEditCaption)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_PROPERTY(QString Fixed READ Fixed)

public:
    QString EditCaption() const { return m_caption; }
    void SetEditCaption(const QString& value) { m_caption = value; }
    int Width() const { return m_width; }
    void SetWidth(int value) { m_width = value; }
    QString Fixed() const { return QStringLiteral("fixed"); }

private:
    // The starting text and number are what publishedStrProp expects to read, or to find
    // unchanged.
    QString m_caption = QStringLiteral("Team");
    int m_width = 7;
};

class TestNVDbLib : public QObject {
    Q_OBJECT
private slots:
    // Runs after each test function and each data row, so no translation state is carried into the
    // next one.
    void cleanup() { ResetTranslationEngine(); }

    // Every key in Italian, in English and, through the unit's translation file, in German.
    void everyKey_data() {
        // COURTLOG_TEST_DATA has to be a string literal, as the compiler joins it with the file
        // name.
        AddCatalogueRows(QStringLiteral(COURTLOG_TEST_DATA "/NVDbLib.tsv"), NVDbLib::MessageCatalogue());
    }
    void everyKey() { CheckCatalogueRow(QStringLiteral("NVDbLib")); }

    // A stated size wins; without one each type has its default width.
    void fieldTypeDataSize_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("width");
        // ftInteger has a default of 8, yet the given 30 wins.
        QTest::newRow("size given") << int(ftInteger) << 30 << 30;
        QTest::newRow("size given, no default") << int(ftDataSet) << 5 << 5;
        QTest::newRow("smallint") << int(ftSmallint) << 0 << 4;
        QTest::newRow("word") << int(ftWord) << 0 << 4;
        QTest::newRow("boolean") << int(ftBoolean) << 0 << 4;
        QTest::newRow("integer") << int(ftInteger) << 0 << 8;
        // A negative size counts as none here, just as 0 does.
        QTest::newRow("time") << int(ftTime) << -1 << 8;
        QTest::newRow("autoinc") << int(ftAutoInc) << 0 << 8;
        QTest::newRow("largeint") << int(ftLargeint) << 0 << 8;
        QTest::newRow("large unsigned") << int(ftLargeUint) << 0 << 8;
        QTest::newRow("float") << int(ftFloat) << 0 << 12;
        QTest::newRow("currency") << int(ftCurrency) << 0 << 12;
        QTest::newRow("bcd") << int(ftBCD) << 0 << 12;
        QTest::newRow("date") << int(ftDate) << 0 << 12;
        QTest::newRow("fmtbcd") << int(ftFMTBcd) << 0 << 12;
        QTest::newRow("datetime") << int(ftDateTime) << 0 << 16;
        QTest::newRow("timestamp") << int(ftTimeStamp) << 0 << 16;
        QTest::newRow("paradox ole") << int(ftParadoxOle) << 0 << 20;
        QTest::newRow("guid") << int(ftGuid) << 0 << 28;
        // For texts, memos and variants the size comes back as given, even 0 or a negative one,
        // while ftBytes below turns -2 into 0.
        QTest::newRow("string keeps its size") << int(ftString) << 0 << 0;
        QTest::newRow("memo keeps a negative size") << int(ftMemo) << -3 << -3;
        QTest::newRow("wide memo") << int(ftWideMemo) << -1 << -1;
        QTest::newRow("variant") << int(ftVariant) << -2 << -2;
        QTest::newRow("bytes have none") << int(ftBytes) << -2 << 0;
        QTest::newRow("unknown has none") << int(ftUnknown) << 0 << 0;
    }
    void fieldTypeDataSize() {
        QFETCH(int, type);
        QFETCH(int, size);
        QFETCH(int, width);
        QCOMPARE(NVDbLib::FieldTypeDataSize(TFieldType(type), size), width);
    }

    // A width in characters of 0 or less comes from the type (capped at 40), never below 3 characters;
    // the pixels scale and round halves to even.
    void calcGridColumnWidth_data() {
        // chars goes in as the wanted width, and usedChars is what it must hold after the call.
        QTest::addColumn<int>("chars");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("displayWidth");
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("usedChars");
        QTest::addColumn<int>("pixels");
        QTest::newRow("own width") << 10 << int(ftString) << 30 << 1.0 << 10 << 80;
        // No width of its own, so the display width of 30 counts: 30 * 8 * 1.0 = 240 pixels.
        QTest::newRow("display width") << 0 << int(ftString) << 30 << 1.0 << 30 << 240;
        QTest::newRow("capped at 40") << 0 << int(ftString) << 60 << 1.0 << 40 << 320;
        // Without a display width the default of the type steps in: 8 characters for ftInteger, so
        // 8 * 8 = 64.
        QTest::newRow("type size") << 0 << int(ftInteger) << 0 << 1.0 << 8 << 64;
        QTest::newRow("negative from type") << -2 << int(ftDate) << 0 << 1.0 << 12 << 96;
        QTest::newRow("at least 3") << 1 << int(ftString) << 0 << 1.0 << 3 << 24;
        // ftString has no default size, so 0 is raised to the minimum of 3 characters, 24 pixels.
        QTest::newRow("no size at all") << 0 << int(ftString) << 0 << 1.0 << 3 << 24;
        QTest::newRow("scaled") << 10 << int(ftString) << 0 << 1.25 << 10 << 100;
        // 0.3125 is exact in binary, so 3 * 8 * 0.3125 is exactly 7.5 and really lands on the
        // half.
        QTest::newRow("half to even") << 3 << int(ftString) << 0 << 0.3125 << 3 << 8; // 7.5
    }
    void calcGridColumnWidth() {
        QFETCH(int, chars);
        QFETCH(int, type);
        QFETCH(int, displayWidth);
        QFETCH(double, scale);
        QFETCH(int, usedChars);
        QFETCH(int, pixels);
        // The call changes chars through its parameter, so it must run before chars is compared.
        // The 8 is the width of one character in pixels.
        QCOMPARE(NVDbLib::CalcGridColumnWidth(scale, 8, chars, TFieldType(type), displayWidth), pixels);
        QCOMPARE(chars, usedChars);
    }

    void fieldTypeAlignment_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("alignment");
        for (TFieldType t : {ftSmallint, ftInteger, ftWord, ftFloat, ftCurrency, ftBCD, ftAutoInc, ftLargeint,
                             ftFMTBcd, ftLargeUint})
            QTest::newRow(qPrintable(FieldType::Name(t))) << int(t) << 1;
        for (TFieldType t : {ftBoolean, ftDate, ftTime, ftDateTime, ftTimeStamp})
            QTest::newRow(qPrintable(FieldType::Name(t))) << int(t) << 2;
        // ftShortint stands here with the texts, although ftSmallint is in the first group.
        for (TFieldType t : {ftString, ftMemo, ftBlob, ftGuid, ftShortint, ftUnknown})
            QTest::newRow(qPrintable(FieldType::Name(t))) << int(t) << 0;
    }
    void fieldTypeAlignment() {
        QFETCH(int, type);
        QFETCH(int, alignment);
        QCOMPARE(NVDbLib::FieldTypeAlignment(TFieldType(type)), alignment);
    }

    // Only published texts are read and written; anything else answers empty and changes nothing.
    void publishedStrProp() {
        PropHolder holder;
        QCOMPARE(NVDbLib::GetPublishedStrProp(&holder, QStringLiteral("EditCaption")),
                 QStringLiteral("Team"));
        QCOMPARE(NVDbLib::GetPublishedStrProp(&holder, QStringLiteral("Fixed")), QStringLiteral("fixed"));
        // A number is not converted to text: the answer is empty, not "7".
        QCOMPARE(NVDbLib::GetPublishedStrProp(&holder, QStringLiteral("Width")), QString());
        QCOMPARE(NVDbLib::GetPublishedStrProp(&holder, QStringLiteral("Missing")), QString());
        QCOMPARE(NVDbLib::GetPublishedStrProp(nullptr, QStringLiteral("EditCaption")), QString());

        NVDbLib::SetPublishedStrProp(&holder, QStringLiteral("EditCaption"), QStringLiteral("Coach"));
        QCOMPARE(holder.EditCaption(), QStringLiteral("Coach"));
        NVDbLib::SetPublishedStrProp(&holder, QStringLiteral("Width"), QStringLiteral("12"));
        QCOMPARE(holder.Width(), 7);
        NVDbLib::SetPublishedStrProp(&holder, QStringLiteral("Fixed"), QStringLiteral("x"));
        NVDbLib::SetPublishedStrProp(&holder, QStringLiteral("Missing"), QStringLiteral("x"));
        NVDbLib::SetPublishedStrProp(nullptr, QStringLiteral("EditCaption"), QStringLiteral("x"));
        // QObject::setProperty would add a dynamic property for an unknown name such as Missing;
        // the empty list shows that none was made.
        QVERIFY(holder.dynamicPropertyNames().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestNVDbLib)
#include "tst_NVDbLib.moc"
