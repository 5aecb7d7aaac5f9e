#pragma once

#include "databinding/exposers/VaultPresentation.h"
#include "persistence/object/VaultObject.h"

#include <vector>

class TVaultContainer;

// A persistent object: in object mode the object itself, in content mode the objects of its container
// named ContainerName (the default container when the name is empty). Holds a reference on the subject
// for its whole life. Its view names the objects weakly, so an object destroyed meanwhile reads as none.
class TVaultObjectAccessor : public TVaultAccessor {
    COURTLOG_CLASSINFO(TVaultObjectAccessor)
public:
    explicit TVaultObjectAccessor(TVaultObject* subject);
    ~TVaultObjectAccessor() override;
    TVaultObjectAccessor(const TVaultObjectAccessor&) = delete;
    TVaultObjectAccessor& operator=(const TVaultObjectAccessor&) = delete;

    static const ClassInfo& SubjectClass();
    TVaultObject* Subject() const;
    // The exposed container (content mode); raises when the subject has none of that name.
    TVaultContainer* Container() const;

protected:
    TVaultConnector* GetConnector() const override;
    void ClearView() override;
    int ViewCount() const override { return int(m_references.size()); }
    int InternalAddToView(TObject* object) override;
    void InternalInsertInView(int index, TObject* object) override;
    int InternalRemoveFromView(TObject* object) override;
    TObject* InternalGetViewObjects(int index) override;
    int InternalViewIndexOf(TObject* object) override;

    int InternalAddObject(TObject* object) override;
    void InternalApplyChanges() override;
    void InternalClear() override;
    bool InternalGetIsChanged() override;
    QString InternalGetObjectClassName() const override;
    int InternalGetObjectCount() override;
    TObject* InternalGetObjects(int index) override;
    int InternalIndexOfInstance(TObject* instance) override;
    int InternalIndexOfObject(TObject* object) override;
    int InternalInsertObject(int index, TObject* object) override;
    int InternalRemoveObject(TObject* object) override;

private:
    // The reference a view entry keeps; "Invalid class %s. Expected %s" for an object that is not
    // persistent.
    TVaultWeakPtr<TVaultObject> ViewReference(TObject* object);
    // Parts take over the count of the object they are given; the caller keeps its own.
    void KeepForParts(TVaultObject* object);

    std::vector<TVaultWeakPtr<TVaultObject>> m_references;
};
