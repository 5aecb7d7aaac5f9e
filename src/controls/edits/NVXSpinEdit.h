#pragma once

#include "controls/edits/NVXBoundLabel.h"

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

protected:
    // A whole number out of range may be typed; leaving the edit brings it into range.
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

private:
    // The number the text holds, without prefix and suffix; false when it holds none.
    bool typedNumber(const QString& input, int& number) const;
};
