#pragma once

#include "controls/base/NVXModalResult.h"
#include "platform/db/DB.h"

#include <QPointer>
#include <QString>

class TDataSet;
class TNVDataSetSearch;
class TNVXButton;
class TNVXCheckBox;
class TNVXComboBox;
class TNVXEdit;
class TNVXGroupBox;
class TNVXPanel;

// The search dialog of the search action: the value to find, the field to look in and two options. It
// opens with what the action last searched: the value, the field (known by its name, so a field shown
// under a label of its own is found again) and the options. "Search" hands the choice back and closes
// the dialog with mrOk; "Close" with mrCancel.
class TfmRicerca : public TNVXDialog {
    Q_OBJECT
public:
    explicit TfmRicerca(QWidget* parent = nullptr);
    ~TfmRicerca() override;

    TDataSet* DataSet() const { return m_dataSet; }
    void SetDataSet(TDataSet* value) { m_dataSet = value; }
    TNVDataSetSearch* NVDataSetSearch() const { return m_action; }
    void SetNVDataSetSearch(TNVDataSetSearch* value) { m_action = value; }

    // The choice, once "Search" was pressed: the name of the field, the text to find, the options.
    const QString& SearchField() const { return m_searchField; }
    const QString& SearchValue() const { return m_searchValue; }
    TLocateOptions SearchOptions() const { return m_searchOptions; }

    // Fills the dialog from the dataset and the action; showing the dialog does it.
    void Prepare();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void bbRicercaClick();
    void bbChiudiClick();

    QPointer<TDataSet> m_dataSet;
    QPointer<TNVDataSetSearch> m_action;
    QString m_searchField;
    QString m_searchValue;
    TLocateOptions m_searchOptions;

    TNVXPanel* m_paElencoTop;
    TNVXEdit* m_edRicercaMaster;
    TNVXComboBox* m_cbFieldsMaster;
    TNVXGroupBox* m_gbOpzioni;
    TNVXCheckBox* m_cbCaseSensitive;
    TNVXCheckBox* m_cbExactKey;
    TNVXPanel* m_paButtons;
    TNVXButton* m_bbRicerca;
    TNVXButton* m_bbChiudi;
};
