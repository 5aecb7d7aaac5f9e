// Keeps the shipped translation files of the forms ("<repository>/<code>/Forms/<form>.xml") in step
// with the program's forms.
//
//   courtlog_trxforms collect <repository> <game>
//                        makes every form and frame of the program over the game, in collect mode, for
//                        every translated language: each form's file gets a row for every design text
//                        ("!" new, "?" changed) and loses the rows of texts that are gone; translations
//                        already there are kept
//   courtlog_trxforms dump <repository> <code>
//                        every row as "form<TAB>component<TAB>property<TAB>English<TAB>translation"
//   courtlog_trxforms write <repository> <code> <file>
//                        gives each row the translation of the file's line
//                        "form<TAB>component<TAB>property<TAB>...<TAB>translation" (status "*"), then
//                        stores the translated rows in the language's translation memory of forms
//
// Line breaks and tabs inside a text are written "\n", "\r" and "\t" (a backslash itself "\\").

#include "FormsWalk.h"
#include "ProgramSetup.h"

#include "app/main/CourtlogStartup.h"
#include "core/NVMultiLanguage.h"
#include "core/NVTrxDataSets.h"
#include "platform/db/Field.h"

#include "trxtsv/TrxTsv.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTextStream>

#include <memory>

namespace {

QString formsFolder(const QString& repository, const QString& code) {
    return repository + u'/' + code + QStringLiteral("/Forms");
}

QStringList formFiles(const QString& repository, const QString& code) {
    QStringList files = QDir(formsFolder(repository, code)).entryList({QStringLiteral("*.xml")}, QDir::Files);
    files.sort();
    return files;
}

std::unique_ptr<TCDSTranslator> openForm(const QString& fileName, TAppLanguage language) {
    std::unique_ptr<TCDSTranslator> file(TCDSTranslator::CreateCDSTranslator(nullptr, language, fileName));
    file->OpenCDS();
    return file;
}

// The languages whose forms are translated.
const QStringList Languages{QStringLiteral("ITA"), QStringLiteral("DEU"), QStringLiteral("ESP"),
                            QStringLiteral("FRA"), QStringLiteral("PTG")};

// Every language's files brought up to date with the forms, in place.
int collect(const QString& repository, const QString& game) {
    for (const QString& code : Languages)
        if (!FormsWalk::CollectFormTexts(repository, code, game, formsFolder(repository, code))) {
            QTextStream(stderr) << "Cannot collect the texts of " << code << '\n';
            return 1;
        }
    return 0;
}

int dump(const QString& repository, const QString& code) {
    QTextStream out(stdout);
    const TAppLanguage language = NVMultiLanguage::LanguageCodeToAppLanguage(code);
    for (const QString& name : formFiles(repository, code)) {
        const auto file = openForm(formsFolder(repository, code) + u'/' + name, language);
        for (file->First(); !file->Eof(); file->Next())
            out << QFileInfo(name).completeBaseName() << '\t' << file->CompNameField->AsString() << '\t'
                << file->PropNameField->AsString() << '\t'
                << TrxTsv::Escaped(file->OrigValueField->AsString()) << '\t'
                << TrxTsv::Escaped(file->TrxField->AsString()) << '\n';
    }
    return 0;
}

int write(const QString& repository, const QString& code, const QString& tsvName) {
    QTextStream err(stderr);
    const TAppLanguage language = NVMultiLanguage::LanguageCodeToAppLanguage(code);
    // "form\tcomponent\tproperty" -> text
    std::optional<QHash<QString, QString>> read =
        TrxTsv::ReadTranslations(tsvName, 3, "form, component, property and translation", err);
    if (!read) return 1;
    QHash<QString, QString>& translations = *read;
    CourtlogStartup::InitTranslation(repository, language, false);
    int missing = 0;
    for (const QString& name : formFiles(repository, code)) {
        const QString form = QFileInfo(name).completeBaseName();
        const auto file = openForm(formsFolder(repository, code) + u'/' + name, language);
        file->SetLogChanges(true);
        for (file->First(); !file->Eof(); file->Next()) {
            const QString id =
                form + u'\t' + file->CompNameField->AsString() + u'\t' + file->PropNameField->AsString();
            const auto found = translations.constFind(id);
            if (found == translations.cend() || found->isEmpty()) {
                err << "no translation of " << id << '\n';
                ++missing;
                continue;
            }
            file->SetRecordStatus(tsTradotto, std::nullopt, *found);
            translations.remove(id);
        }
        file->SaveReformatXMLUTF8(true);
        file->PutStringsIntoRepository(rtForms, false, true, true);
    }
    for (auto it = translations.cbegin(); it != translations.cend(); ++it)
        err << "no such text: " << it.key() << '\n';
    return missing == 0 && translations.isEmpty() ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Orvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Courtlog"));
    ProgramSetup::RegisterEverything();
    const QStringList args = app.arguments();
    try {
        if (args.size() == 4 && args[1] == u"collect") return collect(args[2], args[3]);
        if (args.size() == 4 && args[1] == u"dump") return dump(args[2], args[3]);
        if (args.size() == 5 && args[1] == u"write") return write(args[2], args[3], args[4]);
    } catch (const std::exception& e) {
        QTextStream(stderr) << e.what() << '\n';
        return 1;
    }
    QTextStream(stderr) << "usage: courtlog_trxforms collect <repository> <game> | dump "
                           "<repository> <language code> | write <repository> <language code> <file>\n";
    return 2;
}
