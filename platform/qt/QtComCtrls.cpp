// Qt peers of the common controls.
#include "ComCtrls.h"
#include "QtPeer.h"

TControlPeer* TToolBar::CreatePeer() { return new QtControlPeer(this, new QtPaintWidget(this)); }
TControlPeer* TProgressBar::CreatePeer() { return new QtControlPeer(this, new QtPaintWidget(this)); }
TControlPeer* TTreeView::CreatePeer() { return new QtControlPeer(this, new QtPaintWidget(this)); }
TControlPeer* TTrackBar::CreatePeer() { return new QtControlPeer(this, new QtPaintWidget(this)); }
TControlPeer* TPageControl::CreatePeer() { return new QtControlPeer(this, new QtPaintWidget(this)); }
