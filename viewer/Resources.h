// The viewer's compiled-in pictures: the tool-bar and tree image lists, the program's icon
// and the hand cursor "Hand1".
#pragma once

class TBitmap;

// Registers every picture and the cursor (idempotent); run before any form is created.
void RegisterViewerResources();


// The program's icon "MAINICON" (registered here too), with its transparent colour: for
// the windows and for the desktop's icon theme.
void LoadProgramIcon(TBitmap& Icon);
