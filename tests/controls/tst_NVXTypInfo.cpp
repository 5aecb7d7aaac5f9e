/*
 * Checks the helpers that read and set a caption, a bound label or a field name through a plain
 * widget pointer. Controls that have the property are set beside a plain line edit that lacks it,
 * and the bound label and field name helpers are also given null.
 */
#include "controls/edits/NVXTypInfo.h"

#include "controls/edits/NVXBoundLabel.h"
#include "controls/edits/NVXCtrls.h"
#include "controls/edits/NVXExtCtrls.h"

#include <QLineEdit>
#include <QTest>

namespace {

// A control that names the field it shows, as the data-aware controls do.
class FieldControl : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
public:
    QString DataField() const { return m_dataField; }
    void SetDataField(const QString& value) { m_dataField = value; }

private:
    QString m_dataField = QStringLiteral("Team.Coach");
};

} // namespace

// The panels reach captions, labels and field names of controls they know only as widgets; a control
// without the property stays as it is.
class TestNVXTypInfo : public QObject {
    Q_OBJECT
private slots:
    void boundCaptionAndLabel() {
        QWidget form;
        auto* edit = new TNVXEdit(&form);
        auto* plain = new QLineEdit(&form);
        NVXTypInfo::SetBoundCaption(edit, QStringLiteral("Coach"));
        QCOMPARE(edit->BoundCaption(), QStringLiteral("Coach"));
        QCOMPARE(edit->BoundLabel()->text(), QStringLiteral("Coach"));
        QCOMPARE(NVXTypInfo::GetBoundLabel(edit), edit->BoundLabel());

        NVXTypInfo::SetBoundCaption(plain, QStringLiteral("Coach"));
        // Setting an unknown property by name in Qt would quietly add a dynamic one, so the empty
        // list shows that the helper left the edit untouched.
        QVERIFY(plain->dynamicPropertyNames().isEmpty());
        QCOMPARE(NVXTypInfo::GetBoundLabel(plain), nullptr);
        QCOMPARE(NVXTypInfo::GetBoundLabel(nullptr), nullptr);
        // There is nothing to compare afterwards; the call only has to return.
        NVXTypInfo::SetBoundCaption(nullptr, QStringLiteral("Coach"));
    }

    void caption() {
        TNVXPanel panel;
        QLineEdit plain;
        NVXTypInfo::SetCaptionProperty(&panel, QStringLiteral("Roster"));
        QCOMPARE(panel.Caption(), QStringLiteral("Roster"));
        NVXTypInfo::SetCaptionProperty(&plain, QStringLiteral("Roster"));
        QCOMPARE(plain.text(), QString());
        QVERIFY(plain.dynamicPropertyNames().isEmpty());
    }

    void dataField() {
        FieldControl control;
        QLineEdit plain;
        QCOMPARE(NVXTypInfo::GetDataField(&control), QStringLiteral("Team.Coach"));
        QCOMPARE(NVXTypInfo::GetDataField(&plain), QString());
        // A control without the property and a null pointer both give an empty name, so a caller
        // cannot tell them apart by the result.
        QCOMPARE(NVXTypInfo::GetDataField(nullptr), QString());
    }
};

QTEST_MAIN(TestNVXTypInfo)
#include "tst_NVXTypInfo.moc"
