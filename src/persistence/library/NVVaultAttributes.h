#pragma once

#include "core/NVMultiLanguage.h"
#include "persistence/object/VaultAttributes.h"
#include "persistence/object/VaultBlobs.h"
#include "persistence/object/VaultComplex.h"
#include "persistence/object/VaultContainer.h"
#include "persistence/object/VaultObjectReference.h"

#include <QList>
#include <QMap>
#include <QString>

#include <array>
#include <functional>

class TStringList;

enum TNVCharCase { ccNormal, ccUpperCase, ccLowerCase };

// The display properties the data-entry forms read from every library attribute, and the required
// check that reports into an error list.
class TNVAttributeDisplay {
public:
    virtual ~TNVAttributeDisplay();
    bool Required() const { return m_required; }
    void SetRequired(bool value) { m_required = value; }
    int Position() const { return m_position; }
    void SetPosition(int value) { m_position = value; }
    int DisplaySize() const { return m_displaySize; }
    void SetDisplaySize(int value) { m_displaySize = value; }
    virtual bool Visible() const { return m_visible; }
    virtual void SetVisible(bool value) { m_visible = value; }
    bool ReadOnly() const { return m_readOnly; }
    virtual void SetReadOnly(bool value) { m_readOnly = value; }

protected:
    // Copies the five properties from another library attribute (visibility as the source shows it).
    void AssignDisplay(const TNVAttributeDisplay& source);
    // Adds "Field "%s" is required!" with the owning object attached when the attribute is required
    // and empty; an empty description names the attribute.
    void CheckRequired(const TVaultAttribute& attribute, TStringList* errorList,
                       const QString& description) const;
    bool StoredVisible() const { return m_visible; }

private:
    bool m_required = false;
    int m_position = 0;
    int m_displaySize = 0;
    bool m_visible = true;
    bool m_readOnly = false;
};

// A translation routine: text, source language, target language, out translation.
using TNVAutoTranslateProc =
    std::function<void(const QString& text, TAppLanguage source, TAppLanguage target, QString& translation)>;
// Called per data language by the multi-language assignments in place of storing the value.
using TNVAssignTranslationEvent = std::function<void(void* data, const QString& value, TAppLanguage language,
                                                     TVaultAttribute* translation)>;

// What the library's text and memo kinds share: character case, and translations of the value into the
// application's languages (one slot per language, in TAppLanguage order; a translation is an attribute of
// the same owner whose name starts with its language code).
class TNVMultiLanguageText : public TNVAttributeDisplay {
public:
    TNVCharCase CharCase() const { return m_charCase; }
    void SetCharCase(TNVCharCase value) { m_charCase = value; }
    bool IsMultiLanguage() const { return m_isMultiLanguage; }
    void SetIsMultiLanguage(bool value) { m_isMultiLanguage = value; }
    bool IsTranslation() const { return m_isTranslation; }
    void SetIsTranslation(bool value) { m_isTranslation = value; }
    bool ShowTrx() const { return m_showTrx; }
    // Only a translation that belongs to a multi-language attribute can be shown, and only for a data
    // language; its visibility then follows.
    void SetShowTrx(bool value);
    bool AssigningMultiLanguage() const { return m_assigningMultiLanguage; }

    // Hidden when set so, or when it is a translation that is not shown.
    bool Visible() const override;
    // Passed on to every translation of a multi-language attribute.
    void SetVisible(bool value) override;
    void SetReadOnly(bool value) override;
    virtual void CheckValid(TStringList* errorList, const QString& attributeDescription) const;

    // Shows or hides the translations of the data languages except English; answers whether any was touched.
    bool ShowTrxAttributes(bool show);
    // Fills translations through the installed translation routine; answers whether one was obtained.
    bool AutoTrxAttributes(bool forceTranslation);
    // For each data language with a translation here: the current translation joined, by the delimiter
    // and skipping empty parts, with prefix + the translation of each source + postfix (sources without
    // that translation, or with an empty one, add nothing). Nothing is stored.
    QMap<TAppLanguage, QString> SmartConcantMultiLanguage(const QList<const TNVMultiLanguageText*>& sources,
                                                          const QString& postfix, const QString& prefix,
                                                          const QString& delimiter) const;

    // The attribute's text and the attribute itself.
    virtual QString Text() const = 0;
    virtual void SetText(const QString& value) = 0;
    virtual const TVaultAttribute& TextAttribute() const = 0;

protected:
    // How a copied text joins the text already there.
    enum class TJoin { Replace, Append, AppendLine };
    static QString Joined(const QString& current, const QString& text, TJoin join);
    // The attribute a translation is, as the handlers receive it.
    static TVaultAttribute* AttributeOf(TNVMultiLanguageText* text) {
        return const_cast<TVaultAttribute*>(&text->TextAttribute());
    }

    TNVMultiLanguageText* Translation(TAppLanguage language) const { return m_trx[size_t(language)]; }
    void SetTranslation(TAppLanguage language, TNVMultiLanguageText* value) {
        m_trx[size_t(language)] = value;
    }
    TNVMultiLanguageText* OwnerText() const { return m_ownerMultiLangAttr; }
    void SetOwnerText(TNVMultiLanguageText* value) { m_ownerMultiLangAttr = value; }
    // The text in the attribute's character case.
    QString Cased(const QString& value) const;
    // A plain attribute is empty without text; a multi-language one unless a data language's translation
    // holds some.
    bool TextIsEmpty() const;
    // Copies the flags an assignment between two attributes of one library kind carries over.
    void AssignTextFlags(const TNVMultiLanguageText& source, bool languageFlags);
    // AssigningMultiLanguage is set for the length of a scope (and cleared also when it is left by an error).
    class TAssigningScope {
    public:
        explicit TAssigningScope(TNVMultiLanguageText& text) : m_text(text) {
            m_text.m_assigningMultiLanguage = true;
        }
        ~TAssigningScope() { m_text.m_assigningMultiLanguage = false; }
        TAssigningScope(const TAssigningScope&) = delete;
        TAssigningScope& operator=(const TAssigningScope&) = delete;

    private:
        TNVMultiLanguageText& m_text;
    };
    // Calls the step for every data language that has a translation here.
    void ForEachTranslation(const std::function<void(TAppLanguage, TNVMultiLanguageText*)>& step);
    // The value becomes prefix + source text + postfix joined to it as ownJoin says; when both are
    // multi-language, each translation likewise from the source's translation (or the handler is called).
    void CopyMultiLanguage(const TNVMultiLanguageText* source, const QString& prefix, const QString& postfix,
                           TJoin ownJoin, TJoin translationJoin, const TNVAssignTranslationEvent& handler,
                           void* data);
    // A copy between a text and a memo: the value is replaced; translations are appended on a new line when
    // append.
    void CopyOtherKind(const TNVMultiLanguageText* source, const QString& prefix, bool append,
                       const QString& postfix, const TNVAssignTranslationEvent& handler, void* data) {
        CopyMultiLanguage(source, prefix, postfix, TJoin::Replace,
                          append ? TJoin::AppendLine : TJoin::Replace, handler, data);
    }

private:
    TNVCharCase m_charCase = ccNormal;
    bool m_isMultiLanguage = false;
    bool m_isTranslation = false;
    bool m_showTrx = false;
    bool m_assigningMultiLanguage = false;
    TNVMultiLanguageText* m_ownerMultiLangAttr = nullptr;
    std::array<TNVMultiLanguageText*, 6> m_trx{};
};

// A framework kind that holds text (Base) with the shared part; its translations are of its own kind (Self).
template <class Base, class Self> class TNVTextKind : public Base, public TNVMultiLanguageText {
public:
    Self* OwnerMultiLangAttr() const { return dynamic_cast<Self*>(OwnerText()); }
    void SetOwnerMultiLangAttr(Self* value) { SetOwnerText(value); }
    // The translation attribute of a language (not owned); null for an empty slot.
    Self* MultiLangTrxAttributes(TAppLanguage language) const {
        return dynamic_cast<Self*>(Translation(language));
    }
    void SetMultiLangTrxAttributes(TAppLanguage language, Self* value) { SetTranslation(language, value); }

    QString Text() const override { return Base::Value(); }
    void SetText(const QString& value) override { this->SetValue(value); }
    const TVaultAttribute& TextAttribute() const override { return *this; }

protected:
    bool GetIsEmpty() const override { return TextIsEmpty(); }
};

class TNVVaultMemo;

// The text attribute of the library: character case, a cut at the metadata's size, and translations.
class TNVVaultString : public TNVTextKind<TVaultString, TNVVaultString> {
    COURTLOG_CLASSINFO(TNVVaultString)
public:
    QString DefaultValue() const { return m_defaultValue; }
    void SetDefaultValue(const QString& value) { m_defaultValue = value; }

    // Case conversion, then the cut at the metadata's Size, then the framework's assignment.
    void SetValue(const QString& value) override;
    void Assign(const TObject* source) override;

    // The value for a plain attribute; otherwise each data language's translation (or the handler), the
    // original language's also into the value, and the value itself when it is still empty.
    void AssignMultiLanguageValue(const QString& value, bool append, const TNVAssignTranslationEvent& handler,
                                  void* data);
    // Prefix + source + postfix, appended right after the current texts when append.
    void AssignMultiLanguage(const TNVVaultString* source, const QString& prefix, bool append,
                             const QString& postfix, const TNVAssignTranslationEvent& handler, void* data);
    // The value becomes prefix + memo + postfix; translations are appended on a new line when append.
    void AssignMultiLanguageMemo(const TNVVaultMemo* source, const QString& prefix, bool append,
                                 const QString& postfix, const TNVAssignTranslationEvent& handler,
                                 void* data);

private:
    QString m_defaultValue;
};

// The memo attribute of the library: character case and translations, as the text kind, without a cut.
class TNVVaultMemo : public TNVTextKind<TVaultMemo, TNVVaultMemo> {
    COURTLOG_CLASSINFO(TNVVaultMemo)
public:
    // Case conversion, then the framework's assignment.
    void SetValue(const QString& value) override;
    void Assign(const TObject* source) override;

    // The value for a plain attribute; otherwise each data language's translation, the value appended on
    // a new line when append (or the handler). The memo's own value is left to the handler.
    void AssignMultiLanguageValue(const QString& value, bool append, const TNVAssignTranslationEvent& handler,
                                  void* data);
    // Prefix + source + postfix into the value and each translation, on a new line after the current text
    // when append.
    void AssignMultiLanguage(const TNVVaultMemo* source, const QString& prefix, bool append,
                             const QString& postfix, const TNVAssignTranslationEvent& handler, void* data);
    // The value becomes prefix + text + postfix; translations are appended on a new line when append.
    void AssignMultiLanguageString(const TNVVaultString* source, const QString& prefix, bool append,
                                   const QString& postfix, const TNVAssignTranslationEvent& handler,
                                   void* data);
};

// The date-time attribute of the library: limits and an emptiness that knows time masks.
class TNVVaultDateTime : public TVaultDateTime, public TNVAttributeDisplay {
    COURTLOG_CLASSINFO(TNVVaultDateTime)
public:
    TDateTime MinValue() const { return m_minValue; }
    void SetMinValue(TDateTime value) { m_minValue = value; }
    TDateTime MaxValue() const { return m_maxValue; }
    void SetMaxValue(TDateTime value) { m_maxValue = value; }
    TDateTime DefaultValue() const { return m_defaultValue; }
    void SetDefaultValue(TDateTime value) { m_defaultValue = value; }

    void Assign(const TObject* source) override;
    // The required check; then, once either limit is set, both limits are checked.
    virtual void CheckValid(TStringList* errorList, const QString& attributeDescription) const;

protected:
    bool GetIsEmpty() const override;

private:
    TDateTime m_minValue = 0;
    TDateTime m_maxValue = 0;
    TDateTime m_defaultValue = 0;
};

// The reference attribute of the library. It may remember the object it pointed to before (holding one
// reference to it), so that a detail can tell its former master when its master changes.
class TNVVaultReference : public TVaultReference, public TNVAttributeDisplay {
    COURTLOG_CLASSINFO(TNVVaultReference)
public:
    ~TNVVaultReference() override;
    TVaultObject* OldReferencedObject() const { return m_oldReferencedObject; }
    // Gives back the reference to the object remembered so far and takes one to the new one.
    void SetOldReferencedObject(TVaultObject* value);

    void Assign(const TObject* source) override;
    virtual void CheckValid(TStringList* errorList, const QString& attributeDescription) const;

protected:
    // Empty while no object can be reached through the reference.
    bool GetIsEmpty() const override { return AsObject() == nullptr; }

private:
    TVaultObject* m_oldReferencedObject = nullptr;
};

// The references list of the library; its owner may declare it as one of its detail containers.
class TNVVaultReferences : public TVaultReferences, public TNVAttributeDisplay {
    COURTLOG_CLASSINFO(TNVVaultReferences)
public:
    // Whether the owner declares this list as one of its detail containers.
    bool OwnsDetails() const;
    // A list that holds its owner's details is emptied after the assignment: details are never shared.
    void Assign(const TObject* source) override;
    virtual void CheckValid(TStringList* errorList, const QString& attributeDescription) const;

    // The references masterAttribName of the loaded items that hold master itself (each item once).
    QList<TVaultReference*> DetailReferencesInMemory(const QString& masterAttribName,
                                                     const TVaultObject* master);
    // Stores every item in order.
    void StoreReferences(TVaultConflictAction conflictAction);

protected:
    bool GetIsEmpty() const override { return Count() == 0; }
    // The owner hears of every move of one of its details.
    void InternalMove(int curIndex, int newIndex) override;
    // Emptying a list of details queues its library objects for disposal with the owner's next store.
    void InternalClear() override;

private:
    // Set while an assignment empties the list of the details it has just copied from another master:
    // those are the other master's details, not ones this owner gives up.
    bool m_droppingCopiedDetails = false;
};

namespace NVVaultAttributes {

// The automatic translation routine; none is installed unless someone sets one.
const TNVAutoTranslateProc& AutoTranslateProc();
void SetAutoTranslateProc(TNVAutoTranslateProc proc);
// Registers the library kinds with the class registry.
void NVRegisterAttributeClasses();
// The reference attribute of that name of item when it holds target itself (loaded); null otherwise.
TVaultReference* LoadedReferenceTo(TVaultObject* item, const QString& attributeName,
                                   const TVaultObject* target);

} // namespace NVVaultAttributes
