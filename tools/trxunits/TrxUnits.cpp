// Keeps the shipped translation files of the message units in step with the program's messages.
//
//   courtlog_trxunits dump                        every message as "unit<TAB>key<TAB>English<TAB>Italian"
//   courtlog_trxunits write <repository> <code> <file>
//                                                 writes <repository>/<code>/Units/<unit>.xml for every
//                                                 unit, each message with its English original and the
//                                                 translation of the file's line "unit<TAB>key<TAB>text"
//   courtlog_trxunits define <repository>         writes <repository>/TrxDefine.xml, the translated
//                                                 properties of the classes the forms are made of
//
// Line breaks and tabs inside a text are written "\n", "\r" and "\t" (a backslash itself "\\").

#include "app/shell/QXAppMessageUnits.h"
#include "core/NVMultiLanguage.h"
#include "core/NVTrxDataSets.h"
#include "platform/db/Field.h"

#include "trxtsv/TrxTsv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QTextStream>

namespace {

QString textIn(TAppLanguage language, QString (*function)()) {
    NVMultiLanguage::SetCurrentLanguage(language);
    return function();
}

int dump() {
    QTextStream out(stdout);
    for (const TMessageUnit& unit : QXAppMessageUnits::All())
        for (const TMessageCatalogueEntry& entry : unit.catalogue())
            out << unit.name << '\t' << entry.key << '\t'
                << TrxTsv::Escaped(textIn(mlEnglish, entry.function)) << '\t'
                << TrxTsv::Escaped(textIn(mlItalian, entry.function)) << '\n';
    return 0;
}

int write(const QString& repository, const QString& code, const QString& tsvName) {
    QTextStream err(stderr);
    const TAppLanguage language = NVMultiLanguage::LanguageCodeToAppLanguage(code);
    // "unit\tkey" -> text
    std::optional<QHash<QString, QString>> read =
        TrxTsv::ReadTranslations(tsvName, 2, "unit, key and translation", err);
    if (!read) return 1;
    QHash<QString, QString>& translations = *read;
    int missing = 0;
    for (const TMessageUnit& unit : QXAppMessageUnits::All()) {
        const QString folder = repository + u'/' + code + QStringLiteral("/Units");
        QDir().mkpath(folder);
        const QString fileName = folder + u'/' + QLatin1String(unit.name) + QStringLiteral(".xml");
        QFile::remove(fileName);
        std::unique_ptr<TCDSTranslator> file(
            TCDSTranslator::CreateCDSTranslator(nullptr, language, fileName));
        file->OpenCDS();
        for (const TMessageCatalogueEntry& entry : unit.catalogue()) {
            const QString id = QLatin1String(unit.name) + u'\t' + QLatin1String(entry.key);
            const QString translation = translations.take(id);
            if (translation.isEmpty()) {
                err << "no translation of " << id << '\n';
                ++missing;
            }
            file->Append();
            file->TypeField->SetAsString(QStringLiteral("M"));
            file->CompNameField->SetAsString(QStringLiteral("Message"));
            file->PropNameField->SetAsString(QLatin1String(entry.key));
            file->OrigValueField->SetAsString(textIn(mlEnglish, entry.function));
            file->TrxField->SetAsString(translation);
            file->DeletedField->SetAsBoolean(false);
            file->Post();
        }
        file->SaveReformatXMLUTF8(true);
    }
    for (auto it = translations.cbegin(); it != translations.cend(); ++it)
        err << "no such message: " << it.key() << '\n';
    return missing == 0 && translations.isEmpty() ? 0 : 1;
}

// The texts a form shows, by the class names of the list (their Qt classes are in NVTrxClasses), the
// property that holds them and its kind (NVTrxWidgets::TTrxKind): plain texts, lists, the labels controls
// hold, column titles, status panels, radio and button groups, category bars and toggle switches.
int define(const QString& repository) {
    struct Row {
        const char* className;
        const char* propertyName;
        int kind;
    };
    static constexpr Row rows[] = {
        {"TComponent", "windowTitle", 0},
        {"TComponent", "toolTip", 0},
        {"TComponent", "statusTip", 0},
        {"TLabel", "text", 0},
        {"TButton", "text", 0},
        {"TAction", "text", 0},
        {"TGroupBox", "title", 0},
        {"TPanel", "Caption", 0},
        {"TEdit", "placeholderText", 0},
        {"TMemo", "placeholderText", 0},
        {"TRichEdit", "placeholderText", 0},
        {"TComboBox", "placeholderText", 0},
        {"TMenuItem", "title", 0},
        {"TField", "DisplayLabel", 0},
        {"TComboBox", "Items", 1},
        {"TListBox", "Items", 1},
        {"TControl", "EditLabel", 2},
        {"TListView", "Columns", 3},
        {"TStatusBar", "Panels", 4},
        {"TDBGrid", "Columns", 5},
        {"TRadioGroup", "Items", 8},
        {"TButtonGroup", "Items", 8},
        {"TCategoryButtons", "Categories", 9},
        {"TToggleSwitch", "StateCaptions", 10},
    };
    QDir().mkpath(repository);
    const QString fileName = repository + QStringLiteral("/TrxDefine.xml");
    QFile::remove(fileName);
    TCDSTrxPropList list;
    list.SetFileName(fileName);
    list.OpenCDS();
    for (const Row& row : rows) {
        list.Append();
        list.FieldClassName()->SetAsString(QLatin1String(row.className));
        list.FieldPropName()->SetAsString(QLatin1String(row.propertyName));
        list.FieldTrxKind()->SetAsInteger(row.kind);
        list.Post();
    }
    list.SaveReformatXMLUTF8(true);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    try {
        if (args.size() == 2 && args[1] == u"dump") return dump();
        if (args.size() == 5 && args[1] == u"write") return write(args[2], args[3], args[4]);
        if (args.size() == 3 && args[1] == u"define") return define(args[2]);
    } catch (const std::exception& e) {
        QTextStream(stderr) << e.what() << '\n';
        return 1;
    }
    QTextStream(stderr) << "usage: courtlog_trxunits dump | write <repository> <language code> <file> | "
                           "define <repository>\n";
    return 2;
}
