// A stand-in host for the dialog layer's tests: one plug-in (this test program) with a bundle
// folder of its own, one open document, and the frame's suite pointers acquired from the host as
// a message would leave them. Tests write pictures and cursors into the bundle.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <wx/colour.h>
#include <wx/image.h>

#include "host/Host.h"

namespace dialogtest {

class HostSession {
public:
    explicit HostSession(host::HostOptions options = {});
    ~HostSession();

    host::Host &host() { return *host_; }
    SPPluginRef plugin() const { return plugin_; }
    const std::filesystem::path &bundle() const { return bundle_; }
    host::model::Document &document() { return *host_->documents().current(); }

    // Writes a w × h PNG of one colour into the bundle's Contents/Resources under that name.
    void writePicture(const std::string &name, int width, int height, const wxColour &colour);

private:
    std::filesystem::path folder_, bundle_;
    std::unique_ptr<host::Host> host_;
    SPPluginRef plugin_ = nullptr;
};

// An RGB image of one colour.
wxImage SolidImage(int width, int height, const wxColour &colour);

} // namespace dialogtest
