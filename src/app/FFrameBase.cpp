#include "app/FFrameBase.h"

#include "app/FBase.h"
#include "controls/NVMultiLanguageWidgets.h"

#include <QKeyEvent>

TfrBase::TfrBase(QWidget* parent) : QWidget(parent) {}

TFormTranslator* TfrBase::FormTranslator() {
    if (!m_formTranslator) m_formTranslator = new TFormTranslatorWidgets(this);
    return m_formTranslator;
}

void TfrBase::FinishCreate() {
    if (m_created) return;
    m_created = true;
    FormCreate();
    FBase::TranslateCreated(FormTranslator(), this, objectName(), !m_noTranslateForm);
}

void TfrBase::keyPressEvent(QKeyEvent* event) {
    if (FBase::IsHelpKey(event) && FBase::ShowHelp(m_helpKeyword, m_helpContext)) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}
