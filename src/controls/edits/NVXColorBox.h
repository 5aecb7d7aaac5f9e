#pragma once

#include "controls/edits/NVXBoundLabel.h"
#include "platform/Color.h"

#include <QComboBox>

// A drop-down list of the named colours (the basic, extra and system colours), each with its swatch,
// and a caption label. System colours are painted as the active style shows them.
class TNVXColorBox : public QComboBox, public TNVXBoundLabelOwner {
    Q_OBJECT
    Q_PROPERTY(QString BoundCaption READ BoundCaption WRITE SetBoundCaption)
public:
    explicit TNVXColorBox(QWidget* parent = nullptr);

    // The chosen colour; clBlack while nothing is chosen.
    TColor Selected() const;
    // Chooses a listed colour; one the list lacks chooses nothing.
    void SetSelected(TColor color);

protected:
    void changeEvent(QEvent* event) override;

private:
    void paintSwatches();
};
