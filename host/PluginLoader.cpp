#include "Plugin.h"

#include <dlfcn.h>

namespace host {

bool LoadPluginModule(SPPlugin &plugin, std::string *error)
{
    auto stem = plugin.bundle.stem().string();
    auto library = plugin.bundle / "Contents" / "Linux" / (stem + ".so");
    // RTLD_LOCAL keeps two plug-ins from binding each other's symbols; RTLD_NODELETE keeps a module
    // that started the toolkit mapped, since the toolkit's callbacks may point into it.
    void *module = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!module) {
        *error = dlerror();
        return false;
    }
    auto entry = reinterpret_cast<PluginMainProc>(dlsym(module, kPluginMainSymbol));
    if (!entry) {
        *error = library.string() + ": no " kPluginMainSymbol;
        dlclose(module);
        return false;
    }
    plugin.bundleName = stem;
    plugin.module = module;
    plugin.entry = entry;
    return true;
}

} // namespace host
