// The preview maker's own picture: its program icon.
#pragma once

class TBitmap;

// Draws the program's icon (32 x 32, in the 16 standard colours) and gives it to every
// window of the program.
void SetPreviewMakerIcon();
// The same icon with its transparent colour, for the windows and the desktop's icon theme.
void DrawPreviewMakerIcon(TBitmap& B);
