#include "FormsWalk.h"

#include "app/main/CourtlogStartup.h"
#include "app/setup/FInput.h"
#include "app/main/FMainModern.h"
#include "app/live/FMappaTiro.h"
#include "app/live/FPlayerInactive.h"
#include "app/shell/FProgress.h"
#include "app/main/FSettingsPages.h"
#include "app/shell/FSplash.h"
#include "app/shell/FStyleSelector.h"
#include "controls/inputdialogs/FNVSelectOptions.h"
#include "core/NVMultiLanguage.h"
#include "model/MScoring.h"
#include "model/MScoringRules.h"
#include "reports/views/FAnalisi.h"
#include "reports/views/FCronologiaPartita.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

namespace FormsWalk {

namespace {

void shown(TVisitor* visit, const QString& name, QWidget& window) {
    window.show();
    QApplication::processEvents();
    if (visit) visit->Visit(name, window);
}

// A form made, shown to the visitor and gone again.
template <class Form, class SetUp> void visitForm(TVisitor* visit, const QString& name, SetUp setUp) {
    auto form = std::make_unique<Form>();
    setUp(*form);
    shown(visit, name, *form);
}

// The events history and the analysis fill the screen, as the program opens them.
void maximized(QWidget& window) {
    window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

bool copyTree(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + source.mid(from.size());
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::remove(target);
        if (!QFile::copy(source, target)) return false;
    }
    return true;
}

} // namespace

void WalkEveryForm(const QString& gameFile, TVisitor* visit) {
    // the main window with the game: its frames are made as the game fills the workspace
    TfmMain main;
    main.CommandLine = {};
    // the first show's steps (the style chooser, the samples) belong to a scout's first run
    main.FFirstTime = false;
    main.OpenGameFile(gameFile);
    TQXGame* game = main.PartitaCorrente();
    if (game) main.BuildWorkspace(game->Team(), game->Opponents());
    // each settings page fills itself when it is first shown
    if (auto* settings = main.findChild<TfrSettingsPages*>())
        for (QWidget* page :
             {settings->tsFont, settings->tsCountry, settings->tsColors, settings->tsShootingMap})
            settings->ShowPage(page);
    shown(visit, QStringLiteral("fmMain"), main);

    // the set-up dialog, page by page
    {
        TfmInput input(
            TfmInput::TActiveContext{cxGame, cxOwnTeam, cxOwnPlayers, cxOpponent, cxOppPlayers, cxScoring});
        input.SetPartitaPath(QFileInfo(gameFile).absolutePath());
        input.SetPartita(game);
        input.show();
        for (const TContext page : {cxGame, cxOwnTeam, cxOwnPlayers, cxOpponent, cxOppPlayers, cxScoring}) {
            input.SelectContext(page);
            // named by the page's number: its caption is in the language shown
            shown(visit, QStringLiteral("fmInput page %1").arg(int(page)), input);
        }
        input.SetPartita(nullptr);
    }

    TQXPlayer* player = game && game->Team()->PlayersCount() > 0 ? game->Team()->Players(0) : nullptr;
    visitForm<TfmMappaTiro>(visit, QStringLiteral("fmMappaTiro"), [&](TfmMappaTiro& map) {
        if (player) map.SetPlayer(player);
    });
    // the team's map, with the team's summary in place of a player's panel
    if (game)
        visitForm<TfmMappaTiro>(visit, QStringLiteral("fmMappaTiro team"),
                                [&](TfmMappaTiro& map) { map.SetTeam(game->Team()); });
    visitForm<TfmCronologiaPartita>(visit, QStringLiteral("fmCronologiaPartita"),
                                    [&](TfmCronologiaPartita& view) {
                                        view.SetPartitaPath(QFileInfo(gameFile).absolutePath() + u'/');
                                        view.SetPartita(game);
                                        maximized(view);
                                    });
    // as the scout opens it: over a team, its players listed on the second page
    visitForm<TfmAnalisi>(visit, QStringLiteral("fmAnalisi"), [&](TfmAnalisi& view) {
        view.SetPartita(game);
        if (game) view.SetTeam(game->Team());
        maximized(view);
    });
    // and on its players' page, which the analysis opens on the team's
    {
        TfmAnalisi view;
        view.SetPartita(game);
        if (game) view.SetTeam(game->Team());
        maximized(view);
        view.show();
        if (auto* pages = view.findChild<QTabWidget*>(QStringLiteral("pcMain"))) pages->setCurrentIndex(1);
        shown(visit, QStringLiteral("fmAnalisi players"), view);
    }
    // the question the analysis and the shooting map ask first
    if (game) {
        const std::unique_ptr<TfmSelectOption> teams = FNVSelectOptions::MakeForm(main.TeamChoice());
        shown(visit, QStringLiteral("fmSelectOption"), *teams);
    }
    visitForm<TfmPlayerInactive>(visit, QStringLiteral("fmPlayerInactive"), [](TfmPlayerInactive&) {});
    visitForm<TStyleSelectorForm>(visit, QStringLiteral("StyleSelectorForm"), [](TStyleSelectorForm&) {});
    visitForm<TfmSplash>(visit, QStringLiteral("fmSplash"), [](TfmSplash&) {});
    visitForm<TfmProgressForm>(visit, QStringLiteral("fmProgressForm"), [](TfmProgressForm&) {});
}

bool CollectFormTexts(const QString& repository, const QString& code, const QString& gameFile,
                      const QString& formsFolder) {
    // any language without message files stands in for the one collected
    const QString proxy = QStringLiteral("DEU");
    QTemporaryDir work;
    const QString copy = work.filePath(QStringLiteral("TrxRepository"));
    const QString proxyForms = copy + u'/' + proxy + QStringLiteral("/Forms");
    const QString gameCopy = work.filePath(QFileInfo(gameFile).fileName());
    QDir().mkpath(proxyForms);
    if (!QFile::copy(repository + QStringLiteral("/TrxDefine.xml"),
                     copy + QStringLiteral("/TrxDefine.xml")) ||
        !copyTree(repository + u'/' + code + QStringLiteral("/Forms"), proxyForms) ||
        !QFile::copy(gameFile, gameCopy))
        return false;
    CourtlogStartup::InitTranslation(copy, NVMultiLanguage::LanguageCodeToAppLanguage(proxy), true);
    WalkEveryForm(gameCopy);
    NVMultiLanguage::DoneMultiLanguage();
    QDir(formsFolder).removeRecursively();
    return copyTree(proxyForms, formsFolder);
}

} // namespace FormsWalk
