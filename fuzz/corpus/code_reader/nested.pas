unit N;
interface
implementation
procedure A;
  procedure B;
    function C: Integer;
    type R = packed record a: record b: Integer; end; end;
    begin asm end; end;
  begin end;
begin end;
initialization
finalization
end.
