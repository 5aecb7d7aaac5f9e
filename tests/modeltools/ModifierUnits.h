/*
 * Holds the Pascal units that editing tests start from, as strings built anew on each call. The
 * class text is kept apart and spliced into the larger unit, so a test can look for it there, or
 * cut it out, and match it character for character. The unit without types covers the opposite
 * case, where an edit finds no class to hold on to. CodeUnits.h is not included here, so a test
 * that wants CR LF ends includes it as well.
 */
#pragma once

// Units the source modifier tests edit, written with LF line ends (CodeUnits::WithCrLf gives
// the CR LF form).

#include <QString>

namespace ModifierUnits {

// The Person class of the People unit, as it stands there.
inline QString PersonClass() {
    // The text starts with the class's own indentation and stops right after its "end;" line. The
    // blank lines around the class belong to the unit, not to this piece. A change here also
    // changes People().
    return QStringLiteral("  TPerson = class(TVaultObject)\n"
                          "  {VOMETADATA stored 'Persons';\n"
                          "    Name: String(50); }\n"
                          "  private\n"
                          "    _Name: TVaultString;\n"
                          "    function GetName: string;\n"
                          "  published\n"
                          "    property Name: string read GetName;\n"
                          "  end;\n");
}

// Two persistent classes with forwards, registration and implementation comments, and a
// subclass of one of them.
inline QString People() {
    // The forwards and the registration list run TAddress, TEmployee, TPerson, but in full TPerson
    // comes before TEmployee, which derives from it. TPerson is the last one registered and has no
    // comma after it, so taking it out means removing the comma after TEmployee as well. TEmployee
    // has neither metadata, routines nor an implementation comment, while TAddress has a getter
    // and a setter.
    return QStringLiteral("unit People;\n"
                          "\n"
                          "interface\n"
                          "\n"
                          "uses\n"
                          "  Classes, VaultObjects;\n"
                          "\n"
                          "type\n"
                          "  TAddress = class;\n"
                          "  TEmployee = class;\n"
                          "  TPerson = class;\n"
                          "\n"
                          "  TAddress = class(TVaultObject)\n"
                          "  {VOMETADATA stored 'Addresses';\n"
                          "    Street: String(40); }\n"
                          "  private\n"
                          "    _Street: TVaultString;\n"
                          "    function GetStreet: string;\n"
                          "    procedure SetStreet(const Value: string);\n"
                          "  published\n"
                          "    property Street: string read GetStreet write SetStreet;\n"
                          "  end;\n"
                          "\n") +
           PersonClass() +
           QStringLiteral("\n"
                          "  TEmployee = class(TPerson)\n"
                          "  end;\n"
                          "\n"
                          "implementation\n"
                          "\n"
                          "uses\n"
                          "  SysUtils;\n"
                          "\n"
                          "{ TAddress }\n"
                          "\n"
                          "function TAddress.GetStreet: string;\n"
                          "begin\n"
                          "  Result := _Street.Value;\n"
                          "end;\n"
                          "\n"
                          "procedure TAddress.SetStreet(const Value: string);\n"
                          "begin\n"
                          "  _Street.Value := Value;\n"
                          "end;\n"
                          "\n"
                          "{ TPerson }\n"
                          "\n"
                          "function TPerson.GetName: string;\n"
                          "begin\n"
                          "  Result := _Name.Value;\n"
                          "end;\n"
                          "\n"
                          "initialization\n"
                          "  VaultRegisterClasses([\n"
                          "    TAddress,\n"
                          "    TEmployee,\n"
                          "    TPerson\n"
                          "  ]);\n"
                          "\n"
                          "end.\n");
}

// A unit with no types at all.
inline QString Empty() {
    // There is a uses clause but no type section, no routine and no initialization part, so an
    // edit that adds a class must bring those headings itself.
    return QStringLiteral("unit Empty;\n"
                          "\n"
                          "interface\n"
                          "\n"
                          "uses\n"
                          "  Classes;\n"
                          "\n"
                          "implementation\n"
                          "\n"
                          "end.\n");
}

} // namespace ModifierUnits
