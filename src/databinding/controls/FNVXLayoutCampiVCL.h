#pragma once

#include "controls/base/NVXModalResult.h"

#include <QPointer>
#include <QString>
#include <QStringList>

class QToolBar;
class QToolButton;
class TAction;
class TDataSet;
class TNVXBitBtn;
class TNVXCheckListBox;
class TNVXPanel;

// The field-layout dialog: the fields of a dataset in their order, each ticked while it is shown. The
// user moves the selected field up or down (or drags it onto another, which swaps the two) and unticks
// the fields to hide. OK puts the fields in the listed order and shows exactly the ticked ones; a hidden
// field stays in the dataset and can be ticked again.
class TfmNVXLayoutCampi : public TNVXDialog {
    Q_OBJECT
public:
    explicit TfmNVXLayoutCampi(QWidget* parent = nullptr);
    ~TfmNVXLayoutCampi() override;

    // Lists the fields of the dataset but those named in excludedFields (names separated by ";",
    // matched whole and ignoring case).
    void SetDataSet(TDataSet* dataSet, const QString& excludedFields);
    TNVXCheckListBox* CheckList() const { return m_clb; }
    // The field names as listed.
    QStringList ListedFields() const;

    // Swaps the selected item with its neighbour.
    void MoveUp();
    void MoveDown();
    // A drop on the list: the selected item swaps with the item at row (the last one for a row past
    // them); nothing when they are the same.
    void DropOn(int row);
    // Gives the fields their listed order and visibility, then closes with OK.
    void Confirm();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void exchange(int from, int to);
    void updateActions();

    QPointer<TDataSet> m_dataSet;
    TNVXCheckListBox* m_clb;
    QToolBar* m_toolbar;
    QToolButton* m_btDowm;
    QToolButton* m_btUp;
    TNVXPanel* m_paBottom;
    TNVXBitBtn* m_btPost;
    TNVXBitBtn* m_btCancel;
    TAction* m_acOK;
    TAction* m_acCancel;
    TAction* m_acUp;
    TAction* m_acDown;
};

// Opens the dialog over the dataset at x, y (screen pixels), modal; true when the user confirmed.
bool ExecuteLayoutCampi(TDataSet* dataSet, int x, int y, const QString& excludedFields);
