/*
 * Manages plugin panels as host records. Create registers one through host.addPanel and, when the
 * host has a panel-window backend, builds its platform window. Later calls resolve the handle with
 * FindPanel, which accepts only handles that isPanel recognizes, then read or change the record.
 * Create, Destroy and Show each write a panel event to the host journal. Window operations are
 * skipped whenever there is no backend or the panel has no window.
 */
#include "ModelAccess.h"
#include "Offered.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{kAIPanelSuite};

ASErr Create(SPPluginRef self, const char *id, const char *title, ASInt32 stateCount, AISize minSize,
             AIBoolean resizable, AIPanelFlyoutMenuRef flyout, void *userData, AIPanelRef *panel)
{
    Host &host = Host::current();
    SPPlugin *plugin = host.findPlugin(self);
    // Panel ids are unique: an id that findPanel already knows is refused with
    // kSPBadParameterError, as are a missing id and an unknown plugin. A null title is stored as
    // empty.
    if (!plugin || !id || !*id || !panel || host.findPanel(id))
        return kSPBadParameterError;
    if (ASErr invalid = CheckUTF8({title}))
        return invalid;
    *panel = host.addPanel({plugin, id, title ? title : "", stateCount, minSize, resizable != 0, userData});
    if (auto *windows = host.panelWindows())
        (*panel)->window = windows->create(**panel);
    host.journal().write({{"event", "panel"}, {"id", id}, {"action", "create"}});
    return kNoErr;
}

Found<_t_AIPanel> FindPanel(AIPanelRef panel)
{
    return Held(panel, Host::current().isPanel(panel));
}

ASErr Destroy(AIPanelRef handle)
{
    // The journal entry and the window teardown both read the panel, so they run before
    // destroyPanel.
    return With(FindPanel(handle), [](_t_AIPanel &panel) {
        Host &host = Host::current();
        host.journal().write({{"event", "panel"}, {"id", panel.id}, {"action", "destroy"}});
        if (auto *windows = host.panelWindows(); windows && panel.window)
            windows->destroy(panel);
        host.destroyPanel(&panel);
        return kNoErr;
    });
}

ASErr Show(AIPanelRef handle, AIBoolean show)
{
    return With(FindPanel(handle), [&](_t_AIPanel &panel) {
        Host &host = Host::current();
        panel.shown = show != 0;
        if (auto *windows = host.panelWindows(); windows && panel.window)
            windows->show(panel, panel.shown);
        // show is tested raw here, so any nonzero value is journaled as show, matching the
        // normalized shown flag.
        host.journal().write({{"event", "panel"}, {"id", panel.id}, {"action", show ? "show" : "hide"}});
        return kNoErr;
    });
}

ASErr IsShown(AIPanelRef handle, AIBoolean *shown)
{
    return ReadOut(FindPanel(handle), shown, [&](_t_AIPanel &panel) { return panel.shown; });
}

ASErr GetPlatformWindow(AIPanelRef handle, AIPanelPlatformWindow *window)
{
    return ReadOut(FindPanel(handle), window, [&](_t_AIPanel &panel) { return panel.window; });
}

ASErr GetTitle(AIPanelRef handle, const char **title)
{
    return ReadOut(FindPanel(handle), title, [&](_t_AIPanel &panel) { return panel.title.c_str(); });
}

ASErr GetUserData(AIPanelRef handle, void **userData)
{
    return ReadOut(FindPanel(handle), userData, [&](_t_AIPanel &panel) { return panel.userData; });
}

} // namespace

const AIPanelSuite kAIPanelSuiteTable = {
    TSL_SLOT(Create),
    TSL_SLOT(Destroy),
    TSL_SLOT(Show),
    TSL_SLOT(IsShown),
    TSL_SLOT(GetPlatformWindow),
    TSL_SLOT(GetTitle),
    TSL_SLOT(GetUserData),
};

} // namespace host::suites
