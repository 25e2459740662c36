// Automatic object names and vertex labels, Latin and Greek.
#include <string>

#include "ObjectsTestSupport.h"

using namespace objtest;

namespace {

bool s_f2Held = false;
// Stands in for the keyboard: F2 follows the flag above, and other keys read as not held.
bool F2Source(int key) { return key == kVirtualKeyF2 && s_f2Held; }

// The labeler does its work in its constructor, filling the vector. The position in the alphabet
// is kept outside it, so a second call goes on where the first one stopped.
std::vector<std::string> Labels(int count)
{
    CVec<CString> labels;
    CVertexLabeler labeler(count, labels);
    std::vector<std::string> out;
    for (int i = 0; i < labels.GetCount(); ++i)
        out.push_back(labels[i].ToUtf8());
    return out;
}

// Constructing the dispatcher names the object at once. The count is shared state too, so each
// call uses up one name of its family.
CString NameOfNew(int kind)
{
    CMyObj obj;
    obj.m_kind = kind;
    CNameDispatcher name(&obj);
    return obj.m_name;
}

} // namespace

class AutoNamesTest : public ObjectsTest {
protected:
    void TearDown() override
    {
        s_f2Held = false;
        ObjectsTest::TearDown();
    }
};

// Names run through 26 letters and then add a number: the 26th point is Z, the 27th A0, and the
// 53rd, after two full cycles, A1.
TEST_F(AutoNamesTest, PointsAndOtherObjectsCountTheirOwnCycles)
{
    struct Case {
        int kind;
        int nth; // 1-based, counted within the kind
        const char* name;
    } cases[] = {{kPoint, 1, "A"}, {kPoint, 26, "Z"}, {kPoint, 27, "A0"}, {kPoint, 53, "A1"},
                 {kCircle, 1, "a"}, {kCircle, 27, "a0"}, {kCircle, 28, "b0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the reset each row would count on from the one before.
        ResetNamingState();
        // Names of the other family in between do not disturb the count.
        CString name;
        for (int i = 0; i < c.nth; ++i) {
            name = NameOfNew(c.kind);
            NameOfNew(c.kind == kPoint ? kCircle : kPoint);
        }
        EXPECT_EQ(name, c.name);
    }
}

TEST_F(AutoNamesTest, RenameGivesTheNextName)
{
    CMyObj obj;
    obj.m_kind = kScheme;
    CNameDispatcher dispatcher;
    EXPECT_TRUE(obj.m_name.IsEmpty()); // the default dispatcher names nothing
    dispatcher.Rename(&obj);
    // Lower case, because a scheme is not a point and counts with the other objects.
    EXPECT_EQ(obj.m_name, "a");
    dispatcher.Rename(&obj);
    EXPECT_EQ(obj.m_name, "b");
}

TEST_F(AutoNamesTest, LatinLabelsGainPrimesCycleByCycle)
{
    // Four full cycles and one more, so index 104 opens the fifth. The cycles are marked in the
    // order plain, one prime, star, two primes, three primes.
    const std::vector<std::string> labels = Labels(26 * 4 + 1);
    EXPECT_EQ(labels[0], "A");
    EXPECT_EQ(labels[25], "Z");
    EXPECT_EQ(labels[26], "A'");
    EXPECT_EQ(labels[52], "A*");
    EXPECT_EQ(labels[78], "A''");
    EXPECT_EQ(labels[104], "A'''");
    // After a run this gives the label handed out last; after a restart, as in the tests below, it
    // gives the one that comes next.
    EXPECT_EQ(GetVertexLabel(), "A'''");
    EXPECT_EQ(GetVertexLetter(), 'A');
}

// The Greek cycle has 24 letters, so the first prime comes at index 24 instead of 26.
TEST_F(AutoNamesTest, GreekLabelsSkipTheCodePageGap)
{
    SetLabelAlphabetGreek(true);
    InitLabelAlphabet();
    EXPECT_EQ(GetVertexLabel(), "Α");
    const std::vector<std::string> labels = Labels(25);
    const char* expected[] = {"Α", "Β", "Γ", "Δ", "Ε", "Ζ", "Η", "Θ", "Ι", "Κ", "Λ", "Μ",
                              "Ν", "Ξ", "Ο", "Π", "Ρ", "Σ", "Τ", "Υ", "Φ", "Χ", "Ψ", "Ω", "Α'"};
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(labels[static_cast<size_t>(i)], expected[i]) << i;
}

TEST_F(AutoNamesTest, LabelsFollowTheKeyboardAtEveryLabel)
{
    EXPECT_EQ(Labels(2), (std::vector<std::string>{"A", "B"}));
    SetLabelAlphabetGreek(true);
    EXPECT_EQ(Labels(2), (std::vector<std::string>{"Α", "Β"}));
    SetLabelAlphabetGreek(false);
    // Latin goes on at C, not A: the Greek labels in between did not move its place.
    EXPECT_EQ(Labels(1), (std::vector<std::string>{"C"}));
}

// Numbers and letters count separately: the A in between uses up no number, so the run goes on
// with 3. SetVertexLetter restarts the numbers as well.
TEST_F(AutoNamesTest, NumberedLabelsWhileF2IsHeldContinueUntilRestarted)
{
    SetKeyStateSource(&F2Source);
    s_f2Held = true;
    EXPECT_EQ(Labels(3), (std::vector<std::string>{"0", "1", "2"}));
    s_f2Held = false;
    EXPECT_EQ(Labels(1), (std::vector<std::string>{"A"}));
    s_f2Held = true;
    EXPECT_EQ(Labels(2), (std::vector<std::string>{"3", "4"}));
    SetVertexLetter('A');
    EXPECT_EQ(Labels(1), (std::vector<std::string>{"0"}));
}

TEST_F(AutoNamesTest, SetVertexLetterRestartsWithoutPrimesUntilTheNextWrap)
{
    // 26 plain labels and four primed ones, ending at D'.
    Labels(30); // into the primed cycle
    SetVertexLetter('C');
    EXPECT_EQ(GetVertexLabel(), "C");
    // C to Z are 24 labels at 0 to 23, then A to Z are 26 more at 24 to 49, and index 50 is the
    // first with a prime.
    const std::vector<std::string> labels = Labels(26 + 24 + 1);
    EXPECT_EQ(labels[0], "C");
    EXPECT_EQ(labels[23], "Z");
    EXPECT_EQ(labels[24], "A"); // the wrap after a restart has no prime
    EXPECT_EQ(labels[49], "Z");
    EXPECT_EQ(labels[50], "A'");
}

TEST_F(AutoNamesTest, SetVertexLetterOnGreekKeyboard)
{
    SetLabelAlphabetGreek(true);
    InitLabelAlphabet();
    struct Case {
        const char* letter;
        const char* next[3];
    } cases[] = {
        {"Γ", {"Γ", "Δ", "Ε"}},
        {"Ρ", {"Ρ", "Σ", "Τ"}},
        {"Ω", {"Ω", "Α", "Β"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letter);
        // The table holds UTF-8 text, while the labeler takes one code-page byte, so each letter
        // is converted first.
        SetVertexLetter(CString::FromUtf8(c.letter).GetAt(0));
        const std::vector<std::string> labels = Labels(3);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(labels[static_cast<size_t>(i)], c.next[i]);
    }
    // The byte of the code-page gap moves one on, to Σ.
    SetVertexLetter(static_cast<char>(0xD2));
    EXPECT_EQ(GetVertexLabel(), "Σ");
    EXPECT_EQ(Labels(2), (std::vector<std::string>{"Σ", "Τ"}));
}

// One reset covers both counts, the object names and the vertex labels.
TEST_F(AutoNamesTest, ResetRestoresTheStartOfTheRun)
{
    NameOfNew(kPoint);
    Labels(5);
    ResetNamingState();
    EXPECT_EQ(NameOfNew(kPoint), "A");
    EXPECT_EQ(Labels(1), (std::vector<std::string>{"A"}));
}
