// Panels, splitters, scroll boxes, images, shapes, bevels, speed buttons.
void RegisterExtCtrlsClasses() {}
