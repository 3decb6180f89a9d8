// The windows under a real window manager: the main window's title as the window system
// has it; the fixed-size dialogs (the settings dialog, the about box, a message box), which
// the window manager offers to close, never to maximise or resize: a maximise asked of it
// leaves the size as it is, and a close asked of it ends the dialog; and the folder box of
// the settings dialog as the folder browser leaves it.
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <QMessageBox>

#include "../controls/EllipsisParts.h"
#include "../dialogs/ModalAnswer.h"
#include "WindowManagerFixture.h"
#include "setting.h"

namespace {

// The X server as another client sees it (a pager, a task bar): what the window manager
// tells of a window, and requests to the window manager.
class TXClient {
 public:
  TXClient() : C(xcb_connect(nullptr, nullptr)) {}
  ~TXClient() { xcb_disconnect(C); }
  TXClient(const TXClient&) = delete;
  TXClient& operator=(const TXClient&) = delete;

  xcb_atom_t Atom(const char* Name) const {
    xcb_intern_atom_reply_t* R = xcb_intern_atom_reply(C, xcb_intern_atom(C, 0, std::strlen(Name), Name), nullptr);
    const xcb_atom_t A = R != nullptr ? R->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(R);
    return A;
  }
  // The 32-bit items of a window's property (atoms, hint words).
  std::vector<uint32_t> Property(xcb_window_t W, const char* Name) const {
    xcb_get_property_reply_t* R =
        xcb_get_property_reply(C, xcb_get_property(C, 0, W, Atom(Name), XCB_GET_PROPERTY_TYPE_ANY, 0, 64), nullptr);
    std::vector<uint32_t> Items;
    if (R != nullptr && R->format == 32) {
      const auto* D = static_cast<const uint32_t*>(xcb_get_property_value(R));
      Items.assign(D, D + xcb_get_property_value_length(R) / 4);
    }
    std::free(R);
    return Items;
  }
  // The bytes of a window's text property (a title, the window class), of whatever type.
  std::string Text(xcb_window_t W, const char* Name) const {
    xcb_get_property_reply_t* R =
        xcb_get_property_reply(C, xcb_get_property(C, 0, W, Atom(Name), XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr);
    std::string T;
    if (R != nullptr && R->format == 8)
      T.assign(static_cast<const char*>(xcb_get_property_value(R)), static_cast<size_t>(xcb_get_property_value_length(R)));
    std::free(R);
    return T;
  }
  bool Lists(xcb_window_t W, const char* Name, const char* Item) const {
    const std::vector<uint32_t> Items = Property(W, Name);
    return std::find(Items.begin(), Items.end(), Atom(Item)) != Items.end();
  }
  // The window's size as the server has it now, after what the window manager has done.
  QSize Size(xcb_window_t W) const {
    xcb_get_geometry_reply_t* R = xcb_get_geometry_reply(C, xcb_get_geometry(C, W), nullptr);
    const QSize S = R != nullptr ? QSize(R->width, R->height) : QSize();
    std::free(R);
    return S;
  }
  // A request about W to the window manager, from the user (source 2).
  void Ask(xcb_window_t W, const char* Message, uint32_t D0, uint32_t D1 = 0, uint32_t D2 = 0) const {
    xcb_client_message_event_t E{};
    E.response_type = XCB_CLIENT_MESSAGE;
    E.format = 32;
    E.window = W;
    E.type = Atom(Message);
    const std::array<uint32_t, 5> Data{D0, D1, D2, 2, 0};
    std::copy(Data.begin(), Data.end(), E.data.data32);
    const xcb_window_t Root = xcb_setup_roots_iterator(xcb_get_setup(C)).data->root;
    xcb_send_event(C, 0, Root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&E));
    xcb_flush(C);
  }
  // Waits until the window manager has handled every request made before: it toggles the
  // window's above-others state, which it does in turn.
  bool Handled(xcb_window_t W) const {
    const bool Above = Lists(W, "_NET_WM_STATE", "_NET_WM_STATE_ABOVE");
    Ask(W, "_NET_WM_STATE", 2, Atom("_NET_WM_STATE_ABOVE"));
    return WaitFor([&] { return Lists(W, "_NET_WM_STATE", "_NET_WM_STATE_ABOVE") != Above; }, 10000);
  }

 private:
  xcb_connection_t* C;
};

// The Motif hints' words and bits (functions, decorations).
constexpr uint32_t MwmHintsFunctions = 1, MwmHintsDecorations = 2;
constexpr uint32_t MwmFuncMinimize = 1 << 3, MwmFuncMaximize = 1 << 4, MwmFuncClose = 1 << 5;
constexpr uint32_t MwmDecorMinimize = 1 << 5, MwmDecorMaximize = 1 << 6;

}  // namespace

class DialogWindowManagerTest : public WindowManagerTest {
 protected:
  // W, a dialog on screen, as the window manager has it: closing offered, neither maximising
  // nor resizing; the hints ask for no minimise or maximise button (Openbox offers minimise to
  // every dialog all the same, and minimises its program with it). A maximise by the title bar
  // and one asked as a pager asks it leave the size; then the window manager closes it, which
  // Closed tells.
  static void ExpectFixedUnderTheWindowManager(QWidget* W, const std::function<bool()>& Closed) {
    TXClient X;
    const auto Id = static_cast<xcb_window_t>(W->winId());
    EXPECT_TRUE(WaitFor([&] { return Framed(W) && X.Lists(Id, "_NET_WM_ALLOWED_ACTIONS", "_NET_WM_ACTION_CLOSE"); }, 10000))
        << "the window manager offers no close";
    for (const char* Action : {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_RESIZE"})
      EXPECT_FALSE(X.Lists(Id, "_NET_WM_ALLOWED_ACTIONS", Action)) << Action;
    const std::vector<uint32_t> Mwm = X.Property(Id, "_MOTIF_WM_HINTS");
    EXPECT_TRUE(Mwm.size() >= 3 && (Mwm[0] & MwmHintsFunctions) && (Mwm[0] & MwmHintsDecorations)) << "no Motif hints";
    if (Mwm.size() >= 3) {
      EXPECT_EQ(Mwm[1] & (MwmFuncMinimize | MwmFuncMaximize), 0u) << std::hex << Mwm[1];
      EXPECT_NE(Mwm[1] & MwmFuncClose, 0u) << std::hex << Mwm[1];
      EXPECT_EQ(Mwm[2] & (MwmDecorMinimize | MwmDecorMaximize), 0u) << std::hex << Mwm[2];
    }

    const QSize Size = X.Size(Id);
    EXPECT_EQ(Size, W->size());
    DoubleClickTitleBar(W);
    EXPECT_TRUE(X.Handled(Id));
    EXPECT_EQ(X.Size(Id), Size) << "after a double click on the title bar";
    X.Ask(Id, "_NET_WM_STATE", 1, X.Atom("_NET_WM_STATE_MAXIMIZED_HORZ"), X.Atom("_NET_WM_STATE_MAXIMIZED_VERT"));
    EXPECT_TRUE(X.Handled(Id));
    EXPECT_EQ(X.Size(Id), Size) << "after a maximise asked of the window manager";
    EXPECT_FALSE(X.Lists(Id, "_NET_WM_STATE", "_NET_WM_STATE_MAXIMIZED_HORZ"));
    EXPECT_FALSE(X.Lists(Id, "_NET_WM_STATE", "_NET_WM_STATE_MAXIMIZED_VERT"));
    EXPECT_FALSE(W->isMaximized());

    X.Ask(Id, "_NET_CLOSE_WINDOW", 0);
    if (!WaitFor(Closed, 10000)) {
      ADD_FAILURE() << "not closed by the window manager";
      W->close();
    }
  }
};

TEST_F(DialogWindowManagerTest, TheSettingsDialogAndTheAboutBoxKeepTheirSize) {
  TMainForm* F = StartFramed();
  for (TComponent* Opener : std::initializer_list<TComponent*>{F->SettingToolBtn, F->AboutToolBtn}) {
    SCOPED_TRACE(Opener->Name());
    OpenDialog(Opener, [](TCustomForm* D) {
      ExpectFixedUnderTheWindowManager(WidgetOf(D), [D] { return D->ModalResult() != mrNone; });
      EXPECT_EQ(D->ModalResult(), mrCancel);
    });
  }
}

TEST_F(DialogWindowManagerTest, AMessageBoxKeepsItsSize) {
  StartFramed();
  // The real box, not the dialog log's answer.
  SetDialogHook(nullptr);
  bool Seen = false;
  WhenModal([](QWidget* W) { return qobject_cast<QMessageBox*>(W) != nullptr; },
            [&Seen](QWidget* W) {
              Seen = true;
              ExpectFixedUnderTheWindowManager(W, [W] { return !W->isVisible(); });
            });
  // Closed without a button, the box answers Cancel.
  EXPECT_EQ(Application->MessageBox("続けますか", "確認", MB_OKCANCEL | MB_ICONQUESTION), IDCANCEL);
  EXPECT_TRUE(Seen);
}

// The window's title for the window system is its caption, also an empty one from the
// settings file (not the program's name that Qt puts into an empty title), and stays so
// after full screen has given the window other frames; its window class is the program's.
TEST_F(WindowManagerTest, AnEmptyCaptionIsAnEmptyTitle) {
  TMainForm* F = StartFramed("[Form]\nCaption=\n");
  ASSERT_EQ(F->Caption(), "");
  QWidget* W = WidgetOf(F);
  TXClient X;
  const std::string Program = QCoreApplication::applicationName().toStdString();
  auto ExpectTitle = [&](const std::string& Title, const char* When) {
    // The native window of now: Qt makes a new one for another stacking.
    const auto Id = static_cast<xcb_window_t>(W->windowHandle()->winId());
    EXPECT_TRUE(WaitFor([&] { return X.Text(Id, "_NET_WM_NAME") == Title && X.Text(Id, "WM_NAME") == Title; }, 5000))
        << When << ": _NET_WM_NAME \"" << X.Text(Id, "_NET_WM_NAME") << "\", WM_NAME \"" << X.Text(Id, "WM_NAME") << "\"";
    EXPECT_EQ(X.Text(Id, "WM_CLASS"), Program + '\0' + Program + '\0') << When;
  };
  ExpectTitle("", "as it opens");
  F->SetCaption("Photo Library");
  ExpectTitle("Photo Library", "given a caption");
  F->SetCaption("");
  ExpectTitle("", "its caption emptied");
  UserTime();
  Use(F->mFullScreen);
  ASSERT_TRUE(WaitFor([W] { return W->windowHandle()->frameMargins().isNull() && W->isVisible(); }, 10000));
  ExpectTitle("", "in full screen");
  Use(F->pFullScreen);
  ASSERT_TRUE(WaitFor([W] { return Framed(W); }, 10000));
  ExpectTitle("", "back from full screen");
  Destroy();
  EXPECT_NE(ReadFile(IniPath()).find("\nCaption=\n"), std::string::npos);
}

// The folder box of the settings dialog after the real folder browser: the browser's
// closing gives the focus back to the box, which is not entered again (entering selects
// all), so the chosen folder shows from its beginning, unselected.
TEST_F(WindowManagerTest, TheFolderBrowserLeavesTheSettingsFolderBoxUnselected) {
  const std::string Chosen = Path("写真" + std::string(120, 'x'));
  MakeDir("写真" + std::string(120, 'x'));
  TMainForm* F = StartFramed();
  Dialogs.Real = {"BrowseForFolder"};
  OpenDialog(F->SettingToolBtn, [&](TCustomForm* D) {
    TEllipsisEdit* Box = static_cast<TSettingForm*>(D)->LoadEllipsisEdit;
    bool Answered = false;
    ChooseInFolderBrowser(Chosen, Answered);
    ClickFromTheWindowSystem(WidgetOf(EllipsisButtonOf(Box)));
    EXPECT_TRUE(WaitFor([&] { return Box->Text() == Chosen && QApplication::activeWindow() == WidgetOf(D) && Box->Focused(); },
                        10000))
        << "the folder was not chosen, or the focus did not come back";
    EXPECT_TRUE(Answered) << "no active folder browser";
    EXPECT_TRUE(ShowsItsTextFromTheBeginning(Box));
    ClickControl(static_cast<TSettingForm*>(D)->Button2);
  });
}
