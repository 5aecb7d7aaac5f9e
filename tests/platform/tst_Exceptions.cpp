/*
 * Checks that an exception object keeps its inner exception beyond the handler, can be raised
 * again under its own class, and gives its current message through what().
 */
#include "platform/Exceptions.h"

#include <QTest>

class TestExceptions : public QObject {
    Q_OBJECT
private slots:
    void innerExceptionSurvivesTheHandler() {
        // Declared outside the try blocks, so the inner exception is examined after its handler
        // has ended.
        Exception outer(QStringLiteral("none"));
        try {
            try {
                throw EConvertError(QStringLiteral("inner text"), 12);
            } catch (const Exception&) {
                outer = Exception(QStringLiteral("outer text"), std::current_exception());
            }
        } catch (...) {
            QFAIL("unexpected");
        }
        QVERIFY(outer.InnerException());
        QCOMPARE(outer.InnerException()->Message(), QStringLiteral("inner text"));
        QCOMPARE(outer.InnerException()->HelpContext(), 12);
        QCOMPARE(QString::fromLatin1(outer.InnerException()->ClassName()), QStringLiteral("EConvertError"));
        QCOMPARE(QString::fromUtf8(outer.what()), QStringLiteral("outer text"));
    }

    void raiseKeepsTheDynamicType() {
        const EListError e(QStringLiteral("List index out of bounds (5)"));
        // A plain throw through this reference would copy just the Exception part and lose the
        // class.
        const Exception& base = e;
        QVERIFY_THROWS_EXCEPTION(EListError, base.Raise());
    }

    void whatFollowsTheMessage() {
        Exception e(QStringLiteral("première"));
        QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("première"));
        // what() returns a char pointer, so its UTF-8 text has to be renewed with the message.
        e.SetMessage(QStringLiteral("seconde"));
        QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("seconde"));
    }
};

QTEST_GUILESS_MAIN(TestExceptions)
#include "tst_Exceptions.moc"
