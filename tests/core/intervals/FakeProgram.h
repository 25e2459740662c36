#pragma once
// A stand-in for the global program in interval tests. It runs texts made of
// "double name = expr;" statements, where expr is a number, a variable
// declared before, or a product of two such operands, and records what it ran.
#include <cstdlib>
#include <string>

#include "core/NamedVar.h"
#include "core/Vnt.h"
#include "platform/CString.h"

namespace intervaltest {

struct FakeProgram {
    static inline int runs = 0;
    static inline std::string lastText;

    static std::string Trim(const std::string& s)
    {
        const auto first = s.find_first_not_of(" \t\r\n");
        if (first == std::string::npos)
            return "";
        return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
    }

    static bool Operand(const std::string& text, const CNamedVarVec<CVnt>& vars, double& out)
    {
        const std::string t = Trim(text);
        if (t.empty())
            return false;
        char* end = nullptr;
        out = std::strtod(t.c_str(), &end);
        if (*end == '\0')
            return true;
        const int i = vars.IndexOf(CString(t.c_str()));
        if (i < 0)
            return false;
        out = vars[i].m_value.GetReal();
        return true;
    }

    static bool Value(const std::string& expr, const CNamedVarVec<CVnt>& vars, double& out)
    {
        const auto star = expr.find('*');
        if (star == std::string::npos)
            return Operand(expr, vars, out);
        double a = 0.0;
        double b = 0.0;
        if (!Operand(expr.substr(0, star), vars, a) || !Operand(expr.substr(star + 1), vars, b))
            return false;
        out = a * b;
        return true;
    }

    static bool Run(const CString& text, CNamedVarVec<CVnt>& out)
    {
        ++runs;
        lastText = text.Bytes();
        std::string rest = lastText;
        for (auto semi = rest.find(';'); semi != std::string::npos; semi = rest.find(';')) {
            const std::string statement = Trim(rest.substr(0, semi));
            rest = rest.substr(semi + 1);
            const std::string keyword = "double ";
            const auto eq = statement.find('=');
            if (statement.rfind(keyword, 0) != 0 || eq == std::string::npos)
                return false;
            const std::string name = Trim(statement.substr(keyword.size(), eq - keyword.size()));
            double value = 0.0;
            if (!Value(statement.substr(eq + 1), out, value))
                return false;
            out[out.FindOrAdd(CString(name.c_str()))].m_value = CVnt(value);
        }
        return Trim(rest).empty();
    }
};

} // namespace intervaltest
