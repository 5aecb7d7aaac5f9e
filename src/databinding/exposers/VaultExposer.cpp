// TVaultCustomExposer: opening and closing, the records, navigation, bookmarks, searching and the
// notifications of changed objects. Editing is in VaultExposerEditing.cpp, the field definitions in
// VaultExposerFieldDefs.cpp.
#include "databinding/exposers/VaultExposer.h"

#include "databinding/exposers/VaultExposerBuffers.h"
#include "databinding/exposers/VaultExposerMetadata.h"
#include "databinding/exposers/VaultExposerValues.h"
#include "persistence/library/NVVaultMessages.h"
#include "persistence/metadata/VaultMetadata.h"
#include "persistence/object/VaultBlobs.h"
#include "persistence/object/VaultObjectNotifiers.h"
#include "persistence/stream/VaultPropPaths.h"
#include "platform/Exceptions.h"
#include "platform/SysUtils.h"
#include "platform/db/DataLink.h"
#include "platform/db/FieldClasses.h"

#include <QScopeGuard>

namespace {

QString SUnexpectedClass() {
    return QStringLiteral("Unexpected class %1. Expected class %2");
}
QString SObjectNotFound() {
    return QStringLiteral("Critical error: object not found at record n.%1!");
}
QString SChangedExposer() {
    return QStringLiteral("Cannot perform this operation on a changed Exposer");
}

// Gives null both for a bookmark without a handle and for one whose persistent object has been
// destroyed; callers cannot tell the two apart.
TObject* objectOf(const TBookmark& bookmark) {
    return bookmark.Identity.canConvert<TVaultObjectHandle>()
               ? bookmark.Identity.value<TVaultObjectHandle>().get()
               : nullptr;
}

TBookmark bookmarkOf(int recNo, TObject* object) {
    // Without an object the identity stays an invalid QVariant, which objectOf() reads back as
    // null.
    return TBookmark{recNo, object ? QVariant::fromValue(TVaultObjectHandle(object)) : QVariant()};
}

bool isSelf(const TField* field) {
    return field->FieldName().compare(u"Self", Qt::CaseInsensitive) == 0;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TVaultObjectHandle

TObject* TVaultObjectHandle::get() const {
    // reset() sets at most one of the two, so the order of the test does not matter for a filled
    // handle.
    return m_plain ? m_plain : m_weak.get();
}

void TVaultObjectHandle::reset(TObject* object) {
    // Both are cleared first, so a handle used again never keeps its former object. A persistent
    // object is held weakly and reads as null once destroyed; any other is a bare pointer and has
    // to outlive the handle.
    m_plain = nullptr;
    m_weak.reset();
    if (!object) return;
    if (auto* persistent = dynamic_cast<TVaultObject*>(object))
        m_weak.reset(persistent);
    else
        m_plain = object;
}

// ---------------------------------------------------------------------------------------------
// Construction

TVaultCustomExposer::TVaultCustomExposer(QObject* parent) : TDataSet(parent) {
    // Owned by the exposer and deleted in the destructor. Changed and refreshed objects take the
    // same way through ObjectChanged().
    m_notifier = new TVaultObjectNotifier(nullptr, true);
    m_notifier->OnObjectChanged = [this](TVaultObject* object) { ObjectChanged(object); };
    m_notifier->OnObjectRefreshed = [this](TVaultObject* object) { ObjectChanged(object); };
}

TVaultCustomExposer::~TVaultCustomExposer() {
    // An exception leaving a destructor would end the program, so a failing Close() is only
    // logged. The notifier goes after Close(), because DisableChanges() and EnableChanges() use it
    // without a test.
    try {
        Close();
    } catch (const Exception& e) {
        qWarning("%s", qPrintable(e.Message()));
    }
    delete m_notifier;
}

// ---------------------------------------------------------------------------------------------
// The accessor

TVaultAccessor* TVaultCustomExposer::GetAccessor() {
    // Made on first use and kept until DropAccessor(). Code that must not cause its creation tests
    // m_accessor instead of calling this.
    if (!m_accessor) m_accessor = CreateAccessor();
    return m_accessor.get();
}

std::unique_ptr<TVaultAccessor> TVaultCustomExposer::CreateAccessor() {
    TObject* subject = GetSubject();
    // Without a subject a plain accessor on null stands in, so callers of GetAccessor() need no
    // null test.
    std::unique_ptr<TVaultAccessor> accessor =
        subject ? VaultCreateAccessor(subject) : std::make_unique<TVaultAccessor>(nullptr);
    // Changes stay disabled while the stored settings are applied. m_accessor is assigned only
    // after this method returns, so a notification sent meanwhile would reach AccessorChanged()
    // with no accessor in place.
    accessor->DisableChanges();
    accessor->OnChange = [this](TVaultAccessor* sender, TVaultChangeType type) {
        AccessorChanged(sender, type);
    };
    if (m_onCompare) accessor->SetOnCompare(m_onCompare);
    if (m_onLimit) accessor->SetOnLimit(m_onLimit);
    if (m_onProgress) accessor->SetOnProgress(m_onProgress);
    accessor->SetObjectClass(m_objectClass);
    accessor->SetObjectClassName(m_objectClassName);
    accessor->SetContainerName(m_containerName);
    accessor->SetMode(m_mode);
    accessor->SetLimited(m_limited);
    accessor->SetSorted(m_sorted);
    accessor->EnableChanges();
    return accessor;
}

void TVaultCustomExposer::DropAccessor() {
    m_accessor.reset();
}

void TVaultCustomExposer::AccessorChanged(TVaultAccessor*, TVaultChangeType changeType) {
    // A change of appearance can alter the fields themselves, so the exposer is closed and opened
    // again; for other changes rereading the records is enough.
    if (changeType == TVaultChangeType::ctAppearance) {
        Reset();
        return;
    }
    // an edit in progress keeps its record: it is shown again when it ends
    if (State() != dsBrowse) return;
    Refresh();
    DoAfterScroll();
}

void TVaultCustomExposer::SetContainerName(const QString& value) {
    // Kept here as well as passed on, so that CreateAccessor() can give it to an accessor made
    // later. The other setters of this group work the same way.
    m_containerName = value;
    if (m_accessor) m_accessor->SetContainerName(value);
}

void TVaultCustomExposer::SetMode(TVaultAccessMode value) {
    m_mode = value;
    if (m_accessor) m_accessor->SetMode(value);
}

const ClassInfo* TVaultCustomExposer::ObjectClass() {
    return GetAccessor()->ObjectClass();
}

void TVaultCustomExposer::SetObjectClass(const ClassInfo* value) {
    m_objectClass = value;
    if (m_accessor) m_accessor->SetObjectClass(value);
}

QString TVaultCustomExposer::ObjectClassName() {
    return GetAccessor()->ObjectClassName();
}

void TVaultCustomExposer::SetObjectClassName(const QString& value) {
    m_objectClassName = value;
    if (m_accessor) m_accessor->SetObjectClassName(value);
}

void TVaultCustomExposer::SetLimited(bool value) {
    m_limited = value;
    if (m_accessor) m_accessor->SetLimited(value);
}

void TVaultCustomExposer::SetSorted(bool value) {
    m_sorted = value;
    if (m_accessor) m_accessor->SetSorted(value);
}

void TVaultCustomExposer::SetOnCompare(TVaultCompareObjectsEvent handler) {
    m_onCompare = handler;
    if (m_accessor) m_accessor->SetOnCompare(std::move(handler));
}

void TVaultCustomExposer::SetOnLimit(TVaultLimitObjectsEvent handler) {
    m_onLimit = handler;
    if (m_accessor) m_accessor->SetOnLimit(std::move(handler));
}

void TVaultCustomExposer::SetOnProgress(TVaultProgressEvent handler) {
    m_onProgress = handler;
    if (m_accessor) m_accessor->SetOnProgress(std::move(handler));
}

// ---------------------------------------------------------------------------------------------
// Settings

void TVaultCustomExposer::SetFieldOptions(TVaultFieldOptions value) {
    if (value == m_fieldOptions) return;
    m_fieldOptions = value;
    Reset();
}

void TVaultCustomExposer::SetOptions(TVaultExposerOptions value) {
    if (value == m_options) return;
    // Refused while there is a content buffer or a new object, since these were begun under the
    // old options. Setting the value already in force is accepted even then.
    if (m_contentBuffer || m_newObject) throw EVaultError(SChangedExposer());
    m_options = value;
}

bool TVaultCustomExposer::UseUnicode() {
    // Asks the accessor's connector first, then the default one, and last the remembered value.
    // The default connector's answer is stored, so it still holds when that connector is gone.
    // m_accessor is read directly so that the question alone makes no accessor.
    TVaultConnector* connector = m_accessor ? m_accessor->Connector() : nullptr;
    if (connector) return connector->UseUnicode();
    if (TVaultConnector* fallback = VaultDefaultConnector()) m_useUnicode = fallback->UseUnicode();
    return m_useUnicode;
}

void TVaultCustomExposer::SetUseUnicode(bool value) {
    TVaultConnector* connector = nullptr;
    try {
        connector = m_accessor ? m_accessor->Connector() : nullptr;
        if (!connector) connector = VaultDefaultConnector();
    } catch (const EVaultError&) {
        // a framework that cannot tell its connector does not disagree
        connector = nullptr;
    }
    // Only a connector that is known and disagrees refuses the value; with none, either value is
    // taken.
    if (connector && connector->UseUnicode() != value)
        throw EVaultError(
            QStringLiteral("Error: Unicode of exposer don't match with Unicode of connector in use."));
    m_useUnicode = value;
}

// ---------------------------------------------------------------------------------------------
// The objects

int TVaultCustomExposer::ObjectCount() {
    // The subject is tested first, so counting without one answers 0 and makes no accessor.
    return GetSubject() ? GetAccessor()->ObjectCount() : 0;
}

TObject* TVaultCustomExposer::GetCurrentObject() {
    if (!Active() || m_deletingCurrentObject) return nullptr;
    // While inserting, the new object is known by the active buffer's bookmark; the record number
    // need not lead to it.
    if (State() == dsInsert) return objectOf(ActiveBuffer().Bookmark);
    if (m_mode == TVaultAccessMode::amObject) return GetSubject();
    // Record numbers start at 1 and object indexes at 0: record 3 is Objects(2). An empty set or a
    // position outside the records gives null.
    const int recNo = GetRecNo();
    return recNo > 0 && recNo <= ObjectCount() ? Objects(recNo - 1) : nullptr;
}

int TVaultCustomExposer::AddObject(TObject* object) {
    const int index = GetAccessor()->AddObject(object);
    if (index >= 0) {
        // Registered only once the accessor has accepted the object, so a refused one leaves no
        // trace in the content buffer.
        if (m_saveRevertBuffer && m_mode == TVaultAccessMode::amContent)
            EnsureContentBuffer()->RegisterAsInserted(object);
        m_contentChanged = true;
        if (Active()) MoveToObject(index);
    }
    return index;
}

void TVaultCustomExposer::InsertObject(TObject* object) {
    // Inserts in front of the current record: at record 4 the object gets index 3. Before the
    // first record m_recNo is 0, which qMax raises to 1, giving index 0.
    const int index = InternalInsertObject(qMax(m_recNo, 1), object);
    if (index < 0) return;
    if (m_saveRevertBuffer && m_mode == TVaultAccessMode::amContent)
        EnsureContentBuffer()->RegisterAsInserted(object);
    m_contentChanged = true;
    if (Active()) MoveToObject(index);
}

int TVaultCustomExposer::InternalInsertObject(int recNo, TObject* object) {
    return GetAccessor()->InsertObject(recNo - 1, object);
}

void TVaultCustomExposer::InternalReleaseObject(TObject* object) {
    GetAccessor()->ReleaseObject(object);
}

int TVaultCustomExposer::InternalRemoveObject(TObject* object) {
    TVaultAccessor* accessor = GetAccessor();
    accessor->DisableChanges();
    // The guard enables changes again on an exception too; otherwise the accessor would stay
    // silent for good.
    const auto enable = qScopeGuard([accessor] { accessor->EnableChanges(); });
    // Remembered before the removal, so that UpdateBookmark() rejects bookmarks on this object
    // from here on.
    m_removedObject = object;
    return accessor->RemoveObject(object);
}

void TVaultCustomExposer::MoveToObject(int index) {
    // Turns an object index into a record number: index 4 becomes record 5. The cursor and the
    // active buffer's bookmark must name the same object before the buffers are resynchronised
    // around it.
    m_recNo = index + 1;
    TRecordBuffer& active = MutableActiveBuffer();
    active.Bookmark = bookmarkOf(m_recNo, Objects(index));
    active.RecNo = m_recNo;
    ResyncBuffers();
    DoAfterScroll();
}

bool TVaultCustomExposer::GotoObject(TObject* object) {
    if (Active()) {
        // Ending an edit can change the content, so the index is looked up only afterwards.
        CheckBrowseMode();
        const int index = object ? IndexOfObject(object) : -1;
        if (index >= 0) {
            MoveToObject(index);
            return true;
        }
    }
    // Not found, or null given: the cursor goes before the first record and the data are shown
    // anew. On a closed exposer only the cursor is reset.
    m_recNo = 0;
    if (Active()) Refresh();
    return false;
}

void TVaultCustomExposer::VerifyClass(TObject* object) {
    // The class fixed at opening by ResetFieldSlots() comes first; on a closed exposer the
    // accessor is asked. With no class known, any object passes.
    const ClassInfo* expected = m_recordClass ? m_recordClass : ObjectClass();
    if (expected && !object->InheritsFrom(*expected))
        throw EVaultError(SUnexpectedClass().arg(object->ClassName(), expected->Name()));
}

bool TVaultCustomExposer::CanModify() const {
    // HasSubject() is not const, hence the cast.
    auto* self = const_cast<TVaultCustomExposer*>(this);
    return TDataSet::CanModify() && self->HasSubject() && !m_readOnly;
}

// ---------------------------------------------------------------------------------------------
// Opening and closing

void TVaultCustomExposer::SetActive(bool value) {
    // leaving undoes what the record being edited changed in its objects, here and in the details
    if (!value && Active()) CancelRecordBuffer();
    TDataSet::SetActive(value);
}

void TVaultCustomExposer::InternalOpen() {
    if (m_options.testFlag(eoAutoRemember)) Remember();
    m_recNo = 0;
    OpenFields();
    // Needs the opened fields, as it makes one slot for each of them.
    ResetFieldSlots();
    // Set last: until then ObjectChanged() ignores notifications, which would otherwise meet
    // unfinished slots.
    m_isOpen = true;
}

void TVaultCustomExposer::InternalClose() {
    // Cleared first, so that objects changing during the teardown no longer reload a record whose
    // fields are going.
    m_isOpen = false;
    CloseFields();
    m_slots.clear();
    m_editedFields.clear();
    m_contentChanged = false;
    m_saveRevertBuffer = false;
    m_contentBuffer.reset();
    m_recordBuffer.reset();
    m_recordClass = nullptr;
    m_recNo = 0;
}

void TVaultCustomExposer::ResetFieldSlots() {
    // Decides once per opening how each field is read. Calculated, lookup and nested data set
    // fields keep the default slot, None, and are passed over when values are loaded.
    m_recordClass = ObjectClass();
    m_slots.assign(size_t(Fields().Count()), FieldSlot());
    for (const auto& field : Fields()) {
        FieldSlot& slot = m_slots[size_t(field->Index())];
        if (field->FieldKind() != fkData || field->DataType() == ftDataSet) continue;
        // Tested before the rest, since "Self" stands for the object and is not looked up as a
        // property of it.
        if (isSelf(field.get())) {
            slot.kind = FieldSlot::Self;
        } else if (field->IsBlob()) {
            slot.kind = FieldSlot::Blob;
        } else {
            slot.kind = FieldSlot::Property;
            slot.property = VaultPropPaths::VaultGetPropInfo(m_recordClass, field->FieldName());
        }
    }
}

bool TVaultCustomExposer::IsDataField(const TField* field) const {
    const size_t index = size_t(field->Index());
    // Before opening and after closing m_slots is empty, so the answer is false for any field. An
    // index of -1 turns into a huge size_t and fails the same test.
    return index < m_slots.size() && m_slots[index].kind == FieldSlot::Property;
}

void TVaultCustomExposer::Reset() {
    DisableControls();
    const auto enable = qScopeGuard([this] { EnableControls(); });
    InternalReset();
}

void TVaultCustomExposer::InternalReset() {
    const bool wasActive = Active();
    // The first failure is kept while reopening is still tried, so that an error in closing does
    // not by itself leave the exposer shut; it is raised again at the end.
    std::exception_ptr first;
    try {
        Close();
        FieldDefs().Clear();
        if (m_accessor) m_accessor->Reset();
    } catch (...) {
        first = std::current_exception();
    }
    // Reopens only what was open before, and only if there is still a subject or a parent field to
    // take one from.
    if (wasActive && (GetSubject() || DataSetField())) {
        try {
            Open();
        } catch (...) {
            // the failure that started it all is the one to report
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

void TVaultCustomExposer::DoParentScroll() {
    // A closed detail still has to learn that its parent moved, so it goes to ParentScrolled()
    // instead of the base class.
    if (!Active()) {
        ParentScrolled();
        return;
    }
    TDataSet::DoParentScroll();
}

// ---------------------------------------------------------------------------------------------
// Records

TGetResult TVaultCustomExposer::GetRecord(TRecordBuffer& buffer, TGetMode mode, bool doCheck) {
    return InternalGetRecord(buffer, mode, doCheck);
}

TGetResult TVaultCustomExposer::InternalGetRecord(TRecordBuffer& buffer, TGetMode mode, bool) {
    const int count = ObjectCount();
    // The cursor moves first and is then held within one step of the records. With 3 objects,
    // gmNext from 3 gives 4 and grEOF; another gmNext gives 5, which is set back to 4, so a single
    // gmPrior returns to record 3. With no objects it stays at 0.
    if (mode == gmNext) ++m_recNo;
    if (mode == gmPrior) --m_recNo;
    TGetResult result = grOK;
    if (m_recNo <= 0) {
        m_recNo = 0;
        result = grBOF;
    } else if (m_recNo > count) {
        m_recNo = count == 0 ? 0 : count + 1;
        result = grEOF;
    } else if (State() == dsInsert && count == 1) {
        // While inserting with a count of one, both directions report an end although the number
        // is in range, so no second record shows beside the one being inserted.
        if (mode == gmNext) result = grEOF;
        if (mode == gmPrior) result = grBOF;
    }
    if (result == grOK)
        LoadBuffer(buffer, m_recNo);
    else
        ClearToEmpty(buffer);
    return result;
}

void TVaultCustomExposer::ClearToEmpty(TRecordBuffer& buffer) const {
    buffer.Values.assign(size_t(Fields().Count()), QVariant());
    buffer.RecNo = -1;
    buffer.UpdateStatus = usDeleted;
    buffer.BookmarkFlag = bfCurrent;
    buffer.Bookmark = TBookmark();
}

void TVaultCustomExposer::LoadBuffer(TRecordBuffer& buffer, int recNo) {
    // A number out of range gives an empty buffer and no error. A missing object at a valid number
    // raises, as the count and the content then disagree.
    if (recNo < 1 || recNo > ObjectCount()) {
        ClearToEmpty(buffer);
        return;
    }
    TObject* object = Objects(recNo - 1);
    if (!object) throw EVaultError(SObjectNotFound().arg(recNo));
    // Checked before the buffer is touched, so an object of a wrong class leaves the former values
    // in place.
    VerifyClass(object);
    LoadValues(buffer, object, true);
    buffer.RecNo = recNo;
    buffer.UpdateStatus = usUnmodified;
    buffer.BookmarkFlag = bfCurrent;
    buffer.Bookmark = bookmarkOf(recNo, object);
}

void TVaultCustomExposer::LoadValues(TRecordBuffer& buffer, TObject* object, bool applyMetadata) {
    // resize() and not assign(): fields without a slot, such as calculated ones, keep their values
    // until they are computed again.
    if (buffer.Values.size() != size_t(Fields().Count())) buffer.Values.resize(size_t(Fields().Count()));
    const bool persistent = applyMetadata && dynamic_cast<TVaultObject*>(object);
    for (const auto& field : Fields()) {
        const size_t index = size_t(field->Index());
        if (index >= m_slots.size() || m_slots[index].kind == FieldSlot::None) continue;
        if (persistent) ApplyFieldMetadata(object, field.get());
        buffer.Values[index] = FieldValueOf(object, field.get());
    }
}

QVariant TVaultCustomExposer::FieldValueOf(TObject* object, TField* field) {
    const FieldSlot& slot = m_slots[size_t(field->Index())];
    switch (slot.kind) {
    case FieldSlot::Self:
        // The value is the object's address as an integer, so it is meaningful only while the
        // object lives.
        return VaultExposerValues::ToRecord(field->DataType(), 0, QVariant(qint64(quintptr(object))),
                                            nullptr);
    case FieldSlot::Blob: {
        auto* persistent = dynamic_cast<TVaultObject*>(object);
        auto* blob = dynamic_cast<TVaultBlob*>(
            persistent ? VaultMetadata::VaultFindAttribute(field->FieldName(), persistent, false) : nullptr);
        // Not a blob attribute of a persistent object: the field is read like an ordinary
        // property, and a null value becomes an invalid QVariant.
        if (!blob) {
            QVariant value;
            ReadObjectFieldValue(field, object, value);
            return DB::IsNullValue(value) ? QVariant() : value;
        }
        // Memo fields take the blob's value, other blob fields its bytes.
        if (field->DataType() == ftMemo || field->DataType() == ftWideMemo || field->DataType() == ftFmtMemo)
            return blob->Value();
        return blob->Bytes();
    }
    case FieldSlot::Property: {
        QVariant value;
        ReadObjectFieldValue(field, object, value);
        // The descriptor in the slot was found for m_recordClass. An object of a descendant class
        // has it looked up again for its own class, which costs a search at each read.
        const PropertyInfo* property =
            &object->ClassType() == m_recordClass
                ? slot.property
                : VaultPropPaths::VaultGetPropInfo(&object->ClassType(), field->FieldName());
        return VaultExposerValues::ToRecord(field->DataType(), field->Size(), value, property);
    }
    case FieldSlot::None:
        break;
    }
    return {};
}

void TVaultCustomExposer::LoadFieldFromObject(TObject* object, TField* field) {
    const size_t index = size_t(field->Index());
    // Fields without a slot are left alone, so LoadFields() can pass every field through here.
    if (index >= m_slots.size() || m_slots[index].kind == FieldSlot::None) return;
    TRecordBuffer& buffer = MutableActiveBuffer();
    if (buffer.Values.size() != size_t(Fields().Count())) buffer.Values.resize(size_t(Fields().Count()));
    buffer.Values[index] = FieldValueOf(object, field);
}

void TVaultCustomExposer::ReadObjectFieldValue(TField* field, TObject* object, QVariant& value) {
    try {
        value = VaultPropPaths::VaultGetProperty(object, field->FieldName());
        // Translation belongs to the read, so an exception in the handler is treated as a read
        // error too.
        if (OnTranslate) OnTranslate(this, field, value, false);
    } catch (...) {
        // When the error is handled, the value stays as it stood: empty if the property could not
        // be read. Otherwise the bare throw passes the original exception on unchanged.
        if (!DoFieldError(std::current_exception(), field, false, value)) throw;
    }
}

bool TVaultCustomExposer::DoFieldError(const std::exception_ptr& error, TField* field, bool write,
                                       const QVariant& value) {
    // Rethrown only to find its type. For EAbort the answer is false, so the caller raises it
    // again without a message being built or OnFieldError being asked.
    try {
        std::rethrow_exception(error);
    } catch (const EAbort&) {
        return false;
    } catch (...) {
    }
    // A handler that leaves handled at false makes the caller raise the original error, not the
    // worded one below.
    if (OnFieldError) {
        bool handled = false;
        OnFieldError(this, error, field, value, write, handled);
        return handled;
    }
    const QString cause = MessageOf(error);
    // Without a handler the error is raised anew with the field's name, and the first one goes
    // along as its cause.
    if (write)
        throw EVaultError(
            Format(NVVaultMessages::MsgErrWritingField(), {value.toString(), field->DisplayName(), cause}),
            error);
    throw EVaultError(Format(NVVaultMessages::MsgErrReadingField(), {field->DisplayName(), cause}), error);
}

void TVaultCustomExposer::ApplyFieldMetadata(TObject* object, TField* field) {
    FieldSlot& slot = m_slots[size_t(field->Index())];
    const ClassInfo* cls = &object->ClassType();
    // the field's mask and characters depend only on the class: set once per class met
    if (slot.metadataClass == cls) return;
    // Stored before the search, so a class without metadata is not searched for again at the next
    // record. Only the last class is held: records alternating between two classes apply the
    // metadata at each switch.
    slot.metadataClass = cls;
    TVaultAttributeMetadata* metadata = VaultExposerMetadata::PathMetadata(*cls, field->FieldName());
    if (!metadata) return;
    if (field->EditMask() != metadata->EditMask()) field->SetEditMask(metadata->EditMask());
    if (!metadata->ValidCharsString().isEmpty())
        field->SetValidChars(VaultExposerMetadata::FieldValidChars(metadata));
}

void TVaultCustomExposer::InternalInitRecord(TRecordBuffer& buffer) {
    TDataSet::InternalInitRecord(buffer);
    buffer.RecNo = -1;
    buffer.Bookmark = TBookmark{-1, QVariant()};
}

int TVaultCustomExposer::GetRecordCount() const {
    // Counting may have to make the accessor, so it cannot be const.
    return const_cast<TVaultCustomExposer*>(this)->ObjectCount();
}

bool TVaultCustomExposer::GetRecordAt(int recNo, TRecordBuffer& buffer) {
    // Under a filter the number no longer equals the object's position, so the base class does the
    // search. Without one the record is reached directly, and the cursor moves along with it.
    if (Filtering()) return TDataSet::GetRecordAt(recNo, buffer);
    if (recNo < 1 || recNo > ObjectCount()) return false;
    m_recNo = recNo;
    LoadBuffer(buffer, recNo);
    return true;
}

void TVaultCustomExposer::LoadFields() {
    TObject* object = CurrentObject();
    if (!object) return;
    for (const auto& field : Fields())
        LoadFieldFromObject(object, field.get());
    // Comes last, because calculated fields may use the values just loaded.
    GetCalcFields(MutableActiveBuffer());
}

int TVaultCustomExposer::GetFieldStrings(TField* field, QStringList& strings) {
    // Fills the list with the names of an enumeration and gives the position of the field's
    // current text. The result is -1 both for a field that is no enumeration, with the list left
    // empty, and for a text not in the list.
    if (!field) return -1;
    strings.clear();
    const size_t index = size_t(field->Index());
    const PropertyInfo* property = index < m_slots.size() ? m_slots[index].property : nullptr;
    if (!property || property->kind != PropertyKind::Enumeration) return -1;
    for (const QString& name : property->enumNames) {
        QVariant value = name;
        // The same translation as in reading, so the field's text, translated when it was loaded,
        // can be found among the names.
        if (OnTranslate) OnTranslate(this, field, value, false);
        strings << value.toString();
    }
    return int(strings.indexOf(field->AsString()));
}

// ---------------------------------------------------------------------------------------------
// Navigation

void TVaultCustomExposer::InternalFirst() {
    // Before the first record, so the next gmNext gives record 1.
    m_recNo = 0;
}

void TVaultCustomExposer::InternalLast() {
    // One past the end: with 3 objects this is 4, and the next gmPrior gives 3.
    m_recNo = ObjectCount() + 1;
}

void TVaultCustomExposer::InternalGotoBookmark(const TBookmark& bookmark) {
    TBookmark updated = bookmark;
    // A copy is brought up to date, as the caller's bookmark is const. If its object is no longer
    // there, the cursor stays where it is.
    UpdateBookmark(updated);
    if (updated.RecNo >= 1 && updated.RecNo <= ObjectCount()) m_recNo = updated.RecNo;
}

void TVaultCustomExposer::SetRecNo(int value) {
    if (!Active()) return;
    CheckBrowseMode();
    // Compared after CheckBrowseMode(), which may itself move the record; an unchanged number
    // sends no scroll events.
    if (value == RecNo()) return;
    DoBeforeScroll();
    m_recNo = value;
    ResyncBuffers();
    DoAfterScroll();
}

void TVaultCustomExposer::UpdateBookmark(TBookmark& bookmark) {
    const int count = ObjectCount();
    TObject* object = objectOf(bookmark);
    // The object being removed may still be found in the accessor at this moment, so it is ruled
    // out by name before any search.
    if (count == 0 || (object && object == m_removedObject.get())) {
        bookmark = TBookmark{-1, QVariant()};
        return;
    }
    // The usual case: the number still leads to the same object, and the search through all of
    // them is spared.
    if (bookmark.RecNo >= 1 && bookmark.RecNo <= count && object && Objects(bookmark.RecNo - 1) == object)
        return;
    // The object decides, not the number: one that moved from index 1 to 4 turns record 2 into 5.
    // Not found is -1 + 1 = 0, which is no record, just like a bookmark without an object.
    bookmark.RecNo = object ? GetAccessor()->IndexOfInstance(object) + 1 : 0;
}

bool TVaultCustomExposer::BookmarkValid(const TBookmark& bookmark) const {
    if (!Active() || bookmark.IsNull()) return false;
    TBookmark updated = bookmark;
    const_cast<TVaultCustomExposer*>(this)->UpdateBookmark(updated);
    return updated.RecNo > 0;
}

int TVaultCustomExposer::CompareBookmarks(const TBookmark& a, const TBookmark& b) const {
    if (a.IsNull() || b.IsNull()) return 0;
    auto* self = const_cast<TVaultCustomExposer*>(this);
    TBookmark first = a;
    TBookmark second = b;
    // Both are brought up to date first, so the order is that of the objects' present positions
    // and not of the time the bookmarks were taken.
    self->UpdateBookmark(first);
    self->UpdateBookmark(second);
    return first.RecNo < second.RecNo ? -1 : first.RecNo > second.RecNo ? 1 : 0;
}

bool TVaultCustomExposer::Locate(const QString& keyFields, const QVariant& keyValues,
                                 TLocateOptions options) {
    CheckBrowseMode();
    DoBeforeScroll();
    if (!HasSubject()) return false;
    TVaultCompareOptions compare = 0;
    if (options.testFlag(loCaseInsensitive)) compare |= coCaseInsensitive;
    if (options.testFlag(loPartialKey)) compare |= coPartial;
    const int index = GetAccessor()->FindObject(keyFields, keyValues, compare);
    if (index < 0) return false;
    // Sends the after-scroll event that belongs to DoBeforeScroll() above.
    MoveToObject(index);
    return true;
}

QVariant TVaultCustomExposer::Lookup(const QString& keyFields, const QVariant& keyValues,
                                     const QString& resultFields) {
    if (!Active() || !HasSubject()) return DB::NullValue();
    const int index = GetAccessor()->FindObject(keyFields, keyValues, 0);
    if (index < 0) return DB::NullValue();
    // A buffer of its own: the values are read without moving the cursor, changing the active
    // record or sending scroll events.
    TRecordBuffer buffer;
    LoadBuffer(buffer, index + 1);
    GetCalcFields(buffer);
    return ResultValues(buffer, resultFields);
}

// ---------------------------------------------------------------------------------------------
// Changes of the objects

// An accessor not made yet has no events to hold back: none is made for this (a closing exposer may no
// longer be able to name its subject).
void TVaultCustomExposer::DisableChanges() {
    if (m_accessor) m_accessor->DisableChanges();
    // Two sources have to be silenced, the accessor and the notifier. Each call needs its
    // EnableChanges().
    m_notifier->Disable();
}

void TVaultCustomExposer::EnableChanges() {
    if (m_accessor) m_accessor->EnableChanges();
    m_notifier->Enable();
}

bool TVaultCustomExposer::ChangesDisabled() {
    // An accessor not yet made counts as disabled, so the notifier alone then decides.
    return (!m_accessor || m_accessor->ChangesDisabled()) && m_notifier->Disabled();
}

void TVaultCustomExposer::ObjectChanged(TVaultObject* object) {
    // a write of our own reloads the record by itself
    if (!m_isOpen || !Active() || m_inSetFieldData) return;
    // In content mode the subject is the owner of the records and not one of them: its change can
    // mean another content, so the accessor is refreshed. During an edit this is left out, to keep
    // the record being edited.
    if (m_mode == TVaultAccessMode::amContent && object == GetSubject()) {
        if (State() == dsBrowse) GetAccessor()->Refresh();
        return;
    }
    // Compared through the bookmark, which names the object shown even if its position has changed
    // since.
    const bool held = !IsEmpty() && objectOf(ActiveBuffer().Bookmark) == object;
    if (!held) {
        // a copy of the record elsewhere (a grid's) is read again when next shown
        if (!m_recordClass || object->InheritsFrom(*m_recordClass))
            TDataLink::NotifyRecordRefreshed(*this, bookmarkOf(0, object));
        return;
    }
    // In browse mode the record is simply read again. During an edit this happens only with
    // eoSyncEdit, since reading replaces the values in the buffer.
    const bool browsing = State() == dsBrowse && (!m_recordClass || object->InheritsFrom(*m_recordClass));
    const bool syncing = DB::IsEditMode(State()) && m_options.testFlag(eoSyncEdit);
    if (!browsing && !syncing) return;
    LoadValues(MutableActiveBuffer(), object, true);
    GetCalcFields(MutableActiveBuffer());
    // The reloaded values count as a change of the record, so that the edit is not taken for an
    // untouched one.
    if (syncing) SetModified(true);
    DataEvent(deDataSetChange);
}

void TVaultCustomExposer::RefreshCurrentObject() {
    // Records that are not persistent objects, or not yet stored, have nothing to be read from.
    // The buffer is not reloaded here: that is left to ObjectChanged(), which the notifier calls
    // for refreshed objects.
    if (auto* persistent = dynamic_cast<TVaultObject*>(CurrentObject()))
        if (persistent->IsPersistent()) persistent->Refresh();
}

void TVaultCustomExposer::Clear() {
    // An edit is ended first, as its object may be among those about to be cleared.
    Cancel();
    GetAccessor()->Clear();
    Refresh();
}

// ---------------------------------------------------------------------------------------------
// Details

QList<TVaultCustomExposer*> TVaultCustomExposer::DetailExposers() const {
    // Joins two sources, the nested data sets and the details registered by hand. One present in
    // both is listed once, and pointers to destroyed ones are skipped.
    QList<TVaultCustomExposer*> details;
    for (const QPointer<TDataSet>& nested : NestedDataSets())
        if (auto* exposer = qobject_cast<TVaultCustomExposer*>(nested.data())) details << exposer;
    for (const QPointer<TVaultCustomExposer>& detail : m_details)
        if (detail && !details.contains(detail.data())) details << detail.data();
    return details;
}

void TVaultCustomExposer::AddDetailExposer(TVaultCustomExposer* detail) {
    // The list holds QPointers and owns nothing; null and a detail already registered are ignored.
    if (detail && !m_details.contains(detail)) m_details << detail;
}

void TVaultCustomExposer::RemoveDetailExposer(TVaultCustomExposer* detail) {
    // Affects only details registered by hand: a nested data set is still listed by
    // DetailExposers().
    m_details.removeAll(detail);
}
