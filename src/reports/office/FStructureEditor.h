#pragma once

#include "controls/base/NVXModalResult.h"

#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>

#include <memory>

class INVXImageProvider;
class QListWidget;
class QListWidgetItem;
class QMenuBar;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TAction;
class TDataSet;
class TNVDocProducerDetailDataSets;
class TNVVaultSelector;
class TNVXBitBtn;
class TNVXCheckListBox;
class TNVXPanel;
class TNVXSplitter;
class TNVXTitle;

// The editor of a template's fields: the structure of a master dataset with its nested, referenced and
// detail datasets as a tree (left), the fields of the chosen node with check boxes (middle) and the
// print fields chosen so far (right). Each print field is a path: the node's text, a point and the
// field name; choosing a field of a nested dataset also lists the nested dataset's own path (the
// master's entity name, or a detail's alias, followed by the nested-dataset field names), which a
// producer's field filter needs to reach the nested fields at all.
//
// The tree is loaded lazily: a node not yet loaded carries one placeholder child, "dummy", that
// expanding replaces with its real children. The selectors the form makes for the referenced classes
// (and for the master, when it stands in for an exposer) are its own and go with their nodes.
class TfmStructEditor : public TNVXDialog {
    Q_OBJECT
public:
    // What a node of the tree stands for.
    enum TNodeKind { nkNone, nkMaster, nkNestedField, nkDetail, nkSelector };

    explicit TfmStructEditor(QWidget* parent = nullptr);
    ~TfmStructEditor() override;

    const QString& TemplateFileName() const { return m_templateFileName; }
    void SetTemplateFileName(const QString& value) { m_templateFileName = value; }
    // True: the dataset handed to AssignMasterDataSet is the master itself.
    bool UseSourceData() const { return m_useSourceData; }
    void SetUseSourceData(bool value) { m_useSourceData = value; }

    // Clears the tree and takes the master: the source itself with UseSourceData or when it is no
    // exposer; otherwise a selector of the form's own, with the fields of the source's class and no
    // rows. The details (may be null) are kept as they are.
    void AssignMasterDataSet(TDataSet* sourceDataSet, TNVDocProducerDetailDataSets* detailDataSets);
    TDataSet* MasterDataSet() const { return m_master; }
    TNVDocProducerDetailDataSets* DetailDataSets() const { return m_details; }

    // The print fields, as listed.
    QStringList UserFields() const;
    void SetUserFields(const QStringList& fields);

    // The root with the master's entity name, loaded and selected, and one unloaded child per detail.
    void BuildTree();
    // Replaces the node's children with its nested-dataset and reference-field nodes (each unloaded),
    // then expands and selects it; nothing for a node without a dataset.
    void LoadNode(QTreeWidgetItem* node);
    // The dataset a node stands for: the master, a nested dataset, a detail or a selector; null for
    // the placeholder.
    TDataSet* NodeDataSet(const QTreeWidgetItem* node) const;
    TNodeKind NodeKind(const QTreeWidgetItem* node) const;
    // The path of the nested dataset the node shows (see the class comment); empty for the master, a
    // detail, a reference and anything that is no nested dataset.
    QString NodePath(const QTreeWidgetItem* node) const;

    // Lists the selected node's fields (those with no point in their names), ticking the chosen ones.
    void RefreshFieldList();
    // The selected node's text, a point and the text of field item index; empty without a node or
    // for a negative index.
    QString QualifiedFieldName(int index) const;
    // Adds the selected node's path (when it has one) and then the name, each unless listed already.
    void AddUserField(const QString& name);

    // Ticks or unticks every listed field in order, as a click on each would.
    void CheckAll();
    void UncheckAll();
    // Updating needs the template to exist; creating is always possible.
    void ActionListUpdate();
    // Asks before replacing an existing template, deletes it, and closes with OK; any answer but Yes
    // leaves the file and the form as they are.
    void CreateTemplate();
    void UpdateTemplate();
    // Covers the form's monitor, less a margin on the right and at the bottom.
    void FitToMonitor();

    // Sets an exposer or selector up for the editor (thorough fields, nested datasets recursed, one
    // reference level, no detail sub-fields) and opens it; a selector gets a query of the class that
    // finds no objects, so it has the class's fields and no rows.
    static void PrepareDataSet(TDataSet* dataSet, const QString& className);

    // Closing clears the tree, which lets the form's own selectors go.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class TStructNode;

    void buildActions();
    void buildLayout();
    void clearTree();
    TStructNode* addNode(QTreeWidgetItem* parent, const QString& text, TNodeKind kind, QObject* data);
    void addDummy(TStructNode* node);
    TStructNode* selectedNode() const;
    void nodeExpanded(QTreeWidgetItem* item);
    void fieldChanged(QListWidgetItem* item);
    void fieldClicked(int index);
    void setAllChecks(bool checked);
    void applyPaneWidths();

    QString m_templateFileName;
    bool m_useSourceData = false;
    QPointer<TDataSet> m_master;
    // The master the form made for an exposer it was handed.
    std::unique_ptr<TNVVaultSelector> m_ownMaster;
    TNVDocProducerDetailDataSets* m_details = nullptr;
    // While the form ticks fields itself, a tick is no user's choice.
    bool m_refreshing = false;

    INVXImageProvider* m_images;
    TAction* m_acCheckAll;
    TAction* m_acUncheckAll;
    TAction* m_acWindowClose;
    TAction* m_acUpdateTemplate;
    TAction* m_acCreateTemplate;
    QMenuBar* m_mmMain;
    QToolBar* m_toTree;
    TNVXSplitter* m_spLeft;
    TNVXSplitter* m_spMiddle;
    TNVXPanel* m_paLeft;
    TNVXTitle* m_paLeftTitle;
    QTreeWidget* m_tv;
    TNVXPanel* m_paFields;
    TNVXTitle* m_paFieldsTitle;
    TNVXCheckListBox* m_lbFields;
    TNVXPanel* m_paRight;
    TNVXTitle* m_paSelectedFieldTitle;
    QListWidget* m_lbUserFields;
    TNVXPanel* m_paBottom;
    TNVXBitBtn* m_btCreateTemplate;
    TNVXBitBtn* m_btUpdateTemplate;
    TNVXBitBtn* m_NVXBitBtn2;
};

namespace FStructureEditor {

// Shows the editor modally over the dataset for the template, starting from userFields. Confirmed
// (OK), userFields becomes the chosen list and the answer is true; otherwise userFields stays as it
// was and the answer is false.
bool ShowStructEditor(TDataSet* sourceDataSet, bool useSourceData, const QString& templateFileName,
                      TNVDocProducerDetailDataSets* detailDataSets, QStringList& userFields);

// Where the fitted form goes on a monitor: its left and top, 100 x scale narrower and 80 x scale
// lower (each rounded).
QRect FittedBounds(const QRect& monitor, double scale);
// The width the tree and the field list each take in a form of that width.
int PaneWidth(int formWidth);

} // namespace FStructureEditor
