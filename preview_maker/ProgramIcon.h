// The preview maker's own picture: its program icon.
#pragma once

// Draws the program's icon (32 x 32, in the 16 standard colours) and gives it to every
// window of the program.
void SetPreviewMakerIcon();
