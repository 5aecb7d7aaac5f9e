#pragma once

#include <QAbstractButton>
#include <QString>

// An on/off switch: a rounded track whose knob sits right when on, followed by the caption of the
// state it is in ("Full screen" / "Window"). A click anywhere on it, or the space bar, turns it over.
class TNVXToggleSwitch : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(QString StateCaptionOn READ StateCaptionOn WRITE SetStateCaptionOn)
    Q_PROPERTY(QString StateCaptionOff READ StateCaptionOff WRITE SetStateCaptionOff)
public:
    explicit TNVXToggleSwitch(QWidget* parent = nullptr);

    const QString& StateCaptionOn() const { return m_captionOn; }
    void SetStateCaptionOn(const QString& value);
    const QString& StateCaptionOff() const { return m_captionOff; }
    void SetStateCaptionOff(const QString& value);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    void showState();
    QSize trackSize() const;

    QString m_captionOn = QStringLiteral("On");
    QString m_captionOff = QStringLiteral("Off");
};
