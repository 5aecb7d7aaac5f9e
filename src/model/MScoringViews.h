#pragma once

#include "model/QXConsts.h"

#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>

class TQXGame;
class TQXPlayer;

// The views of the workspace that show model objects. The model links to them without owning them:
// it never deletes a view, and a view that is destroyed unlinks itself from every object that still
// points at it, so the model never calls a view that is gone.
class IQXView {
public:
    IQXView() = default;
    IQXView(const IQXView&) = delete;
    IQXView& operator=(const IQXView&) = delete;
    virtual ~IQXView();
    // The view's visibility, which the model switches when a player's status moves it.
    virtual void SetVisible(bool visible) = 0;

private:
    template <class V> friend class TQXViewLink;
    // Alive while the view is; links hold it weakly.
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

// The on-court view of a player.
class IQXPlayerView : public IQXView {
public:
    virtual void AssignPlayer(TQXPlayer* player, TRefreshModes modes) = 0;
};

// The bench view of a player.
class IQXBenchView : public IQXView {
public:
    virtual void Assign(TQXPlayer* player) = 0;
};

// The scoreboard view of a game.
class IQXScoreboardView : public IQXView {
public:
    virtual void Assign(TQXGame* game) = 0;
};

// A non-owning link to a view that answers null once the view is destroyed.
template <class V> class TQXViewLink {
public:
    V* Get() const { return m_life.expired() ? nullptr : m_view; }
    void Set(V* view) {
        m_view = view;
        m_life = view ? std::weak_ptr<int>(view->m_life) : std::weak_ptr<int>();
    }

private:
    V* m_view = nullptr;
    std::weak_ptr<int> m_life;
};

namespace MScoring {

// The workspace's folders that the model names pictures in: the images folder (with its trailing
// delimiter) and the user's working folder. The program sets both at start-up; until then they are
// empty.
void SetImagesPathProvider(std::function<QString()> provider);
void SetWorkingPathProvider(std::function<QString()> provider);
QString ImagesPath();
QString WorkingPath();

// A point scaled from the source rectangle's size to the target's (rounded, halves to even), then moved
// by the source's top-left corner. Along an axis where the source is empty the scaled coordinate is 0.
QPoint ScalePointToRect(const QPoint& point, const QRect& source, const QRect& target);

} // namespace MScoring
