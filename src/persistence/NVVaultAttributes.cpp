/*
 * Implements attributes that carry display settings, report into an error list and, for texts,
 * keep translations in step. Validation goes from CheckValid through the shared required check,
 * which relies on each kind's own idea of emptiness. A multi-language text reaches its
 * translations through a slot per language and skips empty slots and languages that are not data
 * languages. The slots, the owning attribute and the translation routine have to be set from
 * outside before the translation methods have any effect. Reference lists also tell their owner
 * about moved details.
 */
#include "persistence/NVVaultAttributes.h"

#include "persistence/NVVaultMessages.h"
#include "persistence/NVVaultObject.h"
#include "platform/StringList.h"
#include "platform/SysUtils.h"

#include <initializer_list>

COURTLOG_DEFINE_CLASSINFO(TNVVaultString, TVaultString, [] { return new TNVVaultString; })
COURTLOG_DEFINE_CLASSINFO(TNVVaultDateTime, TVaultDateTime, [] { return new TNVVaultDateTime; })
COURTLOG_DEFINE_CLASSINFO(TNVVaultReference, TVaultReference, [] { return new TNVVaultReference; })
COURTLOG_DEFINE_CLASSINFO(TNVVaultReferences, TVaultReferences, [] { return new TNVVaultReferences; })

namespace {

// The loops below index m_trx with these values, so a language added here also needs a slot in
// that six-element array.
constexpr std::initializer_list<TAppLanguage> allLanguages = {mlItalian, mlEnglish, mlGerman,
                                                              mlSpanish, mlFrench,  mlPortuguese};

// The function-local static is built on first use, so a routine can be installed even while other
// globals are still being initialised.
TNVAutoTranslateProc& autoTranslateProc() {
    static TNVAutoTranslateProc proc;
    return proc;
}

// The text kind appends a new text right after the current one.
QString appendedText(const QString& current, const QString& text, bool append) {
    return append ? current + text : text;
}

} // namespace

// ---- display properties

TNVAttributeDisplay::~TNVAttributeDisplay() = default;

// Visibility and read-only go through the virtual setters, so a multi-language text hands them on
// to its translations. Visible() gives the effective state: a translation that is hidden because
// m_showTrx is off is copied as hidden.
void TNVAttributeDisplay::AssignDisplay(const TNVAttributeDisplay& source) {
    m_required = source.m_required;
    m_position = source.m_position;
    m_displaySize = source.m_displaySize;
    SetVisible(source.Visible());
    SetReadOnly(source.m_readOnly);
}

void TNVAttributeDisplay::CheckRequired(const TVaultAttribute& attribute, TStringList* errorList,
                                        const QString& description) const {
    // Without a list there is nowhere to report, so the emptiness test is not even made.
    if (!errorList || !m_required || !attribute.IsEmpty()) return;
    const QString name = description.isEmpty() ? attribute.Name() : description;
    errorList->AddObject(Format(NVVaultMessages::MsgErrFieldRequired(), {name}),
                         attribute.GetAbstractOwner());
}

// ---- text

void TNVVaultString::SetValue(const QString& value) {
    QString text = value;
    // The case is converted before the cut because upper case can lengthen a text: with a size of
    // 6, "straße" becomes "STRASSE" and is then cut to "STRASS". In the other order the stored
    // text could exceed the size.
    if (m_charCase == ccUpperCase)
        text = text.toUpper();
    else if (m_charCase == ccLowerCase)
        text = text.toLower();
    // A size of 0 declares no limit.
    const int size = Metadata() ? Metadata()->Size() : 0;
    if (size > 0 && text.size() > size) text.truncate(size);
    TVaultString::SetValue(text);
}

void TNVVaultString::Assign(const TObject* source) {
    TVaultString::Assign(source);
    // The translation slots, the owning attribute and the language flags are not copied here, as
    // they tie an attribute to its own object.
    if (auto other = dynamic_cast<const TNVVaultString*>(source)) {
        AssignDisplay(*other);
        m_defaultValue = other->m_defaultValue;
        m_charCase = other->m_charCase;
    }
}

bool TNVVaultString::Visible() const {
    if (!StoredVisible()) return false;
    // A translation needs both its stored flag and m_showTrx; other texts depend on the stored
    // flag alone.
    return !(m_isTranslation && !m_showTrx);
}

void TNVVaultString::SetVisible(bool value) {
    TNVAttributeDisplay::SetVisible(value);
    if (!m_isMultiLanguage) return;
    // A translation made visible here still stays hidden until SetShowTrx has turned it on.
    for (TNVVaultString* trx : m_trx)
        if (trx) trx->SetVisible(value);
}

void TNVVaultString::SetReadOnly(bool value) {
    TNVAttributeDisplay::SetReadOnly(value);
    if (!m_isMultiLanguage) return;
    for (TNVVaultString* trx : m_trx)
        if (trx) trx->SetReadOnly(value);
}

void TNVVaultString::SetShowTrx(bool value) {
    // Only a translation linked to its owning attribute can be shown this way; for others the
    // request just clears the flag and leaves the stored visibility alone.
    if (!m_isTranslation || !m_ownerMultiLangAttr) {
        m_showTrx = false;
        return;
    }
    // The first three letters of a translation's name are its language code.
    m_showTrx = value && NVMultiLanguage::IsDataLanguageCode(Name().left(3));
    // The qualified call stores the flag without forwarding it to slots of this attribute. A
    // translation follows its owner: with the owner hidden it stays hidden even when value is
    // true.
    TNVAttributeDisplay::SetVisible(m_showTrx && m_ownerMultiLangAttr->Visible());
}

bool TNVVaultString::ShowTrxAttributes(bool show) {
    bool touched = false;
    for (TAppLanguage language : allLanguages) {
        TNVVaultString* trx = m_trx[size_t(language)];
        if (!trx || language == mlEnglish || !NVMultiLanguage::IsDataLanguage(language)) continue;
        trx->SetShowTrx(show);
        // Counts as touched whatever the outcome, so the answer is also true when translations
        // were hidden.
        touched = true;
    }
    return touched;
}

bool TNVVaultString::AutoTrxAttributes(bool forceTranslation) {
    // An empty function means that no routine is installed, and calling it would throw.
    const TNVAutoTranslateProc& translate = autoTranslateProc();
    if (!translate) return false;
    const TAppLanguage original = NVMultiLanguage::GetOriginalLanguage();
    bool obtained = false;
    for (TAppLanguage language : allLanguages) {
        TNVVaultString* trx = m_trx[size_t(language)];
        if (!trx || language == original || !NVMultiLanguage::IsDataLanguage(language)) continue;
        // An empty source text translates nothing, so existing translations stay even when forced.
        // Without force only empty translations are filled, which protects those entered by hand.
        if (Value().isEmpty() || (!forceTranslation && !trx->Value().isEmpty())) continue;
        QString translation;
        translate(Value(), original, language, translation);
        // An empty result counts as no translation and leaves the old text in place.
        if (translation.isEmpty()) continue;
        trx->SetValue(translation);
        obtained = true;
    }
    return obtained;
}

void TNVVaultString::AssignMultiLanguageValue(const QString& value, bool append,
                                              const TNVAssignTranslationEvent& handler, void* data) {
    if (!m_isMultiLanguage) {
        SetValue(value);
        return;
    }
    // The flag tells code reached from the assignments below, through AssigningMultiLanguage, that
    // a bulk assignment is running. It must be lowered on every way out, hence the catch that
    // rethrows.
    m_assigningMultiLanguage = true;
    try {
        for (TAppLanguage language : allLanguages) {
            TNVVaultString* trx = m_trx[size_t(language)];
            if (!trx || !NVMultiLanguage::IsDataLanguage(language)) continue;
            if (handler) {
                // The handler takes over the storing: it gets the bare value, and append is not
                // passed to it.
                handler(data, value, language, trx);
                continue;
            }
            // With append, "Auto" and the value "haus" give "Autohaus"; without it the translation
            // becomes "haus".
            trx->SetValue(appendedText(trx->Value(), value, append));
            // The attribute's own text mirrors the original language, taken after the translation
            // applied its own case and size.
            if (language == NVMultiLanguage::GetOriginalLanguage()) SetValue(trx->Value());
        }
        // Covers the case where no slot for the original language supplied a text, for instance
        // because a handler took over.
        if (Value().isEmpty()) SetValue(value);
    } catch (...) {
        m_assigningMultiLanguage = false;
        throw;
    }
    m_assigningMultiLanguage = false;
}

void TNVVaultString::AssignMultiLanguage(const TNVVaultString* source, const QString& prefix, bool append,
                                         const QString& postfix, const TNVAssignTranslationEvent& handler,
                                         void* data) {
    if (!source) return;
    m_assigningMultiLanguage = true;
    try {
        // The attribute's own text is always built here, even with a handler. With own text "A",
        // source "B", prefix "(" and postfix ")", append gives "A(B)" and replacing gives "(B)".
        SetValue(appendedText(Value(), prefix + source->Value() + postfix, append));
        if (m_isMultiLanguage && source->m_isMultiLanguage) {
            for (TAppLanguage language : allLanguages) {
                TNVVaultString* trx = m_trx[size_t(language)];
                const TNVVaultString* sourceTrx = source->m_trx[size_t(language)];
                // A language is carried over only when both sides have a slot for it; otherwise
                // the target's translation stays as it was.
                if (!trx || !sourceTrx || !NVMultiLanguage::IsDataLanguage(language)) continue;
                // The handler receives this piece with prefix and postfix but without the current
                // text.
                const QString text = prefix + sourceTrx->Value() + postfix;
                if (handler)
                    handler(data, text, language, trx);
                else
                    trx->SetValue(appendedText(trx->Value(), text, append));
            }
        }
    } catch (...) {
        m_assigningMultiLanguage = false;
        throw;
    }
    m_assigningMultiLanguage = false;
}

// A multi-language text is judged by its translations alone: one filled data language is enough,
// and its own text is not consulted.
bool TNVVaultString::GetIsEmpty() const {
    if (!m_isMultiLanguage) return Value().isEmpty();
    for (TAppLanguage language : allLanguages) {
        const TNVVaultString* trx = m_trx[size_t(language)];
        if (trx && NVMultiLanguage::IsDataLanguage(language) && !trx->Value().isEmpty()) return false;
    }
    return true;
}

void TNVVaultString::CheckValid(TStringList* errorList, const QString& attributeDescription) const {
    CheckRequired(*this, errorList, attributeDescription);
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

bool TNVVaultDateTime::GetIsEmpty() const {
    if (Value() != 0) return false;
    // A required time may well be midnight: under a time mask 0 is a value, not the absence of one.
    const QString mask = EditMaskText();
    // The masks are compared as whole strings, so under a time mask written differently 0 still
    // counts as empty.
    const bool timeMask = mask == QStringLiteral("!99:99:99;1; ") || mask == QStringLiteral("!99:99;1; ");
    return !(timeMask && Required());
}

void TNVVaultDateTime::CheckValid(TStringList* errorList, const QString& attributeDescription) const {
    CheckRequired(*this, errorList, attributeDescription);
    // Two zero limits switch the range check off. Otherwise the limits are inclusive: with 100 and
    // 200, both 100 and 200 pass.
    if (!errorList || (m_minValue == 0 && m_maxValue == 0)) return;
    if (Value() < m_minValue || Value() > m_maxValue)
        errorList->AddObject(Format(NVVaultMessages::MsgErrDateMinMax(),
                                    {Name(), DateToStr(m_minValue), DateToStr(m_maxValue)}),
                             GetAbstractOwner());
}

// ---- reference

TNVVaultReference::~TNVVaultReference() {
    // Balances the AddRef made in SetOldReferencedObject.
    if (m_oldReferencedObject) m_oldReferencedObject->Free();
}

void TNVVaultReference::SetOldReferencedObject(TVaultObject* value) {
    if (value == m_oldReferencedObject) return;
    // The new object is counted before the old one is released, because the old one may hold the
    // last other reference to it. The member is switched before Free as well, so code run by a
    // destruction never finds the released object here.
    if (value) value->AddRef();
    TVaultObject* previous = m_oldReferencedObject;
    m_oldReferencedObject = value;
    if (previous) previous->Free();
}

void TNVVaultReference::Assign(const TObject* source) {
    TVaultReference::Assign(source);
    // The remembered former object is not copied here; it belongs to this reference's own history.
    if (auto other = dynamic_cast<const TNVVaultReference*>(source)) AssignDisplay(*other);
}

void TNVVaultReference::CheckValid(TStringList* errorList, const QString& attributeDescription) const {
    CheckRequired(*this, errorList, attributeDescription);
}

// ---- references

bool TNVVaultReferences::OwnsDetails() const {
    auto owner = dynamic_cast<const TNVVaultObject*>(Owner());
    if (!owner) return false;
    // Compares addresses, so only this very list matches, not another one with equal contents. The
    // pointer starts as null in each round, so no container from an earlier round can match.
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
    // The count is tested first, which spares an empty list the search through the owner's
    // containers.
    if (Count() > 0 && OwnsDetails()) Clear();
}

void TNVVaultReferences::CheckValid(TStringList* errorList, const QString& attributeDescription) const {
    CheckRequired(*this, errorList, attributeDescription);
}

void TNVVaultReferences::InternalMove(int curIndex, int newIndex) {
    // The move comes first, so the owner is notified after the list has done its own work.
    TVaultReferences::InternalMove(curIndex, newIndex);
    if (auto owner = dynamic_cast<TNVVaultObject*>(Owner())) owner->AfterMoveDetail(this, curIndex, newIndex);
}

namespace NVVaultAttributes {

// Answers a reference to the one stored routine, so a reference kept by a caller shows later
// replacements too.
const TNVAutoTranslateProc& AutoTranslateProc() {
    return autoTranslateProc();
}

// Setting an empty function turns automatic translation off again.
void SetAutoTranslateProc(TNVAutoTranslateProc proc) {
    autoTranslateProc() = std::move(proc);
}

// The answers are dropped because only the act of asking for the class information matters. A
// further attribute kind needs its own line to be covered by this call.
void NVRegisterAttributeClasses() {
    (void)TNVVaultString::StaticClassInfo();
    (void)TNVVaultDateTime::StaticClassInfo();
    (void)TNVVaultReference::StaticClassInfo();
    (void)TNVVaultReferences::StaticClassInfo();
}

} // namespace NVVaultAttributes
