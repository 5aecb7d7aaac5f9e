#pragma once

#include "controls/dialogs/StyledTaskDialogForm.h"

// The standard form: the six icons drawn from the vendored pictures.
class TStyledTaskDialogStd : public TStyledTaskDialogForm {
    Q_OBJECT
public:
    explicit TStyledTaskDialogStd(QWidget* owner = nullptr);
    QPixmap IconPicture(TTaskDialogIcon icon, int size) const override;

    // "Warning", "Error", "Information", "Shield", "Question", any other "Custom".
    static QString GetIconName(TTaskDialogIcon icon);
    // The icon resource of a name ("STYLEDTASKICON_" + the name in upper case) drawn at that size.
    static QPixmap LoadIconImage(const QString& iconName, int size);
};

// Makes the standard form the one every task dialog shows in. Called on the first dialog unless the
// program registered a launcher of its own before.
void RegisterStandardTaskDialogForm();
