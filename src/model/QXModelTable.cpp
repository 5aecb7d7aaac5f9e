#include "model/QXModelTable.h"

#include "model/QXSchema.h"

#include <iterator>

namespace QXModelTable {

namespace {

using VaultModelTable::Attribute;
using VaultModelTable::Class;

template <std::size_t N> std::vector<Attribute> rows(const Attribute (&attributes)[N]) {
    return {std::begin(attributes), std::end(attributes)};
}

std::vector<Class> makeClasses() {
    const char* base = "TNVVaultObject";
    std::vector<Class> classes;
    classes.push_back({"TNVVaultObject", "", rows(QXSchema::VaultObject::Rows)});
    classes.push_back({"TQXObject", base, {}});
    classes.push_back({"TQXIdSequence", base, rows(QXSchema::IdSequence::Rows)});
    classes.push_back({"TQXProperty", base, rows(QXSchema::Property::Rows)});
    classes.push_back({"TQXEventType", "TQXObject", rows(QXSchema::EventType::Rows)});
    classes.push_back({"TQXShootType", "TQXObject", {}});
    classes.push_back({"TQXEvent", "TQXObject", rows(QXSchema::Event::Rows)});
    classes.push_back({"TQXShoot", "TQXObject", rows(QXSchema::Shoot::Rows)});
    classes.push_back({"TQXShootingMap", base, rows(QXSchema::ShootingMap::Rows)});
    classes.push_back({"TQXGame", base, rows(QXSchema::Game::Rows)});
    classes.push_back({"TQXPlayer", base, rows(QXSchema::Player::Rows)});
    classes.push_back({"TQXTeam", base, rows(QXSchema::Team::Rows)});
    for (const char* name : {"TQXTimeOut", "TQXFoul", "TQXTeamReb"})
        classes.push_back({name, base, rows(QXSchema::TeamRecord::Rows)});
    classes.push_back({"TQXQuarter", base, rows(QXSchema::Quarter::Rows)});
    classes.push_back({"TQXScoring", base, rows(QXSchema::Scoring::Rows)});
    return classes;
}

} // namespace

const std::vector<Class>& Classes() {
    static const std::vector<Class> classes = makeClasses();
    return classes;
}

} // namespace QXModelTable
