// A host with one user-interface locale and the recording test plug-in linked in, started and
// with its suites acquired, so the frame's language functions can be called directly. The
// plug-in's bundle lies in a plug-ins folder the test fills with language files.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iconv.h>
#include <string>
#include <unistd.h>

#include "Common/Imports.h"
#include "Common/PluginMain.h"
#include "frame/Globals.h"
#include "frame/Language.h"
#include "host/Host.h"
#include "plugin/TestPlugin.h"

namespace langtest {

namespace fs = std::filesystem;

inline host::HostOptions OptionsFor(const std::string &locale)
{
    host::HostOptions options;
    options.uiLocale = locale;
    return options;
}

class Session {
public:
    Session(const std::string &locale, const fs::path &bundle) : host_(OptionsFor(locale))
    {
        testplugin::behaviour() = {};
        gAcquireCount = 0;
        for (auto &row : Imports())
            *row.suite = nullptr;
        plugin_ = host_.addPlugin(PluginMain, bundle);
        EXPECT_EQ(host_.startup(plugin_), kNoErr);
        acquireSuites(host_.basicSuite());
        Frame().pluginRef = plugin_;
    }
    ~Session()
    {
        releaseSuites(host_.basicSuite());
        host_.shutdown(plugin_);
        g = nullptr;
    }
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    host::Host &host() { return host_; }

    std::size_t count() const { return std::size_t(Frame().languageCount); }
    const LanguageEntry &entry(std::size_t i) const
    {
        return static_cast<const LanguageEntry *>(Frame().languageTable)[i];
    }

private:
    host::Host host_;
    SPPlugin *plugin_ = nullptr;
};

// A fresh plug-ins folder under the test's temporary directory, one per process: test programs
// of both plug-in builds (and other checkouts' runs) use the same names at the same time.
inline fs::path FreshFolder(const std::string &name)
{
    fs::path folder = fs::path(::testing::TempDir()) / ("language-tests-" + std::to_string(getpid())) / name;
    fs::remove_all(folder);
    fs::create_directories(folder / "Language");
    return folder;
}

inline void WriteFile(const fs::path &path, const std::string &bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// Converts bytes with glibc's iconv directly (not through the code under test); "!" plus the
// error when the bytes do not convert completely.
inline std::string Iconv(const std::string &bytes, const char *from, const char *to = "UTF-8")
{
    iconv_t cd = iconv_open(to, from);
    if (cd == iconv_t(-1))
        return "!open";
    std::string out(bytes.size() * 4 + 16, '\0');
    char *in = const_cast<char *>(bytes.data());
    std::size_t inLeft = bytes.size();
    char *o = out.data();
    std::size_t outLeft = out.size();
    const std::size_t result = iconv(cd, &in, &inLeft, &o, &outLeft);
    iconv_close(cd);
    if (result != 0)
        return "!convert";
    out.resize(out.size() - outLeft);
    return out;
}

} // namespace langtest
