#pragma once

#include <QLineEdit>
#include <QWidget>

// A shown form with one edit at (20, 30), 120 x 24, for the pickers to open at.
struct TPickerForm {
    explicit TPickerForm(const QString& text = {}) {
        window.resize(400, 300);
        edit = new QLineEdit(text, &window);
        edit->setGeometry(20, 30, 120, 24);
        window.show();
    }
    QWidget window;
    QLineEdit* edit;
};
