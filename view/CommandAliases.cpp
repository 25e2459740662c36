#include "view/CommandAliases.h"

std::map<int, int> s_commandAliases;

void BuildCommandAliases()
{
    // The tool group of the main toolbar: selection, point, intersection,
    // segment, line, angle, triangle, parallelogram, regular polygon, arc,
    // circle, conic through five points, locus.
    for (int i = 0; i <= 12; ++i)
        s_commandAliases[5402 + i] = 3932 + i;
    s_commandAliases[5415] = 3906; // reflection
    s_commandAliases[5416] = 3946; // text
    s_commandAliases[5417] = 3947; // zoom clip
    s_commandAliases[5418] = 3948; // projective base
    s_commandAliases[5367] = 3553; // orthogonal
    s_commandAliases[5368] = 3552; // parallel
    s_commandAliases[5369] = 3606; // angle division
    s_commandAliases[5361] = 3591; // pick and move along an outline
    s_commandAliases[5364] = 3920; // transformation wizard
    s_commandAliases[5360] = 3531; // ratio point
    s_commandAliases[5442] = 3522; // projection
    s_commandAliases[5328] = 3597; // arrow
    s_commandAliases[5329] = 3598; // side mark
    s_commandAliases[5330] = 3599; // arc mark
    // The five number operations are their own aliases.
    for (int id = 3428; id <= 3432; ++id)
        s_commandAliases[id] = id;
}

void ClearCommandAliases() { s_commandAliases.clear(); }

int ResolveCommandAlias(int id)
{
    const auto found = s_commandAliases.find(id);
    return found != s_commandAliases.end() ? found->second : id;
}

int FindCommandAlias(int command)
{
    for (const auto& [alias, target] : s_commandAliases) {
        if (target == command)
            return alias;
    }
    return 0;
}
