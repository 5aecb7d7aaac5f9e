#pragma once

#include "controls/NVXBoundLabel.h"

#include <QSpinBox>

// A number edit with arrows and a caption label that takes a colour of its own while it has the focus.
// A typed number out of range becomes the nearest allowed one (25 in an hours edit of 0 to 23 gives 23).
class TNVXSpinEdit : public QSpinBox, public TNVXBoundLabelOwner, public TNVXFocusColor {
    Q_OBJECT
    Q_PROPERTY(QString BoundCaption READ BoundCaption WRITE SetBoundCaption)
    Q_PROPERTY(bool IsEmpty READ IsEmpty)
public:
    explicit TNVXSpinEdit(QWidget* parent = nullptr);

    bool IsEmpty() const { return cleanText().isEmpty(); }
};
