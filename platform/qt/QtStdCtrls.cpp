// Qt peers of the standard controls.
#include "QtPeer.h"
#include "StdCtrls.h"

TControlPeer* TButton::CreatePeer() { return TWinControl::CreatePeer(); }
TControlPeer* TCheckBox::CreatePeer() { return TWinControl::CreatePeer(); }
TControlPeer* TCustomRadioGroup::CreatePeer() { return TWinControl::CreatePeer(); }
TControlPeer* TCustomComboBox::CreatePeer() { return TWinControl::CreatePeer(); }
TControlPeer* TCustomMemo::CreatePeer() { return TWinControl::CreatePeer(); }
