#pragma once

#include "core/NVFormTranslator.h"
#include "core/NVTrxDataSets.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// How the texts of a widget are read and written for the form translator. "TrxDefine.xml" gives each
// translated property a kind; for every kind an adapter is registered by Qt class, and an object is
// served by the adapter of its nearest class that has one. Other libraries register the adapters of
// their own widgets (the data grids their column titles, the shell its status panels).
namespace NVTrxWidgets {

enum TTrxKind : int {
    tkText = 0,          // a text property ("Caption", "Hint", "Text" or a Qt property of that name)
    tkStrings = 1,       // the lines of a list or of a plain-text editor
    tkBoundLabel = 2,    // the caption label a control holds
    tkColumns = 3,       // the column headers of an item view
    tkStatusPanels = 4,  // the panels of a status bar (TNVStatusPanels)
    tkGridColumns = 5,   // the column titles of a data grid
    tkMenuBar = 6,       // the menus of a menu bar
    tkNothing = 7,       // never read nor written
    tkButtonGroup = 8,   // the buttons of a button group
    tkCategories = 9,    // the categories of a category bar
    tkToggleSwitch = 10, // the captions of a toggle switch's two states
};

// Reads the texts of a property (several texts: each followed by CR LF); false when the object has
// no such property or nothing of that kind. Writes a translation read back the same way.
struct TPropAdapter {
    std::function<bool(QObject* object, const QString& propName, QString& value)> Read;
    std::function<void(QObject* object, const QString& propName, const QString& value)> Write;
};

// Registers (or replaces) the adapter of a kind for a Qt class and the classes derived from it.
void RegisterAdapter(int kind, const QByteArray& qtClassName, const TPropAdapter& adapter);
// The adapter of a kind for an object, or null when none serves it.
const TPropAdapter* FindAdapter(int kind, const QObject* object);

// An adapter for a row of captions. Reading gives every caption followed by CR LF; writing gives
// each item whose index is a line index its line: surplus lines are ignored and surplus items keep
// their captions. Captions keep their "&", so keyboard accelerators survive a translation.
// captions answers false when the object has nothing of the kind.
using TCaptionsReader = std::function<bool(QObject* object, QStringList& captions)>;
using TCaptionWriter = std::function<void(QObject* object, int index, const QString& caption)>;
TPropAdapter CaptionListAdapter(const TCaptionsReader& captions, const TCaptionWriter& setCaption);

// The lines of a translation: broken at CR LF (or a lone LF), without the empty line after a final
// break.
QStringList TranslationLines(const QString& value);

} // namespace NVTrxWidgets

// What a status bar made of text panels offers to the translator; the shell's status bar implements
// it.
class TNVStatusPanels {
public:
    virtual ~TNVStatusPanels() = default;
    virtual int StatusPanelCount() const = 0;
    virtual QString StatusPanelText(int index) const = 0;
    virtual void SetStatusPanelText(int index, const QString& text) = 0;
};

// A form level's translator that reads and writes widget texts by the kind "TrxDefine.xml" gives the
// property the walk is on.
class TCDSTranslatorWidgets : public TCDSTranslator {
    Q_OBJECT
public:
    explicit TCDSTranslatorWidgets(QObject* parent = nullptr);

    bool GetPropValue(QObject* component, const QString& propName, QString& value) override;
    void SetPropValue(QObject* component, const QString& propName, const QString& value) override;

private:
    static int currentKind();
};

// The form translator of the program's forms and frames: its levels are TCDSTranslatorWidgets.
class TFormTranslatorWidgets : public TFormTranslator {
    Q_OBJECT
public:
    explicit TFormTranslatorWidgets(QObject* owner);

protected:
    TCDSTranslator* CreateLevelTranslator(const QString& fileName, TAppLanguage language) override;
};
