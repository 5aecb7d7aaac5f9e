#pragma once

#include "modeltools/VaultCodeModel.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QIODevice;
class TVaultClassMetadata;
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
    const QList<TVaultCodeClass*>& Classes() const { return m_classes; }
    int ClassCount() const { return int(m_classes.size()); }
    const QList<TVaultCodeType*>& Types() const { return m_types; }
    int TypeCount() const { return int(m_types.size()); }
    TVaultCodeClass* FindClass(const QString& name) const;
    TVaultCodeType* FindType(const QString& name) const;
    void RegisterType(TVaultCodeType* type) { m_types.append(type); }
    void UnregisterType(TVaultCodeType* type) { m_types.removeOne(type); }
    void RegisterClass(TVaultCodeClass* cls) { m_classes.append(cls); }
    void UnregisterClass(TVaultCodeClass* cls) { m_classes.removeOne(cls); }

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

private:
    TVaultCodeModule* LoadModuleWith(const QString& fileName,
                                     const std::function<void(TVaultCodeModule&)>& read);

    QList<TVaultCodeClass*> m_classes;
    QList<TVaultCodeType*> m_types;
    std::unique_ptr<TVaultModel> m_model;
};
