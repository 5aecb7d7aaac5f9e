#include "app/FBase.h"

#include "app/Helplens.h"
#include "controls/NVMultiLanguageWidgets.h"
#include "core/NVErrorReporter.h"
#include "core/NVStrUtils.h"

#include <QKeyEvent>
#include <QShowEvent>

TfmBase::TfmBase(QWidget* parent, Qt::WindowFlags flags) : TNVXDialog(parent, flags) {}

TFormTranslator* TfmBase::FormTranslator() {
    if (!m_formTranslator) m_formTranslator = new TFormTranslatorWidgets(this);
    return m_formTranslator;
}

void TfmBase::FinishCreate() {
    if (m_created) return;
    m_created = true;
    FormCreate();
    // every instance of a form shares the translation files of the first ("fmPlayer_2")
    FBase::TranslateCreated(FormTranslator(), this, NVStrUtils::StripNumberSuffix(objectName()),
                            !m_noTranslateForm);
}

void TfmBase::showEvent(QShowEvent* event) {
    TNVXDialog::showEvent(event);
    FormShow();
}

void TfmBase::keyPressEvent(QKeyEvent* event) {
    if (FBase::IsHelpKey(event) && FBase::ShowHelp(m_helpKeyword, m_helpContext)) {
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
