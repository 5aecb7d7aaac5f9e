#pragma once

#include "app/setup/FInputPages.h"
#include "app/config/QXConfig.h"
#include "controls/edits/NVXExtCtrls.h"
#include "platform/db/DataLink.h"
#include "platform/db/DataSet.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class TField;
class TfmMaglia;
class TNVXColorBox;
class TNVXDBMultiEdit;
class TNVXDbGrid;
class TNVXTitle;
class TPanelPicture;
class TQXGame;
class TQXTeam;

// What the set-up pages share between their source files: the pieces of each page and the links that
// tell them of their datasets' changes.
namespace FInputPages {

// Runs the handler after whatever the dataset's event held before; the answer puts that back (when
// the dataset is still there).
std::function<void()> ChainEvent(TDataSet* dataSet, TDataSet::TDataSetNotifyEvent TDataSet::*event,
                                 std::function<void()> handler);

// One line of an edit panel: the control at column left of its row (top: a row number, or "+0" for
// the row after the previous line's), its caption right-aligned in the captionWidth columns before it.
QString EditLine(const char* field, int width, const char* top, int left, const char* caption,
                 int captionWidth);
// A check box carries its caption itself, right of its box, which lines up with the edits above.
QString CheckLine(const char* field, int left, const char* caption);
// A grid column: its width in characters and its title, over the column's left or right side.
QString ColumnLine(const char* field, int width, const char* title, bool rightAligned);
// An edit panel laid out by its lines, as tall as its lines need.
TNVXDBMultiEdit* NewEdit(QWidget* parent, const char* name, TNVDataSource* source, const QStringList& lines);
// A title bar over a part of a page.
TNVXTitle* NewTitle(QWidget* parent, const char* name, const QString& caption);
// A read-only grid that moves through the records and shows the current row whole.
TNVXDbGrid* NewGrid(QWidget* parent, const char* name, TNVDataSource* source, const QStringList& columns);

// The colour role the roster grid paints a statistic's cells in; none: bold in the grid's colours.
std::optional<TColorAttribute> GridColorRole(const QString& fieldName);

// A link that hands a dataset's changes to the page: the record (or one field of it) changed or the
// cursor moved (field null), the state changed or the dataset opened or closed.
class TPageLink : public TDataLink {
public:
    std::function<void(TField* field)> OnChange;
    std::function<void()> OnState;

protected:
    // A dataset that closes (also as it is freed) has nothing to show: the page waits for it to open.
    void ActiveChanged() override {
        if (!Active()) return;
        state();
        if (OnChange) OnChange(nullptr);
    }
    void EditingChanged() override {
        if (Active()) state();
    }
    void RecordChanged(TField* field) override {
        if (OnChange) OnChange(field);
    }

private:
    void state() {
        if (OnState) OnState();
    }
};

// A picture of a page in a lowered panel: a file's picture, or the placeholder while there is none.
// A click focuses the panel (which then takes the window colour), a double click asks for another
// picture.
class TInputPicture : public TNVXPanel {
    Q_OBJECT
public:
    // sizeText is the size the picture is best drawn for, shown while there is no picture.
    TInputPicture(const QString& name, const QString& sizeText, const QString& hint, QWidget* parent);

    TPanelPicture* Image() const { return m_image; }
    // The file shown (the placeholder's when the file could not be read); empty: nothing.
    const QString& ShownFile() const { return m_shownFile; }
    void Show(const QString& fileName, const QString& placeholder);

signals:
    void doubleClicked();
    void focusChanged();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void takeColors(bool focused);

    TPanelPicture* m_image;
    QString m_shownFile;
};

// One court picture of the shot-map choice: its title over the picture.
struct TMapChoice {
    QWidget* panel = nullptr;
    QLabel* title = nullptr;
    TPanelPicture* picture = nullptr;
    QString mapType;
};

struct TTeamPage {
    TNVVaultExposer* exposer = nullptr;
    TNVDataSource* source = nullptr;
    TNVXDBMultiEdit* edit = nullptr;
    QWidget* colorPanel = nullptr;
    TNVXColorBox* jersey = nullptr;
    TNVXColorBox* number = nullptr;
    TfmMaglia* maglia = nullptr;
    TInputPicture* logo = nullptr;
    TInputPicture* background = nullptr;
    TPageLink link;
};

struct TPlayersPage {
    TNVXTitle* title = nullptr;
    TNVXDbGrid* grid = nullptr;
    TNVXDBMultiEdit* edit = nullptr;
    TInputPicture* picture = nullptr;
};

} // namespace FInputPages

struct TfmInputPages::TPrivate {
    QXFormDataSets::TInputDataSets data{};
    std::array<QWidget*, cxScoring + 1> pages{};
    std::array<QWidget*, cxScoring + 1> firstFields{};
    QString partitaPath;
    bool gameStarted = false;
    TContext current = cxGame;

    // the game page
    TNVXDBMultiEdit* meGame = nullptr;
    TNVXDBMultiEdit* meSpecifics = nullptr;
    TNVXDbGrid* grQuarters = nullptr;
    QWidget* gbShootingMap = nullptr;
    std::array<FInputPages::TMapChoice, 2> maps;
    FInputPages::TPageLink gameLink;

    // the team pages: own team, opponents
    std::array<FInputPages::TTeamPage, 2> teams;
    bool settingColors = false;

    // the players pages: own players, opponents' players
    std::array<FInputPages::TPlayersPage, 2> players;
    FInputPages::TPageLink playersLink;
    QString nextPlayerId;
    // puts back the roster's events as they were before the pages hooked them
    std::vector<std::function<void()>> unhook;

    TNVXDBMultiEdit* meScoring = nullptr;

    TQXGame* Game() const;
    // The team whose players exPlayers shows.
    TQXTeam* PlayersTeam() const;
    // The players page of the context, or of the side exPlayers shows when it is no players page.
    FInputPages::TPlayersPage& PlayersPage(TContext context);
    FInputPages::TPlayersPage& ShownPlayersPage();
    bool ShowsOpponents() const;
};
