#include "shell/Startup.h"

#include "core/Bezier.h"
#include "core/TaggedText.h"
#include "core/Tolerance.h"
#include "kinds/KindRegistry.h"
#include "kinds/ObjectFactory.h"
#include "language/LanguageTables.h"
#include "objects/AutoNames.h"
#include "objects/DepTree.h"
#include "objects/Scheme.h"
#include "objects/ShapeObj.h"

void InitializeProgramTables()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    ComputeMachineTolerance();
    BuildBezierBasisMatrices();
    InitKindTables();
    BuildLanguageTables();
    LoadLanguageTemplates();
    InitLabelAlphabet();
    InitGreekLetterNames();
    // The shape base makes shapes of another kind through the kind factory.
    SetShapeFactory(CreateObjectOfKind);
    // A shape whose kind changes is replaced in its scheme and document.
    SetObjectReplacer(ReplaceObject);
    InitCDepTreeClass();
}
