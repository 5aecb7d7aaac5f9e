#pragma once

#include "controls/edits/NVXBoundLabel.h"

#include <QLineEdit>

// An edit laid out by an edit mask ("mask;keep;blank"), with a caption label. Qt's input mask does the
// typing; the value leaves the literals out when the mask says so.
class TNVXMaskEdit : public QLineEdit, public TNVXBoundLabelOwner {
    Q_OBJECT
    Q_PROPERTY(QString BoundCaption READ BoundCaption WRITE SetBoundCaption)
    Q_PROPERTY(QString EditMask READ EditMask WRITE SetEditMask)
    Q_PROPERTY(bool IsEmpty READ IsEmpty)
public:
    explicit TNVXMaskEdit(QWidget* parent = nullptr);

    QString EditMask() const { return m_editMask; }
    // Translates the mask with the current regional settings; an empty mask takes any text.
    void SetEditMask(const QString& value);

    // The value: the text with its literals, or only the characters typed when the mask does not keep
    // them; without a mask the text.
    QString Text() const;
    // Whether no place of the mask holds a character (an untouched date edit is empty, although its
    // text shows the separators).
    bool IsEmpty() const;

private:
    QString m_editMask;
};

namespace NVXMask {

// The value of a text shown through an edit mask (one character per place, the mask's blank character
// where nothing was typed): the characters of the places, a blank for each untyped one, with the literals
// when withLiterals and the mask keeps them.
QString MaskedValue(const QString& editMask, const QString& shown, bool withLiterals);

} // namespace NVXMask
