#include "core/NVCommonMessages.h"
#include "core/NVFormTranslator.h"
#include "core/NVMultiLanguage.h"
#include "core/NVTrxDataSets.h"
#include "model/QXMessageUnits.h"
#include "platform/db/Field.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

// The translations the installation ships: every message of every unit in every language, in step
// with the program's texts.
class tst_ShippedTranslations : public QObject {
    Q_OBJECT
    const QString m_repository = QStringLiteral(QT_TESTCASE_SOURCEDIR "/../data/TrxRepository/");

    static QStringList placeholders(const QString& text) {
        static const QRegularExpression format(QStringLiteral("%[-0-9:.]*[a-zA-Z%]"));
        QStringList found;
        for (auto it = format.globalMatch(text); it.hasNext();)
            found << it.next().captured();
        return found;
    }

private slots:
    void cleanup() { NVMultiLanguage::InitMultiLanguage(QString(), mlEnglish, false, mlEnglish); }

    void everyMessageIsTranslated_data();
    void everyMessageIsTranslated();
    void theProgramAnswersFromThem();
    void everyTranslatedClassIsKnown();
};

void tst_ShippedTranslations::everyMessageIsTranslated_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("unit");
    for (const char* code : {"DEU", "ESP", "FRA", "PTG"})
        for (int unit = 0; unit < int(QXMessageUnits::All().size()); ++unit)
            QTest::addRow("%s %s", code, QXMessageUnits::All()[std::size_t(unit)].name)
                << QString::fromLatin1(code) << unit;
}

void tst_ShippedTranslations::everyMessageIsTranslated() {
    QFETCH(QString, code);
    QFETCH(int, unit);
    const TMessageUnit& messages = QXMessageUnits::All()[std::size_t(unit)];
    const QString fileName = m_repository + code + QStringLiteral("/Units/") + QLatin1String(messages.name) +
                             QStringLiteral(".xml");
    QVERIFY2(QFileInfo::exists(fileName), qPrintable(fileName));
    std::unique_ptr<TCDSTranslator> file(TCDSTranslator::CreateCDSTranslator(
        nullptr, NVMultiLanguage::LanguageCodeToAppLanguage(code), fileName));
    file->OpenCDS();
    NVMultiLanguage::InitMultiLanguage(QString(), mlEnglish, false, mlEnglish);
    for (const TMessageCatalogueEntry& entry : messages.catalogue()) {
        const QString key = QString::fromLatin1(entry.key);
        QString translation;
        QVERIFY2(file->FindTranslation(QStringLiteral("Message"), key, translation), qPrintable(key));
        QVERIFY2(!translation.trimmed().isEmpty(), qPrintable(key));
        const QString english = entry.function();
        QCOMPARE(file->OrigValueField->AsString(), english);
        QCOMPARE(file->TypeField->AsString(), QStringLiteral("M"));
        if (placeholders(translation) != placeholders(english))
            QFAIL(qPrintable(QStringLiteral("%1: \"%2\" does not fill in what \"%3\" does")
                                 .arg(key, translation, english)));
    }
    QCOMPARE(file->RecordCount(), int(messages.catalogue().size()));
}

void tst_ShippedTranslations::theProgramAnswersFromThem() {
    NVMultiLanguage::InitMultiLanguage(m_repository, mlGerman, false, mlEnglish);
    QCOMPARE(NVCommonMessages::MsgStrCancel(), QStringLiteral("Abbrechen"));
    NVMultiLanguage::SetCurrentLanguage(mlFrench);
    QCOMPARE(NVCommonMessages::MsgStrCancel(), QStringLiteral("Annuler"));
}

void tst_ShippedTranslations::everyTranslatedClassIsKnown() {
    NVMultiLanguage::InitMultiLanguage(m_repository, mlGerman, false, mlEnglish);
    TCDSTrxPropList* list = NVMultiLanguage::GetTrxPropList();
    QVERIFY(list && list->Active());
    QVERIFY(list->RecordCount() > 0);
    for (list->First(); !list->Eof(); list->Next())
        QVERIFY2(!NVTrxClasses::QtClassName(list->FieldClassName()->AsString()).isEmpty(),
                 qPrintable(list->FieldClassName()->AsString()));
}

QTEST_GUILESS_MAIN(tst_ShippedTranslations)
#include "tst_ShippedTranslations.moc"
