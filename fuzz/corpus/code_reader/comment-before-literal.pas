unit I;
interface
type
  IA = interface;'  IB = dispinterface ['{1}'] procedure X; end;
  TC = class of TD;
  TD = class;
  [Attr([1])]
  TE = set of Byte;
const A = 1; B: Integer = 2;
resourcestring S = 'it''s';
implementation
ende
