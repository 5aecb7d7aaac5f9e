#include "core/NVFormTranslator.h"

#include "core/NVErrorReporter.h"
#include "core/NVTrxDataSets.h"
#include "platform/db/Field.h"

#include <QFileInfo>
#include <QHash>
#include <QMetaObject>
#include <QPointer>
#include <QSet>

#include <memory>

namespace {

QHash<QString, QByteArray>& classTable() {
    // the classes the forms are made of; a control library adds its own classes when it has them
    static QHash<QString, QByteArray> table = {
        {QStringLiteral("TCOMPONENT"), "QObject"},
        {QStringLiteral("TCONTROL"), "QWidget"},
        {QStringLiteral("TFORM"), "QWidget"},
        {QStringLiteral("TFRAME"), "QWidget"},
        {QStringLiteral("TACTION"), "QAction"},
        {QStringLiteral("TLABEL"), "QLabel"},
        {QStringLiteral("TBUTTON"), "QAbstractButton"},
        {QStringLiteral("TCHECKBOX"), "QCheckBox"},
        {QStringLiteral("TRADIOBUTTON"), "QRadioButton"},
        {QStringLiteral("TGROUPBOX"), "QGroupBox"},
        {QStringLiteral("TEDIT"), "QLineEdit"},
        {QStringLiteral("TMEMO"), "QPlainTextEdit"},
        {QStringLiteral("TRICHEDIT"), "QTextEdit"},
        {QStringLiteral("TCOMBOBOX"), "QComboBox"},
        {QStringLiteral("TLISTBOX"), "QListWidget"},
        {QStringLiteral("TLISTVIEW"), "QTreeWidget"},
        {QStringLiteral("TSTATUSBAR"), "QStatusBar"},
        {QStringLiteral("TTABCONTROL"), "QTabBar"},
        {QStringLiteral("TMENUITEM"), "QMenu"},
        {QStringLiteral("TBUTTONGROUP"), "QButtonGroup"},
        {QStringLiteral("TPANEL"), "TNVXPanel"},
        {QStringLiteral("TFIELD"), "TField"},
    };
    return table;
}

// Level files already told to be unreadable: a form opened ten times says it once.
QSet<QString>& reportedFiles() {
    static QSet<QString> files;
    return files;
}

bool isTranslator(const QObject* object) {
    return qobject_cast<const TFormTranslator*>(object) != nullptr;
}

bool translatesItself(const QObject* object) {
    for (const QObject* child : object->children())
        if (isTranslator(child)) return true;
    return false;
}

// Changes a field of the current row only when its value differs, posting at once.
void SetRowValue(TCDSTranslator* level, TField* field, const QVariant& value) {
    if (field->Value() == value) return;
    level->Edit();
    try {
        field->SetValue(value);
        level->Post();
    } catch (...) {
        level->Cancel();
        throw;
    }
}

} // namespace

namespace NVTrxClasses {

QByteArray QtClassName(const QString& trxClassName) {
    return classTable().value(trxClassName.toUpper());
}

void Register(const QString& trxClassName, const QByteArray& qtClassName) {
    classTable().insert(trxClassName.toUpper(), qtClassName);
}

} // namespace NVTrxClasses

TFormTranslator::TFormTranslator(QObject* owner) : QObject(owner) {}

TFormTranslator::~TFormTranslator() {
    // the level translators are children: their rows go with them, unsaved
}

int TFormTranslator::AddForm(QObject*, const QString& formName) {
    if (NVMultiLanguage::GetOriginalLanguage() == NVMultiLanguage::GetCurrentLanguage() ||
        NVMultiLanguage::GetRepositoryPath().isEmpty())
        return -1;
    const QString name = NVMultiLanguage::StripNumberSuffix(formName);
    int index = -1;
    for (std::size_t i = 0; i < m_levels.size(); ++i)
        if (m_levels[i].name == name) index = int(i);
    if (index < 0) {
        m_levels.push_back({name, CreateLevelTranslator(LevelFileName(name), GetTranslateLang())});
        index = int(m_levels.size()) - 1;
    }
    if (NVMultiLanguage::GetCollectMode()) UpdateFiles(index);
    return index;
}

QString TFormTranslator::LevelFileName(const QString& formName) {
    return NVMultiLanguage::GetRepositoryPath() +
           NVMultiLanguage::AppLanguageCode(NVMultiLanguage::GetCurrentLanguage()) +
           QStringLiteral("/Forms/") + formName + QStringLiteral(".xml");
}

QStringList TFormTranslator::LevelTexts(const QString& formName, const QString& propName,
                                        const QStringList& objectNames, const QStringList& designTexts) {
    QStringList texts = designTexts;
    if (!NVMultiLanguage::NeedsTranslation()) return texts;
    const QString fileName = LevelFileName(formName);
    if (!QFileInfo::exists(fileName)) return texts;
    std::unique_ptr<TCDSTranslator> level(
        TCDSTranslator::CreateCDSTranslator(nullptr, NVMultiLanguage::GetCurrentLanguage(), fileName));
    try {
        level->OpenCDS();
    } catch (...) {
        // the view shows the design texts, as the form would with a file it cannot read
        NVErrorReporter::ReportCurrent();
        return texts;
    }
    for (qsizetype i = 0; i < objectNames.size() && i < texts.size(); ++i) {
        QString translation;
        if (level->FindTranslation(objectNames[i], propName, translation) && !translation.isEmpty())
            texts[i] = translation;
    }
    return texts;
}

bool TFormTranslator::openLevel(int index) {
    TCDSTranslator* level = m_levels.at(std::size_t(index)).translator;
    level->InheritedTranslator = index > 0 ? m_levels.at(std::size_t(index) - 1).translator : nullptr;
    if (level->Active()) return true;
    try {
        level->OpenCDS();
        return true;
    } catch (...) {
        if (!reportedFiles().contains(level->FileName())) {
            reportedFiles().insert(level->FileName());
            NVErrorReporter::ReportCurrent();
        }
        return false;
    }
}

void TFormTranslator::DoFormTranslation() {
    if (!NVMultiLanguage::NeedsTranslation() || m_levels.empty()) return;
    for (std::size_t i = 0; i < m_levels.size(); ++i)
        openLevel(int(i));
    const int last = int(m_levels.size()) - 1;
    if (!m_levels.back().translator->Active()) return;
    try {
        walk(last, TMode::Translate);
    } catch (...) {
        NVErrorReporter::ReportCurrent();
    }
    try {
        m_levels.back().translator->SaveReformatXMLUTF8(false);
    } catch (...) {
        NVErrorReporter::ReportCurrent();
    }
}

void TFormTranslator::TranslatePart(QObject* part) {
    if (!part || !NVMultiLanguage::NeedsTranslation() || m_levels.empty()) return;
    for (std::size_t i = 0; i < m_levels.size(); ++i)
        openLevel(int(i));
    const int last = int(m_levels.size()) - 1;
    if (!m_levels.back().translator->Active()) return;
    // in collect mode the part's texts made since the form's own walk are recorded too
    const bool collect = NVMultiLanguage::GetCollectMode();
    const TMode mode = collect ? TMode::Complete : TMode::Translate;
    try {
        const QPointer<QObject> alive(part);
        if (!part->objectName().isEmpty() && part != parent())
            walkObject(last, mode, part, part->objectName());
        if (alive) walkChildren(last, mode, part);
    } catch (...) {
        NVErrorReporter::ReportCurrent();
    }
    if (!collect) return;
    try {
        m_levels.back().translator->SaveReformatXMLUTF8(false);
    } catch (...) {
        NVErrorReporter::ReportCurrent();
    }
}

TFormTranslator* TFormTranslator::Of(const QObject* object) {
    for (; object; object = object->parent())
        for (QObject* child : object->children())
            if (auto* translator = qobject_cast<TFormTranslator*>(child)) return translator;
    return nullptr;
}

void TFormTranslator::UpdateFiles(int inheritedLevel) {
    for (int index = std::max(inheritedLevel, 0); index < int(m_levels.size()); ++index) {
        if (!openLevel(index)) continue;
        TCDSTranslator* level = m_levels.at(std::size_t(index)).translator;
        try {
            // every row is taken for gone until the walk meets its text again
            level->First();
            while (!level->Eof()) {
                SetRowValue(level, level->DeletedField, true);
                level->Next();
            }
            walk(index, TMode::Update);
        } catch (...) {
            NVErrorReporter::ReportCurrent();
        }
        try {
            level->SaveReformatXMLUTF8(false);
        } catch (...) {
            NVErrorReporter::ReportCurrent();
        }
    }
}

bool TFormTranslator::GotoComponent(QObject* activeComponent, int& formIndex) {
    const QString name = activeComponent ? activeComponent->objectName() : QString();
    if (name.isEmpty()) return false;
    for (int index = int(m_levels.size()) - 1; index >= 0; --index) {
        if (!openLevel(index)) continue;
        if (m_levels.at(std::size_t(index)).translator->Locate(QStringLiteral("ComponentName"), name)) {
            formIndex = index;
            return true;
        }
    }
    return false;
}

void TFormTranslator::walk(int index, TMode mode) {
    if (!parent()) return;
    walkObject(index, mode, parent(), QStringLiteral("Self"));
    walkChildren(index, mode, parent());
}

// A translation may remake the children of the object it sets (a radio group makes its buttons anew
// from its translated items) or remove other objects of the form. So an object's children are taken
// only once the object itself is translated, as they are then, and each is held by a guard: one that
// an earlier translation removed is passed over, never read.
void TFormTranslator::walkChildren(int index, TMode mode, QObject* object) {
    QList<QPointer<QObject>> children;
    for (QObject* child : object->children())
        if (!isTranslator(child)) children << child;
    for (const QPointer<QObject>& child : children) {
        if (child && !child->objectName().isEmpty()) walkObject(index, mode, child, child->objectName());
        if (child && !translatesItself(child)) walkChildren(index, mode, child);
    }
}

void TFormTranslator::walkObject(int index, TMode mode, QObject* object, const QString& name) {
    TCDSTrxPropList* properties = NVMultiLanguage::GetTrxPropList();
    if (!properties || !properties->Active()) return;
    TCDSTranslator* level = m_levels.at(std::size_t(index)).translator;
    // a translation of one of its properties may remove the object itself
    const QPointer<QObject> alive(object);
    // the level translator reads the kind of the property from the list's current row
    properties->First();
    while (!properties->Eof() && alive) {
        const QByteArray qtClass = NVTrxClasses::QtClassName(properties->FieldClassName()->AsString());
        const QString propName = properties->FieldPropName()->AsString();
        // whether the object has the property is the level translator's answer: a property of the
        // list may stand for several of the object's (a hint for its tool and status tips)
        if (!qtClass.isEmpty() && object->inherits(qtClass.constData())) {
            QString text;
            if (level->GetPropValue(object, propName, text) && !text.isEmpty()) {
                if (mode == TMode::Translate)
                    applyTranslation(level, object, name, propName);
                else
                    recordText(index, mode, object, name, propName, text);
            }
        }
        properties->Next();
    }
}

void TFormTranslator::applyTranslation(TCDSTranslator* level, QObject* object, const QString& name,
                                       const QString& propName) {
    for (TCDSTranslator* current = level; current; current = current->InheritedTranslator) {
        if (!current->Active()) continue;
        QString translation;
        if (current->FindTranslation(name, propName, translation)) {
            // a row of a derived form ends the search, even with no translation
            if (!translation.isEmpty()) level->SetPropValue(object, propName, translation);
            return;
        }
    }
}

void TFormTranslator::recordText(int index, TMode mode, QObject* object, const QString& name,
                                 const QString& propName, const QString& text) {
    const QVariantList key{name, propName};
    const QString keyFields = QStringLiteral("ComponentName;PropertyName");
    TCDSTranslator* own = m_levels.at(std::size_t(index)).translator;
    // an ancestor that holds the same text already translates it for this level
    bool inherited = false;
    for (int lower = index - 1; lower >= 0 && !inherited; --lower) {
        TCDSTranslator* ancestor = m_levels.at(std::size_t(lower)).translator;
        if (ancestor->Active() && ancestor->Locate(keyFields, key))
            inherited = ancestor->OrigValueField->AsString() == text;
    }
    const QString className = QString::fromLatin1(object->metaObject()->className());
    if (own->Locate(keyFields, key)) {
        // a part walked again shows its texts translated: the row keeps the text the form's walk found
        if (mode != TMode::Complete && own->OrigValueField->AsString() != text)
            own->SetRecordStatus(tsDaVerificare, text, std::nullopt);
        if (!inherited) {
            SetRowValue(own, own->DeletedField, false);
            SetRowValue(own, own->ClassNameField, className);
        }
        return;
    }
    if (inherited || name.isEmpty()) return;
    own->Append();
    try {
        own->TypeField->SetAsString(QStringLiteral("F"));
        own->CompNameField->SetAsString(name);
        own->PropNameField->SetAsString(propName);
        own->OrigValueField->SetAsString(text);
        own->StatusField->SetAsString(QStringLiteral("!"));
        own->DeletedField->SetAsBoolean(false);
        own->ClassNameField->SetAsString(className);
        own->Post();
    } catch (...) {
        own->Cancel();
        throw;
    }
}
