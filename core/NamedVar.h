#pragma once
// Named variables: a name with a value, and vectors of them looked up by
// name. Programs keep their variables in them, the built-in function table
// its signatures, intervals their named bounds.
#include "core/Vec.h"
#include "core/Vnt.h"
#include "platform/CString.h"

template <class T>
class CVar {
public:
    CVar() = default;
    CVar(const CString& name, const T& value) : m_name(name), m_value(value) {}
    CVar(const CVar&) = default;
    CVar& operator=(const CVar&) = default;

    CString m_name;
    T m_value{};
};

// Names compare exactly, letter case included; the first match wins.
template <class T>
class CNamedVarVec : public CVec<CVar<T>> {
public:
    // Index of the first variable called name, -1 when none.
    int IndexOf(const CString& name) const
    {
        for (int i = 0; i < this->m_count; ++i)
            if (this->m_data[i].m_name == name)
                return i;
        return -1;
    }

    // Index of the first variable called name; when there is none, a new
    // variable of that name with the default value is appended and its index
    // returned (-1 when the vector could not grow).
    int FindOrAdd(const CString& name)
    {
        const int found = IndexOf(name);
        if (found >= 0)
            return found;
        CVar<T> added;
        added.m_name = name;
        return this->Add(added);
    }
};
