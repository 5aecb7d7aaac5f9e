#pragma once

#include "persistence/stream/VaultClasses.h"

#include <QString>

#include <memory>
#include <vector>

class TVaultAttribute;
class TVaultAttributeMetadata;

// Decides whether a text may be stored in an attribute of one metadata item.
class TVaultValidator : public TObject {
    COURTLOG_CLASSINFO(TVaultValidator)
public:
    ~TVaultValidator() override;
    TVaultAttributeMetadata* Metadata() const { return m_metadata; }
    void SetMetadata(TVaultAttributeMetadata* metadata) { m_metadata = metadata; }

    virtual bool IsValid(const TVaultAttribute* attribute, const QString& value,
                         QString& errorText) const = 0;
    // Raises EVaultValidationError with the error text when the value is refused.
    void Validate(const TVaultAttribute* attribute, const QString& value) const;

private:
    TVaultAttributeMetadata* m_metadata = nullptr;
};

// How a validator class makes its validator for a metadata item (nullptr: none needed).
using TVaultValidatorCreator = std::unique_ptr<TVaultValidator> (*)(TVaultAttributeMetadata* metadata);

enum TVaultValidatorListValidationMode { vmAll, vmAny };

// Asks its validators in order: all must accept (vmAll) or one must (vmAny).
class TVaultValidatorList : public TVaultValidator {
    COURTLOG_CLASSINFO(TVaultValidatorList)
public:
    TVaultValidatorListValidationMode ConcatMode() const { return m_concatMode; }
    void SetConcatMode(TVaultValidatorListValidationMode mode) { m_concatMode = mode; }
    int Count() const { return int(m_validators.size()); }
    // Appends (and owns) the validator; nullptr is ignored.
    void Add(std::unique_ptr<TVaultValidator> validator);
    bool IsValid(const TVaultAttribute* attribute, const QString& value, QString& errorText) const override;

private:
    TVaultValidatorListValidationMode m_concatMode = vmAll;
    std::vector<std::unique_ptr<TVaultValidator>> m_validators;
};

// Makes the validator of a metadata item from every registered validator class.
class TVaultValidatorFactory {
public:
    void AddValidatorClass(TVaultValidatorCreator creator);
    void RemoveValidatorClass(TVaultValidatorCreator creator);
    // A list (mode vmAll) of each registered class's validator for the metadata, in registration order.
    std::unique_ptr<TVaultValidatorList> CreateValidator(TVaultAttributeMetadata* metadata) const;

private:
    std::vector<TVaultValidatorCreator> m_classes;
};

// One piece of a character set: a list of characters or a range.
class TVaultCharSetPieceValidator {
public:
    virtual ~TVaultCharSetPieceValidator();
    virtual QString ValidCharsAsString() const { return QString(); }
    virtual bool IsValidChar(QChar c) const = 0;
};

class TVaultCharsPieceValidator : public TVaultCharSetPieceValidator {
public:
    // Appends c unless it is there; answers whether it was appended.
    bool AddChar(QChar c);
    void RemoveLastChar();
    bool IsValidChar(QChar c) const override { return m_validChars.contains(c); }
    QString ValidCharsAsString() const override { return m_validChars; }

private:
    // Backspace, line feed and carriage return are always allowed.
    QString m_validChars = QStringLiteral("\b\n\r");
};

class TVaultCharRangePieceValidator : public TVaultCharSetPieceValidator {
public:
    void SetValidChars(QChar a, QChar b);
    QChar ValidFrom() const { return m_from; }
    QChar ValidTo() const { return m_to; }
    bool IsValidChar(QChar c) const override { return c >= m_from && c <= m_to; }
    QString ValidCharsAsString() const override;

private:
    QChar m_from, m_to;
};

// Accepts only the characters of the metadata's ValidCharsString ("a..z0..9_": ranges and single ones).
class TVaultCharSetValidator : public TVaultValidator {
    COURTLOG_CLASSINFO(TVaultCharSetValidator)
public:
    TVaultCharSetValidator();
    ~TVaultCharSetValidator() override;
    static std::unique_ptr<TVaultValidator> CreateValidator(TVaultAttributeMetadata* metadata);
    bool IsValid(const TVaultAttribute* attribute, const QString& value, QString& errorText) const override;
    int PieceCount() const { return int(m_pieces.size()); }
    const TVaultCharSetPieceValidator* Pieces(int index) const { return m_pieces.at(size_t(index)).get(); }

private:
    void build(const QString& validChars);
    std::vector<std::unique_ptr<TVaultCharSetPieceValidator>> m_pieces;
};

namespace VaultValidators {
// The global factory, made on first use with the character-set validator registered.
TVaultValidatorFactory* VaultValidatorFactory();
} // namespace VaultValidators
