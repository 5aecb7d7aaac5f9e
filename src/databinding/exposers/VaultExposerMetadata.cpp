/*
 * Reads persistence metadata for an exposer's fields: first the attribute behind a property path,
 * then the characters that attribute lets its text hold. The attribute PathMetadata finds is the
 * kind of input FieldValidChars takes. Neither keeps state between calls.
 */
#include "databinding/exposers/VaultExposerMetadata.h"

#include "persistence/metadata/VaultMetadata.h"
#include "persistence/object/VaultObject.h"
#include "persistence/object/VaultValidators.h"
#include "persistence/stream/VaultPropPaths.h"

namespace VaultExposerMetadata {

TVaultAttributeMetadata* PathMetadata(const ClassInfo& cls, const QString& path) {
    const ClassInfo* owner = &cls;
    QString name = path;
    const qsizetype dot = path.lastIndexOf(u'.');
    // The last dot splits the path: for "A.B.Name", "A.B" must resolve to an object property and
    // "Name" is then sought in that property's class.
    if (dot >= 0) {
        const PropertyInfo* property = VaultPropPaths::VaultGetPropInfo(&cls, path.left(dot));
        if (!property || property->kind != PropertyKind::Object || !property->objectClass) return nullptr;
        owner = property->objectClass();
        name = path.mid(dot + 1);
    }
    for (; owner && owner->InheritsFrom(&TVaultObject::StaticClassInfo()); owner = owner->Parent())
        if (const TVaultClassMetadata* metadata = VaultMetadata::VaultFindClassMetadata(owner->Name()))
            if (TVaultAttributeMetadata* attribute = metadata->MemberMap()->Find(name)) return attribute;
    return nullptr;
}

QString FieldValidChars(TVaultAttributeMetadata* metadata) {
    const std::unique_ptr<TVaultValidator> validator = TVaultCharSetValidator::CreateValidator(metadata);
    const auto* set = dynamic_cast<const TVaultCharSetValidator*>(validator.get());
    if (!set) return {};
    QString chars;
    auto add = [&chars](QChar c) {
        // Overlapping pieces add a character once, in first-seen order: "a..c" followed by "b"
        // gives "abc".
        if (!chars.contains(c)) chars.append(c);
    };
    for (int i = 0; i < set->PieceCount(); ++i) {
        const TVaultCharSetPieceValidator* piece = set->Pieces(i);
        if (const auto* range = dynamic_cast<const TVaultCharRangePieceValidator*>(piece)) {
            for (char16_t c = range->ValidFrom().unicode(); c <= range->ValidTo().unicode(); ++c) {
                add(QChar(c));
                // Must leave before the increment: 0xFFFF wraps to 0 in a char16_t, so a range
                // ending there would loop forever.
                if (c == 0xFFFF) break;
            }
        } else {
            for (QChar c : piece->ValidCharsAsString())
                add(c);
        }
    }
    return chars;
}

} // namespace VaultExposerMetadata
