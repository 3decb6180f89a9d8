/*
 * Registers a toolkit record filled with the Qt widget set and each Qt service.
 */
#include "QtToolkit.h"

#include "QtServices.h"

void RegisterQtToolkit() {
  // Static, so the pointer stored in T stays valid after this call returns.
  static QtWidgetSet Widgets;
  TToolkit T;
  T.WidgetSet = &Widgets;
  T.Application = &QtApplicationService();
  T.Screen = &QtScreenService();
  T.Dialogs = &QtDialogService();
  T.Menus = &QtMenuService();
  T.Printers = &QtPrinterService();
  T.Clipboard = &QtClipboardService();
  T.Shell = &QtShellService();
  RegisterToolkit(T);
}
