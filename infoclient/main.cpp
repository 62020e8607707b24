// Newsvane: shows the online information published for the tools plug-in. Started with one
// argument, the tab-separated options "-N", "-P:", "-S:", "-V:", "-L:".
#include <cstdio>
#include <memory>

#include <wx/app.h>

#include "NewsvaneSession.h"

namespace {

int g_argc = 0;
char **g_argv = nullptr;

// Toolkit asserts go to standard error; no box pops up.
void printAssert(const wxString &file, int line, const wxString &function, const wxString &condition, const wxString &message)
{
    std::fprintf(stderr, "Newsvane: toolkit assert %s:%d %s: %s %s\n", file.utf8_str().data(), line,
        function.utf8_str().data(), condition.utf8_str().data(), message.utf8_str().data());
}

class NewsvaneApp : public wxApp {
public:
    // The toolkit's own command-line parsing is not used: the one argument is the client's.
    bool OnInit() override
    {
        wxSetAssertHandler(printAssert);
        session_ = std::make_unique<NewsvaneSession>(NewsvaneSession::processOptions(g_argc, g_argv));
        return session_->launch();
    }

    int OnExit() override
    {
        session_.reset();
        return wxApp::OnExit();
    }

private:
    std::unique_ptr<NewsvaneSession> session_;
};

} // namespace

wxIMPLEMENT_APP_NO_MAIN(NewsvaneApp);

int main(int argc, char **argv)
{
    g_argc = argc;
    g_argv = argv;
    return wxEntry(argc, argv);
}
