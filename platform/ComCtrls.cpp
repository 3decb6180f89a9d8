// Common controls: tool bar, status bar, progress bar, tree view, track bar, page control, image lists.
void RegisterComCtrlsClasses() {}
