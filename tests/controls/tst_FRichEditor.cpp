/*
 * Drives a rich text form the way a user does, with mouse clicks, typed keys and marker drags,
 * then reads the outcome from the document, the buttons, the status bar or the saved file. The
 * Editor helper loads RTF, shows the form and waits for it; its other methods act on the form or
 * read it back. The ruler is checked twice, first as bare arithmetic and then with mouse events.
 * Tests that open a dialog must queue its answer, or set up the closer, before the call that opens
 * it.
 */
#include "controls/editors/FRichEditor.h"

#include "controls/buttons/NVXButtons.h"
#include "core/RichTextCodec.h"
#include "platform/SysUtils.h"

#include "common/ModalCloser.h"
#include "common/ScriptedDialogs.h"

#include <QFile>
#include <QMouseEvent>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextList>
#include <QtTest>

// The ruler tests keep a TRulerMarker in a data column, which stores its values as QVariant. The
// macro specialises a Qt template, so it has to stay outside the namespace below.
Q_DECLARE_METATYPE(TRulerMarker)

namespace {

// A rich editor on screen holding the RTF text.
struct Editor {
    TfmRichEditor form;

    // The content goes in before the form is shown. The wait matters because clicks and marker
    // positions need a window that is laid out and on screen.
    explicit Editor(const QString& rtf = {}) {
        if (!rtf.isEmpty()) form.SetContent(rtf);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
    }
    QTextEdit* text() const { return form.TextControl(); }
    // textCursor() hands out a copy, so the selection takes effect only with setTextCursor. The
    // anchor is set first and KeepAnchor then moves the other end, so a backward selection stays
    // backward: select(10, 5) leaves the caret at 5.
    void select(int anchor, int position) {
        QTextCursor cursor = text()->textCursor();
        cursor.setPosition(anchor);
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        text()->setTextCursor(cursor);
    }
    void click(const char* button) { QTest::mouseClick(form.FontButton(button), Qt::LeftButton); }
    bool down(const char* button) const { return form.FontButton(button)->Down(); }
    // A cursor reports the format of the character before it, hence position + 1: formatAt(2) puts
    // the cursor at 3 and reads the third character. The cursor is a separate one, so the
    // selection on screen does not move. The position must be that of a character, not the end of
    // the text.
    QTextCharFormat formatAt(int position) const {
        QTextCursor cursor(form.Document());
        cursor.setPosition(position + 1);
        return cursor.charFormat();
    }
    QString panel(int index) const {
        return form.findChild<TNVXPanelStatusBar*>(QStringLiteral("StatusBar"))->StatusPanelText(index);
    }
};

bool isBold(const QTextCharFormat& format) {
    return format.fontWeight() >= QFont::Bold;
}

// The mouse on a ruler marker, at an x of the ruler.
void mouseOnMarker(TRulerMarkerWidget* marker, QEvent::Type type, int rulerX) {
    // The ruler x is turned into the marker's own coordinates afresh for each event, because the
    // marker may have moved since the last one.
    const QPointF local(marker->mapFromParent(QPoint(rulerX, marker->y() + 3)));
    // Qt's buttons() holds what is still pressed after the event, so the left button is missing
    // from it on release.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, local, marker->mapToGlobal(local), Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(marker, &event);
}

// Presses a marker one pixel off its point, moves it by dx and lets it go.
void dragMarker(TRichEditRuler* ruler, TRulerMarker kind, int dx) {
    TRulerMarkerWidget* marker = ruler->Marker(kind);
    // The marker's point is its middle, x() + Width / 2, and the press lands one pixel to the
    // right of it. A ruler that ignored this offset would add the pixel to the drag.
    const int x = marker->x() + TRulerMarkerWidget::Width / 2 + 1;
    mouseOnMarker(marker, QEvent::MouseButtonPress, x);
    // One move goes half the way and the release the full distance: dx 16 moves to x + 8 and lets
    // go at x + 16. With dx 0 no move is sent, which makes it a plain click.
    if (dx != 0) mouseOnMarker(marker, QEvent::MouseMove, x + dx / 2);
    mouseOnMarker(marker, QEvent::MouseButtonRelease, x + dx);
}

// Indents as the paragraph format holds them, in pixels. first is relative to left, so a hanging
// first line is negative: left 48 and first -24 mean that it starts at 24.
struct BlockIndents {
    qreal left;
    qreal first;
    qreal right;
    // The comparison is exact, so even a fraction of a pixel of drift makes two values differ.
    bool operator==(const BlockIndents&) const = default;
};

BlockIndents indentsOf(const QTextBlock& block) {
    const QTextBlockFormat format = block.blockFormat();
    return {format.leftMargin(), format.textIndent(), format.rightMargin()};
}

// Positions count the paragraph breaks: "one" is 0 to 2, "two" 4 to 6, "three" 8 to 12, and the
// end of the text is 13. Tests below rely on these numbers.
const QString kThreeLines = QStringLiteral("{\\rtf1\\ansi one\\par two\\par three}");
// "bold" bold, then " plain".
const QString kMixed = QStringLiteral("{\\rtf1\\ansi {\\b\\i\\ul bold} plain}");

} // namespace

// Each private slot is a test; one with a partner ending in _data runs once for each row of it,
// and QFETCH looks the columns up by name. Tests that need a form build their own, so no state
// passes from one to the next.
class tst_FRichEditor : public QObject {
    Q_OBJECT
private slots:
    // The caret's paragraph and column, counted from 1, from the start of the selection.
    void rowAndColumn_data() {
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::newRow("start") << 0 << 0 << 1 << 1;
        QTest::newRow("start of the third line") << 8 << 8 << 3 << 1;
        QTest::newRow("inside the third line") << 10 << 10 << 3 << 3;
        QTest::newRow("end of the text") << 13 << 13 << 3 << 6;
        // The smaller end of the selection counts: 5 is the second letter of "two", which starts
        // at 4, so row 2, column 2.
        QTest::newRow("selection backwards") << 10 << 5 << 2 << 2;
    }
    void rowAndColumn() {
        QFETCH(int, anchor);
        QFETCH(int, position);
        QFETCH(int, row);
        QFETCH(int, column);
        Editor editor(kThreeLines);
        editor.select(anchor, position);
        QCOMPARE(editor.panel(0), Format(FRichEditor::MsgLineaColonna(), {row, column}));
    }

    // Without a selection Bold, Italic and Underline change the text typed next, not the text there.
    void formattingWithoutSelection_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("bold") << QStringLiteral("BoldButton");
        QTest::newRow("italic") << QStringLiteral("ItalicButton");
        QTest::newRow("underline") << QStringLiteral("UnderlineButton");
    }
    void formattingWithoutSelection() {
        QFETCH(QString, button);
        const auto flag = [&](const QTextCharFormat& format) {
            return button == QLatin1String("BoldButton")     ? isBold(format)
                   : button == QLatin1String("ItalicButton") ? format.fontItalic()
                                                             : format.fontUnderline();
        };
        Editor editor(QStringLiteral("{\\rtf1\\ansi abc}"));
        editor.text()->moveCursor(QTextCursor::End);
        const QByteArray name = button.toLatin1();
        QVERIFY(!editor.down(name.constData()));
        editor.click(name.constData());
        QVERIFY(editor.down(name.constData()));
        QVERIFY(!flag(editor.formatAt(2)));
        QTest::keyClicks(editor.text(), QStringLiteral("de"));
        QCOMPARE(editor.text()->toPlainText(), QStringLiteral("abcde"));
        QVERIFY(!flag(editor.formatAt(0)));
        QVERIFY(!flag(editor.formatAt(2)));
        QVERIFY(flag(editor.formatAt(3)));
        QVERIFY(flag(editor.formatAt(4)));
        QVERIFY(editor.down(name.constData()));
    }

    // With a selection the button formats exactly the selection, and a second click takes it off.
    void boldWithSelection() {
        Editor editor(QStringLiteral("{\\rtf1\\ansi one two three}"));
        editor.select(4, 7);
        editor.click("BoldButton");
        for (int position = 0; position < 13; ++position)
            QCOMPARE(isBold(editor.formatAt(position)), position >= 4 && position < 7);
        QVERIFY(editor.down("BoldButton"));
        QVERIFY(editor.form.Document()->isModified());
        editor.click("BoldButton");
        for (int position = 0; position < 13; ++position)
            QVERIFY(!isBold(editor.formatAt(position)));
        QVERIFY(!editor.down("BoldButton"));
    }

    // A selection over a formatted and a plain run shows the flags off whichever way it was made;
    // pressing a button formats the whole selection.
    void mixedSelection_data() {
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("position");
        QTest::newRow("forwards") << 1 << 7;
        // The caret is at 1 here, behind a bold letter. Buttons that read the format at the caret
        // alone would show bold as on in this row and off in the one before.
        QTest::newRow("backwards") << 7 << 1;
        QTest::newRow("from the plain side") << 8 << 2;
    }
    void mixedSelection() {
        QFETCH(int, anchor);
        QFETCH(int, position);
        Editor editor(kMixed);
        editor.select(anchor, position);
        QVERIFY(!editor.down("BoldButton"));
        QVERIFY(!editor.down("ItalicButton"));
        QVERIFY(!editor.down("UnderlineButton"));
        editor.click("BoldButton");
        editor.click("ItalicButton");
        const int from = qMin(anchor, position);
        const int to = qMax(anchor, position);
        for (int at = from; at < to; ++at) {
            QVERIFY(isBold(editor.formatAt(at)));
            QVERIFY(editor.formatAt(at).fontItalic());
        }
        // the plain run outside the selection stays plain
        for (int at = qMax(4, to); at < 10; ++at)
            QVERIFY(!isBold(editor.formatAt(at)));
        QVERIFY(editor.down("BoldButton"));
        // inside one run the run's own flags show
        editor.select(0, 3);
        QVERIFY(editor.down("UnderlineButton"));
    }

    // An alignment button aligns every paragraph of the selection and is the only one down.
    void alignment_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("alignment");
        // The text starts out right, centred, justified, so each row changes at least one of the
        // two selected paragraphs: centre changes the first, right the second, left both.
        QTest::newRow("centre") << QStringLiteral("CenterAlign") << int(Qt::AlignHCenter);
        QTest::newRow("right") << QStringLiteral("RightAlign") << int(Qt::AlignRight);
        QTest::newRow("left") << QStringLiteral("LeftAlign") << int(Qt::AlignLeft);
    }
    void alignment() {
        QFETCH(QString, button);
        QFETCH(int, alignment);
        Editor editor(QStringLiteral("{\\rtf1\\ansi\\qr one\\par\\qc two\\par\\qj three}"));
        QCOMPARE(editor.form.FontButton("LeftAlign")->property("Tag").toInt(), 0);
        QCOMPARE(editor.form.FontButton("RightAlign")->property("Tag").toInt(), 1);
        QCOMPARE(editor.form.FontButton("CenterAlign")->property("Tag").toInt(), 2);
        // The selection starts inside "one" and ends inside "two". Alignment belongs to the
        // paragraph, so both change as a whole, and the third must stay justified.
        editor.select(1, 5);
        editor.click(button.toLatin1().constData());
        const QTextBlock first = editor.form.Document()->firstBlock();
        QCOMPARE(int(first.blockFormat().alignment() & Qt::AlignHorizontal_Mask), alignment);
        QCOMPARE(int(first.next().blockFormat().alignment() & Qt::AlignHorizontal_Mask), alignment);
        QCOMPARE(int(first.next().next().blockFormat().alignment() & Qt::AlignHorizontal_Mask),
                 int(Qt::AlignJustify));
        for (const char* name : {"LeftAlign", "CenterAlign", "RightAlign"})
            QCOMPARE(editor.down(name), button == QLatin1String(name));
        // a justified paragraph puts none of them down
        editor.select(10, 10);
        for (const char* name : {"LeftAlign", "CenterAlign", "RightAlign"})
            QVERIFY(!editor.down(name));
    }

    // The bullets button makes the paragraphs a bulleted list and takes them out of it again.
    void bullets() {
        Editor editor(kThreeLines);
        editor.select(0, 5);
        editor.click("BulletsButton");
        // QTextBlock is a handle into the live document, so the same variable shows the list now
        // and its absence after the second click.
        const QTextBlock first = editor.form.Document()->firstBlock();
        QVERIFY(first.textList());
        // One list for both paragraphs, not two lists of one item each.
        QCOMPARE(first.next().textList(), first.textList());
        QVERIFY(!first.next().next().textList());
        QVERIFY(editor.down("BulletsButton"));
        editor.click("BulletsButton");
        QVERIFY(!first.textList());
        QVERIFY(!first.next().textList());
        QVERIFY(!editor.down("BulletsButton"));
    }

    // The size box and the font dialog format the selection.
    void fontOfSelection() {
        TScriptedDialogs dialogs;
        dialogs.ExpectFont(QFont(QStringLiteral("DejaVu Serif"), 20));
        Editor editor(
            QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 DejaVu Sans;}}\\f0\\fs24 one two}"));
        editor.select(0, 3);
        auto* size = editor.form.findChild<QSpinBox*>(QStringLiteral("FontSize"));
        // RTF gives the size in half points, so \fs24 is 12.
        QCOMPARE(size->value(), 12);
        size->setValue(16);
        QCOMPARE(editor.formatAt(1).fontPointSize(), 16.0);
        // "two" was outside the selection and keeps 12, which is also the size the font dialog
        // must start with below.
        QCOMPARE(editor.formatAt(5).fontPointSize(), 12.0);
        editor.select(4, 7);
        editor.form.Action("EditFontCmd")->trigger();
        QCOMPARE(dialogs.Log().first().Font.pointSize(), 12);
        QCOMPARE(editor.formatAt(5).fontFamilies().toStringList(),
                 QStringList{QStringLiteral("DejaVu Serif")});
        QCOMPARE(editor.formatAt(5).fontPointSize(), 20.0);
        QCOMPARE(size->value(), 20);
        QVERIFY(dialogs.VerifyDone());
    }

    // Putting a marker back where it was, or clicking it, changes no paragraph: indents that are no
    // whole number of points do not creep.
    void rulerArithmeticKeepsIndents() {
        // The left loop starts at -first, so first + left is not below 0: with first 14 it runs
        // -14, -3, 8 and on up to 52. The uneven steps bring up many values that do not convert
        // without rounding.
        for (int first = 0; first <= 150; first += 7)
            for (int left = -first; left <= 60; left += 11)
                for (int right = 0; right <= 40; right += 13) {
                    const TRulerIndents indents{first, left, right};
                    const TRulerMarkers at = RichEditorRuler::MarkerPositions(indents, 7, 600);
                    // A marker dropped exactly where MarkerPositions put it must give the same
                    // indents again. Both calls need the same last two arguments, as a position
                    // fits only the values it was computed with.
                    QCOMPARE(RichEditorRuler::DropMarker(indents, TRulerMarker::First, at.First, 7, 600),
                             indents);
                    QCOMPARE(RichEditorRuler::DropMarker(indents, TRulerMarker::Left, at.Left, 7, 600),
                             indents);
                    QCOMPARE(RichEditorRuler::DropMarker(indents, TRulerMarker::Right, at.Right, 7, 600),
                             indents);
                    QTextBlockFormat format;
                    RichEditorRuler::SetIndents(format, indents);
                    QCOMPARE(RichEditorRuler::IndentsOf(format), indents);
                }
    }

    // Points and pixels: 4/3, rounded.
    void pointsAndPixels() {
        QCOMPARE(RichEditorRuler::PointsToPixels(36), 48);
        QCOMPARE(RichEditorRuler::PointsToPixels(1), 1);
        QCOMPARE(RichEditorRuler::PointsToPixels(2), 3);
        QCOMPARE(RichEditorRuler::PixelsToPoints(48), 36);
        // The fraction of the pixel counts: 3.4 times 3/4 is 2.55, which rounds to 3, whereas 3
        // whole pixels would give 2.25 and so 2.
        QCOMPARE(RichEditorRuler::PixelsToPoints(3.4), 3);
        QCOMPARE(RichEditorRuler::PixelsToPoints(-24), -18);
    }

    // A click on a marker changes nothing, even in paragraphs whose indents fall between points.
    void rulerClickChangesNothing_data() {
        QTest::addColumn<TRulerMarker>("marker");
        QTest::newRow("first line") << TRulerMarker::First;
        QTest::newRow("other lines") << TRulerMarker::Left;
        QTest::newRow("right") << TRulerMarker::Right;
    }
    void rulerClickChangesNothing() {
        QFETCH(TRulerMarker, marker);
        // 110 and 250 twips are 7.3 and 16.7 pixels, no whole number of points
        Editor editor(QStringLiteral("{\\rtf1\\ansi\\li250\\fi-110\\ri110 one\\par two}"));
        // In points the indents are 12.5 and 5.5. Rewriting the left one from whole points would
        // give 12 or 13, that is 16 or 17.33 pixels and not 16.67, so a click that writes a
        // rounded value shows up.
        const QTextBlock block = editor.form.Document()->firstBlock();
        const BlockIndents before = indentsOf(block);
        for (int round = 0; round < 3; ++round)
            dragMarker(editor.form.Ruler(), marker, 0);
        QCOMPARE(indentsOf(block), before);
        QVERIFY(!editor.form.Document()->isModified());
        // Catches an edit that writes back the same values: the indents would look untouched, yet
        // the user would find an extra step to undo.
        QVERIFY(!editor.form.Document()->isUndoAvailable());
    }

    // Dragging the first-line marker moves the first line only: the other lines stay where they were.
    // The left marker moves the other lines only, the right one the right indent.
    void rulerDrag_data() {
        QTest::addColumn<TRulerMarker>("marker");
        QTest::addColumn<int>("dx");
        QTest::addColumn<qreal>("left");
        // This is where the first line starts, left plus text indent, not the text indent itself.
        // The distances in the rows are multiples of 4 pixels and so whole points (16 pixels are
        // 12), which keeps rounding out of the results.
        QTest::addColumn<qreal>("firstLine");
        QTest::addColumn<qreal>("right");
        // starts at left 48, first line at 24 (text indent -24), right 0
        QTest::newRow("first line right") << TRulerMarker::First << 16 << 48.0 << 40.0 << 0.0;
        // 24 - 40 would be -16, but the first line stops at the margin, 0.
        QTest::newRow("first line to the margin") << TRulerMarker::First << -40 << 48.0 << 0.0 << 0.0;
        // The other lines go from 48 to 24 while the first line stays at 24, so the text indent
        // shrinks from -24 to 0.
        QTest::newRow("other lines left") << TRulerMarker::Left << -24 << 24.0 << 24.0 << 0.0;
        QTest::newRow("right indent") << TRulerMarker::Right << -32 << 48.0 << 24.0 << 32.0;
    }
    void rulerDrag() {
        QFETCH(TRulerMarker, marker);
        QFETCH(int, dx);
        QFETCH(qreal, left);
        QFETCH(qreal, firstLine);
        QFETCH(qreal, right);
        Editor editor(QStringLiteral("{\\rtf1\\ansi\\li720\\fi-360 one\\par two}"));
        // Covers both paragraphs. The second has the indents of the first, as no \pard resets
        // them, so the loop below expects the same result in each.
        editor.select(0, 5);
        TRichEditRuler* ruler = editor.form.Ruler();
        const TRulerMarkers before = ruler->Markers();
        dragMarker(ruler, marker, dx);
        for (QTextBlock block = editor.form.Document()->firstBlock(); block.isValid(); block = block.next()) {
            const BlockIndents indents = indentsOf(block);
            QCOMPARE(indents.left, left);
            QCOMPARE(indents.left + indents.first, firstLine);
            QCOMPARE(indents.right, right);
        }
        const TRulerMarkers after = ruler->Markers();
        // Only the dragged marker may move. For a left drag this means that the first-line marker
        // stays put although the text indent behind it changes.
        if (marker != TRulerMarker::First) QCOMPARE(after.First, before.First);
        if (marker != TRulerMarker::Left) QCOMPARE(after.Left, before.Left);
        if (marker != TRulerMarker::Right) QCOMPARE(after.Right, before.Right);
        QCOMPARE(ruler->Marker(TRulerMarker::First)->x() + TRulerMarkerWidget::Width / 2, after.First);
        QVERIFY(editor.form.Document()->isModified());
    }

    // Content editing: the text comes in as RTF and goes back as RTF; an empty text is an empty
    // document, and a text that is not RTF is edited as plain text.
    void editRichTextModal_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("boldFirstWord");
        QTest::addColumn<QString>("edited");
        QTest::newRow("empty") << QString() << false << QString();
        QTest::newRow("rtf") << QStringLiteral("{\\rtf1\\ansi {\\b Fast} break}") << true
                             << QStringLiteral("Fast break!");
        QTest::newRow("plain text") << QStringLiteral("Fast\r\nbreak") << false
                                    << QStringLiteral("Fast\nbreak!");
    }
    void editRichTextModal() {
        QFETCH(QString, text);
        QFETCH(bool, boldFirstWord);
        QFETCH(QString, edited);
        QString seenTitle;
        // Set up before the modal call, which returns only when its dialog is closed: the lambda
        // works on the open dialog and presses the button that ends it.
        TModalCloser closer([&](QDialog& dialog) {
            auto& form = static_cast<TfmRichEditor&>(dialog);
            seenTitle = form.windowTitle();
            form.TextControl()->moveCursor(QTextCursor::End);
            if (!text.isEmpty()) QTest::keyClicks(form.TextControl(), QStringLiteral("!"));
            form.findChild<TNVXBitBtn*>(QStringLiteral("btGetContent"))->Click();
        });
        QVERIFY(FRichEditor::EditRichTextModal(text, QStringLiteral("Report")));
        QVERIFY(closer.Acted());
        QCOMPARE(seenTitle, QStringLiteral("Report"));
        // text is both input and result. RTF comes out even for empty or plain input, so the test
        // reads it into a document and compares the content, not the markup.
        QVERIFY(text.startsWith(QLatin1String("{\\rtf1")));
        QTextDocument back;
        RichTextCodec::ReadRtf(text, back);
        QCOMPARE(back.toPlainText(), edited);
        QTextCursor cursor(&back);
        cursor.setPosition(1);
        QCOMPARE(isBold(cursor.charFormat()), boldFirstWord);
    }

    // Exit without changes hands nothing back.
    void editRichTextModalExit() {
        TModalCloser closer(
            [](QDialog& dialog) { dialog.findChild<TNVXBitBtn*>(QStringLiteral("btClose"))->Click(); });
        QString text = QStringLiteral("{\\rtf1\\ansi kept}");
        QVERIFY(!FRichEditor::EditRichTextModal(text, QStringLiteral("Report")));
        QVERIFY(closer.Acted());
        // Compared as markup: even an equivalent RTF written anew would fail here.
        QCOMPARE(text, QStringLiteral("{\\rtf1\\ansi kept}"));
    }

    // Files: saved as RTF, opened again with their formatting; a plain-text file opens as text.
    void files() {
        const QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("report.rtf"));
        const QString plain = dir.filePath(QStringLiteral("plain.txt"));
        {
            QFile file(plain);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("caf\xc3\xa9\r\nline");
        }
        TScriptedDialogs dialogs;
        dialogs.ExpectSaveFile(TScriptedDialogs::Chosen({path}))
            .ExpectOpenFile(TScriptedDialogs::Chosen({path}))
            .ExpectOpenFile(TScriptedDialogs::Chosen({plain}));
        {
            // This editor is gone at the end of the block, so the text checked later can have come
            // only from the file.
            Editor editor(kMixed);
            QTest::keyClick(editor.text(), Qt::Key_End);
            QTest::keyClicks(editor.text(), QStringLiteral("!"));
            editor.form.Action("FileSaveCmd")->trigger();
            QCOMPARE(editor.form.FileName(), path);
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().startsWith("{\\rtf1"));
        Editor editor;
        editor.form.Action("FileOpenCmd")->trigger();
        QCOMPARE(editor.text()->toPlainText(), QStringLiteral("bold plain!"));
        QVERIFY(isBold(editor.formatAt(1)));
        QVERIFY(!isBold(editor.formatAt(6)));
        // Loading is not an edit: the document starts unmodified, and Undo can't lead back to the
        // empty text before it.
        QVERIFY(!editor.form.Document()->isModified());
        QVERIFY(!editor.form.Document()->isUndoAvailable());
        // The text is unmodified, so no save question comes first, and none is queued. The second
        // file has no RTF header and is read as plain text.
        editor.form.Action("FileOpenCmd")->trigger();
        QCOMPARE(editor.text()->toPlainText(), QStringLiteral("café\nline"));
        QCOMPARE(dialogs.Log().first().File.NameFilters.size(), 2);
        QVERIFY(dialogs.VerifyDone());
    }

    // The rich editor's own texts and controls.
    void creation() {
        TfmRichEditor form;
        QCOMPARE(form.objectName(), QStringLiteral("fmRichEditor"));
        QCOMPARE(form.FileName(), FRichEditor::MsgDefaultfilename());
        for (const char* name : {"Ruler", "FirstInd", "LeftInd", "RightInd", "RulerLine", "Bevel1",
                                 "BoldButton", "ItalicButton", "UnderlineButton", "LeftAlign", "CenterAlign",
                                 "RightAlign", "BulletsButton", "Editor", "FontName"})
            QVERIFY2(form.findChild<QObject*>(QLatin1String(name)), name);
        QCOMPARE(form.FontButton("BulletsButton")->toolTip(), QStringLiteral("Dotted list"));
        QCOMPARE(form.FontButton("BulletsButton")->ImageName(),
                 QStringLiteral("format-list-bulleted-square"));
        QCOMPARE(form.FontButton("BoldButton")->Style(), tbsCheck);
        // text typed into a new document is in the program's font
        QCOMPARE(form.CurrentAttributes().Family, QApplication::font().family());
    }
};

// Supplies main() with the application object that widgets need. The moc output is included
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tst_FRichEditor)
#include "tst_FRichEditor.moc"
