/*
 * Decides whether a text may go into an attribute, using validators built from its metadata. The
 * factory runs its registered creators for one metadata item and gathers the results in a list,
 * which asks them in order. The character-set validator parses the metadata's valid characters
 * once, at creation, into one piece of single characters and one per range; a value passes when
 * some piece accepts each of its characters. Validators keep a plain pointer to their metadata, so
 * it must outlive them.
 */
#include "persistence/object/VaultValidators.h"

#include "persistence/object/VaultAttributes.h"
#include "persistence/stream/VaultConsts.h"
#include "persistence/metadata/VaultMetadata.h"

#include <algorithm>

COURTLOG_DEFINE_CLASSINFO(TVaultValidator, TObject, {})
COURTLOG_DEFINE_CLASSINFO(TVaultValidatorList, TVaultValidator, ([] { return new TVaultValidatorList; }))
COURTLOG_DEFINE_CLASSINFO(TVaultCharSetValidator, TVaultValidator,
                          ([] { return new TVaultCharSetValidator; }))

TVaultValidator::~TVaultValidator() = default;

void TVaultValidator::Validate(const TVaultAttribute* attribute, const QString& value) const {
    QString errorText;
    if (!IsValid(attribute, value, errorText)) throw EVaultValidationError(errorText);
}

void TVaultValidatorList::Add(std::unique_ptr<TVaultValidator> validator) {
    if (validator) m_validators.push_back(std::move(validator));
}

// With no validators, vmAll accepts every value and vmAny refuses every value with an empty text.
// vmAll stops at the first refusal and hands out that validator's text.
bool TVaultValidatorList::IsValid(const TVaultAttribute* attribute, const QString& value,
                                  QString& errorText) const {
    errorText.clear();
    if (m_concatMode == vmAll) {
        for (const auto& validator : m_validators)
            if (!validator->IsValid(attribute, value, errorText)) return false;
        errorText.clear();
        return true;
    }
    QStringList refusals;
    for (const auto& validator : m_validators) {
        QString text;
        if (validator->IsValid(attribute, value, text)) return true;
        refusals.append(text);
    }
    errorText = refusals.join(QStringLiteral("\r\n"));
    return false;
}

void TVaultValidatorFactory::AddValidatorClass(TVaultValidatorCreator creator) {
    // Creators are compared by function pointer, so registering one twice still yields a single
    // validator per list.
    if (creator && std::find(m_classes.begin(), m_classes.end(), creator) == m_classes.end())
        m_classes.push_back(creator);
}

void TVaultValidatorFactory::RemoveValidatorClass(TVaultValidatorCreator creator) {
    m_classes.erase(std::remove(m_classes.begin(), m_classes.end(), creator), m_classes.end());
}

std::unique_ptr<TVaultValidatorList>
TVaultValidatorFactory::CreateValidator(TVaultAttributeMetadata* metadata) const {
    auto list = std::make_unique<TVaultValidatorList>();
    list->SetMetadata(metadata);
    // A creator that answers nullptr adds nothing, so the list may end up empty.
    for (TVaultValidatorCreator creator : m_classes)
        list->Add(creator(metadata));
    return list;
}

TVaultCharSetPieceValidator::~TVaultCharSetPieceValidator() = default;

bool TVaultCharsPieceValidator::AddChar(QChar c) {
    if (m_validChars.contains(c)) return false;
    m_validChars.append(c);
    return true;
}

void TVaultCharsPieceValidator::RemoveLastChar() {
    if (!m_validChars.isEmpty()) m_validChars.chop(1);
}

// The bounds may come in either order: z and a give the range a..z.
void TVaultCharRangePieceValidator::SetValidChars(QChar a, QChar b) {
    m_from = std::min(a, b);
    m_to = std::max(a, b);
}

QString TVaultCharRangePieceValidator::ValidCharsAsString() const {
    return m_from + QStringLiteral("..") + m_to;
}

TVaultCharSetValidator::TVaultCharSetValidator() = default;
TVaultCharSetValidator::~TVaultCharSetValidator() = default;

std::unique_ptr<TVaultValidator> TVaultCharSetValidator::CreateValidator(TVaultAttributeMetadata* metadata) {
    if (!metadata || metadata->ValidCharsString().isEmpty()) return nullptr;
    auto validator = std::make_unique<TVaultCharSetValidator>();
    validator->SetMetadata(metadata);
    validator->build(metadata->ValidCharsString());
    return validator;
}

// For "a..z_" the a is first added singly; the dots at 2 then make the range a..z and take it out
// again, and i moves on to 5, where _ is added as a single character.
void TVaultCharSetValidator::build(const QString& text) {
    auto chars = std::make_unique<TVaultCharsPieceValidator>();
    TVaultCharsPieceValidator* singles = chars.get();
    m_pieces.push_back(std::move(chars));
    // Positions as the text is written, the first at 1: "x..y" at i-1 .. i+2 is a range.
    const int length = int(text.size());
    auto at = [&](int position) { return text.at(position - 1); };
    bool previousAdded = false;
    int i = 1;
    while (i <= length) {
        // There must be a character before the dots and one after them, which also keeps at(i + 2)
        // inside the text. Otherwise the dots are ordinary characters: in "a.." both i and length
        // - 1 are 2, so no range is made.
        if (at(i) == u'.' && i > 1 && i < length - 1 && at(i + 1) == u'.') {
            auto range = std::make_unique<TVaultCharRangePieceValidator>();
            range->SetValidChars(at(i - 1), at(i + 2));
            m_pieces.push_back(std::move(range));
            // The start of the range is no single character, unless it was listed singly before.
            if (previousAdded) singles->RemoveLastChar();
            // In "a..c..e" the second range starts at c, which was never added singly; a true left
            // here would chop an unrelated character.
            previousAdded = false;
            i += 3;
        } else {
            previousAdded = singles->AddChar(at(i));
            ++i;
        }
    }
}

bool TVaultCharSetValidator::IsValid(const TVaultAttribute* attribute, const QString& value,
                                     QString& errorText) const {
    errorText.clear();
    // Goes by UTF-16 units, so a character outside the basic plane is tested as two surrogates. An
    // empty value passes.
    for (QChar c : value) {
        const bool accepted = std::any_of(m_pieces.begin(), m_pieces.end(),
                                          [c](const auto& piece) { return piece->IsValidChar(c); });
        if (accepted) continue;
        const QString className = attribute ? attribute->ClassName() : QString();
        const QString name = Metadata() ? Metadata()->Name() : QString();
        const QString validChars = Metadata() ? Metadata()->ValidCharsString() : QString();
        // One arg call with three texts fills the placeholders in a single pass, so a value
        // containing "%2" is not itself filled in.
        errorText =
            VaultConsts::SInvalidAttributeValue().arg(value, className, name) + QStringLiteral("\r\n") +
            VaultConsts::SInvalidCharacter().arg(QString(c), QString::number(c.unicode()), validChars);
        return false;
    }
    return true;
}

namespace VaultValidators {

TVaultValidatorFactory* VaultValidatorFactory() {
    static TVaultValidatorFactory* factory = [] {
        static TVaultValidatorFactory instance;
        // The character-set validator is the framework's own: registered with the factory itself.
        instance.AddValidatorClass(&TVaultCharSetValidator::CreateValidator);
        return &instance;
    }();
    return factory;
}

} // namespace VaultValidators
