#pragma once

#include "core/NVMultiLanguage.h"
#include "persistence/VaultAttributes.h"
#include "persistence/VaultComplex.h"
#include "persistence/VaultContainer.h"
#include "persistence/VaultObjectReference.h"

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

class TNVVaultString;

// A translation routine: text, source language, target language, out translation.
using TNVAutoTranslateProc =
    std::function<void(const QString& text, TAppLanguage source, TAppLanguage target, QString& translation)>;
// Called per data language by the multi-language assignments in place of storing the value.
using TNVAssignTranslationEvent = std::function<void(void* data, const QString& value, TAppLanguage language,
                                                     TVaultAttribute* translation)>;

// The text attribute of the library: character case, a cut at the metadata's size, and translations of
// the value into the application's languages (one slot per language, in TAppLanguage order).
class TNVVaultString : public TVaultString, public TNVAttributeDisplay {
    COURTLOG_CLASSINFO(TNVVaultString)
public:
    QString DefaultValue() const { return m_defaultValue; }
    void SetDefaultValue(const QString& value) { m_defaultValue = value; }
    TNVCharCase CharCase() const { return m_charCase; }
    void SetCharCase(TNVCharCase value) { m_charCase = value; }
    bool IsMultiLanguage() const { return m_isMultiLanguage; }
    void SetIsMultiLanguage(bool value) { m_isMultiLanguage = value; }
    bool IsTranslation() const { return m_isTranslation; }
    void SetIsTranslation(bool value) { m_isTranslation = value; }
    bool ShowTrx() const { return m_showTrx; }
    void SetShowTrx(bool value);
    bool AssigningMultiLanguage() const { return m_assigningMultiLanguage; }
    TNVVaultString* OwnerMultiLangAttr() const { return m_ownerMultiLangAttr; }
    void SetOwnerMultiLangAttr(TNVVaultString* value) { m_ownerMultiLangAttr = value; }
    // The translation attribute of a language (not owned); null for an empty slot.
    TNVVaultString* MultiLangTrxAttributes(TAppLanguage language) const { return m_trx[size_t(language)]; }
    void SetMultiLangTrxAttributes(TAppLanguage language, TNVVaultString* value) {
        m_trx[size_t(language)] = value;
    }

    // Case conversion, then the cut at the metadata's Size, then the framework's assignment.
    void SetValue(const QString& value) override;
    void Assign(const TObject* source) override;
    bool Visible() const override;
    void SetVisible(bool value) override;
    void SetReadOnly(bool value) override;
    virtual void CheckValid(TStringList* errorList, const QString& attributeDescription) const;

    // Shows or hides the translations of the data languages except English; answers whether any was touched.
    bool ShowTrxAttributes(bool show);
    // Fills translations through the installed translation routine; answers whether one was obtained.
    bool AutoTrxAttributes(bool forceTranslation);
    void AssignMultiLanguageValue(const QString& value, bool append, const TNVAssignTranslationEvent& handler,
                                  void* data);
    void AssignMultiLanguage(const TNVVaultString* source, const QString& prefix, bool append,
                             const QString& postfix, const TNVAssignTranslationEvent& handler, void* data);

protected:
    bool GetIsEmpty() const override;

private:
    QString m_defaultValue;
    TNVCharCase m_charCase = ccNormal;
    bool m_isMultiLanguage = false;
    bool m_isTranslation = false;
    bool m_showTrx = false;
    bool m_assigningMultiLanguage = false;
    TNVVaultString* m_ownerMultiLangAttr = nullptr;
    std::array<TNVVaultString*, 6> m_trx{};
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

protected:
    bool GetIsEmpty() const override { return Count() == 0; }
    // The owner hears of every move of one of its details.
    void InternalMove(int curIndex, int newIndex) override;
};

namespace NVVaultAttributes {

// The automatic translation routine; none is installed unless someone sets one.
const TNVAutoTranslateProc& AutoTranslateProc();
void SetAutoTranslateProc(TNVAutoTranslateProc proc);
// Registers the library kinds with the class registry.
void NVRegisterAttributeClasses();

} // namespace NVVaultAttributes
