/*
 * Supplies Pascal source as plain strings, so tests can feed a reader without touching files on
 * disk. One function returns the unit with LF line ends, and the other turns such a text into its
 * CR LF form, so both forms come from a single source and cannot drift apart. The functions are
 * inline, which lets several test sources include the header without duplicate definitions. The
 * Pascal text is only data here, and the C++ compiler checks nothing inside it. Each call returns
 * a string of its own, so a test can alter its copy freely.
 */
#pragma once

// Small source units the model source tool tests read, each also in its CR LF form.

#include <QString>

namespace CodeUnits {

// A unit with one of every declaration the reader records, the forms it must not be fooled by
// (a multi-name field and variable, an array property with blanks before its type, a forward
// interface, a routine with a local record, a local class and a local function) and routines
// after them that must still be read.
inline QString SampleUnit() {
    // Each quoted piece is one line of the unit and must keep its \n, or two Pascal lines run
    // together. Order matters too: TPerson appears first as a forward and then in full, and
    // Register is declared in the interface and given its body later. GetName is the hard case.
    // Six "end;" lines follow its heading, closing the local record, the local class, Inner, the
    // case, the try and finally the routine. A reader that stopped at an earlier one would
    // misplace SetName and Register. Twice has a heading but no body.
    return QStringLiteral("unit Sample.Model;\n"
                          "{ A sample model unit }\n"
                          "interface\n"
                          "\n"
                          "uses\n"
                          "  Classes, SysUtils in 'SysUtils.pas', VaultObjects;\n"
                          "\n"
                          "type\n"
                          "  TShape = (shCircle, shSquare);\n"
                          "  TShapes = set of TShape;\n"
                          "  TNotify = procedure(Sender: TObject) of object;\n"
                          "  TPerson = class;\n"
                          "  TPersonClass = class of TPerson;\n"
                          "  TPerson = class(TVaultObject)\n"
                          "  {VOMETADATA stored 'Persons';\n"
                          "    Name: String(50) index 'IX_NAME' required;\n"
                          "    Age: Integer; }\n"
                          "  private\n"
                          "    FName, FNick: string;\n"
                          "    FAge: Integer;\n"
                          "    function GetName: string;\n"
                          "    procedure SetName(const Value: string);\n"
                          "  published\n"
                          "    property Name: string read GetName write SetName;\n"
                          "    property Age: Integer read FAge write FAge default 0;\n"
                          "    property Items[I: Integer] : string read GetName; default;\n"
                          "  end;\n"
                          "  IShape = interface;\n"
                          "  IShape2 = interface(IInterface)\n"
                          "    ['{00000000-0000-0000-0000-000000000000}']\n"
                          "    procedure Draw;\n"
                          "  end;\n"
                          "  TAlias = type Integer;\n"
                          "\n"
                          "const\n"
                          "  MaxAge = 120;\n"
                          "  Title: string = 'Person';\n"
                          "\n"
                          "resourcestring\n"
                          "  SHello = 'Hello';\n"
                          "\n"
                          "var\n"
                          "  A, B: Integer;\n"
                          "  Count: Integer;\n"
                          "\n"
                          "procedure Register;\n"
                          "\n"
                          "implementation\n"
                          "\n"
                          "function TPerson.GetName: string;\n"
                          "type\n"
                          "  TLocal = record\n"
                          "    X: Integer;\n"
                          "  end;\n"
                          "  TLocalObj = class(TObject)\n"
                          "    function Twice(I: Integer): Integer;\n"
                          "  end;\n"
                          "var\n"
                          "  L: TLocal;\n"
                          "  function Inner: Integer;\n"
                          "  begin\n"
                          "    Result := 1;\n"
                          "  end;\n"
                          "begin\n"
                          "  try\n"
                          "    case L.X of\n"
                          "      0: Result := FName;\n"
                          "    else\n"
                          "      Result := '';\n"
                          "    end;\n"
                          "  finally\n"
                          "  end;\n"
                          "end;\n"
                          "\n"
                          "procedure TPerson.SetName(const Value: string);\n"
                          "begin\n"
                          "  FName := Value; // keep it\n"
                          "end;\n"
                          "\n"
                          "procedure Register;\n"
                          "begin\n"
                          "end;\n"
                          "\n"
                          "initialization\n"
                          "  Count := 0;\n"
                          "finalization\n"
                          "  Count := 1;\n"
                          "end.\n");
}

// The same text with every line ending in CR LF.
inline QString WithCrLf(QString text) {
    // The text is taken by value, so replacing in place leaves the caller's string alone. It must
    // hold bare LF ends: a second pass would turn \r\n into \r\r\n. Each line end grows by one
    // character, so "a\nb" goes from 3 characters to 4 and later offsets shift.
    return text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
}

} // namespace CodeUnits
