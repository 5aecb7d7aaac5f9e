#pragma once

#include <QString>

// The texts of the library's persistence extension: captions of the identity fields, the import and
// export titles and the validation errors of attributes, each answered in the current language.
namespace NVVaultMessages {

QString MsgStrIdDesc();
QString MsgStrDxDesc();
QString MsgErrClasseRif();
QString MsgFilterXml();
QString MsgImportTitle();
QString MsgExportTitle();
QString MsgErrIdNotFound();
QString MsgErrIdAlreadyExist();
QString MsgErrFieldRequired();
QString MsgErrDateMinMax();
QString MsgErrFieldsEqual();
QString MsgErrFieldGreatherAnother();
QString MsgErrFieldZero();
QString MsgErrUnidirDataset();

} // namespace NVVaultMessages
