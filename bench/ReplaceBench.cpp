// Replacing a phrase in the texts of a drawing: 1,000 text objects of about
// 200 characters of markup each, every one holding the phrase twice; one
// replace-all pass of the find and replace dialog. Goal: at most 100 ms. A
// whole find pass over the same texts (each match highlighted and cleared
// again) is measured beside it; the texts stand one unit apart, so that
// no two share the top of their boxes.
#include <benchmark/benchmark.h>

#include "document/KorvalineDoc.h"
#include "document/TextSearch.h"
#include "textobjects/TextObj.h"

namespace {

constexpr int kReplaceBenchTexts = 1000;

struct ReplaceBenchDrawing {
    ReplaceBenchDrawing()
    {
        for (int i = 0; i < kReplaceBenchTexts; ++i) {
            auto* text = new CTextObj;
            text->m_text = "<b>Το τρίγωνο</b> ΑΒΓ έχει <i>ύψος</i> από την κορυφή Α, και η <font color='#0000FF'>"
                           "διάμεσος</font> τέμνει το ύψος στο σημείο Μ· το ύψος είναι κάθετο στην ΒΓ.";
            text->m_a = Ccmplx(1.0, 1.0 * i);
            text->m_b = Ccmplx(5.0, 1.0 * i - 0.5);
            text->m_doc = &doc;
            doc.AddObject(text);
        }
    }
    CKorvalineDoc doc;
};

void BM_ReplacePhraseInThousandTexts(benchmark::State& state)
{
    ReplaceBenchDrawing drawing;
    CTextSearch search(&drawing.doc);
    bool forth = true;
    for (auto _ : state) {
        // Back and forth, so that every pass finds the same number.
        const int count = forth ? search.ReplaceAll("ύψος", "υψόμετρο") : search.ReplaceAll("υψόμετρο", "ύψος");
        benchmark::DoNotOptimize(count);
        if (count != 3 * kReplaceBenchTexts)
            state.SkipWithError("wrong number of replacements");
        forth = !forth;
    }
}
BENCHMARK(BM_ReplacePhraseInThousandTexts)->Unit(benchmark::kMillisecond);

void BM_FindPassOverThousandTexts(benchmark::State& state)
{
    ReplaceBenchDrawing drawing;
    CTextSearch search(&drawing.doc);
    for (auto _ : state) {
        int found = 0;
        while (search.FindNext("διάμεσος") == TextSearchStep::Highlighted)
            ++found;
        if (found != kReplaceBenchTexts)
            state.SkipWithError("wrong number of matches");
    }
}
BENCHMARK(BM_FindPassOverThousandTexts)->Unit(benchmark::kMillisecond);

} // namespace
