// Dialogs: folder browser, print and printer set-up dialogs.
void RegisterDialogClasses() {}
