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
    // Chooses a colour. One the list lacks (a shade of its own) is shown as an entry of its own, its
    // swatch beside its figures "#RRGGBB", at the list's end; it stays there until the box is set to
    // another colour.
    void SetSelected(TColor color);

    // As wide as the colours the list offers: a colour it keeps but hides (the desktop's, with their
    // long names) takes no room.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void paintSwatches();
    void paintSwatch(int index);
    QSize offeredSize(const QSize& qtSize) const;
    // The entry of a colour the list lacks, or -1.
    int otherColorIndex() const;
};
