#pragma once

#include "modeltools/VaultCodeModel.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QIODevice;
class TVaultClassMetadata;
class TVaultCustomExposer;
class TVaultModel;

// The modules that declare the persistent classes of a model, as children, with every class and
// type they register, and the model built from the classes' metadata comments.
class TVaultCodeProject : public TVaultCodeObject {
public:
    explicit TVaultCodeProject(TVaultCodeObject* owner = nullptr);
    ~TVaultCodeProject() override;

    TVaultModel* Model() const { return m_model.get(); }
    TVaultCodeModule* Modules(int index) const { return static_cast<TVaultCodeModule*>(Objects(index)); }
    int ModuleCount() const { return ObjectCount(); }
    TVaultCodeModule* AddModule() { return new TVaultCodeModule(this); }
    TVaultCodeModule* FindModule(const QString& pascalUnitName) const;
    const QList<TVaultCodeClass*>& Classes() const { return m_classes.Items(); }
    int ClassCount() const { return m_classes.Count(); }
    const QList<TVaultCodeType*>& Types() const { return m_types.Items(); }
    int TypeCount() const { return m_types.Count(); }
    // Ignoring case; where two share the name, the one registered first.
    TVaultCodeClass* FindClass(const QString& name) const { return m_classes.Find(name); }
    TVaultCodeType* FindType(const QString& name) const { return m_types.Find(name); }
    void RegisterType(TVaultCodeType* type) { m_types.Add(type); }
    void UnregisterType(TVaultCodeType* type) { m_types.Remove(type); }
    void RegisterClass(TVaultCodeClass* cls) { m_classes.Add(cls); }
    void UnregisterClass(TVaultCodeClass* cls) { m_classes.Remove(cls); }
    // A registered type (or class) took a new name.
    void TypeRenamed(TVaultCodeType* type);

    // A new item of the model's class metadata, for the metadata comment of a class of the
    // project; the comment frees it when it goes.
    TVaultClassMetadata* CreateClassMetadata();
    // Links of every module, then the base class of every class that names one the project now
    // knows.
    void Fixup() override;
    // A new module read from the stream (or the source text) with the scope. A module that cannot
    // be read leaves the project as it was: the module and all it added are gone, and a reading
    // error names FileName.
    TVaultCodeModule* LoadModule(QIODevice* stream, const QString& fileName, TVaultCodeScope scope);
    TVaultCodeModule* LoadModule(const QString& source, const QString& fileName, TVaultCodeScope scope);
    // The model of all parsed classes as the model resource file the program embeds.
    void SaveToResFile(const QString& fileName);

    // The exposers designed against the project's classes; the project does not own them.
    void AddExposer(TVaultCustomExposer* exposer);
    // Takes the exposer off the list; nothing when it is not on it.
    void RemoveExposer(TVaultCustomExposer* exposer);
    int ExposerCount() const { return m_exposers ? int(m_exposers->size()) : 0; }
    TVaultCustomExposer* Exposers(int index) const { return m_exposers->at(index); }

private:
    TVaultCodeModule* LoadModuleWith(const QString& fileName,
                                     const std::function<void(TVaultCodeModule&)>& read);

    TVaultCodeNameRegistry<TVaultCodeClass> m_classes;
    TVaultCodeNameRegistry<TVaultCodeType> m_types;
    std::unique_ptr<TVaultModel> m_model;
    // Made when the first exposer registers.
    std::unique_ptr<QList<TVaultCustomExposer*>> m_exposers;
};
