/*
 * Checks edit masks in three stages, each fed by a table: a mask string is parsed into positions,
 * a value is laid out over them, and a laid-out text is judged complete or empty. A mask holds a
 * body, then optionally a save field and a blank character, split by ";". init() replaces the
 * program-wide settings before a test runs, because a mask built without explicit settings takes
 * its separators from there. describe() flattens the parsed positions into one string, so a whole
 * layout is compared at once.
 */
#include "common/PinnedSettings.h"
#include "platform/MaskText.h"

#include <QTest>

using namespace MaskText;

namespace {

// Separators that differ from the mask's own "/" and ":", so a test sees where each literal comes from.
FormatSettings Separators() {
    // The tables below expect "-" where a mask holds "/" and "." where it holds ":", so changing
    // either one here changes most of the expected texts.
    FormatSettings fs = PinnedSettings(u',', QStringLiteral("dd-mm-yyyy"), u'-');
    fs.TimeSeparator = u'.';
    return fs;
}

// One token per position: a literal as itself in quotes, an input place as its mask letter followed by
// its case ("^" upper, "v" lower, "=" none).
QString describe(const EditMask& mask) {
    QString out;
    for (const Position& p : mask.Positions()) {
        // Literals have to leave the loop here, since the lookup below has letters for input
        // places only.
        if (p.IsLiteral()) {
            out += u'\'' + QString(p.literal) + u'\'';
            continue;
        }
        // The letters stand in the order of the kind values, which start at 1 for input places:
        // kind 1 gives "L", kind 9 gives "#". A kind added to the enumeration needs its letter at
        // the same place, or the later ones shift.
        static const char letters[] = "LlAaCc09#";
        out += QChar::fromLatin1(letters[int(p.kind) - 1]);
        out += p.charCase == CharCase::Upper ? u'^' : p.charCase == CharCase::Lower ? u'v' : u'=';
    }
    return out;
}

} // namespace

// Qt Test runs a slot once for each row of the function with the same name plus "_data", with
// init() before and cleanup() after each run.
class TestMaskText : public QObject {
    Q_OBJECT
private slots:
    void init() { FormatSettings::Current() = Separators(); }
    // Goes back to the invariant settings, not to whatever was in force before init().
    void cleanup() { FormatSettings::Current() = FormatSettings::Invariant(); }

    void parse_data() {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("positions");
        QTest::addColumn<bool>("saves");
        QTest::addColumn<QChar>("blank");
        QTest::addColumn<bool>("leading");
        // The "!" only turns on leading blanks and adds no position. The ":" is already stored as
        // the "." of the settings.
        QTest::newRow("time") << "!99:99;1; "
                              << "9=9='.'9=9=" << true << QChar(u' ') << true;
        // A case switch adds no position either and stays in force until the next one, here for
        // all six places.
        QTest::newRow("colour") << ">aaaaaa;1; "
                                << "a^a^a^a^a^a^" << true << QChar(u' ') << false;
        QTest::newRow("every kind") << "LlAaCc09#;0;*"
                                    << "L=l=A=a=C=c=0=9=#=" << false << QChar(u'*') << false;
        // "<" lowers, ">" raises and the pair "<>" ends both, so the three "L" places get three
        // different cases.
        QTest::newRow("cases") << "<L>L<>L"
                               << "LvL^L=" << true << QChar(u'_') << false;
        // After C++ unescaping the mask is \9\:_\;x. A backslash makes the next character a plain
        // literal, so ":" is not swapped for the time separator and ";" does not end the body. An
        // unescaped "_" stands for a literal space.
        QTest::newRow("escapes and blank") << "\\9\\:_\\;x"
                                           << "'9'':'' '';''x'" << true << QChar(u'_') << false;
        QTest::newRow("lone escape at the end") << "9\\"
                                                << "9='\\'" << true << QChar(u'_') << false;
        // The escaped ";" leaves the "0" in the body as a digit place, so the save flag keeps its
        // default of true.
        QTest::newRow("escaped separator is no field") << "9\\;0"
                                                       << "9=';'0=" << true << QChar(u'_') << false;
        QTest::newRow("save field only") << "99;0"
                                         << "9=9=" << false << QChar(u'_') << false;
        // An empty blank field counts as missing and keeps the default "_".
        QTest::newRow("empty blank field") << "99;1;"
                                           << "9=9=" << true << QChar(u'_') << false;
        // Splitting ends at the second separator, so a third ";" is the blank character itself.
        QTest::newRow("separator as blank") << "99;1;;"
                                            << "9=9=" << true << QChar(u';') << false;
        QTest::newRow("empty body") << ";0; "
                                    << "" << false << QChar(u' ') << false;
    }
    void parse() {
        QFETCH(QString, mask);
        QFETCH(QString, positions);
        QFETCH(bool, saves);
        QFETCH(QChar, blank);
        QFETCH(bool, leading);
        const EditMask parsed(mask);
        QCOMPARE(describe(parsed), positions);
        QCOMPARE(parsed.SavesLiterals(), saves);
        QCOMPARE(parsed.BlankChar(), blank);
        QCOMPARE(parsed.LeadingBlanks(), leading);
    }

    void separatorsComeFromTheGivenSettings() {
        // These separators differ from the ones init() installed, which proves that the explicit
        // settings win over the program-wide ones.
        FormatSettings fs = FormatSettings::Invariant();
        fs.DateSeparator = u'.';
        fs.TimeSeparator = u'h';
        QCOMPARE(EditMask(QStringLiteral("99/99 99:99"), fs).FormatText(QStringLiteral("01/02 03:04")),
                 QStringLiteral("01.02 03h04"));
    }

    void formatText_data() {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        // Sixteen positions: twelve optional digits and four literals, one of them the space
        // between date and time.
        const QString dateTime = QStringLiteral("!99/99/9999 99:99;1; ");
        QTest::newRow("date-time") << dateTime << "12-03-2024 10.30"
                                   << "12-03-2024 10.30";
        // With saved literals the value is read position by position, and the mask's own literal
        // replaces whatever stands at its place.
        QTest::newRow("date-time saved with other separators") << dateTime << "12/03/2024 10:30"
                                                               << "12-03-2024 10.30";
        QTest::newRow("date-time empty") << dateTime << ""
                                         << "  -  -       .  ";
        // The surplus is cut at the end even though the mask fills from the right.
        QTest::newRow("date-time longer loses its end") << dateTime << "12-03-2024 10.30.45"
                                                        << "12-03-2024 10.30";
        // Twelve characters meet sixteen positions, so the first four stay unfilled: two blanks,
        // the literal "-" and another blank. The "3" lands on the fifth position.
        QTest::newRow("date-time short leads with blanks") << dateTime << "3-2024 10.30"
                                                           << "  - 3-2024 10.30";
        QTest::newRow("required date-time") << "!99/99/0000 00:00;1; "
                                            << "01-01-2025 00.00"
                                            << "01-01-2025 00.00";
        QTest::newRow("time") << "!99:99;1; "
                              << "05.30"
                              << "05.30";
        QTest::newRow("time short") << "!99:99;1; "
                                    << "5.30"
                                    << " 5.30";
        QTest::newRow("time empty") << "!99:99;1; "
                                    << ""
                                    << "  .  ";
        QTest::newRow("colour") << ">aaaaaa;1; "
                                << "ff00aa"
                                << "FF00AA";
        QTest::newRow("colour short trails with blanks") << ">aaaaaa;1; "
                                                         << "ab"
                                                         << "AB    ";
        QTest::newRow("colour longer") << ">aaaaaa;1; "
                                       << "abcdef12"
                                       << "ABCDEF";
        // With save field 0 the value holds typed characters only; the eight digits fill the eight
        // places and the literals are put between them.
        QTest::newRow("literals inserted") << "99/99/9999;0;_"
                                           << "12032024"
                                           << "12-03-2024";
        QTest::newRow("literals inserted, short") << "99/99/9999;0;_"
                                                  << "1203"
                                                  << "12-03-____";
        // With "!" the four digits go to the last four places and the blanks come first.
        QTest::newRow("literals inserted, leading blanks") << "!99/99/9999;0;_"
                                                           << "2024"
                                                           << "__-__-2024";
        QTest::newRow("literals inserted, longer") << "!99:99;0;_"
                                                   << "123456"
                                                   << "12.34";
        QTest::newRow("case switches") << "<LL>LL<>LL;1;_"
                                       << "AbCdEf"
                                       << "abCDEf";
        // The "x" stands where the mask has its literal "9" and is replaced by it, while the "5"
        // fills the digit place.
        QTest::newRow("escaped literals") << "\\99\\:99;1;_"
                                          << "x5:12"
                                          << "95:12";
        QTest::newRow("escaped field separator") << "99\\;99;0;_"
                                                 << "1234"
                                                 << "12;34";
        QTest::newRow("lone escape at the end") << "99\\"
                                                << "12"
                                                << "12\\";
        QTest::newRow("mask without fields") << "99/99"
                                             << "12/34"
                                             << "12-34";
        QTest::newRow("mask without fields, short") << "99/99"
                                                    << "1"
                                                    << "1_-__";
        QTest::newRow("save field only") << "99/99;0"
                                         << "12"
                                         << "12-__";
        // A space in the value is drawn as the blank character.
        QTest::newRow("space shows as blank") << "CCC;1;*"
                                              << "a b"
                                              << "a*b";
        QTest::newRow("literal blank") << "99_99;0;*"
                                       << "1234"
                                       << "12 34";
        // Layout does not test characters against their places; letters pass through digit places
        // here, and IsTextComplete() is what refuses them.
        QTest::newRow("characters are shown unchecked") << "99:99;1;_"
                                                        << "ab.cd"
                                                        << "ab.cd";
        QTest::newRow("empty value") << "LLL;0;_"
                                     << ""
                                     << "___";
        // Without positions the value comes back whole instead of being cut to nothing.
        QTest::newRow("empty body leaves the value") << ";1;_"
                                                     << "abc"
                                                     << "abc";
    }
    void formatText() {
        QFETCH(QString, mask);
        QFETCH(QString, value);
        QFETCH(QString, expected);
        QCOMPARE(FormatMaskText(mask, value), expected);
        // A laid-out text with saved literals keeps its layout when it is formatted again.
        const EditMask parsed(mask);
        // With save field 0 a value is read without literals, so a result such as "12-__" could
        // not be fed back in.
        if (parsed.SavesLiterals() && !parsed.Positions().empty() && !parsed.BlankChar().isSpace())
            QCOMPARE(parsed.FormatText(expected), expected);
    }

    void textState_data() {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<bool>("empty");
        // Day and month may stay blank, while the year and the time must be filled.
        const QString required = QStringLiteral("!99/99/0000 00:00;1; ");
        QTest::newRow("all filled") << required << "12-03-2024 10.30" << true << false;
        QTest::newRow("optional places blank") << required << "  -  -2024 10.30" << true << false;
        QTest::newRow("required place blank") << required << "12-03-     10.30" << false << false;
        QTest::newRow("nothing typed") << required << "  -  -       .  " << false << true;
        // The two answers are independent: an untouched mask made of optional places is both
        // complete and empty.
        QTest::newRow("optional mask, nothing typed") << "!99:99;1; "
                                                      << "  .  " << true << true;
        QTest::newRow("letter missing") << "LLL;1;_"
                                        << "ab_" << false << false;
        QTest::newRow("digit on a letter place") << "LLL;1;_"
                                                 << "ab1" << false << false;
        QTest::newRow("letters") << "LLL;1;_"
                                 << "abc" << true << false;
        // An optional place may be blank, but a character of the wrong kind there still makes the
        // text incomplete.
        QTest::newRow("refused on an optional place") << "99;1;_"
                                                      << "1x" << false << false;
        QTest::newRow("sign") << "#99;1;_"
                              << "-12" << true << false;
        // "#" takes a digit or a sign and may be blank, so a lone sign is enough.
        QTest::newRow("sign only") << "#99;1;_"
                                   << "+__" << true << false;
        QTest::newRow("digit place refuses a sign") << "099;1;_"
                                                    << "-12" << false << false;
        QTest::newRow("alphanumeric") << "AA;1;_"
                                      << "a1" << true << false;
        QTest::newRow("alphanumeric refuses punctuation") << "AA;1;_"
                                                          << "a." << false << false;
        // Characters missing at the end count as blanks.
        QTest::newRow("short text") << "AA;1;_"
                                    << "" << false << true;
        // A plain space counts as blank as well, even though the mask's blank character is "_".
        QTest::newRow("any, blanks") << "CC;1;_"
                                     << "_ " << false << true;
        QTest::newRow("any") << "CC;1;_"
                             << "!?" << true << false;
    }
    void textState() {
        QFETCH(QString, mask);
        QFETCH(QString, text);
        QFETCH(bool, complete);
        QFETCH(bool, empty);
        const EditMask parsed(mask);
        QCOMPARE(parsed.IsTextComplete(text), complete);
        QCOMPARE(parsed.IsTextEmpty(text), empty);
    }
};

// Supplies main() with an application object that needs no display. The moc output is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestMaskText)
#include "tst_MaskText.moc"
