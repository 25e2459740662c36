#pragma once
// The base of a class whose object owns what a copy could not share: a
// scope that undoes its work when it closes, a file, a job, a window. It
// takes the copy away from the class and from every class derived from it
// (and with it the move, which would fall back to the copy).
class CNonCopyable {
public:
    CNonCopyable(const CNonCopyable&) = delete;
    CNonCopyable& operator=(const CNonCopyable&) = delete;

protected:
    CNonCopyable() = default;
    ~CNonCopyable() = default;
};
