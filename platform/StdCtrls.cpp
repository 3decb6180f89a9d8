// Standard controls: labels, buttons, check boxes, radio groups, combo boxes, memos.
void RegisterStdCtrlsClasses() {}
