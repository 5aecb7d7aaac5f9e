// The pictures of the set-up pages: the teams' logos and wallpapers and the players' photos, kept as
// file names in the game document's folder.

#include "app/setup/FInputPages.h"

#include "app/setup/FInputPagesParts.h"
#include "app/live/FStatGrid.h"
#include "controls/dialogs/NVDialogs.h"
#include "controls/base/NVXGuard.h"
#include "controls/base/NVXModalResult.h"
#include "controls/style/NVXTypes.h"
#include "databinding/controls/NVXDBImageLink.h"
#include "model/MScoring.h"
#include "model/MScoringRules.h"
#include "model/MScoringViews.h"
#include "model/QXConsts.h"

#include <QFileInfo>
#include <QFocusEvent>
#include <QMouseEvent>

using namespace FInputPages;

namespace {

// Room between the panel's bevel and its picture.
constexpr int kPictureMargin = 4;

// A bare file name; showPicture puts MScoring::ImagesPath() in front of it.
const QString kLogoPlaceholder = QStringLiteral("NoImage140X140.jpg");
const QString kWallpaperPlaceholder = QStringLiteral("NoImage160X120.jpg");

} // namespace

namespace FInputPages {

// The panel takes the focus and the colours while its child image does the drawing. The caption
// set here is the size text, and the hint goes to the image because it lies over nearly the whole
// panel.
TInputPicture::TInputPicture(const QString& name, const QString& sizeText, const QString& hint,
                             QWidget* parent)
    : TNVXPanel(parent), m_image(new TPanelPicture(this)) {
    setObjectName(name);
    SetCaption(sizeText);
    SetBevelOuter(bvLowered);
    setFocusPolicy(Qt::ClickFocus);
    setAutoFillBackground(true);
    m_image->setObjectName(QStringLiteral("Image"));
    m_image->setToolTip(hint);
    // The image covers the panel except for its margin, so most clicks land on it first. The
    // filter turns them into focus on the panel, which is what pictureOf looks for.
    m_image->installEventFilter(this);
    takeColors(false);
}

// The lambda loads into m_image as a side effect, and the answer names the file that was shown.
void TInputPicture::Show(const QString& fileName, const QString& placeholder) {
    m_shownFile = NVXDbImage::LoadFileOrDefault(
        fileName, placeholder, [this](const QString& name) { return m_image->LoadFromFile(name); });
    // With neither file loaded, the previous record's picture would otherwise stay on the panel.
    if (m_shownFile.isEmpty()) m_image->SetPicture(QImage());
}

// Starts again from the parent's palette each time, so losing the focus drops the window colour
// without having to remember what was there before.
void TInputPicture::takeColors(bool focused) {
    QPalette colors = parentWidget() ? parentWidget()->palette() : palette();
    if (focused) colors.setColor(QPalette::Window, NVXTypes::StyledSystemColor(clWindow));
    setPalette(colors);
}

void TInputPicture::focusInEvent(QFocusEvent* event) {
    TNVXPanel::focusInEvent(event);
    takeColors(true);
    // The signal carries no state: listeners ask CanChangePicture again, which checks the panels'
    // actual focus.
    emit focusChanged();
}

void TInputPicture::focusOutEvent(QFocusEvent* event) {
    TNVXPanel::focusOutEvent(event);
    takeColors(false);
    emit focusChanged();
}

void TInputPicture::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    // An accepted press does not travel on to the page behind the panel.
    event->accept();
}

void TInputPicture::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    emit doubleClicked();
}

void TInputPicture::resizeEvent(QResizeEvent* event) {
    TNVXPanel::resizeEvent(event);
    // Keeps the margin on all four sides: a panel of 148 by 128 gives a picture of 140 by 120 at
    // (4, 4).
    m_image->setGeometry(rect().adjusted(kPictureMargin, kPictureMargin, -kPictureMargin, -kPictureMargin));
}

// Gives the image the same answers as the panel's own mouse handlers. Returning true ends the
// event here, so the image does not handle it as well; other events take the usual path.
bool TInputPicture::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_image) {
        if (event->type() == QEvent::MouseButtonPress) {
            setFocus(Qt::MouseFocusReason);
            return true;
        }
        if (event->type() == QEvent::MouseButtonDblClick) {
            emit doubleClicked();
            return true;
        }
    }
    return TNVXPanel::eventFilter(watched, event);
}

} // namespace FInputPages

namespace {

// The file a stored picture name stands for: a full name as it is (chosen while the game had no
// folder), a bare one in the document folder.
QString pictureFile(const QString& folder, const QString& stored) {
    // An empty name must stay empty: joined to the folder it would become the folder's own path
    // instead of leading to the placeholder.
    if (stored.isEmpty() || QFileInfo(stored).isAbsolute()) return stored;
    // Relies on the folder's trailing '/': "/games/a/" and "logo.png" give "/games/a/logo.png".
    return folder + stored;
}

} // namespace

// The page becomes the panel's parent, and pictureOf finds the panel through that.
TInputPicture* TfmInputPages::newPicture(const char* name, const QString& sizeText, const QString& hint,
                                         QWidget* page) {
    auto* picture = new TInputPicture(QString::fromLatin1(name), sizeText, hint, page);
    connect(picture, &TInputPicture::doubleClicked, this,
            [this, picture] { NVXGuard::Run([this, picture] { loadInto(picture); }); });
    connect(picture, &TInputPicture::focusChanged, this, &TfmInputPages::PictureFocusChanged);
    return picture;
}

void TfmInputPages::showPicture(TInputPicture* panel) {
    TField* field = pictureField(panel);
    // A closed dataset counts as having no picture, so the panel falls back to its placeholder.
    const QString stored = field && field->DataSet()->Active() ? field->AsString() : QString();
    QString placeholder;
    if (panel == d->teams[0].logo || panel == d->teams[1].logo) {
        placeholder = kLogoPlaceholder;
    } else if (panel == d->teams[0].background || panel == d->teams[1].background) {
        placeholder = kWallpaperPlaceholder;
    } else {
        // A player's placeholder depends on the Sex field of the current record; with the dataset
        // closed an empty text is passed instead.
        TField* sex =
            d->data.exPlayers->Active() ? d->data.exPlayers->FieldByName(QStringLiteral("Sex")) : nullptr;
        placeholder = MScoring::NoImageFileName(sex ? sex->AsString() : QString());
    }
    panel->Show(pictureFile(d->partitaPath, stored), MScoring::ImagesPath() + placeholder);
}

void TfmInputPages::showTeamPictures(int side) {
    showPicture(d->teams.at(size_t(side)).logo);
    showPicture(d->teams.at(size_t(side)).background);
}

// Both players pages share exPlayers, so only the page of the side it now shows is refreshed.
void TfmInputPages::showPlayerPicture() {
    showPicture(d->ShownPlayersPage().picture);
}

// A panel that belongs to neither team is taken for a player's photo. Both photo panels lead to
// the same field, so the record written is the current one of exPlayers, whichever side that is.
TField* TfmInputPages::pictureField(const TInputPicture* panel) const {
    for (const TTeamPage& team : d->teams) {
        if (panel == team.logo) return team.exposer->FieldByName(QStringLiteral("Logo"));
        if (panel == team.background) return team.exposer->FieldByName(QStringLiteral("Background"));
    }
    return d->data.exPlayers->FieldByName(QStringLiteral("Picture"));
}

// Answers the page's picture panel that has the focus, or null, in which case LoadPicture and
// ClearPicture do nothing. The context's page must already be built.
TInputPicture* TfmInputPages::pictureOf(TContext context) const {
    const QWidget* page = d->pages.at(context);
    const auto panels = page->findChildren<TInputPicture*>();
    for (TInputPicture* panel : panels)
        if (panel->hasFocus()) return panel;
    return nullptr;
}

bool TfmInputPages::CanChangePicture(TContext context) const {
    return pictureOf(context) != nullptr;
}

void TfmInputPages::LoadPicture(TContext context) {
    if (TInputPicture* panel = pictureOf(context)) loadInto(panel);
}

void TfmInputPages::ClearPicture(TContext context) {
    if (TInputPicture* panel = pictureOf(context)) clearIn(panel);
}

void TfmInputPages::loadInto(TInputPicture* panel) {
    TField* field = pictureField(panel);
    // Without a current record there is nowhere to store a name, so the file dialog is not opened.
    if (!field->DataSet()->Active() || field->DataSet()->IsEmpty()) return;
    // the dialog starts in the document folder on the current picture; a picture from elsewhere is
    // copied there, and only its name is kept. Without a folder the picture stays where it is.
    QString fileName = d->partitaPath.isEmpty() ? field->AsString()
                                                : d->partitaPath + QFileInfo(field->AsString()).fileName();
    QImage picture;
    // fileName goes in as the starting point and comes back as the choice; a cancelled dialog
    // leaves the record as it was.
    if (!NVXDbImage::SelectPictureFile(fileName, picture, QString(), 0, pfrAnyFolder)) return;
    setPictureName(panel, d->partitaPath.isEmpty() ? fileName
                                                   : NVXDbImage::CopyIntoFolder(fileName, d->partitaPath));
}

// Works on the game's model, not on the datasets, and redraws no panel. Names that are not
// absolute pass through unchanged, so a second run leaves them alone.
void TfmInputPages::TakePicturesIntoFolder(TQXGame* game, const QString& folder) {
    if (!game || folder.isEmpty()) return;
    // a full name that no longer leads to a file stays as it is: there is nothing to copy
    const auto taken = [&folder](const QString& stored) {
        return QFileInfo(stored).isAbsolute() && QFileInfo(stored).isFile()
                   ? NVXDbImage::CopyIntoFolder(stored, folder)
                   : stored;
    };
    for (TQXTeam* team : {game->Team(), game->Opponents()}) {
        // The setter is called only when the name really changes; the wallpaper and the photos
        // follow the same rule.
        if (const QString logo = taken(team->Logo()); logo != team->Logo()) team->SetLogo(logo);
        if (const QString wallpaper = taken(team->Background()); wallpaper != team->Background())
            team->SetBackground(wallpaper);
        for (int i = 0; i < team->PlayersCount(); ++i) {
            TQXPlayer* player = team->Players(i);
            if (const QString photo = taken(player->Picture()); photo != player->Picture())
                player->SetPicture(photo);
        }
    }
}

void TfmInputPages::clearIn(TInputPicture* panel) {
    TField* field = pictureField(panel);
    if (!field->DataSet()->Active() || field->DataSet()->IsEmpty()) return;
    if (NVDialogs::MessageDlg(QXConsts::MsgConfermaAnnullaImg(), mtWarning, {mbYes, mbNo}, 0) != mrYes)
        return;
    // the file itself stays: another game may show it
    setPictureName(panel, QString());
}

// Writes the name as part of an edit already under way, or else in an edit of its own that it
// posts at once.
void TfmInputPages::setPictureName(TInputPicture* panel, const QString& name) {
    TField* field = pictureField(panel);
    TDataSet* dataSet = field->DataSet();
    // Must be read before Edit() changes the state. Posting an edit that was already open would
    // also store the user's other unfinished changes.
    const bool editing = DB::IsEditMode(dataSet->State());
    if (!editing) dataSet->Edit();
    field->SetAsString(name);
    if (!editing) dataSet->Post();
    showPicture(panel);
}
