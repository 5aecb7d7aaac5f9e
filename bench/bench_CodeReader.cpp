// Reading a model unit into the source tree, for a generated unit of 2,000 and of 20,000 lines: the
// larger must cost no more than 12 times the smaller (reading is linear). Then 100 classes added to
// the 20,000-line unit through one source modifier, with the cost of each addition.
#include "BenchRuns.h"

#include "modeltools/VaultCodeModifier.h"
#include "modeltools/VaultCodeProject.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {

// Builds Pascal source text in memory, times its parsing at two sizes, then times a modifier
// inserting classes taken from a second generated unit. ClassText and RoutinesText supply the two
// halves of a class, and both the large units and the classes to add are made from them.
// TimeReading hands back the class count besides the times, because main needs it to check the
// modified text. The exit code is 1 when the additions are incomplete or the ratio of the medians
// is above the limit.
constexpr int Rounds = 7;
constexpr int Additions = 100;
// The generated units come out at 2,046 and 20,025 lines, a factor of about 9.8, so linear reading
// stays below this limit with some room for timing noise.
constexpr double MaxRatio = 12.0;

// The declaration of one persistent class with two attributes and their members.
QString ClassText(const QString& name) {
    // One arg call fills both places of %1. The heading reads "= class(" and not "= class;", which
    // main relies on when it counts forward declarations.
    return QStringLiteral("  %1 = class(TVaultObject)\n"
                          "  {VOMETADATA stored '%1';\n"
                          "    Name: String(50);\n"
                          "    Size: Integer; }\n"
                          "  private\n"
                          "    _Name: TVaultString;\n"
                          "    _Size: TVaultInteger;\n"
                          "    function GetName: string;\n"
                          "    function GetSize: Integer;\n"
                          "    procedure SetName(const Value: string);\n"
                          "    procedure SetSize(const Value: Integer);\n"
                          "  published\n"
                          "    property Name: string read GetName write SetName;\n"
                          "    property Size: Integer read GetSize write SetSize;\n"
                          "  end;\n"
                          "\n")
        .arg(name);
}

QString RoutinesText(const QString& name) {
    // Keep these four headings in step with the members declared in ClassText, parameters and
    // result types included.
    return QStringLiteral(
               "{ %1 }\n"
               "\n"
               "function %1.GetName: string;\nbegin\n  Result := _Name.Value;\nend;\n\n"
               "function %1.GetSize: Integer;\nbegin\n  Result := _Size.Value;\nend;\n\n"
               "procedure %1.SetName(const Value: string);\nbegin\n  _Name.Value := Value;\nend;\n\n"
               "procedure %1.SetSize(const Value: Integer);\nbegin\n  _Size.Value := Value;\nend;\n\n")
        .arg(name);
}

// A unit of at least Lines lines, made of such classes, their routines and their registration.
QString GeneratedUnit(int lines) {
    // The name holds no line break, so any name gives the same count: 16 for the declaration, 22
    // for the routines, and 1 for the class's line in the registration list, 39 in all.
    const int perClass = int(ClassText(QString()).count(u'\n') + RoutinesText(QString()).count(u'\n')) + 1;
    // The division rounds down and the extra class makes up for it: 2000 / 39 is 51, giving 52
    // classes, and 20000 / 39 is 512, giving 513.
    const int classes = lines / perClass + 1;
    QString interface =
        QStringLiteral("unit Generated;\n\ninterface\n\nuses\n  Classes, VaultObjects;\n\ntype\n");
    QString implementation = QStringLiteral("implementation\n\nuses\n  SysUtils;\n\n");
    QStringList names;
    for (int i = 0; i < classes; ++i) {
        // Padding to five digits keeps the names equally long, so a class costs the same amount of
        // text in both units.
        const QString name = QStringLiteral("TItem%1").arg(i, 5, 10, QChar(u'0'));
        names.append(name);
        interface += ClassText(name);
        implementation += RoutinesText(name);
    }
    return interface + implementation + QStringLiteral("initialization\n  VaultRegisterClasses([\n    ") +
           names.join(QStringLiteral(",\n    ")) + QStringLiteral("\n  ]);\n\nend.\n");
}

BenchRuns::Spread TimeReading(const QString& unit, int& classCount) {
    return BenchRuns::timeRounds(Rounds, [&] {
        // A new project for each round, so that no round starts with the module already loaded.
        // Its construction and destruction are part of the measured time.
        TVaultCodeProject project;
        classCount =
            project.LoadModule(unit, QStringLiteral("Generated.pas"), scImplementation)->ClassCount();
    });
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QString small = GeneratedUnit(2000);
    const QString large = GeneratedUnit(20000);
    int smallClasses = 0;
    int largeClasses = 0;
    const BenchRuns::Spread smallRead = TimeReading(small, smallClasses);
    const BenchRuns::Spread largeRead = TimeReading(large, largeClasses);
    out << "reading: " << small.count(u'\n') << " lines (" << smallClasses << " classes) and "
        << large.count(u'\n') << " lines (" << largeClasses << " classes), " << Rounds
        << " rounds, milliseconds\n";
    out << BenchRuns::ratioLine("20,000 lines", largeRead, "2,000 lines", smallRead);

    // The classes to add, as a designer's project holds them (the member generation gives the
    // routines their bodies).
    QString templates = QStringLiteral("unit Designer;\ninterface\ntype\n");
    // Collected apart from the declarations, since those must all stand before the implementation
    // keyword and the routines after it.
    QString routines;
    for (int i = 0; i < Additions; ++i) {
        const QString name = QStringLiteral("TAdded%1").arg(i, 3, 10, QChar(u'0'));
        templates += ClassText(name);
        routines += RoutinesText(name);
    }
    TVaultCodeProject designer;
    TVaultCodeModule* model = designer.LoadModule(templates + QStringLiteral("implementation\n") + routines +
                                                      QStringLiteral("end.\n"),
                                                  QStringLiteral("Designer.pas"), scImplementation);
    // Done ahead of the timing, so that preparing the bodies is not charged to the additions.
    for (TVaultCodeClass* cls : model->Classes())
        for (TVaultCodeMethod* method : cls->Methods())
            method->Proc()->Body()->SetLines({QStringLiteral("Result := nil;")});

    // The modifier works on this copy, and large keeps its text.
    QString code = large;
    // A single round, because the additions change code: a second one would add the same 100
    // classes to a unit that already has them.
    const BenchRuns::Spread adding = BenchRuns::timeRounds(1, [&] {
        TVaultCodeModifier modifier(code);
        for (TVaultCodeClass* cls : model->Classes())
            modifier.AddClass(cls);
    });
    // Every added class is registered, one a line, and has its forward declaration.
    const int registered = int(code.count(QStringLiteral("    TAdded")));
    // The generated text has no forward declarations of its own, so all those found came with the
    // modification. The check below expects one for each class, old and new: 513 + 100 = 613.
    const int forwards = int(code.count(QStringLiteral(" = class;")));
    out << "adding " << Additions
        << " classes to the 20,000-line unit through one modifier (parse included): "
        << QString::number(adding.median, 'f', 1) << " ms, "
        << QString::number(adding.median / Additions, 'f', 2) << " ms per class\n";

    const double ratio = largeRead.median / smallRead.median;
    if (registered != Additions || forwards != largeClasses + Additions) {
        out << "the additions left " << registered << " registrations and " << forwards
            << " forward declarations of added classes\n";
        return 1;
    }
    if (ratio > MaxRatio) {
        out << "reading is not linear: ratio " << ratio << " > " << MaxRatio << "\n";
        return 1;
    }
    return 0;
}
