#pragma once

#include "app/config/QXConfig.h"
#include "controls/style/StyleCatalogue.h"
#include "model/EngineFixture.h"

#include <QDir>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

// What the tests of the live-game panels share: the model with English texts, the user's preferences
// in a folder of the test's own (so the colours are the default ones), the installation's pictures
// from the source tree, and a way to look at a panel.
namespace PanelFixture {

inline QString SourceImagesPath() {
    return QDir::cleanPath(QStringLiteral(COURTLOG_TEST_DATA "/../../../data/Images")) + u'/';
}

// Set up once per test program, before anything reads the preferences.
class PanelTest : public ModelFixture::ModelTest {
protected:
    PanelTest() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_preferences.path());
        // a style chosen once: the main window's first pass then asks for none
        QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Orvane"),
                  QStringLiteral("Courtlog"))
            .setValue(QStringLiteral("Style"), StyleCatalogue::DefaultStyleName());
        MScoring::SetImagesPathProvider([] { return SourceImagesPath(); });
    }
    ~PanelTest() override { MScoring::SetImagesPathProvider({}); }

private:
    QTemporaryDir m_preferences;
};

// With COURTLOG_RENDER_DIR set, the widget as shown is written there as "<name>.png" for a person to
// look at; otherwise nothing.
inline void Render(QWidget* widget, const QString& name) {
    const QString folder = qEnvironmentVariable("COURTLOG_RENDER_DIR");
    if (!folder.isEmpty()) widget->grab().save(folder + u'/' + name + QStringLiteral(".png"));
}

} // namespace PanelFixture
