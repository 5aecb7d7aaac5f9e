/*
 * Keeps the texts in one constant table, each entry with a key, an Italian and an English text. A
 * public function passes its enumeration value to message(), which uses it as the table index and
 * lets NVMultiLanguage pick the text. Texts with %s are answered unformatted, and the caller fills
 * them in.
 */
#include "persistence/NVVaultMessages.h"

#include "core/NVMultiLanguage.h"

#include <iterator>

namespace {

constexpr QStringView kUnit = u"NVVaultMessages";

// One entry per key, in the order of the enumeration below.
enum Key {
    kStrIdDesc,
    kStrDxDesc,
    kErrClasseRif,
    kFilterXml,
    kImportTitle,
    kExportTitle,
    kErrIdNotFound,
    kErrIdAlreadyExist,
    kErrFieldRequired,
    kErrDateMinMax,
    kErrFieldsEqual,
    kErrFieldGreatherAnother,
    kErrFieldZero,
    kErrUnidirDataset,
    // Not a message: standing last, it equals the number of keys, 14 here, and must stay last.
    kKeyCount
};

// Arguments are filled in by position, so both texts of an entry need the same placeholders in the
// same order.
constexpr TMessageText kMessages[] = {
    {u"STR_ID_DESC", u"Codice", u"Id"},
    {u"STR_DX_DESC", u"Descrizione", u"Description"},
    {u"ERR_CLASSE_RIF",
     u"Errato riferimento alla classe %s per la proprietà %s di tipo %s. Correggere la definizione!",
     u"Wrong reference to class %s for the property %s of type %s. Correct definition!"},
    {u"FILTER_XML", u"Oggetti o Dati in formato XML (*.xml)|*.xml",
     u"Objects or data in XML format (*.xml)|*.xml"},
    {u"IMPORT_TITLE", u"Importazione Dati in formato XML", u"Import data in XML format"},
    {u"EXPORT_TITLE", u"Esportazione Dati in formato XML", u"Export data in XML format"},
    {u"ERR_ID_NOT_FOUND", u"Non esiste %s avente codice \"%s\"", u"A %s with \"%s\" id doesn't exists"},
    {u"ERR_ID_ALREADY_EXIST", u"Esiste già %s pari a \"%s\"", u"Already exists %s as \"%s\""},
    {u"ERR_FIELD_REQUIRED", u"Il campo \"%s\" è obbligatorio!", u"Field \"%s\" is required!"},
    {u"ERR_DATE_MIN_MAX", u"Il campo \"%s\" eccede i limiti! Data minima: %s; Data massima: %s",
     u"Field \"%s\" exceed limits! Min date: %s; Max date: %s"},
    {u"ERR_FIELDS_EQUAL", u"I campi \"%s\" e \"%s\" devono essere diversi fra di loro!",
     u"Fields \"%s\" and \"%s\" must have different values!"},
    {u"ERR_FIELD_GREATHER_ANOTHER",
     u"Il valore del campo \"%s\" non può essere maggiore del valore del campo \"%s\"!",
     u"Value of field \"%s\" cannot be grather than value of field \"%s\"!"},
    {u"ERR_FIELD_ZERO", u"Il campo \"%s\" deve essere maggiore di zero!",
     u"Field \"%s\" must be grather tan zero!"},
    {u"ERR_UNIDIR_DATASET", u"Operazione non disponibile su un selector unidirezionale",
     u"Operation not allowed on an unidirectional selector"},
};
// Catches a missing or surplus entry, but not two entries that changed places.
static_assert(std::size(kMessages) == kKeyCount);

// Looks the text up on each call and keeps nothing, so a change of language needs no refresh here.
QString message(Key key) {
    return NVMultiLanguage::GetMessage(kUnit, kMessages[key]);
}

} // namespace

namespace NVVaultMessages {

QString MsgStrIdDesc() {
    return message(kStrIdDesc);
}

QString MsgStrDxDesc() {
    return message(kStrDxDesc);
}

// Takes the class, the property and its type, in that order.
QString MsgErrClasseRif() {
    return message(kErrClasseRif);
}

// The bar separates the caption from the file pattern.
QString MsgFilterXml() {
    return message(kFilterXml);
}

QString MsgImportTitle() {
    return message(kImportTitle);
}

QString MsgExportTitle() {
    return message(kExportTitle);
}

QString MsgErrIdNotFound() {
    return message(kErrIdNotFound);
}

QString MsgErrIdAlreadyExist() {
    return message(kErrIdAlreadyExist);
}

// Takes the field's name or description, as CheckRequired supplies it.
QString MsgErrFieldRequired() {
    return message(kErrFieldRequired);
}

// Takes the name, the minimum and the maximum; the dates must already be text.
QString MsgErrDateMinMax() {
    return message(kErrDateMinMax);
}

QString MsgErrFieldsEqual() {
    return message(kErrFieldsEqual);
}

// The first field is the one that must not exceed the second.
QString MsgErrFieldGreatherAnother() {
    return message(kErrFieldGreatherAnother);
}

QString MsgErrFieldZero() {
    return message(kErrFieldZero);
}

QString MsgErrUnidirDataset() {
    return message(kErrUnidirDataset);
}

} // namespace NVVaultMessages
