// Native menu bars and pop-up menus built from the class library's menu items.
#pragma once

#include <QWidget>

#include "Menus.h"

class QAction;

// A menu bar widget for a form's main menu (its visible top-level items).
QWidget* CreateMenuBarWidget(TMainMenu* Menu, QWidget* Parent);
// The native action showing an item, if it has one.
QAction* QtActionOf(TMenuItem* Item);
