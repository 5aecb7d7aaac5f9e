#pragma once

#include "databinding/forms/QXFormDataSets.h"
#include "model/MScoringRules.h"

#include <QObject>
#include <QString>

#include <memory>

class QWidget;
class TDataSet;
class TField;
class TQXGame;

namespace FInputPages {
class TInputPicture;
}

// The six pages of the game set-up dialog: the game's data with its quarters and shot-map choice, the two
// teams with their colours, jerseys and pictures, the two rosters and the scoring rules. The pages edit the
// dialog's datasets; this object owns no data and its widgets are parented to the dialog's page stack.
class TfmInputPages : public QObject {
    Q_OBJECT
public:
    TfmInputPages(const QXFormDataSets::TInputDataSets& data, QWidget* pageParent);
    ~TfmInputPages() override;
    TfmInputPages(const TfmInputPages&) = delete;
    TfmInputPages& operator=(const TfmInputPages&) = delete;

    // The page widget of a context, created in the constructor.
    QWidget* Page(TContext context) const;
    // What takes the focus when the page is shown (the grid on the players pages).
    QWidget* FirstField(TContext context) const;
    // The document folder with a trailing '/', empty while the game has no document.
    void SetPartitaPath(const QString& pathDelim);
    // Once the game has started the quarter settings and the player Id are read-only and the roster
    // commands are refused.
    void SetGameStarted(bool started);
    // After a page change: refreshes the title, the colours and the pictures of that page.
    void ShowPage(TContext context);

    // The roster commands of the dialog (F5, F7; a double click on the grid edits).
    void InsertPlayer();
    void DeletePlayer();

    // The pictures chosen while the game had no folder are kept by their full names: copies them into the
    // folder the game now has and keeps their names there, where the panels look for them.
    static void TakePicturesIntoFolder(TQXGame* game, const QString& folder);

    // The picture commands and their enabled rule for the current page.
    bool CanChangePicture(TContext context) const;
    void LoadPicture(TContext context);
    void ClearPicture(TContext context);

protected:
    // A click on a court picture of the shot-map choice chooses it.
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // A picture panel took or lost the focus: the dialog's actions check their enabled rule again.
    void PictureFocusChanged();

private:
    struct TPrivate;
    void prepareFields();
    // The empty page of a context, named after it.
    QWidget* addPage(TContext context);
    void buildGamePage();
    void buildTeamPage(int side);
    void buildPlayersPage(int side);
    void buildScoringPage();
    void hookRoster();
    void unhookRoster();

    // the game page's shot-map choice
    void showMapChoice();
    void chooseMap(int index);
    // the team pages' colours
    void showTeamColors(int side);
    void colorChanged(int side, bool jersey);
    void redrawJerseys();
    // the roster
    void rosterBeforeInsert();
    void rosterAfterInsert();
    void rosterBeforePost();
    void rosterAfterPost();
    void rosterBeforeDelete();
    void rosterStateChanged();
    void refreshRosterTitle();
    // the pictures
    FInputPages::TInputPicture* newPicture(const char* name, const QString& sizeText, const QString& hint,
                                           QWidget* page);
    void showTeamPictures(int side);
    void showPlayerPicture();
    FInputPages::TInputPicture* pictureOf(TContext context) const;
    void loadInto(FInputPages::TInputPicture* panel);
    void clearIn(FInputPages::TInputPicture* panel);
    // The dataset and field a picture panel stores its file name in.
    TField* pictureField(const FInputPages::TInputPicture* panel) const;
    void showPicture(FInputPages::TInputPicture* panel);
    void setPictureName(FInputPages::TInputPicture* panel, const QString& name);

    std::unique_ptr<TPrivate> d;
};
