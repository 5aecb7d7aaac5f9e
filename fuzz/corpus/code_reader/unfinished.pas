unit U;
interface
type
  TA = class(TB
    property P[I: Integer : string read
implementation
procedure X;
begin
  try
    case