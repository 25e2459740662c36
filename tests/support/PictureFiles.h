#pragma once
// Small picture files of every format the pictures import, for tests and
// the fuzzing corpus.
#include <string>

#include "platform/GlobalMemory.h"

namespace kvltest {

// A packed bitmap of width x height pixels of a colour gradient.
HGLOBAL PackedTestBitmap(int width, int height);
// x.bmp, x.emf, x.jpg, x.gif (1 x 1), x.tif, x.png, x.tga and x.pcx of the
// gradient in the folder (the metafile holds a few shapes).
void WriteTestPictureFiles(const std::string& folder, int width, int height);

} // namespace kvltest
