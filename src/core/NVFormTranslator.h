#pragma once

#include "core/NVMultiLanguage.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <vector>

class TCDSTranslator;

// The class names "TrxDefine.xml" speaks of ("TLabel", "TAction", ...) and the Qt classes they stand
// for. A row whose class has no Qt class here is skipped for every object.
namespace NVTrxClasses {

// The Qt class name registered for a class name of the list, compared ignoring case; empty for none.
QByteArray QtClassName(const QString& trxClassName);
// Registers (or replaces) the Qt class a class name of the list stands for.
void Register(const QString& trxClassName, const QByteArray& qtClassName);

} // namespace NVTrxClasses

// Translates the texts of a form (or a frame) and of every object in it when it is created in another
// language than its design, from one translation file per level of the form's inheritance
// ("<repository>/<code>/Forms/<level name>.xml"): a level's row wins over its ancestors', and a row
// with an empty translation keeps the design text. In collect mode it records the texts into those
// files instead.
//
// It is a child of the form it translates. The objects walked are the form ("Self") and its named
// descendants; a descendant that translates itself (it has a translator of its own) is walked but
// not entered. What is read and written of an object is the business of the level translators, which
// a subclass creates.
//
// A level file that cannot be read leaves that level's texts as designed: it is reported once per
// file through the error reporter, never stopping the form.
class TFormTranslator : public QObject {
    Q_OBJECT
public:
    explicit TFormTranslator(QObject* owner);
    ~TFormTranslator() override;

    // Registers a level of the form after it is built; answers its index in the form list, or -1 when
    // no translation is needed (the original language is current, or there is no repository).
    int AddForm(QObject* form, const QString& formName);
    // Translates the owner; nothing while no translation is needed.
    void DoFormTranslation();
    // Translates again a part of the owner that has remade its widgets since (a panel laid out anew
    // from its field layout): the part and its named descendants, from the same files. In collect mode
    // it records their texts instead.
    void TranslatePart(QObject* part);
    // The translator of the form or frame an object stands in (its nearest ancestor, or itself, with a
    // translator); null when none.
    static TFormTranslator* Of(const QObject* object);
    // Collect mode: brings the files of the levels from the given index to the last up to date.
    void UpdateFiles(int inheritedLevel);
    // The last level (searching down) that has a row of the object; false when none has.
    bool GotoComponent(QObject* activeComponent, int& formIndex);

    // The file of a form level's translations in the current language.
    static QString LevelFileName(const QString& formName);
    // What objects of a form show for a property in the current language, read from the form's file
    // without making the form, for a view that names what the form names: for each object its row's
    // translation, else its design text (the original language, no readable file, no row, an empty
    // translation).
    static QStringList LevelTexts(const QString& formName, const QString& propName,
                                  const QStringList& objectNames, const QStringList& designTexts);

    struct TLevel {
        QString name;
        TCDSTranslator* translator; // owned by this object
    };
    const std::vector<TLevel>& GetFormList() const { return m_levels; }
    TAppLanguage GetTranslateLang() const { return NVMultiLanguage::GetCurrentLanguage(); }

protected:
    // A new level translator (a child of this object) for a level file.
    virtual TCDSTranslator* CreateLevelTranslator(const QString& fileName, TAppLanguage language) = 0;

private:
    // Update: the walk that judges every row of the level; Complete: a later walk over a part remade
    // since (after the form was translated), which only adds the rows of texts the level lacks.
    enum class TMode { Translate, Update, Complete };
    bool openLevel(int index);
    void walk(int index, TMode mode);
    void walkChildren(int index, TMode mode, QObject* object);
    void walkObject(int index, TMode mode, QObject* object, const QString& name);
    void applyTranslation(TCDSTranslator* level, QObject* object, const QString& name,
                          const QString& propName);
    void recordText(int index, TMode mode, QObject* object, const QString& name, const QString& propName,
                    const QString& text);

    std::vector<TLevel> m_levels;
};
