/*
 * Builds a contract record with a looked-up role title, binds seven controls to it and checks
 * texts and label geometry once the form is shown. The constructor works in order of dependency:
 * the roles table is filled, the contract fields refer to it, the posted record is attached to the
 * source, and then the controls are bound. Five controls get fixed bounds through place(), which
 * also lists them for the label check; the memo and the image go into boxes inside panels and are
 * measured against their parent instead.
 */
#include "databinding/controls/NVXDBCtrls.h"
#include "databinding/controls/NVXDBCtrlsButton.h"
#include "databinding/controls/NVXDBCtrlsCurrency.h"
#include "databinding/controls/NVXDBCtrlsImage.h"
#include "databinding/controls/NVXDBCtrlsLookup.h"
#include "databinding/controls/NVXDBCtrlsMemo.h"
#include "databinding/controls/NVXDBNumberBox.h"

#include "DBCtrlsForm.h"

#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A player's contract on one form: the lookup, amount, button, masked and number edits placed by hand,
// notes and photo filling a panel each as client-aligned controls do. With COURTLOG_RENDER_DIR set the
// form is written there as a picture to look at.
struct ContractForm : TDBCtrlsForm {
    // Declared before contract, whose lookup field points at it, so that contract is destroyed
    // first.
    TClientDataSet roles;
    TClientDataSet contract;
    QWidget* notesPanel = new QWidget(&form);
    QWidget* photoPanel = new QWidget(&form);
    // The controls added by place(). The memo and the image stay out, because their captions
    // follow a different rule.
    QList<QWidget*> placed;
    TNVXDBMemo* notes = nullptr;
    TNVXDBImage* photo = nullptr;

    ContractForm() {
        roles.AddField<TNVStringField>(QStringLiteral("Code"))->SetSize(5);
        roles.AddField<TNVStringField>(QStringLiteral("Title"))->SetSize(20);
        roles.CreateDataSet();
        // The first element alone names std::pair; the list's element type is deduced from it and
        // the second braced pair converts to that type.
        for (const auto& [code, title] : {std::pair{"G", "Guard"}, {"F", "Forward"}}) {
            roles.Append();
            roles.FieldByName(QStringLiteral("Code"))->SetAsString(QString::fromLatin1(code));
            roles.FieldByName(QStringLiteral("Title"))->SetAsString(QString::fromLatin1(title));
            roles.Post();
        }
        contract.AddField<TNVStringField>(QStringLiteral("Role"))->SetSize(5);
        // A lookup field gets no value of its own below: the record's Role is matched against Code
        // in roles and Title is the result, so F gives Forward.
        TField* title = contract.AddField<TNVStringField>(QStringLiteral("RoleTitle"), fkLookup);
        title->SetSize(20);
        title->SetLookupDataSet(&roles);
        title->SetKeyFields(QStringLiteral("Role"));
        title->SetLookupKeyFields(QStringLiteral("Code"));
        title->SetLookupResultField(QStringLiteral("Title"));
        contract.AddField<TNVFloatField>(QStringLiteral("Salary"))
            ->SetDisplayFormat(QStringLiteral("#,##0.00"));
        contract.AddField<TNVDateField>(QStringLiteral("Signed"));
        contract.AddField<TNVStringField>(QStringLiteral("Licence"))->SetSize(10);
        contract.AddField<TNVIntegerField>(QStringLiteral("Games"));
        contract.AddField<TNVMemoField>(QStringLiteral("Notes"));
        contract.AddField<TNVGraphicField>(QStringLiteral("Photo"));
        contract.CreateDataSet();
        contract.Append();
        contract.FieldByName(QStringLiteral("Role"))->SetAsString(QStringLiteral("F"));
        contract.FieldByName(QStringLiteral("Salary"))->SetAsFloat(185000);
        contract.FieldByName(QStringLiteral("Signed"))->SetAsDateTime(DateTime::EncodeDate(2026, 7, 1));
        // Two letters, a dash and four digits: IT fills LL and 2026 fills 0000. The value set next
        // includes the dash.
        contract.FieldByName(QStringLiteral("Licence"))->SetEditMask(QStringLiteral(">LL-0000;1;_"));
        contract.FieldByName(QStringLiteral("Licence"))->SetAsString(QStringLiteral("IT-2026"));
        contract.FieldByName(QStringLiteral("Games"))->SetAsInteger(34);
        contract.FieldByName(QStringLiteral("Notes"))
            ->SetAsString(QStringLiteral("Two seasons,\noption for a third."));
        QImage face(60, 60, QImage::Format_RGB32);
        face.fill(QColor(70, 110, 170));
        QPainter(&face).fillRect(20, 10, 20, 26, QColor(240, 200, 160));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        face.save(&buffer, "PNG");
        contract.FieldByName(QStringLiteral("Photo"))->SetAsBytes(bytes);
        contract.Post();
        // Attached after the post, so the controls bound below start from a complete record in
        // browse state.
        source.SetDataSet(&contract);

        form.resize(420, 300);
        auto* role = new TNVXDBLookupComboBox(&form);
        // Bound to the lookup field RoleTitle, not to the key field Role, which is why Forward is
        // expected as the text and not F.
        place(role, "cbRole", "Role", "RoleTitle", QRect(12, 28, 150, 26));
        auto* salary = new TNVXDBCurrencyEdit(&form);
        place(salary, "edSalary", "Salary", "Salary", QRect(176, 28, 110, 26));
        // The underscore is needed because signed is a C++ keyword.
        auto* signed_ = new TNVXDBButtonEdit(&form);
        place(signed_, "edSigned", "Signed", "Signed", QRect(12, 82, 150, 26));
        auto* licence = new TNVXDBEdit(&form);
        place(licence, "edLicence", "Licence", "Licence", QRect(176, 82, 110, 26));
        auto* games = new TNVDBNumberBox(&form);
        place(games, "nbGames", "Games", "Games", QRect(300, 28, 100, 26));

        // Panels filled by one control each, which leaves its caption the room it needs.
        notesPanel->setGeometry(12, 124, 274, 130);
        // Created without a parent; the box it is wrapped in goes into the panel's layout, which
        // makes it part of the form.
        notes = new TNVXDBMemo;
        notes->setObjectName(QStringLiteral("mmNotes"));
        bind(notes, "Notes", "Notes");
        (new QVBoxLayout(notesPanel))->addWidget(new TNVXBoundBox(notes));
        // The style's default margins would otherwise keep the box away from the panel's edges.
        notesPanel->layout()->setContentsMargins(0, 0, 0, 0);
        photoPanel->setGeometry(300, 82, 100, 172);
        photo = new TNVXDBImage;
        photo->setObjectName(QStringLiteral("imPhoto"));
        bind(photo, "Photo", "Photo");
        (new QVBoxLayout(photoPanel))->addWidget(new TNVXBoundBox(photo));
        photoPanel->layout()->setContentsMargins(0, 0, 0, 0);
        other->setGeometry(12, 264, 150, 24);
    }
    // The datasets are members of this struct and are destroyed before the base class's source, so
    // the source has to let go of them here.
    ~ContractForm() { source.SetDataSet(nullptr); }
    ContractForm(const ContractForm&) = delete;
    ContractForm& operator=(const ContractForm&) = delete;

    template <class Control> void bind(Control* control, const char* caption, const char* field) {
        control->SetBoundCaption(QString::fromLatin1(caption));
        control->SetDataSource(&source);
        control->SetDataField(QString::fromLatin1(field));
    }
    // The bounds cover the control without its caption, so the space above has to be left free:
    // the rows start at 28 and 82 with a height of 26, which leaves 28 rows between them for the
    // lower captions.
    template <class Control>
    void place(Control* control, const char* name, const char* caption, const char* field,
               const QRect& bounds) {
        control->setObjectName(QString::fromLatin1(name));
        control->setGeometry(bounds);
        bind(control, caption, field);
        placed << control;
    }
};

} // namespace

class TestNVXDBCtrlsFormEdits : public QObject {
    Q_OBJECT
private slots:
    void formShowsEveryControl() {
        ContractForm f;
        f.Show(f.other);
        QCOMPARE(f.form.findChild<TNVXDBLookupComboBox*>()->currentText(), QStringLiteral("Forward"));
        QCOMPARE(f.form.findChild<TNVXDBCurrencyEdit*>()->text(), QStringLiteral("185,000.00"));
        QCOMPARE(f.form.findChild<TNVDBNumberBox*>()->Text(), QStringLiteral("34"));
        // Nothing in the set-up chooses a button style; it has to follow from binding the edit to
        // a date field.
        QCOMPARE(f.form.findChild<TNVXDBButtonEdit*>()->ButtonEditStyle(), besDate);
        for (QWidget* control : f.placed) {
            const QLabel* label = dynamic_cast<TNVXBoundLabelOwner*>(control)->BoundLabel();
            QVERIFY(label->isVisible());
            QVERIFY(label->geometry().bottom() < control->geometry().top());
            QCOMPARE(label->geometry().left(), control->geometry().left());
        }
        // Client-aligned: the caption takes the top of the panel, the control the rest of it.
        for (QWidget* control : {static_cast<QWidget*>(f.notes), static_cast<QWidget*>(f.photo)}) {
            const QLabel* label = dynamic_cast<TNVXBoundLabelOwner*>(control)->BoundLabel();
            // The parent's rect() is in the same coordinates as the geometry() of its children, so
            // the values compare without mapping.
            const QRect box = control->parentWidget()->rect();
            QCOMPARE(label->geometry().top(), box.top());
            const int spacing = dynamic_cast<TNVXBoundLabelOwner*>(control)->BoundLabel()->LabelSpacing();
            // bottom() is the last row of the label, hence the + 1. With a label in rows 0 to 15
            // and a spacing of 3, the control starts at row 19.
            QCOMPARE(control->geometry().top(), label->geometry().bottom() + 1 + spacing);
            QCOMPARE(control->geometry().bottom(), box.bottom());
            QCOMPARE(control->width(), box.width());
        }
        // The file name differs from the other form test's, so both can write to the same
        // directory.
        const QString dir = qEnvironmentVariable("COURTLOG_RENDER_DIR");
        if (!dir.isEmpty())
            QVERIFY(f.form.grab().save(QDir(dir).filePath(QStringLiteral("NVXDBCtrlsFormEdits.png"))));
    }
};

QTEST_MAIN(TestNVXDBCtrlsFormEdits)
#include "tst_NVXDBCtrlsFormEdits.moc"
