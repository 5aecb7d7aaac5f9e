#pragma once

#include <QString>

class ClassInfo;
class TVaultAttributeMetadata;

// The attribute metadata an exposer gives its fields when it loads a record.
namespace VaultExposerMetadata {

// The attribute metadata of a field path in a class: a name is looked up in the member map of the
// class's metadata; a dotted path first follows its object-typed published properties to the class of
// its last part. A class without the attribute hands the search to its parent, up to the first class
// that is not persistent. Null when none has it.
TVaultAttributeMetadata* PathMetadata(const ClassInfo& cls, const QString& path);

// The characters a field may take, as the attribute's valid-characters text allows them: every
// character of its ranges ("a..c", also written "c..a") and its single characters, read exactly as
// the attribute's own character-set validator reads the text, plus the editing characters that
// validator always lets through. Empty when the metadata has no valid characters.
QString FieldValidChars(TVaultAttributeMetadata* metadata);

} // namespace VaultExposerMetadata
