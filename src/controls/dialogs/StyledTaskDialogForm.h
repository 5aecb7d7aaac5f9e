#pragma once

#include "controls/dialogs/StyledTaskDialog.h"

#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QProgressBar;
class QRadioButton;
class QScrollArea;
class QTimer;

// The message as the text label shows it: rich text with everything escaped but the link tags
// <A HREF="url">label</A> (only when links are enabled), and line breaks as <br>, so "a < b" reads
// as typed.
QString TaskDialogRichText(const QString& text, bool links);
// Shows a message in a label: as rich text when it holds links to show, else as plain text.
void SetMessageText(QLabel& label, const QString& text, bool links);

// The form that shows a task dialog: title, message with links, icon, radio buttons, command links,
// verification check box, details shown on demand, progress bar, footer and a row of styled buttons
// in the dialog's button family. It sizes itself to its content within the screen, beeps by dialog
// type, focuses the default button and ends with the modal result of the button pressed; Esc and
// the close box answer mrCancel, Help never closes it.
class TStyledTaskDialogForm : public TNVXDialog {
    Q_OBJECT
public:
    explicit TStyledTaskDialogForm(QWidget* owner = nullptr);
    ~TStyledTaskDialogForm() override;

    // Takes the dialog over (the launcher's hand-over) and lays the form out for it, as showing it
    // does; a test may stop here and look without exec().
    void SetTaskDialog(TStyledTaskDialog* dialog, TMsgDlgType dialogType, const QString& buttonsFamily);
    void Prepare();
    TStyledTaskDialog* TaskDialog() const { return m_dialog; }

    // The form's styled button of a modal result (the first in component order), else null.
    TStyledButton* FindButton(TModalResult result) const;
    // Whether the common button of a modal result is among the dialog's.
    bool ModalResultToCommonButton(TModalResult result, TTaskDialogCommonButton& button) const;
    int GetButtonsWidth() const;
    int GetButtonsHeight() const;
    TStyledButton* GetDefaultButton() const;
    // The title in bold, 1.4 times the height of the dialog's font.
    void SetDialogFont(const QFont& font);
    // Places the form at (x, y) of its screen's work area; a negative coordinate centres it.
    void SetPosition(int x, int y);

    // The picture of an icon kind in the given size; the standard form draws its own.
    virtual QPixmap IconPicture(TTaskDialogIcon icon, int size) const;

    // Components, under the names they have in the form's design.
    QFrame* FooterPanel;
    QWidget* FooterIconPanel;
    QLabel* FooterTextLabel;
    QWidget* CenterPanel;
    QWidget* ImagePanel;
    QWidget* IconContainer;
    QScrollArea* MessageScrollBox;
    QLabel* TitleLabel;
    QLabel* AutoSizeLabel;
    QLabel* TextLabel;
    QWidget* CommandLinksPanel;
    QWidget* VerificationPanel;
    QCheckBox* VerificationCheckBox;
    QWidget* RadioGroupPanel;
    QWidget* ExpandedPanel;
    QLabel* ExpandLabel;
    TStyledButton* ExpandButton;
    QFrame* ButtonsPanel;
    QWidget* ProgressBarPanel;
    QProgressBar* InternalProgressBar;
    TStyledButton* YesButton;
    TStyledButton* NoButton;
    TStyledButton* OKButton;
    TStyledButton* CancelButton;
    TStyledButton* AbortButton;
    TStyledButton* RetryButton;
    TStyledButton* IgnoreButton;
    TStyledButton* AllButton;
    TStyledButton* NoToAllButton;
    TStyledButton* YesToAllButton;
    TStyledButton* HelpButton;
    TStyledButton* CloseButton;
    QLabel* Image;
    QLabel* FooterImage;
    QTimer* Timer = nullptr;

    const std::vector<QRadioButton*>& RadioButtonControls() const { return m_radios; }
    // The buttons of the bottom row, from left to right.
    std::vector<TStyledButton*> RowButtons() const;

    // The scroll range of the message when it does not fit.
    int MessageScrollRange() const;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    TStyledButton* makeButton(QWidget* parent, const QString& name, TModalResult result);
    void loadFromTaskDialog();
    void createDialogButtons();
    void showPredefinedButtons();
    // The dialog's button width, or more where the caption needs it.
    int rowButtonWidth(const TStyledButton* button) const;
    void resizePredefinedButtons();
    void applyButtonsFamily();
    void setRadioButtons();
    void setFlags();
    void setFooterText(const QString& text);
    void setVerificationText(const QString& text);
    void updateExpandedText(bool expanded);
    void updateIcons();
    void adjustWidth();
    void adjustHeight();
    void stackBottomPanels();
    void layoutCenter();
    void layoutButtonRow();
    void playDialogBeep() const;
    void focusDefaultButton();
    void expandButtonClick();
    void linkClicked(const QString& link);
    void timerTick();
    bool isDefaultButton(const TStyledButton* button) const;
    // The shown, enabled button whose caption underlines the key's letter, else null.
    TStyledButton* buttonOfLetter(const QKeyEvent& event) const;

    std::array<TStyledButton*, 12> predefinedButtons() const;

    QPointer<TStyledTaskDialog> m_dialog;
    TMsgDlgType m_dialogType = mtInformation;
    QString m_buttonsFamily = QStringLiteral("Classic");
    TStyledButton* m_focusedButton = nullptr;
    QFrame* m_buttonsEdge = nullptr;
    QFrame* m_footerEdge = nullptr;
    std::vector<TStyledButton*> m_itemButtons;
    std::vector<QRadioButton*> m_radios;
    int m_buttonsWidth = 74;
    int m_buttonsHeight = 30;
    int m_mainIconSize = 64;
    int m_textLabelTop = 0;
    int m_titleH = 0;
    int m_textH = 0;
    bool m_scrolls = false;
    bool m_prepared = false;
    unsigned m_tickCount = 0;
};

// Shows a task dialog in a new form of the registered kind.
class TTaskDialogLauncherHandler : public ITaskDialogLauncher {
public:
    using TFormFactory = std::function<std::unique_ptr<TStyledTaskDialogForm>(QWidget* owner)>;
    explicit TTaskDialogLauncherHandler(TFormFactory factory) : m_factory(std::move(factory)) {}
    bool DoExecute(QWidget* parentWnd, TMsgDlgType dialogType, TStyledTaskDialog& dialog,
                   const QString& buttonsFamily) override;

private:
    TFormFactory m_factory;
};
