/*
 * Builds one test host per object. It makes a bundle folder under the temporary directory named
 * after the process id, adds one plug-in and one document, and acquires every imported suite into
 * the frame's pointers. The destructor releases those suites before the host is destroyed, then
 * deletes the folder. Pictures for tests are written as PNGs into the bundle's resources.
 */
#include "HostSession.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <utility>

#include "Common/Imports.h"
#include "frame/Globals.h"
#include "host/model/Document.h"

namespace dialogtest {

wxImage SolidImage(int width, int height, const wxColour &colour)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), colour.Red(), colour.Green(), colour.Blue());
    return image;
}

HostSession::HostSession(host::HostOptions options)
{
    // Keying the folder on the process id keeps test programs that run side by side from sharing a
    // bundle.
    folder_ = std::filesystem::temp_directory_path() / ("dialog-host-" + std::to_string(::getpid()));
    bundle_ = folder_ / "Draw Test.aip";
    std::filesystem::create_directories(bundle_ / "Contents" / "Resources");
    host_ = std::make_unique<host::Host>(std::move(options));
    plugin_ = host_->addPlugin(nullptr, bundle_);
    host_->documents().add(host::model::NewDocument("Untitled-1", 2, 612, 792));
    // The frame's plug-in reference must be set before suites are acquired, so that later calls
    // identify this plug-in.
    Frame().pluginRef = plugin_;
    for (ImportRow &row : Imports())
        host_->basicSuite()->AcquireSuite(row.name, row.version, row.suite);
}

HostSession::~HostSession()
{
    // Only suites that were actually acquired are released. Each pointer is then nulled, so a
    // later session starts clean.
    for (ImportRow &row : Imports())
        if (*row.suite) {
            host_->basicSuite()->ReleaseSuite(row.name, row.version);
            *row.suite = nullptr;
        }
    // The host goes first, then the folder. The error_code overload keeps a failed removal from
    // throwing out of the destructor.
    host_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void HostSession::writePicture(const std::string &name, int width, int height, const wxColour &colour)
{
    const std::filesystem::path file = bundle_ / "Contents" / "Resources" / name;
    // ASSERT_TRUE fails the current test if the PNG cannot be saved.
    ASSERT_TRUE(SolidImage(width, height, colour).SaveFile(wxString::FromUTF8(file.string()), wxBITMAP_TYPE_PNG));
}

} // namespace dialogtest
