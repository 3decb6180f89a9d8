#include "StdRegistry.h"

// Each unit of standard controls registers its classes here.
void RegisterStandardControlClasses() {}
