// The viewer's compiled-in pictures: the tool-bar and tree image lists, the program's icon
// and the hand cursor "Hand1".
#pragma once

// Registers every picture and the cursor (idempotent); run before any form is created.
void RegisterViewerResources();

