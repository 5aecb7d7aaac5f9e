#pragma once

#include "controls/edits/NVXBoundLabel.h"

#include <QLabel>

// A picture with a caption label. It takes no focus and has no entry to make, so it is never empty; its
// font is only its caption's.
class TNVXImage : public QLabel, public TNVXBoundLabelOwner {
    Q_OBJECT
    Q_PROPERTY(QString BoundCaption READ BoundCaption WRITE SetBoundCaption)
    Q_PROPERTY(bool IsEmpty READ IsEmpty)
public:
    explicit TNVXImage(QWidget* parent = nullptr);

    bool IsEmpty() const { return false; }
};
