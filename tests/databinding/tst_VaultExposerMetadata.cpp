// The metadata an exposer's fields take from their attributes.

#include "model/ModelFixture.h"

#include "databinding/exposers/VaultExposerMetadata.h"
#include "persistence/metadata/VaultMetadata.h"

#include <QTest>

namespace {
// A plain class holding a team: the road of a dotted path into a persistent class.
class TTeamHolder : public TObject {
public:
    // The static reference is set by a lambda that runs on the first call only, so the class and
    // its two properties are registered once. Later calls return the same ClassInfo.
    static const ClassInfo& StaticClassInfo() {
        static ClassInfo& info = []() -> ClassInfo& {
            ClassInfo& cls =
                ClassRegistry::Register(QStringLiteral("TTeamHolder"), &TObject::StaticClassInfo());
            PropertyInfo team;
            team.name = QStringLiteral("Team");
            team.kind = PropertyKind::Object;
            // No team is ever held. A path through Team can therefore be resolved only from the
            // declared class below, not from an instance.
            team.get = [](const TObject*) { return QVariant::fromValue<TObject*>(nullptr); };
            // Team names its class through a callable, so TQXTeam's class info is fetched when a
            // path is followed, not during this registration. Label has no such callable, which is
            // why a path cannot continue behind it.
            team.objectClass = [] { return &TQXTeam::StaticClassInfo(); };
            cls.AddProperty(team);
            PropertyInfo label;
            label.name = QStringLiteral("Label");
            label.kind = PropertyKind::String;
            label.get = [](const TObject*) { return QVariant(QString()); };
            cls.AddProperty(label);
            return cls;
        }();
        return info;
    }
    const ClassInfo& ClassType() const override { return StaticClassInfo(); }
};
} // namespace

class TestVaultExposerMetadata : public ModelFixture::ModelTest {
    Q_OBJECT

private slots:
    // The found column names the class that owns the attribute, which differs from the starting
    // class once a path crosses an object property. An empty entry expects a null result.
    void pathMetadata_data() {
        QTest::addColumn<QString>("cls");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("found");
        QTest::newRow("own attribute") << "TQXPlayer"
                                       << "PlayerName"
                                       << "TQXPlayer.PlayerName";
        // The lookup ignores case, but the result carries the spelling of the metadata, not that
        // of the path.
        QTest::newRow("a name in another case") << "TQXPlayer"
                                                << "playername"
                                                << "TQXPlayer.PlayerName";
        QTest::newRow("a container") << "TQXTeam"
                                     << "Players"
                                     << "TQXTeam.Players";
        QTest::newRow("a derived property has none") << "TQXPlayer"
                                                     << "StatusStr"
                                                     << "";
        QTest::newRow("through an object property") << "TTeamHolder"
                                                    << "Team.Coach"
                                                    << "TQXTeam.Coach";
        QTest::newRow("a plain class has none") << "TTeamHolder"
                                                << "Label"
                                                << "";
        // Label exists but is a string, so the path ends in null at its first step; in the next
        // row the first step is not found at all.
        QTest::newRow("through a property that holds no object") << "TTeamHolder"
                                                                 << "Label.Coach"
                                                                 << "";
        QTest::newRow("through an unknown property") << "TQXPlayer"
                                                     << "Nothing.Coach"
                                                     << "";
    }
    void pathMetadata() {
        QFETCH(QString, cls);
        QFETCH(QString, path);
        QFETCH(QString, found);
        // The class enters the registry on the first call of this function. Without it, the lookup
        // by name below would have no TTeamHolder to find.
        TTeamHolder::StaticClassInfo();
        const TVaultAttributeMetadata* metadata =
            VaultExposerMetadata::PathMetadata(ClassRegistry::Get(cls), path);
        QCOMPARE(metadata ? metadata->ClassMetadataName() + "." + metadata->Name() : QString(), found);
    }

    // The expected strings are compared exactly, so they fix the order of the characters as well
    // as the set.
    void validCharacters_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("chars");
        // The editing characters come first: the validator always lets them through.
        QTest::newRow("a range and a single character") << "a..cx"
                                                        << "\b\n\rxabc";
        // The ends of a range may come in either order: c..a still yields a, b, c, ascending.
        QTest::newRow("a range written backwards") << "c..a"
                                                   << "\b\n\rabc";
        // With nothing before the two points there is no range to open, so they yield one literal
        // point, and the a after them counts as a single character.
        QTest::newRow("two points at the start stand for the point") << "..a"
                                                                     << "\b\n\r.a";
        QTest::newRow("a point at the end stands for itself") << "ab."
                                                              << "\b\n\rab.";
        // No separator is needed: 2 closes the first range and x opens the next, giving 012 and
        // then xyz.
        QTest::newRow("two ranges") << "0..2x..z"
                                    << "\b\n\r012xyz";
        // Entries keep the order of the text; a stays ahead of 0 and 1 instead of being sorted
        // behind them.
        QTest::newRow("a single character listed before a range") << "a0..1"
                                                                  << "\b\n\ra01";
        QTest::newRow("none") << ""
                              << "";
    }
    void validCharacters() {
        QFETCH(QString, text);
        QFETCH(QString, chars);
        TVaultAttributeMetadata metadata;
        metadata.SetName(QStringLiteral("Code"));
        metadata.SetValidCharsString(text);
        QCOMPARE(VaultExposerMetadata::FieldValidChars(&metadata), chars);
    }

    // Without metadata even the editing characters are missing from the result, so callers must
    // read an empty string as no restriction, not as nothing allowed.
    void noMetadataAllowsEverything() { QCOMPARE(VaultExposerMetadata::FieldValidChars(nullptr), QString()); }
};

QTEST_GUILESS_MAIN(TestVaultExposerMetadata)
#include "tst_VaultExposerMetadata.moc"
