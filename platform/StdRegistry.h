// Registration of the standard controls (tool bar, status bar, tree, panels, buttons,
// dialogs and the rest) with the form reader.
#pragma once

void RegisterStandardControlClasses();
