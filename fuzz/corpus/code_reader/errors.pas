unit E;
interface
uses A B;
