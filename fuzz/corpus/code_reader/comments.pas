unit C;
interface
type
  TA {x} = (* y *) class // z
  {VOMETADATA embedded; }
  public procedure {a}Go; end;
implementation
{ unterminated