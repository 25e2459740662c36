#pragma once
// A real number kept with the text it was last set from: the number type of
// dialog fields and of settings whose text may be an expression ("2*π").
#include "core/Vec.h"
#include "core/Vnt.h"
#include "platform/CString.h"

class CDoubleValue {
public:
    // Empty text, value 0.
    CDoubleValue() = default;
    // The text is v with 10 decimals.
    explicit CDoubleValue(double v);

    // An unchanged text changes nothing and succeeds. Otherwise the text is
    // evaluated as an expression field; on success the value becomes its
    // first value as a real number and the text becomes text as typed. On
    // failure message 1075 is shown and nothing changes.
    bool SetFromText(const CString& text);
    // A different v is stored and the text becomes v with 10 decimals.
    void SetValue(double v);

    CString m_text;
    double m_value = 0.0;

    // The values of the last evaluation, shared by every real value.
    static CVec<CVnt> s_values;
};
