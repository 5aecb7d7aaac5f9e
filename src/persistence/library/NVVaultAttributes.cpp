/*
 * Adds display settings, required and range checks and multi-language texts to the persistent
 * string, memo, date-time, reference and reference-list attributes. A multi-language text holds
 * links to translation attributes in m_trx, indexed by language, and most text operations walk
 * those links in one fixed language order, skipping empty slots and languages that are not data
 * languages. Copying runs the inherited Assign first and then takes the display settings from a
 * source of the same class. Reference lists also ask their owner whether they hold its details,
 * which decides what clearing and copying do with the items. NVRegisterAttributeClasses has to run
 * before the settings can be found by name as properties.
 */
#include "persistence/library/NVVaultAttributes.h"

#include "core/NVStrUtils.h"
#include "persistence/library/NVVaultMessages.h"
#include "persistence/library/NVVaultObject.h"
#include "platform/StringList.h"
#include "platform/SysUtils.h"

#include <QScopedValueRollback>

#include <initializer_list>

COURTLOG_DEFINE_CLASSINFO(TNVVaultString, TVaultString, [] { return new TNVVaultString; })
COURTLOG_DEFINE_CLASSINFO(TNVVaultMemo, TVaultMemo, [] { return new TNVVaultMemo; })
COURTLOG_DEFINE_CLASSINFO(TNVVaultDateTime, TVaultDateTime, [] { return new TNVVaultDateTime; })
COURTLOG_DEFINE_CLASSINFO(TNVVaultReference, TVaultReference, [] { return new TNVVaultReference; })
COURTLOG_DEFINE_CLASSINFO(TNVVaultReferences, TVaultReferences, [] { return new TNVVaultReferences; })

namespace {

// The order in which translations are visited, and so the order in which handlers and the
// translation procedure are called. Each value also serves as an index into m_trx, so a language
// added here needs a slot there.
constexpr std::initializer_list<TAppLanguage> allLanguages = {mlItalian, mlEnglish, mlGerman,
                                                              mlSpanish, mlFrench,  mlPortuguese};

// The one slot behind both AutoTranslateProc and SetAutoTranslateProc. As a local static it is
// made on first use, so it can be set during static initialisation of another source file.
TNVAutoTranslateProc& autoTranslateProc() {
    static TNVAutoTranslateProc proc;
    return proc;
}

} // namespace

// ---- display properties

TNVAttributeDisplay::~TNVAttributeDisplay() = default;

// Visible and ReadOnly go through their setters, so whatever a setter does beyond storing also
// happens on a copy. Visible is read through its accessor, so the source's answer is copied.
void TNVAttributeDisplay::AssignDisplay(const TNVAttributeDisplay& source) {
    m_required = source.m_required;
    m_position = source.m_position;
    m_displaySize = source.m_displaySize;
    SetVisible(source.Visible());
    SetReadOnly(source.m_readOnly);
}

// Adds an entry only when there is a list, the attribute is required and it is empty. The entry
// carries the attribute's owner as its object, so the reader of the list can get from a message to
// the object concerned. A description, when given, replaces the attribute's name in the message.
void TNVAttributeDisplay::CheckRequired(const TVaultAttribute& attribute, TStringList* errorList,
                                        const QString& description) const {
    if (!errorList || !m_required || !attribute.IsEmpty()) return;
    const QString name = description.isEmpty() ? attribute.Name() : description;
    errorList->AddObject(Format(NVVaultMessages::MsgErrFieldRequired(), {name}),
                         attribute.GetAbstractOwner());
}

// ---- texts and memos

QString TNVMultiLanguageText::Joined(const QString& current, const QString& text, TJoin join) {
    // With current "a" and text "b", Replace gives "b", Append "ab" and AppendLine "a", a line
    // break, "b". AppendLine on an empty current gives just "b", so a text never starts with a
    // break of the join's own making.
    switch (join) {
    case TJoin::Replace:
        return text;
    case TJoin::Append:
        return current + text;
    case TJoin::AppendLine:
        return current.isEmpty() ? text : current + QStringLiteral("\r\n") + text;
    }
    return text;
}

QString TNVMultiLanguageText::Cased(const QString& value) const {
    if (m_charCase == ccUpperCase) return value.toUpper();
    if (m_charCase == ccLowerCase) return value.toLower();
    return value;
}

// A translation shows only while m_showTrx is set, whatever its stored flag says; for a text that
// is not a translation m_showTrx plays no part.
bool TNVMultiLanguageText::Visible() const {
    if (!StoredVisible()) return false;
    return !(m_isTranslation && !m_showTrx);
}

// Passed on to the linked translations, whose stored flag changes with it. A translation with
// m_showTrx off still answers false from Visible afterwards.
void TNVMultiLanguageText::SetVisible(bool value) {
    TNVAttributeDisplay::SetVisible(value);
    if (!m_isMultiLanguage) return;
    for (TNVMultiLanguageText* trx : m_trx)
        if (trx) trx->SetVisible(value);
}

void TNVMultiLanguageText::SetReadOnly(bool value) {
    TNVAttributeDisplay::SetReadOnly(value);
    if (!m_isMultiLanguage) return;
    for (TNVMultiLanguageText* trx : m_trx)
        if (trx) trx->SetReadOnly(value);
}

// Works only on a translation linked to its owner text; on anything else the flag is forced off
// and the stored visibility stays as it was.
void TNVMultiLanguageText::SetShowTrx(bool value) {
    if (!m_isTranslation || !m_ownerMultiLangAttr) {
        m_showTrx = false;
        return;
    }
    // The first three letters of a translation's name are its language code.
    m_showTrx = value && NVMultiLanguage::IsDataLanguageCode(TextAttribute().Name().left(3));
    // The stored flag follows as well: off when the translation is hidden, and the owner's current
    // visibility when it is shown. Showing a translation of a hidden text therefore leaves it
    // hidden until the owner's SetVisible passes true down.
    TNVAttributeDisplay::SetVisible(m_showTrx && m_ownerMultiLangAttr->Visible());
}

void TNVMultiLanguageText::CheckValid(TStringList* errorList, const QString& attributeDescription) const {
    CheckRequired(TextAttribute(), errorList, attributeDescription);
}

// For a multi-language text the translations decide and its own text is not looked at. One
// non-empty translation in a data language is enough to make it not empty.
bool TNVMultiLanguageText::TextIsEmpty() const {
    if (!m_isMultiLanguage) return Text().isEmpty();
    for (TAppLanguage language : allLanguages) {
        const TNVMultiLanguageText* trx = m_trx[size_t(language)];
        if (trx && NVMultiLanguage::IsDataLanguage(language) && !trx->Text().isEmpty()) return false;
    }
    return true;
}

// Strings pass false for languageFlags and keep their own multi-language role; memos pass true and
// take over the source's. The links in m_trx and to the owner text are not copied in either case.
// m_showTrx is copied directly, without the checks and the visibility change of SetShowTrx.
void TNVMultiLanguageText::AssignTextFlags(const TNVMultiLanguageText& source, bool languageFlags) {
    AssignDisplay(source);
    m_charCase = source.m_charCase;
    if (!languageFlags) return;
    m_isMultiLanguage = source.m_isMultiLanguage;
    m_isTranslation = source.m_isTranslation;
    m_showTrx = source.m_showTrx;
}

// The English translation is left as it is. The answer says whether any translation was reached,
// not whether one is now visible: SetShowTrx may still turn the flag off for it.
bool TNVMultiLanguageText::ShowTrxAttributes(bool show) {
    bool touched = false;
    for (TAppLanguage language : allLanguages) {
        TNVMultiLanguageText* trx = m_trx[size_t(language)];
        if (!trx || language == mlEnglish || !NVMultiLanguage::IsDataLanguage(language)) continue;
        trx->SetShowTrx(show);
        touched = true;
    }
    return touched;
}

// Fills translations from this text's own value, taken to be in the original language, and answers
// whether at least one was set. Without a translation procedure nothing happens and the answer is
// false.
bool TNVMultiLanguageText::AutoTrxAttributes(bool forceTranslation) {
    const TNVAutoTranslateProc& translate = autoTranslateProc();
    if (!translate) return false;
    const TAppLanguage original = NVMultiLanguage::GetOriginalLanguage();
    bool obtained = false;
    for (TAppLanguage language : allLanguages) {
        TNVMultiLanguageText* trx = m_trx[size_t(language)];
        if (!trx || language == original || !NVMultiLanguage::IsDataLanguage(language)) continue;
        // Without forceTranslation only empty translations are filled, so a text already entered
        // is kept. An empty own text is never sent for translation, even when forced.
        if (Text().isEmpty() || (!forceTranslation && !trx->Text().isEmpty())) continue;
        QString translation;
        translate(Text(), original, language, translation);
        // The procedure hands its result back through the last argument; left empty it means no
        // translation was obtained, and the existing text stays even under forceTranslation.
        if (translation.isEmpty()) continue;
        trx->SetText(translation);
        obtained = true;
    }
    return obtained;
}

void TNVMultiLanguageText::ForEachTranslation(
    const std::function<void(TAppLanguage, TNVMultiLanguageText*)>& step) {
    for (TAppLanguage language : allLanguages) {
        TNVMultiLanguageText* trx = m_trx[size_t(language)];
        if (trx && NVMultiLanguage::IsDataLanguage(language)) step(language, trx);
    }
}

// Copies the source's own text into this one and, when both sides are multi-language, each
// translation into the one of the same language. With own text "a", source "b", prefix "(" and
// postfix ")", Append gives "a(b)" and Replace "(b)". A translation the source has no counterpart
// for stays unchanged, and a null source changes nothing.
void TNVMultiLanguageText::CopyMultiLanguage(const TNVMultiLanguageText* source, const QString& prefix,
                                             const QString& postfix, TJoin ownJoin, TJoin translationJoin,
                                             const TNVAssignTranslationEvent& handler, void* data) {
    if (!source) return;
    TAssigningScope assigning(*this);
    SetText(Joined(Text(), prefix + source->Text() + postfix, ownJoin));
    if (!m_isMultiLanguage || !source->m_isMultiLanguage) return;
    ForEachTranslation([&](TAppLanguage language, TNVMultiLanguageText* trx) {
        const TNVMultiLanguageText* sourceTrx = source->m_trx[size_t(language)];
        if (!sourceTrx) return;
        const QString text = prefix + sourceTrx->Text() + postfix;
        // A handler takes the place of storing: it gets the new piece with prefix and postfix but
        // not joined to the present translation, so any appending is up to the handler. The own
        // text above is set directly in both cases.
        if (handler)
            handler(data, text, language, AttributeOf(trx));
        else
            trx->SetText(Joined(trx->Text(), text, translationJoin));
    });
}

// Stores nothing: the joined texts are only returned, by language. A text that is not
// multi-language gives an empty map.
QMap<TAppLanguage, QString>
TNVMultiLanguageText::SmartConcantMultiLanguage(const QList<const TNVMultiLanguageText*>& sources,
                                                const QString& postfix, const QString& prefix,
                                                const QString& delimiter) const {
    QMap<TAppLanguage, QString> result;
    if (!m_isMultiLanguage) return result;
    for (TAppLanguage language : allLanguages) {
        const TNVMultiLanguageText* trx = m_trx[size_t(language)];
        if (!trx || !NVMultiLanguage::IsDataLanguage(language)) continue;
        QString joined = trx->Text();
        for (const TNVMultiLanguageText* source : sources) {
            if (!source || !source->m_isMultiLanguage) continue;
            const TNVMultiLanguageText* sourceTrx = source->m_trx[size_t(language)];
            // An empty source translation is passed over whole, so its prefix, postfix and
            // delimiter do not appear on their own.
            if (!sourceTrx || sourceTrx->Text().isEmpty()) continue;
            joined = NVStrUtils::JoinStrings({joined, prefix + sourceTrx->Text() + postfix}, delimiter);
        }
        // Inserted even when nothing was joined, so the map has an entry, possibly empty, for each
        // linked translation in a data language.
        result.insert(language, joined);
    }
    return result;
}

void TNVVaultString::SetValue(const QString& value) {
    // The case is applied before the length is measured because upper-casing can lengthen a text:
    // "straße" has 6 characters but becomes "STRASSE" with 7, which a size of 6 cuts to "STRASS".
    QString text = Cased(value);
    // A size of 0 declares no limit.
    const int size = Metadata() ? Metadata()->Size() : 0;
    // With a size of 5 and a surrogate pair at indexes 4 and 5, the character at index 4 is a high
    // surrogate, so the text is cut to 4 and the whole pair goes. Otherwise exactly size units
    // remain.
    if (size > 0 && text.size() > size) {
        // A character beyond the 16-bit range is never cut in half.
        text.truncate(text.at(size - 1).isHighSurrogate() ? size - 1 : size);
    }
    TNVTextKind::SetValue(text);
}

void TNVVaultString::Assign(const TObject* source) {
    TNVTextKind::Assign(source);
    if (auto other = dynamic_cast<const TNVVaultString*>(source)) {
        // The flags saying whether this string is multi-language or a translation stay its own;
        // display settings and character case are taken over.
        AssignTextFlags(*other, false);
        m_defaultValue = other->m_defaultValue;
    }
}

// On a string that is not multi-language the value simply replaces the text; append and handler
// matter only for translations. Otherwise every linked translation gets the same value.
void TNVVaultString::AssignMultiLanguageValue(const QString& value, bool append,
                                              const TNVAssignTranslationEvent& handler, void* data) {
    if (!IsMultiLanguage()) {
        SetValue(value);
        return;
    }
    TAssigningScope assigning(*this);
    ForEachTranslation([&](TAppLanguage language, TNVMultiLanguageText* trx) {
        if (handler) {
            handler(data, value, language, AttributeOf(trx));
            return;
        }
        trx->SetText(Joined(trx->Text(), value, append ? TJoin::Append : TJoin::Replace));
        // The own text mirrors the original language's translation. It is read back after SetText,
        // so it includes the appended part and any casing or cutting done there: "ab" with "c"
        // appended leaves "abc" in both.
        if (language == NVMultiLanguage::GetOriginalLanguage()) SetValue(trx->Text());
    });
    // Covers an own text the loop left empty, as when a handler took over the storing or no
    // translation in the original language is linked.
    if (Value().isEmpty()) SetValue(value);
}

void TNVVaultString::AssignMultiLanguage(const TNVVaultString* source, const QString& prefix, bool append,
                                         const QString& postfix, const TNVAssignTranslationEvent& handler,
                                         void* data) {
    const TJoin join = append ? TJoin::Append : TJoin::Replace;
    CopyMultiLanguage(source, prefix, postfix, join, join, handler, data);
}

void TNVVaultString::AssignMultiLanguageMemo(const TNVVaultMemo* source, const QString& prefix, bool append,
                                             const QString& postfix, const TNVAssignTranslationEvent& handler,
                                             void* data) {
    CopyOtherKind(source, prefix, append, postfix, handler, data);
}

// Only the character case is applied here; unlike the string, a memo is not cut to the metadata's
// size.
void TNVVaultMemo::SetValue(const QString& value) {
    TNVTextKind::SetValue(Cased(value));
}

void TNVVaultMemo::Assign(const TObject* source) {
    TNVTextKind::Assign(source);
    if (auto other = dynamic_cast<const TNVVaultMemo*>(source)) AssignTextFlags(*other, true);
}

// Differs from the string in two ways: appended values go on a new line, and for a multi-language
// memo only the translations change while its own text stays as it was.
void TNVVaultMemo::AssignMultiLanguageValue(const QString& value, bool append,
                                            const TNVAssignTranslationEvent& handler, void* data) {
    if (!IsMultiLanguage()) {
        SetValue(value);
        return;
    }
    TAssigningScope assigning(*this);
    ForEachTranslation([&](TAppLanguage language, TNVMultiLanguageText* trx) {
        if (handler)
            handler(data, value, language, AttributeOf(trx));
        else
            trx->SetText(Joined(trx->Text(), value, append ? TJoin::AppendLine : TJoin::Replace));
    });
}

void TNVVaultMemo::AssignMultiLanguage(const TNVVaultMemo* source, const QString& prefix, bool append,
                                       const QString& postfix, const TNVAssignTranslationEvent& handler,
                                       void* data) {
    // The memo's own text and its translations use the same join, here by line where the string
    // appends directly.
    const TJoin join = append ? TJoin::AppendLine : TJoin::Replace;
    CopyMultiLanguage(source, prefix, postfix, join, join, handler, data);
}

void TNVVaultMemo::AssignMultiLanguageString(const TNVVaultString* source, const QString& prefix, bool append,
                                             const QString& postfix, const TNVAssignTranslationEvent& handler,
                                             void* data) {
    CopyOtherKind(source, prefix, append, postfix, handler, data);
}

// ---- date-time

void TNVVaultDateTime::Assign(const TObject* source) {
    TVaultDateTime::Assign(source);
    if (auto other = dynamic_cast<const TNVVaultDateTime*>(source)) {
        AssignDisplay(*other);
        m_minValue = other->m_minValue;
        m_maxValue = other->m_maxValue;
        m_defaultValue = other->m_defaultValue;
    }
}

// A value of 0 stands for no date. The exception is a required attribute with one of the two time
// masks below, where 0 is midnight; an optional time of 0 still counts as empty.
bool TNVVaultDateTime::GetIsEmpty() const {
    if (Value() != 0) return false;
    // A required time may well be midnight: under a time mask 0 is a value, not the absence of one.
    const QString mask = EditMaskText();
    // The mask is compared whole, including the trailing blank, so a time mask written any other
    // way is not recognised and its 0 stays empty.
    const bool timeMask = mask == QStringLiteral("!99:99:99;1; ") || mask == QStringLiteral("!99:99;1; ");
    return !(timeMask && Required());
}

void TNVVaultDateTime::CheckValid(TStringList* errorList, const QString& attributeDescription) const {
    CheckRequired(*this, errorList, attributeDescription);
    // Both limits at 0 mean that no range is declared.
    if (!errorList || (m_minValue == 0 && m_maxValue == 0)) return;
    // The limits are inclusive and compared with the time of day as part of the value: with limits
    // 10 and 20, the value 20 passes but 20.5, noon of that last day, is reported.
    if (Value() < m_minValue || Value() > m_maxValue)
        errorList->AddObject(Format(NVVaultMessages::MsgErrDateMinMax(),
                                    {Name(), DateToStr(m_minValue), DateToStr(m_maxValue)}),
                             GetAbstractOwner());
}

// ---- reference

TNVVaultReference::~TNVVaultReference() {
    // Gives back the count that SetOldReferencedObject took.
    if (m_oldReferencedObject) m_oldReferencedObject->Free();
}

// Holds a count on the object for as long as it is kept here. The new object is counted before the
// old one is given back, so it survives even if the old one was all that kept it alive, and the
// field is switched first so that it never points at an object already released.
void TNVVaultReference::SetOldReferencedObject(TVaultObject* value) {
    if (value == m_oldReferencedObject) return;
    if (value) value->AddRef();
    TVaultObject* previous = m_oldReferencedObject;
    m_oldReferencedObject = value;
    if (previous) previous->Free();
}

// Takes over the display settings but does not touch OldReferencedObject, which stays with this
// attribute.
void TNVVaultReference::Assign(const TObject* source) {
    TVaultReference::Assign(source);
    if (auto other = dynamic_cast<const TNVVaultReference*>(source)) AssignDisplay(*other);
}

void TNVVaultReference::CheckValid(TStringList* errorList, const QString& attributeDescription) const {
    CheckRequired(*this, errorList, attributeDescription);
}

// ---- references

bool TNVVaultReferences::OwnsDetails() const {
    // True when the owner names this very list among its detail containers; the comparison is by
    // address, not by name. The container is reset on each pass, so an earlier answer cannot be
    // matched again.
    auto owner = dynamic_cast<const TNVVaultObject*>(Owner());
    if (!owner) return false;
    for (int i = 0; i < owner->GetDetailContainerCount(); ++i) {
        TVaultContainer* container = nullptr;
        QString masterAttribName;
        owner->GetDetailContainer(i, container, masterAttribName);
        if (container == this) return true;
    }
    return false;
}

void TNVVaultReferences::Assign(const TObject* source) {
    TVaultReferences::Assign(source);
    if (auto other = dynamic_cast<const TNVVaultReferences*>(source)) AssignDisplay(*other);
    // Details belong to the master they were copied from, so a detail list ends up empty after a
    // copy instead of sharing the source's items.
    if (Count() > 0 && OwnsDetails()) {
        // Tells InternalClear that these items are the source's, so they are not handed to this
        // owner for disposal. The flag goes back to its former value when the scope ends, also on
        // an exception.
        const QScopedValueRollback<bool> dropping(m_droppingCopiedDetails, true);
        Clear();
    }
}

// The details are handed to the owner before the inherited clear, while the list still has them. A
// list that does not hold details just lets its items go.
void TNVVaultReferences::InternalClear() {
    auto owner = dynamic_cast<TNVVaultObject*>(Owner());
    if (owner && !m_droppingCopiedDetails && OwnsDetails()) {
        for (int i = Count() - 1; i >= 0; --i)
            if (auto item = dynamic_cast<TNVVaultObject*>(Items(i))) owner->AddDetailToDispose(item);
    }
    TVaultReferences::InternalClear();
}

// Collects, from the items GetInstances returns, the attributes named masterAttribName that point
// at master. The pointers belong to the items, so they are valid only as long as those live.
QList<TVaultReference*> TNVVaultReferences::DetailReferencesInMemory(const QString& masterAttribName,
                                                                     const TVaultObject* master) {
    QList<TVaultReference*> result;
    for (int i = 0; i < Count(); ++i) {
        TVaultObject* item = GetInstances(i);
        if (!item) continue;
        TVaultReference* reference = NVVaultAttributes::LoadedReferenceTo(item, masterAttribName, master);
        // An item listed twice still holds its master once.
        if (reference && !result.contains(reference)) result << reference;
    }
    return result;
}

// Stores in list order; an exception from one item ends the loop, with the items before it already
// stored.
void TNVVaultReferences::StoreReferences(TVaultConflictAction conflictAction) {
    for (int i = 0; i < Count(); ++i)
        if (TVaultObject* item = Items(i)) item->Store(conflictAction);
}

void TNVVaultReferences::CheckValid(TStringList* errorList, const QString& attributeDescription) const {
    CheckRequired(*this, errorList, attributeDescription);
}

void TNVVaultReferences::InternalMove(int curIndex, int newIndex) {
    TVaultReferences::InternalMove(curIndex, newIndex);
    // The owner is told after the move, so it finds the list in its new order; both indexes are
    // passed as given.
    if (auto owner = dynamic_cast<TNVVaultObject*>(Owner())) owner->AfterMoveDetail(this, curIndex, newIndex);
}

namespace NVVaultAttributes {

const TNVAutoTranslateProc& AutoTranslateProc() {
    return autoTranslateProc();
}

// Replaces the procedure for the whole program; an empty one switches automatic translation off,
// and AutoTrxAttributes then answers false.
void SetAutoTranslateProc(TNVAutoTranslateProc proc) {
    autoTranslateProc() = std::move(proc);
}

// Answers the item's attribute of that name when it is a reference currently holding target, else
// null: for a missing attribute, one of another kind, or a null item or target.
TVaultReference* LoadedReferenceTo(TVaultObject* item, const QString& attributeName,
                                   const TVaultObject* target) {
    if (!item || !target) return nullptr;
    // Looking leaves the item as it was.
    TVaultObject::ChangesGuard changesOff(item);
    auto reference = dynamic_cast<TVaultReference*>(item->FindAttribute(attributeName));
    // HasValue comes first so that Value is not called on a reference that holds nothing.
    return reference && reference->HasValue() && reference->Value() == target ? reference : nullptr;
}

namespace {

// The data-entry forms find the display properties of an attribute by name. The accessors are called on
// the attribute's own class (not through member pointers of the mix-in bases, which would need the pointer
// adjusted between the bases).
template <class C, class Get, class Set>
PropertyInfo property(const char* name, PropertyKind kind, Get get, Set set) {
    PropertyInfo p;
    p.name = QString::fromLatin1(name);
    p.kind = kind;
    // Both casts are unchecked, so the property may only be added to the class info of C or of a
    // class derived from it.
    p.get = [get](const TObject* o) { return QVariant::fromValue(get(*static_cast<const C*>(o))); };
    p.set = [set](TObject* o, const QVariant& v) { set(*static_cast<C*>(o), v); };
    return p;
}

// Needs a getter and a setter that follow the naming: Visible with bool is published as "Visible",
// read with a.Visible() and written with a.SetVisible(v.value<bool>()).
#define COURTLOG_PUBLISH(C, info, Name, kind, type)                                                          \
    info.AddProperty(property<C>(                                                                            \
        #Name, kind, [](const C& a) { return a.Name(); },                                                    \
        [](C& a, const QVariant& v) { a.Set##Name(v.value<type>()); }))

// Required, Position, DisplaySize (where the kind shows one), Visible and ReadOnly, in the kind's order.
template <class C> void publishDisplay(ClassInfo& info, bool displaySize, bool displaySizeFirst = false) {
    COURTLOG_PUBLISH(C, info, Required, PropertyKind::Boolean, bool);
    if (displaySize && displaySizeFirst) COURTLOG_PUBLISH(C, info, DisplaySize, PropertyKind::Integer, int);
    COURTLOG_PUBLISH(C, info, Position, PropertyKind::Integer, int);
    if (displaySize && !displaySizeFirst) COURTLOG_PUBLISH(C, info, DisplaySize, PropertyKind::Integer, int);
    COURTLOG_PUBLISH(C, info, Visible, PropertyKind::Boolean, bool);
    COURTLOG_PUBLISH(C, info, ReadOnly, PropertyKind::Boolean, bool);
}

template <class C> void publishTextFlags(ClassInfo& info) {
    // Written out instead of published through the macro because the case travels as an int in
    // both directions and the property carries the names of its values.
    PropertyInfo charCase = property<C>(
        "CharCase", PropertyKind::Enumeration, [](const C& a) { return int(a.CharCase()); },
        [](C& a, const QVariant& v) { a.SetCharCase(TNVCharCase(v.toInt())); });
    charCase.enumNames = {QStringLiteral("ccNormal"), QStringLiteral("ccUpperCase"),
                          QStringLiteral("ccLowerCase")};
    info.AddProperty(std::move(charCase));
    COURTLOG_PUBLISH(C, info, IsMultiLanguage, PropertyKind::Boolean, bool);
    COURTLOG_PUBLISH(C, info, IsTranslation, PropertyKind::Boolean, bool);
    // SetShowTrx drops the value while the text is not a translation linked to its owner, so code
    // that sets these by name has to set IsTranslation before ShowTrx.
    COURTLOG_PUBLISH(C, info, ShowTrx, PropertyKind::Boolean, bool);
}

void publishProperties() {
    ClassInfo& text = ClassRegistry::Editable(TNVVaultString::StaticClassInfo());
    publishDisplay<TNVVaultString>(text, true);
    COURTLOG_PUBLISH(TNVVaultString, text, DefaultValue, PropertyKind::String, QString);
    publishTextFlags<TNVVaultString>(text);

    ClassInfo& memo = ClassRegistry::Editable(TNVVaultMemo::StaticClassInfo());
    publishDisplay<TNVVaultMemo>(memo, true);
    publishTextFlags<TNVVaultMemo>(memo);

    ClassInfo& dateTime = ClassRegistry::Editable(TNVVaultDateTime::StaticClassInfo());
    publishDisplay<TNVVaultDateTime>(dateTime, true);
    COURTLOG_PUBLISH(TNVVaultDateTime, dateTime, MinValue, PropertyKind::DateTime, double);
    COURTLOG_PUBLISH(TNVVaultDateTime, dateTime, MaxValue, PropertyKind::DateTime, double);
    COURTLOG_PUBLISH(TNVVaultDateTime, dateTime, DefaultValue, PropertyKind::DateTime, double);

    ClassInfo& reference = ClassRegistry::Editable(TNVVaultReference::StaticClassInfo());
    publishDisplay<TNVVaultReference>(reference, true, true);
    // The getter casts to TObject* so that the variant holds exactly the type the setter reads
    // back. An object that is not a TVaultObject, or null, clears the old reference.
    PropertyInfo old = property<TNVVaultReference>(
        "OldReferencedObject", PropertyKind::Object,
        [](const TNVVaultReference& a) { return static_cast<TObject*>(a.OldReferencedObject()); },
        [](TNVVaultReference& a, const QVariant& v) {
            a.SetOldReferencedObject(dynamic_cast<TVaultObject*>(v.value<TObject*>()));
        });
    old.objectClass = [] { return &TVaultObject::StaticClassInfo(); };
    reference.AddProperty(std::move(old));

    publishDisplay<TNVVaultReferences>(ClassRegistry::Editable(TNVVaultReferences::StaticClassInfo()), false);
}

#undef COURTLOG_PUBLISH

} // namespace

// Adding the properties twice would list each of them twice, so later calls do nothing.
void NVRegisterAttributeClasses() {
    static bool done = false;
    if (done) return;
    done = true;
    publishProperties();
}

} // namespace NVVaultAttributes
