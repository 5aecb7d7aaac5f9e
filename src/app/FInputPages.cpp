#include "app/FInputPages.h"

#include <QWidget>

#include <array>

struct TfmInputPages::TPrivate {
    QXFormDataSets::TInputDataSets data;
    std::array<QWidget*, cxScoring + 1> pages{};
    QString partitaPath;
    bool gameStarted = false;
};

TfmInputPages::TfmInputPages(const QXFormDataSets::TInputDataSets& data, QWidget* pageParent)
    : QObject(pageParent), d(std::make_unique<TPrivate>()) {
    d->data = data;
    for (auto& page : d->pages)
        page = new QWidget(pageParent);
}

TfmInputPages::~TfmInputPages() = default;

QWidget* TfmInputPages::Page(TContext context) const {
    return d->pages.at(context);
}

QWidget* TfmInputPages::FirstField(TContext context) const {
    return d->pages.at(context);
}

void TfmInputPages::SetPartitaPath(const QString& pathDelim) {
    d->partitaPath = pathDelim;
}

void TfmInputPages::SetGameStarted(bool started) {
    d->gameStarted = started;
}

void TfmInputPages::ShowPage(TContext /*context*/) {}

void TfmInputPages::InsertPlayer() {}

void TfmInputPages::DeletePlayer() {}

bool TfmInputPages::CanChangePicture(TContext /*context*/) const {
    return false;
}

void TfmInputPages::LoadPicture(TContext /*context*/) {}

void TfmInputPages::ClearPicture(TContext /*context*/) {}
