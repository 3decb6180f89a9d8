#include "About.h"

#include "ShellAPI.h"

extern const char* const Viewer_About_dfm;

TAboutBox* AboutBox = nullptr;

namespace {

const char* const HomePage = "http://www.example.org/glimra/";
// The subject "Ｇｌｉｍｒａについて" in double quotes, percent-encoded UTF-8, so that a
// desktop mail program shows the Japanese text.
const char* const MailLink =
    "mailto:glimra@example.org?Subject="
    "%22%EF%BC%A7%EF%BD%8C%EF%BD%89%EF%BD%8D%EF%BD%92%EF%BD%81"
    "%E3%81%AB%E3%81%A4%E3%81%84%E3%81%A6%22";

}  // namespace

MERLO_FORM_INFO(TAboutBox, "TForm", TABOUTBOX_PUBLISHED)

TAboutBox::TAboutBox(TComponent* Owner) : TForm(Owner) { InitForm(Info(), Viewer_About_dfm, "About.dfm"); }

// Neither link's result is tested: without a browser or mail program nothing is reported.
void TAboutBox::Label7Click(TObject* Sender) { ShellExecuteA(Handle(), "open", HomePage, nullptr, nullptr, SW_SHOW); }

void TAboutBox::Label8Click(TObject* Sender) { ShellExecuteA(Handle(), "open", MailLink, nullptr, nullptr, SW_SHOW); }
