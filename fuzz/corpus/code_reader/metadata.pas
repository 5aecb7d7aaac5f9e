unit M;
interface
type
  TA = class(TB)
  {VOMETADATA stored 'It''s';
    S: String(50) index 'IX ' required label 'Player''s name' mask '}';
    P: Part(TX) stored 'P' external 'PX' virtual;
    R: Reference(TY) foreignkeyfields 'Y_ID' usenull primarykey;
    L: Parts(TZ) virtual 'V' default 'x' default width 3;
    E: Enum(TKind, ) valid 'a-z';
    D: DateTime('dd/mm') , ( ;
    Q: References(
  }
  end;
  TC = class
  {VOMETADATA embedded }
  end;
implementation
end.
