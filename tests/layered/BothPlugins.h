// Both plug-ins in one host, as plughost runs them: the tools plug-in linked into the test, the
// layered-output bundle loaded from a plug-ins folder of the test's own; both start as the host
// starts them.
#pragma once

#include "tools/CommandFixture.h"

namespace layerstest {

class BothPlugins : public commandtest::CommandTest {
protected:
    // In the host's user-interface language, which selects the plug-ins' language file.
    void StartBoth(const std::string &uiLocale = "en_US")
    {
        const std::filesystem::path folder = dir_ / "plugins";
        if (!std::filesystem::exists(folder)) {
            std::filesystem::create_directories(folder);
            std::filesystem::create_directory_symlink(TSL_PLUGINS_DIR "/AI25/Korvane PlyweaveAI25.aip",
                                                      folder / "Korvane PlyweaveAI25.aip");
            std::filesystem::create_directory_symlink(TSL_PLUGINS_DIR "/AI25/Language", folder / "Language");
        }
        host::HostOptions options;
        options.pluginsDir = folder;
        options.uiLocale = uiLocale;
        host_ = std::make_unique<host::Host>(options);
        host::InstallHostCommands(*host_);
        BeforeStartup();
        ASSERT_TRUE(host_->loadPluginsFolder().empty());
        plugin_ = host_->addPlugin(PluginMain, bundle_);
        ASSERT_TRUE(host_->startupAll().empty());
    }

    // What the host is given before the plug-ins load.
    virtual void BeforeStartup() {}

    // The layered-output plug-in, loaded from its bundle.
    SPPlugin *Layered() const
    {
        for (auto &plugin : host_->plugins())
            if (plugin->bundleName == "Korvane PlyweaveAI25")
                return plugin.get();
        return nullptr;
    }
};

} // namespace layerstest
