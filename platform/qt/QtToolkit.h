// The Qt toolkit under the class library. No Qt types here: the program blocks include
// this to register it.
#pragma once

// Registers the Qt implementation of every toolkit interface (Toolkit.h). The program
// block calls it once, first, before Application->Initialize().
void RegisterQtToolkit();
