program P;
uses A in 'a.pas', B;
var X, Y: Integer;
begin
  X := 1;
end.
