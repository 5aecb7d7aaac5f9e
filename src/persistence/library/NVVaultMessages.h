/*
 * Keeps every message in one X-macro list, so that the declarations below and the definitions in
 * the source file are generated from the same rows and cannot drift apart. Each row gives X an
 * identifier, a string key, the Italian text and the English text, in that order. The %s
 * placeholders are filled by position, so both texts of a row need the same number of them with
 * the same meaning: ERR_DATE_MIN_MAX takes field, minimum and maximum in either language. In
 * FILTER_XML the part after the bar is the file mask, not wording, and stays the same in both.
 */
#pragma once

#include "core/NVMessageCatalogue.h"

// The texts of the library's persistence extension: captions of the identity fields, the import and
// export titles and the validation errors of attributes, each answered in the current language.
// clang-format off
#define NV_VAULT_MESSAGES_CATALOGUE(X) \
    X(MsgStrIdDesc, "STR_ID_DESC", u"Codice", u"Id") \
    X(MsgStrDxDesc, "STR_DX_DESC", u"Descrizione", u"Description") \
    X(MsgErrClasseRif, "ERR_CLASSE_RIF", \
      u"Errato riferimento alla classe %s per la proprietà %s di tipo %s. Correggere la definizione!", \
      u"Wrong reference to class %s for the property %s of type %s. Correct definition!") \
    X(MsgFilterXml, "FILTER_XML", u"Oggetti o Dati in formato XML (*.xml)|*.xml", \
      u"Objects or data in XML format (*.xml)|*.xml") \
    X(MsgImportTitle, "IMPORT_TITLE", u"Importazione Dati in formato XML", u"Import data in XML format") \
    X(MsgExportTitle, "EXPORT_TITLE", u"Esportazione Dati in formato XML", u"Export data in XML format") \
    X(MsgErrIdNotFound, "ERR_ID_NOT_FOUND", u"Non esiste %s avente codice \"%s\"", \
      u"A %s with \"%s\" id doesn't exists") \
    X(MsgErrIdAlreadyExist, "ERR_ID_ALREADY_EXIST", u"Esiste già %s pari a \"%s\"", \
      u"Already exists %s as \"%s\"") \
    X(MsgErrFieldRequired, "ERR_FIELD_REQUIRED", u"Il campo \"%s\" è obbligatorio!", \
      u"Field \"%s\" is required!") \
    X(MsgErrDateMinMax, "ERR_DATE_MIN_MAX", \
      u"Il campo \"%s\" eccede i limiti! Data minima: %s; Data massima: %s", \
      u"Field \"%s\" exceed limits! Min date: %s; Max date: %s") \
    X(MsgErrFieldsEqual, "ERR_FIELDS_EQUAL", u"I campi \"%s\" e \"%s\" devono essere diversi fra di loro!", \
      u"Fields \"%s\" and \"%s\" must have different values!") \
    X(MsgErrFieldGreatherAnother, "ERR_FIELD_GREATHER_ANOTHER", \
      u"Il valore del campo \"%s\" non può essere maggiore del valore del campo \"%s\"!", \
      u"Value of field \"%s\" cannot be greater than value of field \"%s\"!") \
    X(MsgErrFieldZero, "ERR_FIELD_ZERO", u"Il campo \"%s\" deve essere maggiore di zero!", \
      u"Field \"%s\" must be greater than zero!") \
    X(MsgErrUnidirDataset, "ERR_UNIDIR_DATASET", \
      u"Operazione non disponibile su un selector unidirezionale", \
      u"Operation not allowed on an unidirectional selector") \
    X(MsgErrWritingField, "ERR_WRITING_FIELD", \
      u"Errore nella scrittura del valore '%s' nel campo '%s': %s", \
      u"Error writing value '%s' to field %s: %s") \
    X(MsgErrReadingField, "ERR_READING_FIELD", u"Errore nella lettura del valore dal campo '%s': %s", \
      u"Error reading value from field '%s': %s")
// clang-format on

namespace NVVaultMessages {

// Passes the whole list to the declaring macro inside the namespace whose name the source file
// gives to the defining one; the two names must match. A new message needs only a new row, with a
// trailing backslash on each row but the last.
NV_DECLARE_MESSAGE_CATALOGUE(NV_VAULT_MESSAGES_CATALOGUE);

} // namespace NVVaultMessages
