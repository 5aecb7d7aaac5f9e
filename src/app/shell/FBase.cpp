/*
 * Carries the creation, translation and F1 handling that forms and frames share, and the form
 * class built on them. FinishCreate passes a once-only gate, runs the FormCreate hook and then
 * registers and translates the form, so what the hook builds exists before the translation. A key
 * that is not taken as help goes on to the dialog's own handler.
 */
#include "app/shell/FBase.h"

#include "app/help/Helplens.h"
#include "controls/translation/NVMultiLanguageWidgets.h"
#include "core/NVErrorReporter.h"
#include "core/NVStrUtils.h"

#include <QKeyEvent>
#include <QShowEvent>

TFormTranslator* TBaseFormState::FormTranslator() {
    if (!m_formTranslator) m_formTranslator = new TFormTranslatorWidgets(m_self);
    return m_formTranslator;
}

bool TBaseFormState::StartFinishing() {
    if (m_created) return false;
    // Set before the hook runs, so a FinishCreate called from inside FormCreate returns at once.
    m_created = true;
    return true;
}

void TBaseFormState::TranslateAs(const QString& name) {
    FBase::TranslateCreated(FormTranslator(), m_self, name, !m_noTranslateForm);
}

bool TBaseFormState::HelpKeyPressed(const QKeyEvent* event) const {
    return FBase::IsHelpKey(event) && FBase::ShowHelp(m_helpKeyword, m_helpContext);
}

TfmBase::TfmBase(QWidget* parent, Qt::WindowFlags flags) : TNVXDialog(parent, flags), TBaseFormState(this) {}

void TfmBase::FinishCreate() {
    if (!StartFinishing()) return;
    // Called during construction, this reaches the override of the class whose constructor is
    // running, not one of a class derived further.
    FormCreate();
    // every instance of a form shares the translation files of the first ("fmPlayer_2")
    TranslateAs(NVStrUtils::StripNumberSuffix(objectName()));
}

void TfmBase::showEvent(QShowEvent* event) {
    TNVXDialog::showEvent(event);
    FormShow();
}

void TfmBase::keyPressEvent(QKeyEvent* event) {
    if (HelpKeyPressed(event)) {
        event->accept();
        return;
    }
    TNVXDialog::keyPressEvent(event);
}

namespace FBase {

void TranslateCreated(TFormTranslator* translator, QWidget* formOrFrame, const QString& name,
                      bool translate) {
    if (name.isEmpty()) return;
    translator->AddForm(formOrFrame, name);
    if (translate) translator->DoFormTranslation();
}

bool ShowHelp(const QString& keyword, int context) {
    if (keyword.isEmpty() && context == 0) return false;
    // No exception may leave through Qt's event delivery, so a failure ends here and F1 still
    // counts as taken.
    try {
        if (!keyword.isEmpty())
            Helplens::ApplicationHelpKeyword(keyword);
        else
            Helplens::ApplicationHelpContext(context);
    } catch (...) {
        // the scout learns why no page opened; the form goes on
        NVErrorReporter::ReportCurrent();
    }
    return true;
}

bool IsHelpKey(const QKeyEvent* event) {
    return event->key() == Qt::Key_F1 && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace FBase
