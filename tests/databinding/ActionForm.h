#pragma once

// A small record form for the action tests: two edits bound to two client datasets of players
// (tests/platform/ClientPlayers.h), an edit without a data source inside a panel that has one, and an
// edit outside any. The widgets carry their data source as a dynamic property "DataSource".

#include "core/NVDB.h"
#include "platform/ClientPlayers.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

inline void SetDataSourceProperty(QWidget* widget, TDataSource* source) {
    widget->setProperty("DataSource", QVariant::fromValue<QObject*>(source));
}

class TActionForm : public QWidget {
public:
    TActionForm() {
        FillPlayers(playersA);
        FillPlayers(playersB);
        playersA.setObjectName(QStringLiteral("cdsA"));
        playersB.setObjectName(QStringLiteral("cdsB"));
        sourceA.SetDataSet(&playersA);
        sourceB.SetDataSet(&playersB);
        editA = new QLineEdit(this);
        SetDataSourceProperty(editA, &sourceA);
        editB = new QLineEdit(this);
        SetDataSourceProperty(editB, &sourceB);
        panel = new QWidget(this);
        SetDataSourceProperty(panel, &sourceB);
        editInPanel = new QLineEdit(panel);
        (new QVBoxLayout(panel))->addWidget(editInPanel);
        unbound = new QLineEdit(this);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(editA);
        layout->addWidget(editB);
        layout->addWidget(panel);
        layout->addWidget(unbound);
    }

    // Shows the form as the active window; false when the platform did not activate it.
    bool ShowActive() {
        show();
        activateWindow();
        return QTest::qWaitForWindowActive(this);
    }

    // Gives the widget the focus and waits until the application reports it.
    static bool Focus(QWidget* widget) {
        widget->setFocus(Qt::OtherFocusReason);
        return QTest::qWaitFor([widget] { return widget->hasFocus(); });
    }

    TClientDataSet playersA;
    TClientDataSet playersB;
    TNVDataSource sourceA;
    TNVDataSource sourceB;
    QLineEdit* editA;
    QLineEdit* editB;
    QWidget* panel;
    QLineEdit* editInPanel;
    QLineEdit* unbound;
};
