#pragma once

#include "platform/FormatSettings.h"

#include <QString>

// Pure translations of the program's edit masks and file filters into what Qt's widgets take.
namespace NVXTranslators {

// A Qt input mask and whether the value keeps the mask's literals (Qt's text always shows them).
struct TQtInputMask {
    QString InputMask;
    bool KeepLiterals = true;

    bool operator==(const TQtInputMask&) const = default;
};

// "mask;keep;blank" as a Qt input mask: each place of the mask becomes Qt's character of the same
// kind ("9" and "0", digits, Qt's "9"; letters and letters or digits likewise Qt's "A" and "N"; any
// characters Qt's "X" or "x" by their need), so that only an any-character place takes a typed blank;
// the case switches become Qt's ">", "<" and "!", ":" and "/" the separators of fs, literals are
// escaped where Qt would read them as places, and the blank character ends the mask after ";". An
// empty mask gives an empty input mask (no mask).
TQtInputMask EditMaskToInputMask(const QString& editMask,
                                 const FormatSettings& fs = FormatSettings::Current());

// "desc|*.a;*.b|desc2|*.c" as Qt's name filters "desc (*.a *.b);;desc2 (*.c)". "*.*" becomes "*", and
// every letter of a pattern matches either case ("*.RTF" finds "x.rtf"), as names on Linux are told
// apart by case and the filters were written for a file system that ignores it. A description that
// shows its patterns itself ("Games (*.xml)") is kept whole: the file dialog shows a filter without
// its last parenthesised group, so the user reads the description as written, each pattern once,
// and the group after it holds the patterns the dialog matches.
QString FileFilterToNameFilters(const QString& filter);

} // namespace NVXTranslators
