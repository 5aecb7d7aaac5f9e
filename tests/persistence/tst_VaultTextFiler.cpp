/*
 * Checks a text reader that splits a command-like text into tokens and keeps track of where it
 * stands, and a writer that tracks its position the same way. Most tests are tables of short
 * texts: the reader runs over one, and the tokens, positions or remaining characters are compared.
 * The reader carries its current position and the start of the last token from call to call, so
 * the order of reads, peeks and steps back matters within a test. Lines and columns count from 1,
 * offsets from 0.
 */
#include "persistence/stream/VaultTextFiler.h"

#include "persistence/stream/VaultClasses.h"
#include "platform/FormatSettings.h"

#include <QBuffer>
#include <QTest>

namespace {
// An empty token is the end signal. Literals keep their quotes when returned, so they can't be
// taken for the end.
QStringList AllTokens(TVaultTextReader& reader) {
    QStringList tokens;
    for (QString t = reader.ReadToken(); !t.isEmpty(); t = reader.ReadToken())
        tokens << t;
    return tokens;
}

// Goes character by character, blanks included, and so shows exactly where the call before it left
// the reader.
QString Rest(TVaultTextReader& reader) {
    QString rest;
    while (!reader.Eof())
        rest += reader.ReadChar();
    return rest;
}

// One string for all three parts, so that a failed comparison shows line, column and offset at
// once.
QString PosText(const TVaultTextPos& p) {
    return QStringLiteral("%1:%2@%3").arg(p.Line).arg(p.Column).arg(p.Offset);
}
} // namespace

class TestVaultTextFiler : public QObject {
    Q_OBJECT
private slots:
    void tokens_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("tokens");
        // A doubled quote doesn't end the literal, and the token keeps the text as written, both
        // quotes included.
        QTest::newRow("doubled quote") << "Text a = 'it''s'" << QStringList{"Text", "a", "=", "'it''s'"};
        QTest::newRow("leading point number") << ".5" << QStringList{".5"};
        // A point belongs to a number only next to digits, as in the row above; between letters it
        // is a token of its own.
        QTest::newRow("dotted path") << "a.b" << QStringList{"a", ".", "b"};
        QTest::newRow("decimal then operator") << "1.5+x" << QStringList{"1.5", "+", "x"};
        // No blank is needed between the two: the number ends at the first character that can't
        // continue it.
        QTest::newRow("number then word") << "12ab" << QStringList{"12", "ab"};
        QTest::newRow("ident characters") << "x1 #y_z" << QStringList{"x1", "#y_z"};
        QTest::newRow("double quotes") << "\"dq\"\"x\" y" << QStringList{"\"dq\"\"x\"", "y"};
        QTest::newRow("unterminated string runs to the end") << "a 'open b" << QStringList{"a", "'open b"};
        QTest::newRow("punctuation one by one") << "<>(:p)" << QStringList{"<", ">", "(", ":", "p", ")"};
        // Blanks alone give no token, but reading still consumes them; the check for the end of
        // the text in tokens() depends on that.
        QTest::newRow("only spaces") << " \t\r\n " << QStringList{};
        QTest::newRow("empty") << "" << QStringList{};
        // Token reading accepts fewer letters than ReadIdent, which takes "Città2" as one
        // identifier further down.
        QTest::newRow("non-latin letter is a token of its own") << "aè" << QStringList{"a", "è"};
    }
    void tokens() {
        QFETCH(QString, text);
        QFETCH(QStringList, tokens);
        TVaultTextReader reader(text);
        QCOMPARE(AllTokens(reader), tokens);
        QVERIFY(reader.Eof());
    }

    void numbers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("number");
        QTest::newRow("integer") << "12" << true;
        QTest::newRow("decimal") << "1.25" << true;
        QTest::newRow("trailing point") << "1." << true;
        QTest::newRow("leading point") << ".5" << true;
        QTest::newRow("exponent") << "1.5e-3" << true;
        QTest::newRow("point alone") << "." << false;
        QTest::newRow("two points") << "1.2.3" << false;
        QTest::newRow("comma") << "1,5" << false;
        // The whole text has to be the number; blanks are not trimmed.
        QTest::newRow("trailing blank") << "1 " << false;
        // An exponent mark needs digits after it.
        QTest::newRow("open exponent") << "1e" << false;
        // A sign is not part of a number here.
        QTest::newRow("sign") << "-1" << false;
        QTest::newRow("word") << "NAN" << false;
    }
    void numbers() {
        QFETCH(QString, text);
        QFETCH(bool, number);
        QCOMPARE(TVaultTextReader::IsNumber(text), number);
    }

    // A text means the same under every locale: the decimal point is '.', and a comma or a
    // blank after a number ends it.
    void numberTokensIgnoreTheLocale() {
        // Separators swapped against the invariant ones, the hardest case: a reader that asked the
        // locale would take "1,5" as one number and would not see a decimal in "2.5".
        FormatSettings italian = FormatSettings::Invariant();
        italian.DecimalSeparator = u',';
        italian.ThousandSeparator = u'.';
        ScopedFormatSettings pinned(italian);
        TVaultTextReader reader(QStringLiteral("f(1,5 ,2.5) 7 AND"));
        QCOMPARE(AllTokens(reader), (QStringList{"f", "(", "1", ",", "5", ",", "2.5", ")", "7", "AND"}));
    }

    void positionsFollowEveryLineEnd_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("positions"); // line:column@offset of each token
        QTest::newRow("LF") << "ab\ncd\n  e" << QStringList{"1:1@0", "2:1@3", "3:3@8"};
        // The pair counts as one line end but as two characters: the lines match the LF row, while
        // the offsets run ahead by one per line, 4 instead of 3 and then 10 instead of 8.
        QTest::newRow("CR LF") << "ab\r\ncd\r\n  e" << QStringList{"1:1@0", "2:1@4", "3:3@10"};
        QTest::newRow("CR") << "ab\rcd\r  e" << QStringList{"1:1@0", "2:1@3", "3:3@8"};
        QTest::newRow("blank lines") << "\n\r\n\rab" << QStringList{"4:1@4"};
        QTest::newRow("tab counts one column") << "\tab c" << QStringList{"1:2@1", "1:5@4"};
    }
    void positionsFollowEveryLineEnd() {
        QFETCH(QString, text);
        QFETCH(QStringList, positions);
        TVaultTextReader reader(text);
        QStringList seen;
        // TokenPos is the start of the token just read, after any blanks before it, and so must be
        // asked before the next read.
        while (!reader.ReadToken().isEmpty())
            seen << PosText(reader.TokenPos());
        QCOMPARE(seen, positions);
    }

    void backCharRetracesEveryPosition() {
        const QString text = QStringLiteral("ab\ncd\r\n\r\nef\rg h");
        TVaultTextReader reader(text);
        // Holds the position before the first character and after each one, so entry i belongs to
        // offset i and the list is one longer than the text.
        QList<TVaultTextPos> forward{reader.Position()};
        while (!reader.Eof()) {
            reader.ReadChar();
            forward << reader.Position();
        }
        // Stepping back over character i - 1 must land on the position recorded before it was
        // read. The hard places are the line ends, where the column of the previous line has to be
        // found again, and the middle of a CR LF pair.
        for (qsizetype i = text.size(); i > 0; --i) {
            QCOMPARE(reader.BackChar(), text.at(i - 1));
            QCOMPARE(PosText(reader.Position()), PosText(forward.at(i - 1)));
        }
        QVERIFY(reader.Bof());
        // At the start there is nothing to step over: a null character comes back and the position
        // stays.
        QCOMPARE(reader.BackChar(), QChar());
        QCOMPARE(PosText(reader.Position()), QStringLiteral("1:1@0"));
    }

    void unreadTokenGivesTheSameTokenAgain() {
        TVaultTextReader reader(QStringLiteral("alpha   beta gamma"));
        QCOMPARE(reader.ReadToken(), QStringLiteral("alpha"));
        // NextToken only looks ahead; the read that follows returns the same token.
        QCOMPARE(reader.NextToken(), QStringLiteral("beta"));
        QCOMPARE(reader.ReadToken(), QStringLiteral("beta"));
        // Puts back the token read last, so the next read starts from it again.
        reader.UnreadToken();
        QCOMPARE(reader.ReadToken(), QStringLiteral("beta"));
        QCOMPARE(reader.ReadToken(), QStringLiteral("gamma"));
        // an empty token at the end must not step back over the last one
        QCOMPARE(reader.NextToken(), QString());
        QCOMPARE(reader.ReadToken(), QString());
        QVERIFY(reader.Eof());
    }

    void readNext_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("str");
        QTest::addColumn<bool>("stopBefore");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("rest");
        // The first star begins a match that fails at the second one. The search has to try again
        // from that second star, or it would run past the end mark.
        QTest::newRow("comment end after a star") << "x **) y"
                                                  << "*)" << false << "x **)"
                                                  << " y";
        // Only the position differs from the row above: the result still includes the match, but
        // the reader stands in front of it, so the match is read again.
        QTest::newRow("stop before the match") << "x **) y"
                                               << "*)" << true << "x **)"
                                               << "*) y";
        QTest::newRow("ignores case") << "abc eNd z"
                                      << "END" << false << "abc eNd"
                                      << " z";
        // After "aa" the third a breaks the match, but the last two still count as its beginning.
        // Starting over from nothing would miss "aab".
        QTest::newRow("overlapping start") << "aaab"
                                           << "aab" << false << "aaab"
                                           << "";
        // What stands between quotes is skipped as a whole, so only the second mark ends the read.
        QTest::newRow("quoted literal never matches") << "a '*)' b *) c"
                                                      << "*)" << false << "a '*)' b *)"
                                                      << " c";
        // The result is simply the whole text, so it doesn't tell by itself whether anything was
        // found.
        QTest::newRow("no match reads to the end") << "abc"
                                                   << "*)" << false << "abc"
                                                   << "";
        // A quote that is never closed hides everything after it, the mark included.
        QTest::newRow("unclosed literal reads to the end") << "a ' *) b"
                                                           << "*)" << false << "a ' *) b"
                                                           << "";
    }
    void readNext() {
        QFETCH(QString, text);
        QFETCH(QString, str);
        QFETCH(bool, stopBefore);
        QFETCH(QString, result);
        QFETCH(QString, rest);
        TVaultTextReader reader(text);
        QCOMPARE(reader.ReadNext(str, stopBefore), result);
        QCOMPARE(Rest(reader), rest);
    }

    void readMatching() {
        TVaultTextReader reader(QStringLiteral("{VOMETADATA"));
        // Unlike ReadNext, this compares with case. A failed attempt, be it for case or for a text
        // that is too long, leaves the position alone, so alternatives can be tried one after
        // another.
        QVERIFY(!reader.ReadMatching(QStringLiteral("{vometadata")));
        QVERIFY(!reader.ReadMatching(QStringLiteral("{VOMETADATAX")));
        QCOMPARE(reader.Position().Offset, 0);
        // A match moves the reader past it, which is why the second call continues after the
        // brace.
        QVERIFY(reader.ReadMatching(QStringLiteral("{")));
        QVERIFY(reader.ReadMatching(QStringLiteral("VOMETADATA")));
        QVERIFY(reader.Eof());
    }

    void readIdent_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("allowDots");
        QTest::addColumn<QString>("ident");
        QTest::addColumn<QString>("rest");
        // Leading blanks are skipped and not part of the result.
        QTest::newRow("with dots") << "  _ab.cd+1" << true << "_ab.cd"
                                   << "+1";
        QTest::newRow("without dots") << "  _ab.cd+1" << false << "_ab"
                                      << ".cd+1";
        QTest::newRow("any script") << "Città2 x" << false << "Città2"
                                    << " x";
        // No identifier starts with a digit, so the result is empty; the blanks before it are used
        // up all the same.
        QTest::newRow("digit first") << "  9x" << false << ""
                                     << "9x";
    }
    void readIdent() {
        QFETCH(QString, text);
        QFETCH(bool, allowDots);
        QFETCH(QString, ident);
        QFETCH(QString, rest);
        TVaultTextReader reader(text);
        QCOMPARE(reader.ReadIdent(allowDots), ident);
        QCOMPARE(Rest(reader), rest);
    }

    void gotoToken() {
        TVaultTextReader reader(QStringLiteral("a b c d"));
        // The last argument makes the search ignore case. The middle one says whether to move past
        // the token found: false leaves "b" to be read next, while true in the next search goes on
        // to "d".
        QVERIFY(reader.GotoToken(QStringLiteral("B"), false, true));
        QCOMPARE(reader.ReadToken(), QStringLiteral("b"));
        QVERIFY(reader.GotoToken(QStringLiteral("c"), true, false));
        QCOMPARE(reader.ReadToken(), QStringLiteral("d"));
        reader.Reset();
        // With case respected, "C" doesn't match "c", and a search that fails has run to the end
        // of the text.
        QVERIFY(!reader.GotoToken(QStringLiteral("C"), false, false));
        QVERIFY(reader.Eof());
    }

    void withoutConstAwarenessQuotesAndNumbersSplit() {
        TVaultTextReader reader(QStringLiteral("'a b' 1.5"));
        // Turns off the recognition of literals and numbers: quotes and points become single
        // tokens, and the blank inside the quotes separates words. Reset goes back to the start
        // but keeps this mode, so ReadString finds nothing even with a quote right in front of it.
        reader.SetConstAware(false);
        QCOMPARE(AllTokens(reader), (QStringList{"'", "a", "b", "'", "1", ".", "5"}));
        reader.Reset();
        QCOMPARE(reader.ReadString(), QString());
        QCOMPARE(reader.ReadNumeric(), QString());
        QCOMPARE(reader.Position().Offset, 0);
    }

    void positionSetterMovesTheStream() {
        TVaultTextReader reader(QStringLiteral("one\ntwo"));
        reader.ReadToken();
        reader.ReadToken();
        // Kept as a value, so it survives the Reset and can be used to jump back later.
        const TVaultTextPos atTwo = reader.TokenPos();
        reader.Reset();
        // Has to move the stream together with the counters. If only the counters moved, the next
        // read would return "one"; as it is, "two" starts at offset 4 and ends at 2:4@7.
        reader.SetPosition(atTwo);
        QCOMPARE(reader.ReadToken(), QStringLiteral("two"));
        QCOMPARE(PosText(reader.Position()), QStringLiteral("2:4@7"));
    }

    void writerTracksWhatItWrites() {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        TVaultTextWriter writer(&buffer, false);
        writer.WriteString(QStringLiteral("ab\r\ncd\ne\rf"));
        QCOMPARE(PosText(writer.Position()), QStringLiteral("4:2@10"));
        const QByteArray bytes = buffer.data();
        // The writer puts out UTF-16 units in the machine's own byte order with no mark in front,
        // so the bytes can be viewed as QChar directly, two for each character.
        QCOMPARE(QString(reinterpret_cast<const QChar*>(bytes.constData()), bytes.size() / 2),
                 QStringLiteral("ab\r\ncd\ne\rf"));
    }

    void unassignedStream() {
        try {
            // The constructor itself must refuse the null stream. QFAIL returns from the test if
            // it doesn't.
            TVaultTextReader reader(nullptr, true);
            QFAIL("no error");
        } catch (const EVaultError& e) {
            QCOMPARE(e.Message(), QStringLiteral("Unassigned stream"));
        }
    }
};

QTEST_GUILESS_MAIN(TestVaultTextFiler)
#include "tst_VaultTextFiler.moc"
