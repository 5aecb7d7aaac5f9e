#include "modeltools/VaultCodeProject.h"

#include "modeltools/VaultCodeReader.h"
#include "persistence/metadata/VaultMetadata.h"

TVaultCodeProject::TVaultCodeProject(TVaultCodeObject* owner)
    : TVaultCodeObject(owner), m_model(std::make_unique<TVaultModel>()) {}

TVaultCodeProject::~TVaultCodeProject() {
    // The modules' metadata comments hold items of the model: the modules go first.
    FreeObjects();
}

void TVaultCodeProject::AddExposer(TVaultCustomExposer* exposer) {
    if (!m_exposers) m_exposers = std::make_unique<QList<TVaultCustomExposer*>>();
    m_exposers->append(exposer);
}

void TVaultCodeProject::RemoveExposer(TVaultCustomExposer* exposer) {
    if (m_exposers) m_exposers->removeOne(exposer);
}

TVaultCodeModule* TVaultCodeProject::FindModule(const QString& pascalUnitName) const {
    for (int i = 0; i < ModuleCount(); ++i)
        if (TVaultCodeModule* module = Modules(i);
            module->PascalUnitName().compare(pascalUnitName, Qt::CaseInsensitive) == 0)
            return module;
    return nullptr;
}

void TVaultCodeProject::TypeRenamed(TVaultCodeType* type) {
    m_types.Renamed(type);
    if (auto* cls = dynamic_cast<TVaultCodeClass*>(type)) m_classes.Renamed(cls);
}

TVaultClassMetadata* TVaultCodeProject::CreateClassMetadata() {
    return m_model->ClassMetadatas()->Add();
}

void TVaultCodeProject::Fixup() {
    TVaultCodeObject::Fixup();
    // Asking for the base class resolves it by name through the class's module and the project;
    // one still unknown stays unresolved until a later load brings it.
    for (TVaultCodeClass* cls : QList<TVaultCodeClass*>(m_classes.Items()))
        if (!cls->BaseClassName().isEmpty()) cls->BaseClass();
}

TVaultCodeModule* TVaultCodeProject::LoadModule(QIODevice* stream, const QString& fileName,
                                                TVaultCodeScope scope) {
    return LoadModuleWith(fileName, [&](TVaultCodeModule& module) { module.LoadFromStream(stream, scope); });
}

TVaultCodeModule* TVaultCodeProject::LoadModule(const QString& source, const QString& fileName,
                                                TVaultCodeScope scope) {
    return LoadModuleWith(fileName, [&](TVaultCodeModule& module) { module.LoadFromString(source, scope); });
}

TVaultCodeModule* TVaultCodeProject::LoadModuleWith(const QString& fileName,
                                                    const std::function<void(TVaultCodeModule&)>& read) {
    auto* module = new TVaultCodeModule(this);
    try {
        module->SetFileName(fileName);
        read(*module);
        Fixup();
    } catch (EVaultCodeError& error) {
        delete module;
        error.SetFileName(fileName);
        throw;
    } catch (...) {
        delete module;
        throw;
    }
    return module;
}

void TVaultCodeProject::SaveToResFile(const QString& fileName) {
    // The design-time tools run without the program's start-up, which registers the streamed
    // properties of the metadata; without them every item would be written empty.
    VaultMetadata::VaultRegisterMetadataClasses();
    m_model->SaveToResFile(fileName);
}
