unit Sample.Model;
{ A sample model unit }
interface

uses
  Classes, SysUtils in 'SysUtils.pas', VaultObjects;

type
  TShape = (shCircle, shSquare);
  TShapes = set of TShape;
  TNotify = procedure(Sender: TObject) of object;
  TPerson = class;
  TPersonClass = class of TPerson;
  TPerson = class(TVaultObject)
  {VOMETADATA stored 'Persons';
    Name: String(50) index 'IX_NAME' required;
    Age: Integer; }
  private
    FName, FNick: string;
    FAge: Integer;
    function GetName: string;
    procedure SetName(const Value: string);
  published
    property Name: string read GetName write SetName;
    property Age: Integer read FAge write FAge default 0;
    property Items[I: Integer] : string read GetName; default;
  end;
  IShape = interface;
  IShape2 = interface(IInterface)
    ['{00000000-0000-0000-0000-000000000000}']
    procedure Draw;
  end;
  TAlias = type Integer;

const
  MaxAge = 120;
  Title: string = 'Person';

resourcestring
  SHello = 'Hello';

var
  A, B: Integer;
  Count: Integer;

procedure Register;

implementation

function TPerson.GetName: string;
type
  TLocal = record
    X: Integer;
  end;
  TLocalObj = class(TObject)
    function Twice(I: Integer): Integer;
  end;
var
  L: TLocal;
  function Inner: Integer;
  begin
    Result := 1;
  end;
begin
  try
    case L.X of
      0: Result := FName;
    else
      Result := '';
    end;
  finally
  end;
end;

procedure TPerson.SetName(const Value: string);
begin
  FName := Value; // keep it
end;

procedure Register;
begin
end;

initialization
  Count := 0;
finalization
  Count := 1;
end.
