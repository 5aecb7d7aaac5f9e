/*
 * Checks the language engine without real translation files: its language codes, the choice
 * between compiled texts and files, the repository path and the data languages. Where requests
 * matter, RecordingTranslator takes the place of the file reader. It returns a prepared answer and
 * logs what it was asked and how often its cache was emptied. It is installed before the call
 * under test, and InitMultiLanguage leaves it in place. The engine's settings are shared by the
 * whole process, so they are reset before and after each test.
 */
#include "core/MessageCatalogueCheck.h"
#include "core/NVMultiLanguage.h"

#include <QTest>

class TestNVMultiLanguage : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each data row as well, so no row sees the language, repository or
    // translator of the one before.
    void init() { ResetTranslationEngine(); }
    void cleanup() { ResetTranslationEngine(); }

    // The tests below count on this state when they change a single setting; the cache test, for
    // instance, starts by setting English again.
    void startsInEnglishWithoutRepository() {
        QCOMPARE(NVMultiLanguage::GetOriginalLanguage(), mlEnglish);
        QCOMPARE(NVMultiLanguage::GetCurrentLanguage(), mlEnglish);
        QCOMPARE(NVMultiLanguage::GetDataLanguage(), mlEnglish);
        QCOMPARE(NVMultiLanguage::GetRepositoryPath(), QString());
        QVERIFY(!NVMultiLanguage::NeedsTranslation());
    }

    // Each pair is checked in both directions, so a code and its language have to be changed
    // together.
    void languageCodes_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("language");
        QTest::newRow("ITA") << "ITA" << int(mlItalian);
        QTest::newRow("ENG") << "ENG" << int(mlEnglish);
        QTest::newRow("DEU") << "DEU" << int(mlGerman);
        QTest::newRow("ESP") << "ESP" << int(mlSpanish);
        QTest::newRow("FRA") << "FRA" << int(mlFrench);
        QTest::newRow("PTG") << "PTG" << int(mlPortuguese);
    }
    void languageCodes() {
        QFETCH(QString, code);
        QFETCH(int, language);
        QCOMPARE(int(NVMultiLanguage::LanguageCodeToAppLanguage(code)), language);
        QCOMPARE(NVMultiLanguage::AppLanguageCode(TAppLanguage(language)), code);
    }

    // An empty code is the one exception to the strict matching tested next: it means English and
    // does not raise.
    void emptyCodeIsEnglish() { QCOMPARE(NVMultiLanguage::LanguageCodeToAppLanguage(QString()), mlEnglish); }

    // Codes must match exactly. Case is not folded, blanks are not trimmed and a shorter form is
    // not completed.
    void unknownCodeRaises_data() {
        QTest::addColumn<QString>("code");
        QTest::newRow("lower case") << "eng";
        QTest::newRow("mixed case") << "Ita";
        QTest::newRow("blank around") << " ENG";
        QTest::newRow("two letters") << "EN";
        QTest::newRow("other language") << "NLD";
    }
    void unknownCodeRaises() {
        QFETCH(QString, code);
        // Caught by hand, not with QVERIFY_THROWS_EXCEPTION, because the message and the class
        // name are checked as well. The message repeats the code as it was given, including the
        // blank of " ENG".
        try {
            NVMultiLanguage::LanguageCodeToAppLanguage(code);
            // QFAIL records the failure and returns; it throws nothing, so the handler below does
            // not run for it.
            QFAIL("no exception");
        } catch (const EMultiLanguageException& e) {
            QCOMPARE(e.Message(), "Translator Error! Language corresponding to " + code + " not allowed.");
            QCOMPARE(QString::fromLatin1(e.ClassName()), QStringLiteral("EMultiLanguageException"));
        }
    }

    // The decision between the compiled texts and the translation files.
    void lookup_data() {
        // The column requests counts how often the translator is asked, and fileAnswer is what it
        // replies. An "x" there is a reply that must not show up in the result, whether because
        // nothing is asked or because the reply is ignored.
        QTest::addColumn<int>("original");
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("repository");
        QTest::addColumn<bool>("collect");
        QTest::addColumn<QString>("italian");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("fileAnswer");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("requests");
        // The directory need not exist, since the recording translator opens no files.
        const QString repo = QStringLiteral("/trx");
        const int en = mlEnglish, it = mlItalian, de = mlGerman;
        // clang-format off
        QTest::newRow("English, no repository")         << en << en << "" << false << "Annulla" << "Cancel" << "x" << "Cancel" << 0;
        QTest::newRow("English never reads a file")     << en << en << repo << false << "Annulla" << "Cancel" << "x" << "Cancel" << 0;
        // The compiled Italian text is enough here, and the next row shows that a repository does
        // not change that.
        QTest::newRow("Italian, no repository")         << en << it << "" << false << "Annulla" << "Cancel" << "x" << "Annulla" << 0;
        QTest::newRow("Italian compiled wins")          << en << it << repo << false << "Annulla" << "Cancel" << "x" << "Annulla" << 0;
        // Without a compiled Italian text the file is asked. If it has nothing either, as in the
        // next row, the English text is the answer.
        QTest::newRow("Italian empty asks the file")    << en << it << repo << false << "" << "Cancel" << "Tradotto" << "Tradotto" << 1;
        QTest::newRow("Italian empty falls to English") << en << it << repo << false << "" << "Cancel" << "" << "Cancel" << 1;
        // Without a repository there is no file step, and the empty Italian text is returned as it
        // is. English steps in only after a file was asked in vain.
        QTest::newRow("Italian empty, no repository")   << en << it << "" << false << "" << "Cancel" << "x" << "" << 0;
        // The same in the other direction: the file is asked once for the missing English text,
        // then the Italian one is used.
        QTest::newRow("English empty falls to Italian") << en << en << repo << false << "Annulla" << "" << "" << "Annulla" << 1;
        QTest::newRow("German, no repository")          << en << de << "" << false << "Annulla" << "Cancel" << "x" << "Cancel" << 0;
        QTest::newRow("German from the file")           << en << de << repo << false << "Annulla" << "Cancel" << "Abbrechen" << "Abbrechen" << 1;
        QTest::newRow("German without translation")     << en << de << repo << false << "Annulla" << "Cancel" << "" << "Cancel" << 1;
        // In collect mode the translator is asked although a compiled Italian text exists. Its
        // empty reply marks a key it did not know yet, and for that one time the answer is
        // English. Once the key is known, as in the next row, its reply counts.
        QTest::newRow("collect, Italian, new key")      << en << it << repo << true << "Annulla" << "Cancel" << "" << "Cancel" << 1;
        QTest::newRow("collect, Italian, known key")    << en << it << repo << true << "Annulla" << "Cancel" << "Annulla" << "Annulla" << 1;
        // The request is still made, so that the key can be collected, but the reply "x" is
        // dropped in favour of the compiled original.
        QTest::newRow("collect, English is original")   << en << en << repo << true << "Annulla" << "Cancel" << "x" << "Cancel" << 1;
        // The fallback is the text of the original language, which is Italian here, and not always
        // English.
        QTest::newRow("Italian original, German")       << it << de << repo << false << "Annulla" << "Cancel" << "" << "Annulla" << 1;
        // The compiled Italian text is found first, so the missing German source does not matter.
        QTest::newRow("German original has no source")  << de << it << repo << false << "Annulla" << "Cancel" << "x" << "Annulla" << 0;
        // Texts are compiled in for Italian and English alone. With German as the original there
        // is no reference to look a translation up by, so nothing is asked and the answer is
        // empty.
        QTest::newRow("German original, French")        << de << int(mlFrench) << repo << false << "Annulla" << "Cancel" << "x" << "" << 0;
        // clang-format on
    }
    void lookup() {
        QFETCH(int, original);
        QFETCH(int, current);
        QFETCH(QString, repository);
        QFETCH(bool, collect);
        QFETCH(QString, italian);
        QFETCH(QString, english);
        QFETCH(QString, fileAnswer);
        QFETCH(QString, expected);
        QFETCH(int, requests);
        // Installed before the engine starts, and the reply is set before the first request, so
        // that no request can miss either.
        auto log = RecordingTranslator::Install();
        log->answer = fileAnswer;
        NVMultiLanguage::InitMultiLanguage(repository, TAppLanguage(current), collect,
                                           TAppLanguage(original));
        const QString text = NVMultiLanguage::GetMessage(QStringLiteral("Unit"), QStringLiteral("STR_CANCEL"),
                                                         italian, english);
        QCOMPARE(text, expected);
        QCOMPARE(log->requests.size(), requests);
        // The unit and the key must reach the translator unchanged. For rows with no requests the
        // loop does nothing.
        for (const auto& r : log->requests) {
            QCOMPARE(r.unitName, QStringLiteral("Unit"));
            QCOMPARE(r.messageId, QStringLiteral("STR_CANCEL"));
        }
    }

    // What the translation files are told: the text of the original language as reference and
    // the compiled text of the current language as the default translation.
    void requestCarriesReferenceAndDefault_data() {
        QTest::addColumn<int>("original");
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("defaultTranslation");
        // English is the original, so "Cancel" is the reference, and the compiled "Annulla" of the
        // current language is offered as its translation.
        QTest::newRow("Italian current") << int(mlEnglish) << int(mlItalian) << "Cancel"
                                         << "Annulla";
        // English is both original and current here. It is passed as the default translation, and
        // the Italian text takes the place of the reference.
        QTest::newRow("English current") << int(mlEnglish) << int(mlEnglish) << "Annulla"
                                         << "Cancel";
        // No German text is compiled in, so there is no default to pass. The same holds with
        // Italian as the original, where only the reference changes.
        QTest::newRow("German, English original") << int(mlEnglish) << int(mlGerman) << "Cancel"
                                                  << "";
        QTest::newRow("German, Italian original") << int(mlItalian) << int(mlGerman) << "Annulla"
                                                  << "";
    }
    void requestCarriesReferenceAndDefault() {
        QFETCH(int, original);
        QFETCH(int, current);
        QFETCH(QString, reference);
        QFETCH(QString, defaultTranslation);
        auto log = RecordingTranslator::Install();
        // Collecting is switched on because otherwise a compiled Italian or English text would be
        // answered without a request, and there would be nothing to inspect.
        NVMultiLanguage::InitMultiLanguage(QStringLiteral("/trx"), TAppLanguage(current), true,
                                           TAppLanguage(original));
        NVMultiLanguage::GetMessage(QStringLiteral("Unit"), QStringLiteral("KEY"), QStringLiteral("Annulla"),
                                    QStringLiteral("Cancel"));
        QCOMPARE(log->requests.size(), 1);
        QCOMPARE(log->requests[0].originalMessage, reference);
        QCOMPARE(log->requests[0].defaultTranslation, defaultTranslation);
    }

    // Without an installed translator no file exists: the other languages answer English.
    void withoutTranslatorOtherLanguagesAnswerEnglish_data() {
        QTest::addColumn<int>("language");
        QTest::newRow("German") << int(mlGerman);
        QTest::newRow("Spanish") << int(mlSpanish);
        QTest::newRow("French") << int(mlFrench);
        QTest::newRow("Portuguese") << int(mlPortuguese);
    }
    // No translator is installed here, and init has removed what an earlier test used. The
    // repository path is set all the same, so it is the translator that is lacking.
    void withoutTranslatorOtherLanguagesAnswerEnglish() {
        QFETCH(int, language);
        NVMultiLanguage::InitMultiLanguage(QStringLiteral("/trx"), TAppLanguage(language), false, mlEnglish);
        QCOMPARE(NVMultiLanguage::GetMessage(QStringLiteral("Unit"), QStringLiteral("KEY"),
                                             QStringLiteral("Annulla"), QStringLiteral("Cancel")),
                 QStringLiteral("Cancel"));
        // Collect mode with an empty Italian text would normally depend on the translator; without
        // one the English text is still returned.
        NVMultiLanguage::InitMultiLanguage(QStringLiteral("/trx"), mlItalian, true, mlEnglish);
        QCOMPARE(NVMultiLanguage::GetMessage(QStringLiteral("Unit"), QStringLiteral("KEY"), QString(),
                                             QStringLiteral("Cancel")),
                 QStringLiteral("Cancel"));
    }

    // Setting the language that is already current must not empty the cache, or texts already read
    // would be loaded again for nothing. A real change empties it exactly once, so the counter
    // goes 0, 1, 1, 2.
    void changingLanguageEmptiesTheCacheOnce() {
        auto log = RecordingTranslator::Install();
        NVMultiLanguage::SetCurrentLanguage(mlEnglish);
        QCOMPARE(log->emptied, 0);
        NVMultiLanguage::SetCurrentLanguage(mlGerman);
        QCOMPARE(log->emptied, 1);
        QVERIFY(NVMultiLanguage::IsCurrentLanguage(mlGerman));
        QVERIFY(!NVMultiLanguage::IsItalianCurrent());
        NVMultiLanguage::SetCurrentLanguage(mlGerman);
        QCOMPARE(log->emptied, 1);
        NVMultiLanguage::SetCurrentLanguage(mlItalian);
        QCOMPARE(log->emptied, 2);
        QVERIFY(NVMultiLanguage::IsItalianCurrent());
    }

    void repositoryPath_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("stored");
        // Appending a delimiter here would turn "no repository" into "/", the root directory.
        QTest::newRow("empty stays empty") << ""
                                           << "";
        QTest::newRow("delimiter appended") << "/opt/courtlog/TrxRepository"
                                            << "/opt/courtlog/TrxRepository/";
        QTest::newRow("delimiter kept") << "/opt/trx/"
                                        << "/opt/trx/";
        // Separators are unified but the path is not simplified: the ".." stays where it was.
        QTest::newRow("backslashes taken as separators") << "bin\\..\\TrxRepository"
                                                         << "bin/../TrxRepository/";
        QTest::newRow("trailing backslash") << "trx\\"
                                            << "trx/";
    }
    void repositoryPath() {
        QFETCH(QString, path);
        QFETCH(QString, stored);
        // Makes the next call a real change for each row, including the one with the empty path.
        // It comes before the translator is installed, so its own effect on the cache is not
        // counted.
        NVMultiLanguage::SetRepositoryPath(QStringLiteral("/elsewhere"));
        auto log = RecordingTranslator::Install();
        NVMultiLanguage::SetRepositoryPath(path);
        QCOMPARE(NVMultiLanguage::GetRepositoryPath(), stored);
        QCOMPARE(log->emptied, 1);
        // Setting the stored form again is no change. The comparison has to use the converted
        // path, so that "/opt/trx" and "/opt/trx/" count as the same repository.
        NVMultiLanguage::SetRepositoryPath(stored);
        QCOMPARE(log->emptied, 1);
    }

    // Two things must come together: a repository is set, and the current language is not the
    // original one.
    void needsTranslation_data() {
        QTest::addColumn<int>("original");
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("repository");
        QTest::addColumn<bool>("needs");
        QTest::newRow("German without repository") << int(mlEnglish) << int(mlGerman) << "" << false;
        QTest::newRow("German with repository") << int(mlEnglish) << int(mlGerman) << "/trx" << true;
        // True although Italian has compiled texts, because a message whose Italian text is empty
        // is still looked up in the file.
        QTest::newRow("Italian with repository") << int(mlEnglish) << int(mlItalian) << "/trx" << true;
        QTest::newRow("original current") << int(mlEnglish) << int(mlEnglish) << "/trx" << false;
        QTest::newRow("Italian original current") << int(mlItalian) << int(mlItalian) << "/trx" << false;
    }
    void needsTranslation() {
        QFETCH(int, original);
        QFETCH(int, current);
        QFETCH(QString, repository);
        QFETCH(bool, needs);
        NVMultiLanguage::InitMultiLanguage(repository, TAppLanguage(current), false, TAppLanguage(original));
        QCOMPARE(NVMultiLanguage::NeedsTranslation(), needs);
    }

    // Without a list, only the data language counts, which is English at the start. With a list,
    // the data language counts in addition to the listed ones, so "ENG" is accepted beside
    // "ITA;DEU". An empty code is refused in both cases.
    void dataLanguages_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("isData");
        QTest::newRow("no list: English") << ""
                                          << "ENG" << true;
        QTest::newRow("no list: Italian") << ""
                                          << "ITA" << false;
        QTest::newRow("no list: empty code") << ""
                                             << "" << false;
        QTest::newRow("listed") << "ITA;DEU"
                                << "DEU" << true;
        QTest::newRow("data language, not listed") << "ITA;DEU"
                                                   << "ENG" << true;
        QTest::newRow("not listed") << "ITA;DEU"
                                    << "FRA" << false;
        QTest::newRow("empty code with a list") << "ITA;DEU"
                                                << "" << false;
    }
    void dataLanguages() {
        QFETCH(QString, list);
        QFETCH(QString, code);
        QFETCH(bool, isData);
        NVMultiLanguage::SetDataLanguages(list);
        // The lists used here are empty or hold two codes, so a semicolon is present exactly when
        // there is more than one language.
        QCOMPARE(NVMultiLanguage::IsMultiLanguageDataEnabled(), list.contains(u';'));
        QCOMPARE(NVMultiLanguage::IsDataLanguageCode(code), isData);
        // An empty code has to be left out: it converts to English, which is a data language,
        // while the code itself is expected to be refused.
        if (!code.isEmpty())
            QCOMPARE(NVMultiLanguage::IsDataLanguage(NVMultiLanguage::LanguageCodeToAppLanguage(code)),
                     isData);
        NVMultiLanguage::SetDataLanguages(QString());
    }

    // No list is set, so the data language alone decides. Choosing French therefore excludes
    // English, and the last line brings English back.
    void dataLanguageFollowsItsSetter() {
        NVMultiLanguage::SetDataLanguage(mlFrench);
        QVERIFY(NVMultiLanguage::IsDataLanguage(mlFrench));
        QVERIFY(!NVMultiLanguage::IsDataLanguage(mlEnglish));
        NVMultiLanguage::SetDataLanguage(mlEnglish);
    }
};

QTEST_GUILESS_MAIN(TestNVMultiLanguage)
#include "tst_NVMultiLanguage.moc"
