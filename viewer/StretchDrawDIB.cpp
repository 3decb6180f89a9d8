#include "StretchDrawDIB.h"

// Placeholder until the routine lands.
void StretchDrawDIB(TCanvas*, const TRect&, TBitmap*) {}
