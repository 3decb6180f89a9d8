// Qt peers of the panels, splitters and scroll boxes.
#include "ExtCtrls.h"
#include "QtPeer.h"

TControlPeer* TCustomPanel::CreatePeer() { return TCustomControl::CreatePeer(); }
TControlPeer* TScrollBox::CreatePeer() { return TScrollingWinControl::CreatePeer(); }
