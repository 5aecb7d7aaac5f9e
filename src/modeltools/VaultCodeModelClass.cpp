/*
 * Keeps the object tree of a Pascal source and the lists that make it searchable: classes with
 * their divisions and members, the paragraphs and sections around them, and the module holding
 * them. Loading a module resets it, puts a reader over the text and lets the nodes read
 * themselves. Classes and other types are entered in their module, which passes the entry on to
 * its project, and lookups take the same path, module first. A class holds its members twice, in
 * divisions by visibility and in flat lists by kind, so sorting and removing must keep both in
 * step.
 */
#include "modeltools/VaultCodeModel.h"

#include "modeltools/VaultCodeProject.h"
#include "modeltools/VaultCodeReader.h"
#include "platform/SysConsts.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {
// Compares addresses as base pointers, so the node needs no cast to T. A node of another kind
// matches nothing and leaves the list as it was.
template <class T> void RemoveNode(QList<T*>& list, const TVaultCodeObject* node) {
    list.removeIf([node](T* item) { return static_cast<const TVaultCodeObject*>(item) == node; });
}

// Ignores case, as Pascal identifiers do. Of several equal names the first in list order wins, so
// sorting the list can change which one is found.
template <class T> T* FindByName(const QList<T*>& list, const QString& name) {
    for (T* item : list)
        if (item->Name().compare(name, Qt::CaseInsensitive) == 0) return item;
    return nullptr;
}

// Lets the typed lists share one search that works on base pointers. The casts back to T are sound
// as long as the neighbours come from the list passed in, which holds T alone; null stays null.
template <class T>
bool FindNearestIn(const QList<T*>& list, T* node, T*& prior, T*& next,
                   const std::function<bool(const TVaultCodeObject*)>& filter,
                   const std::function<bool(const TVaultCodeObject*, const TVaultCodeObject*)>& less = {}) {
    TVaultCodeObject* p = nullptr;
    TVaultCodeObject* n = nullptr;
    const bool found = VaultCodeFindNearest(VaultCodeObjects(list), node, p, n, filter, less);
    prior = static_cast<T*>(p);
    next = static_cast<T*>(n);
    return found;
}

// The neighbours of Member among the members of one kind with its visibility.
bool FindNearestOfKind(const QList<TVaultCodeMember*>& list, TVaultCodeMember* member,
                       TVaultCodeMember*& prior, TVaultCodeMember*& next) {
    return FindNearestIn(
        list, member, prior, next,
        [member](const TVaultCodeObject* m) {
            // The cast holds because the candidates are the entries of the list, which are
            // members.
            return static_cast<const TVaultCodeMember*>(m)->Visibility() == member->Visibility();
        },
        TVaultCodeMembers::KindThenName);
}
} // namespace

// --- TVaultCodeClass ---

TVaultCodeClass::TVaultCodeClass(TVaultCodeObject* owner) : TVaultCodeType(owner) {
    // While the base constructor runs, the object is not yet a TVaultCodeClass, so its entry as a
    // class has to be made here and not there.
    if (TVaultCodeModule* module = RegisteredModule()) module->RegisterClass(this);
}

// With A as base of B and B as base of C, destroying B leaves C deriving from A. The base is
// fetched first, because the link to it is dropped further down.
TVaultCodeClass::~TVaultCodeClass() {
    // The subclasses move up to this class's base, or lose their base when there is none.
    TVaultCodeClass* base = m_baseClassLink.IsAttached() ? m_baseClassLink.Class() : nullptr;
    // The loop walks a copy, so relinking a subclass may change m_subClasses without upsetting the
    // iteration.
    for (TVaultCodeClass* sub : QList<TVaultCodeClass*>(m_subClasses))
        sub->SetBaseClass(base);
    m_baseClassLink.SetInstance(nullptr);
    // Subclasses still listed after the first pass have their links cleared directly, so that they
    // do not go on pointing at an object about to vanish.
    for (TVaultCodeClass* sub : QList<TVaultCodeClass*>(m_subClasses))
        sub->m_baseClassLink.SetInstance(nullptr);
    // The children are freed in this body, while the member lists of the class still exist; once
    // the body ends, those lists are destroyed.
    FreeObjects();
    if (TVaultCodeModule* module = RegisteredModule()) module->UnregisterClass(this);
}

void TVaultCodeClass::Register() {
    TVaultCodeType::Register();
    if (TVaultCodeModule* module = RegisteredModule()) module->RegisterClass(this);
}

// Takes the steps of Register() in reverse: the class entry goes before the type entry.
void TVaultCodeClass::Unregister() {
    if (TVaultCodeModule* module = RegisteredModule()) module->UnregisterClass(this);
    TVaultCodeType::Unregister();
}

void TVaultCodeClass::SetName(const QString& name) {
    TVaultCodeType::SetName(name);
    // Asks HasMetadataInfo() first, because MetadataInfo() creates the node when there is none,
    // and a mere renaming would then add one.
    if (HasMetadataInfo()) MetadataInfo()->Metadata()->SetName(name);
    // The methods are told last, so that UpdateProcName() runs when the class already has its new
    // name.
    for (TVaultCodeMethod* method : m_methods)
        method->UpdateProcName();
}

void TVaultCodeClass::SetBaseClass(TVaultCodeClass* base) {
    m_baseClassLink.SetInstance(base);
}

QString TVaultCodeClass::PascalUnitName() const {
    TVaultCodeModule* module = Module();
    return module ? module->PascalUnitName() : QString();
}

// Moves the class to the module of that name; no module is renamed. Nothing happens without a
// project, when the name is unknown, or when the class is already there.
void TVaultCodeClass::SetPascalUnitName(const QString& name) {
    TVaultCodeProject* project = Project();
    TVaultCodeModule* target = project ? project->FindModule(name) : nullptr;
    if (target && target != Module()) target->InterfaceSection()->AddClass(this);
}

// Creates the node on first use with this class as its owner, so even a call meant as a question
// can change the tree. HasMetadataInfo() answers without that effect.
TVaultCodeMetadataInfo* TVaultCodeClass::MetadataInfo() {
    if (auto* info = FindFirst<TVaultCodeMetadataInfo>()) return info;
    return new TVaultCodeMetadataInfo(this);
}

bool TVaultCodeClass::HasMetadataInfo() const {
    return FindFirst<TVaultCodeMetadataInfo>() != nullptr;
}

// Reuses the first division of the visibility and makes a new one only if there is none. The
// visibility is set before the division is handed out, so members are added to a division that
// already has it.
TVaultCodeDivision* TVaultCodeClass::DivisionFor(TVaultCodeVisibility visibility) {
    if (TVaultCodeDivision* division = FindDivision(visibility)) return division;
    auto* division = new TVaultCodeDivision(this);
    division->SetVisibility(visibility);
    return division;
}

// The three Add methods go through DivisionFor(): two public fields added in a row share one
// division, and the first private one may bring a new division with it.
TVaultCodeField* TVaultCodeClass::AddField(const QString& name, const QString& typeName,
                                           TVaultCodeVisibility visibility) {
    return DivisionFor(visibility)->AddField(name, typeName);
}

TVaultCodeMethod* TVaultCodeClass::AddMethod(const QString& name, TVaultCodeVisibility visibility) {
    return DivisionFor(visibility)->AddMethod(name);
}

TVaultCodeProperty* TVaultCodeClass::AddProperty(const QString& name, const QString& typeName,
                                                 TVaultCodeVisibility visibility) {
    return DivisionFor(visibility)->AddProperty(name, typeName);
}

// A source may open the same visibility twice, as in "private ... public ... private", and each
// opening is read as its own division. The first in list order is returned.
TVaultCodeDivision* TVaultCodeClass::FindDivision(TVaultCodeVisibility visibility) const {
    for (TVaultCodeDivision* division : m_divisions)
        if (division->Visibility() == visibility) return division;
    return nullptr;
}

// Looks in this class's own list; base classes are not searched. The same holds for the other
// lookups by name below.
TVaultCodeField* TVaultCodeClass::FindField(const QString& name) const {
    return FindByName(m_fields, name);
}

TVaultCodeMethod* TVaultCodeClass::FindMethod(const QString& name) const {
    return FindByName(m_methods, name);
}

TVaultCodeProperty* TVaultCodeClass::FindProperty(const QString& name) const {
    return FindByName(m_properties, name);
}

TVaultCodeMember* TVaultCodeClass::FindMember(const QString& name) const {
    return FindByName(m_members, name);
}

// The class counts as deriving from itself, so passing this gives true. Null gives false, since
// the walk ends before it could be compared.
bool TVaultCodeClass::DerivesFrom(TVaultCodeClass* other) {
    // Bounded by the number of classes that can stand above this one, so that a cycle made
    // through names can never loop.
    int steps = 0;
    for (TVaultCodeClass* cls = this; cls && steps < 100000; cls = cls->BaseClass(), ++steps)
        if (cls == other) return true;
    return false;
}

// Also compares the base's name as written, so a base that is known by name but has no class in
// the model still counts: a class declared as class(TForm) answers true to "tform".
bool TVaultCodeClass::DerivesFrom(const QString& name) {
    int steps = 0;
    for (TVaultCodeClass* cls = this; cls && steps < 100000; cls = cls->BaseClass(), ++steps)
        if (cls->Name().compare(name, Qt::CaseInsensitive) == 0 ||
            cls->BaseClassName().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// No filter is given, so all divisions are candidates; they are ordered by the numeric order of
// their visibilities.
bool TVaultCodeClass::FindNearestDivisions(TVaultCodeDivision* division, TVaultCodeDivision*& prior,
                                           TVaultCodeDivision*& next) {
    return FindNearestIn(m_divisions, division, prior, next, {},
                         [](const TVaultCodeObject* a, const TVaultCodeObject* b) {
                             return static_cast<const TVaultCodeDivision*>(a)->Visibility() <
                                    static_cast<const TVaultCodeDivision*>(b)->Visibility();
                         });
}

bool TVaultCodeClass::FindNearestFields(TVaultCodeMember* member, TVaultCodeMember*& prior,
                                        TVaultCodeMember*& next) {
    // The fields are copied into a list of member pointers, because the shared search and its
    // results are typed as members. Methods and properties do the same.
    return FindNearestOfKind(QList<TVaultCodeMember*>(m_fields.begin(), m_fields.end()), member, prior, next);
}

bool TVaultCodeClass::FindNearestMethods(TVaultCodeMember* member, TVaultCodeMember*& prior,
                                         TVaultCodeMember*& next) {
    return FindNearestOfKind(QList<TVaultCodeMember*>(m_methods.begin(), m_methods.end()), member, prior,
                             next);
}

bool TVaultCodeClass::FindNearestProperties(TVaultCodeMember* member, TVaultCodeMember*& prior,
                                            TVaultCodeMember*& next) {
    return FindNearestOfKind(QList<TVaultCodeMember*>(m_properties.begin(), m_properties.end()), member,
                             prior, next);
}

bool TVaultCodeClass::FindNearestMembers(const QList<TVaultCodeMember*>& list, TVaultCodeMember* member,
                                         TVaultCodeVisibilities visibilities, TVaultCodeMember*& prior,
                                         TVaultCodeMember*& next) {
    // An empty list stands for all members of the class, not for a search without candidates.
    // Unlike the searches by kind, this one takes the visibilities from the caller and not from
    // the member.
    return FindNearestIn(
        list.isEmpty() ? m_members : list, member, prior, next,
        [visibilities](const TVaultCodeObject* m) {
            return visibilities.Contains(static_cast<const TVaultCodeMember*>(m)->Visibility());
        },
        TVaultCodeMembers::KindThenName);
}

void TVaultCodeClass::Sort() {
    // Against a division, a node of another sort gives true when it is on the left and false when
    // it is on the right; two such nodes give false both ways. That keeps the order consistent, as
    // a sort requires.
    SortObjects([](const TVaultCodeObject* a, const TVaultCodeObject* b) {
        auto* da = dynamic_cast<const TVaultCodeDivision*>(a);
        auto* db = dynamic_cast<const TVaultCodeDivision*>(b);
        // The metadata comment and anything else that is no division keep their place ahead.
        if (!da || !db) return !da && db;
        return da->Visibility() < db->Visibility();
    });
    // The separate list of divisions must follow the order of the tree. Being stable, the sort
    // keeps equal visibilities in sequence, so FindDivision() goes on returning the same division.
    std::stable_sort(
        m_divisions.begin(), m_divisions.end(),
        [](TVaultCodeDivision* a, TVaultCodeDivision* b) { return a->Visibility() < b->Visibility(); });
    for (TVaultCodeDivision* division : m_divisions)
        division->Sort();
    // The flat lists are ordered by name alone; grouping by visibility is left to the divisions.
    const auto byName = [](const TVaultCodeObject* a, const TVaultCodeObject* b) {
        return VaultCodeNameLess(a, b);
    };
    std::stable_sort(m_members.begin(), m_members.end(), byName);
    std::stable_sort(m_fields.begin(), m_fields.end(), byName);
    std::stable_sort(m_methods.begin(), m_methods.end(), byName);
    std::stable_sort(m_properties.begin(), m_properties.end(), byName);
}

void TVaultCodeClass::Organize() {
    TVaultCodeType::Organize();
    Sort();
}

void TVaultCodeClass::Fixup() {
    TVaultCodeType::Fixup();
    // The base is read as a name, possibly before the class it names has been read, so the link is
    // resolved in this later step.
    m_baseClassLink.Resolve();
}

void TVaultCodeClass::RegisterMember(TVaultCodeMember* member) {
    // Each list is checked by itself, so a repeated call adds no duplicate, yet can still complete
    // a list the member was missing from. A member that is no field, method or property stays in
    // m_members alone.
    if (!m_members.contains(member)) m_members.append(member);
    if (auto* field = dynamic_cast<TVaultCodeField*>(member); field && !m_fields.contains(field))
        m_fields.append(field);
    if (auto* method = dynamic_cast<TVaultCodeMethod*>(member); method && !m_methods.contains(method))
        m_methods.append(method);
    if (auto* property = dynamic_cast<TVaultCodeProperty*>(member);
        property && !m_properties.contains(property))
        m_properties.append(property);
}

// Tries all four lists by address and asks for no type, because a dynamic_cast to the member's
// kind would fail once its destructor has reached the base part.
void TVaultCodeClass::UnregisterMember(TVaultCodeMember* member) {
    RemoveNode(m_members, member);
    RemoveNode(m_fields, member);
    RemoveNode(m_methods, member);
    RemoveNode(m_properties, member);
}

void TVaultCodeClass::RegisterSubClass(TVaultCodeClass* subClass) {
    if (!m_subClasses.contains(subClass)) m_subClasses.append(subClass);
}

// --- paragraphs ---

TVaultCodeSection* TVaultCodeParagraph::Owner() const {
    return dynamic_cast<TVaultCodeSection*>(TVaultCodeObject::Owner());
}

void TVaultCodeParagraph::Reset() {
    TVaultCodeObject::Reset();
    Clear();
}

TVaultCodeUses* TVaultCodeUsesClause::Add(const QString& name) {
    auto* uses = new TVaultCodeUses(this);
    uses->SetName(name);
    return uses;
}

// Null asks for a new class owned by this paragraph; an existing class is taken over from wherever
// it was, which is how SetPascalUnitName() moves one.
TVaultCodeClass* TVaultCodeTypes::AddClass(TVaultCodeClass* cls) {
    if (!cls) return new TVaultCodeClass(this);
    AdoptObject(cls);
    return cls;
}

TVaultCodeEnum* TVaultCodeTypes::AddEnum(const QString& name) {
    auto* type = new TVaultCodeEnum(this);
    type->SetName(name);
    return type;
}

TVaultCodeProc* TVaultCodeProcs::Add(const QString& name) {
    auto* proc = new TVaultCodeProc(this);
    proc->SetName(name);
    return proc;
}

// --- sections ---

TVaultCodeSection::~TVaultCodeSection() {
    // Frees the children while the section's own lists still exist, which is no longer so when the
    // base destructor runs.
    FreeObjects();
}

// The type paragraph is created when the first class needs it; later classes join it. AddProc()
// treats the routines the same way.
TVaultCodeClass* TVaultCodeSection::AddClass(TVaultCodeClass* cls) {
    TVaultCodeTypes* types = FindTypes();
    if (!types) types = new TVaultCodeTypes(this);
    return types->AddClass(cls);
}

TVaultCodeProc* TVaultCodeSection::AddProc(const QString& name) {
    TVaultCodeProcs* procs = FindProcs();
    if (!procs) procs = new TVaultCodeProcs(this);
    return procs->Add(name);
}

// A method's body is listed under its qualified name, as its heading is read, so "TFoo.Bar" finds
// it and "Bar" does not.
TVaultCodeProc* TVaultCodeSection::FindProc(const QString& name) const {
    return FindByName(m_procs, name);
}

bool TVaultCodeSection::FindNearestProcs(TVaultCodeProc* proc, TVaultCodeProc*& prior,
                                         TVaultCodeProc*& next) {
    return FindNearestIn(m_procs, proc, prior, next, {});
}

void TVaultCodeSection::Reset() {
    Clear();
    TVaultCodeObject::Reset();
}

// Peeks at one token and puts the reader back, so the keyword is still there for the section that
// follows.
bool TVaultCodeSection::AtSectionEnd(TVaultCodeReader& reader) const {
    const TVaultTextPos start = reader.Position();
    const QString token = reader.ReadToken();
    reader.SetPosition(start);
    const QString next = NextSectionKeyword();
    // The test for an empty keyword matters at the end of the text, where an empty token would
    // otherwise equal it and count as a section's end.
    return (!next.isEmpty() && token.compare(next, Qt::CaseInsensitive) == 0) ||
           token.compare(QStringLiteral("end"), Qt::CaseInsensitive) == 0;
}

// --- TVaultCodeModule ---

TVaultCodeModule::TVaultCodeModule(TVaultCodeObject* owner) : TVaultCodeObject(owner) {}

TVaultCodeModule::~TVaultCodeModule() {
    FreeObjects();
}

QString TVaultCodeModule::ModuleTypeName() const {
    switch (m_moduleType) {
    case mtProgram:
        return QStringLiteral("program");
    case mtLibrary:
        return QStringLiteral("library");
    // A unit leaves the switch and shares the final return, which also covers a value outside the
    // listed ones.
    case mtUnit:
        break;
    }
    return QStringLiteral("unit");
}

QString TVaultCodeModule::PascalUnitName() const {
    const QString source = m_fileName.isEmpty() ? Name() : m_fileName;
    // Cuts at both kinds of separator, whatever the platform: "src\Main.Forms.pas" becomes
    // "Main.Forms.pas" here and "Main.Forms" below.
    QString base = source.section(u'/', -1).section(u'\\', -1);
    const qsizetype dot = base.lastIndexOf(u'.');
    // Only the last dot counts, and one in first place is kept, so a name such as ".pas" does not
    // shrink to nothing.
    if (dot > 0) base.truncate(dot);
    return base;
}

// Finds or creates, so the section accessors do not return null, but asking for a section adds it
// to the module. Test for its presence by other means when the tree must stay unchanged.
template <class S> S* TVaultCodeModule::SectionOf() {
    if (S* section = FindFirst<S>()) return section;
    return new S(this);
}

TVaultCodeInterfaceSection* TVaultCodeModule::InterfaceSection() {
    return SectionOf<TVaultCodeInterfaceSection>();
}
TVaultCodeImplementationSection* TVaultCodeModule::ImplementationSection() {
    return SectionOf<TVaultCodeImplementationSection>();
}
TVaultCodeInitializationSection* TVaultCodeModule::InitializationSection() {
    return SectionOf<TVaultCodeInitializationSection>();
}
TVaultCodeFinalizationSection* TVaultCodeModule::FinalizationSection() {
    return SectionOf<TVaultCodeFinalizationSection>();
}
TVaultCodeProgramSection* TVaultCodeModule::ProgramSection() {
    return SectionOf<TVaultCodeProgramSection>();
}

// Null when the module stands alone, outside a project; callers have to check for that.
TVaultCodeProject* TVaultCodeModule::Owner() const {
    return dynamic_cast<TVaultCodeProject*>(TVaultCodeObject::Owner());
}

// The module's own classes come first, so they hide a class of the same name elsewhere in the
// project.
TVaultCodeClass* TVaultCodeModule::FindClass(const QString& name) const {
    if (TVaultCodeClass* cls = m_classes.Find(name)) return cls;
    return Owner() ? Owner()->FindClass(name) : nullptr;
}

TVaultCodeType* TVaultCodeModule::FindType(const QString& name) const {
    if (TVaultCodeType* type = m_types.Find(name)) return type;
    return Owner() ? Owner()->FindType(name) : nullptr;
}

void TVaultCodeModule::RegisterType(TVaultCodeType* type) {
    m_types.Add(type);
    if (TVaultCodeProject* project = Owner()) project->RegisterType(type);
}

void TVaultCodeModule::UnregisterType(TVaultCodeType* type) {
    m_types.Remove(type);
    if (TVaultCodeProject* project = Owner()) project->UnregisterType(type);
}

void TVaultCodeModule::RegisterClass(TVaultCodeClass* cls) {
    // The constructor and Register() of a class both come here; when the list refuses the class,
    // the project is not told again.
    if (!m_classes.Add(cls)) return;
    if (TVaultCodeProject* project = Owner()) project->RegisterClass(cls);
}

void TVaultCodeModule::UnregisterClass(TVaultCodeClass* cls) {
    m_classes.Remove(cls);
    if (TVaultCodeProject* project = Owner()) project->UnregisterClass(cls);
}

// A class stands in two lists, as a type and as a class. Both find by name, so both must learn of
// the change, and the project after them.
void TVaultCodeModule::TypeRenamed(TVaultCodeType* type) {
    m_types.Renamed(type);
    if (auto* cls = dynamic_cast<TVaultCodeClass*>(type)) m_classes.Renamed(cls);
    if (TVaultCodeProject* project = Owner()) project->TypeRenamed(type);
}

void TVaultCodeModule::Reset() {
    Clear();
    TVaultCodeObject::Reset();
}

void TVaultCodeModule::LoadFromString(const QString& text, TVaultCodeScope scope) {
    Reset();
    TVaultCodeReader reader(text);
    ReadModule(reader, scope);
}

void TVaultCodeModule::LoadFromStream(QIODevice* stream, TVaultCodeScope scope) {
    Reset();
    TVaultCodeReader reader(stream, false);
    ReadModule(reader, scope);
}

void TVaultCodeModule::LoadFromFile(const QString& fileName, TVaultCodeScope scope) {
    QFile file(fileName);
    // The file is opened and read before anything is changed, so a failure to open it leaves the
    // old name and tree in place.
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(SysConsts::FileError(SysConsts::SCannotOpenFile, fileName, file.errorString()));
    // The reader takes 16-bit characters: the file's text is decoded first.
    const QString text = QString::fromUtf8(file.readAll());
    m_fileName = fileName;
    LoadFromString(text, scope);
}

void TVaultCodeModule::ReadModule(TVaultCodeReader& reader, TVaultCodeScope scope) {
    // Stored before reading starts, because InternalRead() gets no scope of its own and looks here
    // to decide whether to go on past the interface.
    m_scope = scope;
    Read(reader);
}
