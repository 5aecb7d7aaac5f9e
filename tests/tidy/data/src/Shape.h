#pragma once

// A class whose override does not say so: the finding is in a header every unit includes, and must
// be reported once.
class Shape {
public:
    virtual ~Shape() = default;
    virtual int Corners() const { return 0; }
};

class Square : public Shape {
public:
    virtual int Corners() const { return 4; }
};
