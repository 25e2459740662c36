#pragma once
// A hook that always answers: until the start-up binds a function (and after
// it binds null) the fallback serves. A test may put another function in its
// place for a while; null puts the bound one back.
template <class Fn>
class CFallbackHook {
public:
    constexpr explicit CFallbackHook(Fn fallback) : m_fallback(fallback), m_bound(fallback), m_current(fallback) {}

    // The start-up's function, from now on also the one that answers.
    void Bind(Fn fn)
    {
        m_bound = fn != nullptr ? fn : m_fallback;
        m_current = m_bound;
    }
    // Another function answers instead of the bound one.
    void Set(Fn fn) { m_current = fn != nullptr ? fn : m_bound; }
    bool IsBound() const { return m_bound != m_fallback; }
    Fn Current() const { return m_current; }

private:
    Fn m_fallback;
    Fn m_bound;
    Fn m_current;
};
