// TNVVaultExposer: what the library exposer adds to the overrides it shares with the selector.
#include "databinding/exposers/NVVaultPresentation.h"

#include "platform/Exceptions.h"

// Puts a step of its own before the base class takes a new subject or dataset field, and finds the
// dictionary class name and the lookup connector through fallbacks.
TNVVaultExposer::TNVVaultExposer(QObject* parent) : TNVExposerOverrides(parent) {}

TNVVaultExposer::~TNVVaultExposer() {
    // An exception leaving a destructor would end the program, so an Exception from Close is
    // logged instead.
    try {
        Close();
    } catch (const Exception& e) {
        qWarning("%s", qPrintable(e.Message()));
    }
}

void TNVVaultExposer::SetSubject(TObject* value) {
    if (OnChangingSubject) OnChangingSubject(this, value);
    TVaultExposer::SetSubject(value);
}

void TNVVaultExposer::SetDataSetField(TDataSetField* field) {
    // Nesting starts only for a field other than the present one, so this must run before the base
    // call stores the new field.
    if (field && field != DataSetField()) StartNested(field, false);
    TVaultExposer::SetDataSetField(field);
}

QString TNVVaultExposer::DictionaryClassName() {
    if (const ClassInfo* cls = ObjectClass(); cls && cls != &TObject::StaticClassInfo()) return cls->Name();
    QString name = ObjectClassName();
    if (!name.isEmpty()) return name;
    TObject* current = CurrentObject();
    return current ? current->ClassName() : QString();
}

QString TNVVaultExposer::SubjectClassName() {
    return Subject() ? Subject()->ClassName() : QString();
}

TVaultConnector* TNVVaultExposer::LookupConnector() {
    TObject* subject = Subject();
    if (!subject && MasterSource()) subject = MasterLink()->Subject();
    auto* persistent = dynamic_cast<TVaultObject*>(subject);
    return persistent ? persistent->Connector() : nullptr;
}
