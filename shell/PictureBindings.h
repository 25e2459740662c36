#pragma once
// Binds the picture classes, the clipboard hooks of bitmap and metafile
// pictures and the cursor position a pasted metafile is placed at.
void BindPictureObjects();
