#pragma once
// A rule table keyed by an ordered pair of codes (the types of two values,
// the families of two shapes): one row per pair that has a rule, and one
// explicit rule for every pair without a row. A new code adds rows; the
// code that consults the table stays as it is.
#include <cstddef>
#include <span>

template <class Code, class Rule>
struct PairRow {
    Code left;
    Code right;
    Rule rule;
};

template <class Code, class Rule>
class PairTable {
public:
    using Row = PairRow<Code, Rule>;

    template <std::size_t N>
    constexpr PairTable(const Row (&rows)[N], Rule noRule) : m_rows(rows), m_noRule(noRule)
    {
    }

    // The row of (left, right); null when the pair has none.
    constexpr const Row* FindRow(Code left, Code right) const
    {
        for (const Row& row : m_rows)
            if (row.left == left && row.right == right)
                return &row;
        return nullptr;
    }

    // The rule of (left, right); the no-rule entry when the pair has no row.
    constexpr Rule Find(Code left, Code right) const
    {
        const Row* row = FindRow(left, right);
        return row != nullptr ? row->rule : m_noRule;
    }

    constexpr Rule NoRule() const { return m_noRule; }

    // Whether every pair has at most one row: a second row would never be
    // consulted.
    constexpr bool PairsAreDistinct() const
    {
        for (std::size_t i = 0; i < m_rows.size(); ++i)
            for (std::size_t j = i + 1; j < m_rows.size(); ++j)
                if (m_rows[i].left == m_rows[j].left && m_rows[i].right == m_rows[j].right)
                    return false;
        return true;
    }

private:
    std::span<const Row> m_rows;
    Rule m_noRule;
};
