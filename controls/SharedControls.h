// Registration of the shared controls and their glyph with the class library.
#pragma once

// Registers the ellipsis glyph "ELIPSIS15" and the classes TEllipsisEdit and
// TStatusProgressBar (with their stored properties) with the form reader. The programs
// call it at start-up, before their forms are created; calling it again does nothing.
void RegisterSharedControls();
