/*
 * Owns everything one run of the host needs and registers itself as the single current host.
 * Messages go through send, which stamps the common message data, pushes the plug-in on the
 * delivery stack and wraps the call in a document transaction. Start-up, shutdown, notifications
 * and menus are built on that path. Notifiers and panels live in deques, so handles already given
 * out keep pointing at their records when more are added.
 */
#include "Host.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "hostapi/AIMenu.h"
#include "hostapi/SPMessage.h"
#include "model/DocumentJson.h"
#include "suites/Suites.h"

namespace host {

namespace {
Host *gCurrent = nullptr;
}

// A second Host throws. Otherwise the journal file is opened only when one is named, a preference
// problem is journaled, and gCurrent is set before the suites are registered.
Host::Host(HostOptions options) : options_(std::move(options))
{
    if (gCurrent)
        throw std::logic_error("only one host may exist at a time");
    if (!options_.journalFile.empty())
        journal_ = Journal(options_.journalFile);
    preferences_ = Preferences(options_.prefsFile, &preferencesProblem_);
    if (!preferencesProblem_.empty())
        journal_.write(
            {{"event", "preferences"}, {"path", options_.prefsFile.string()}, {"error", preferencesProblem_}});
    gCurrent = this;
    registerSuites();
}

Host::~Host()
{
    // Clearing the pointer lets a later Host be constructed.
    gCurrent = nullptr;
}

Host &Host::current()
{
    if (!gCurrent)
        throw std::logic_error("no host");
    return *gCurrent;
}

SPBasicSuite *Host::basicSuite()
{
    return const_cast<SPBasicSuite *>(suites::BasicSuite());
}

void Host::registerSuites()
{
    suites::RegisterAll(registry_);
}

std::vector<std::string> Host::loadPluginsFolder()
{
    namespace fs = std::filesystem;
    std::vector<std::string> problems;
    if (options_.pluginsDir.empty())
        return problems;
    std::vector<fs::path> bundles;
    std::error_code ec;
    // The error_code overloads keep an unreadable folder or entry from throwing. A failed type
    // check counts as not a directory, and a failed iteration stops the scan and is reported once.
    fs::directory_iterator entries(options_.pluginsDir, ec), end;
    for (; !ec && entries != end; entries.increment(ec)) {
        std::error_code kind;
        if (entries->is_directory(kind) && entries->path().extension() == ".aip")
            bundles.push_back(entries->path());
    }
    if (ec) {
        journal_.write({{"event", "plugins-folder"}, {"path", options_.pluginsDir.string()}, {"error", ec.message()}});
        problems.push_back("the plug-ins folder " + options_.pluginsDir.string() + " cannot be read: " + ec.message());
    }
    // Directory iteration order is unspecified, so sorting the paths gives the name order the
    // bundles load in.
    std::sort(bundles.begin(), bundles.end());
    for (auto &bundle : bundles) {
        auto plugin = std::make_unique<SPPlugin>();
        plugin->bundle = bundle;
        std::string error;
        // A bundle that fails to load is journaled, listed and dropped, and the rest still load.
        if (!LoadPluginModule(*plugin, &error)) {
            journal_.write({{"event", "load"}, {"bundle", bundle.filename().string()}, {"error", error}});
            problems.push_back(bundle.filename().string() + " did not load: " + error);
            continue;
        }
        journal_.write({{"event", "load"}, {"bundle", bundle.filename().string()}});
        plugins_.push_back(std::move(plugin));
    }
    return problems;
}

SPPlugin *Host::addPlugin(PluginMainProc entry, const std::filesystem::path &bundle)
{
    auto plugin = std::make_unique<SPPlugin>();
    plugin->bundle = bundle;
    plugin->bundleName = bundle.stem().string();
    plugin->entry = entry;
    plugins_.push_back(std::move(plugin));
    return plugins_.back().get();
}

SPPlugin *Host::findPlugin(SPPluginRef ref) const
{
    for (auto &p : plugins_)
        if (p.get() == ref)
            return p.get();
    return nullptr;
}

ASErr Host::send(SPPlugin *plugin, const char *caller, const char *selector, void *message)
{
    // Only pointers to plug-ins this host holds are accepted, so a stale or foreign reference is
    // refused before any entry point is called.
    if (!findPlugin(plugin) || !message)
        return kSPBadParameterError;
    auto *data = static_cast<SPMessageData *>(message);
    data->self = plugin;
    data->globals = plugin->globals;
    data->basic = basicSuite();
    // The delivery stack lets one message nest inside another, such as a broadcast from inside a
    // handler. The transaction makes all document changes of one outer message a single undo step.
    delivering_.push_back(plugin);
    documents_.beginTransaction();
    ASErr result = plugin->entry(caller, selector, message);
    documents_.endTransaction();
    delivering_.pop_back();
    // Reading the globals back lets a plug-in replace its globals pointer in the message, and the
    // next message then carries the new one.
    plugin->globals = data->globals;
    journal_.write({{"event", "message"},
                    {"caller", caller},
                    {"selector", selector},
                    {"plugin", plugin->bundleName},
                    {"result", CodeToJson(result)}});
    return result;
}

ASErr Host::startup(SPPlugin *plugin)
{
    SPInterfaceMessage message{};
    ASErr result = send(plugin, kSPInterfaceCaller, kSPInterfaceStartupSelector, &message);
    plugin->started = true; // a failed start-up still owns its globals until "Shutdown"
    return result;
}

std::vector<SPPlugin *> Host::startupAll()
{
    std::vector<SPPlugin *> failed;
    for (auto &p : plugins_)
        if (!p->started && startup(p.get()) != kNoErr)
            failed.push_back(p.get());
    // Sent only after every start-up. Because startup marks even a failed plug-in as started, that
    // plug-in is notified too.
    broadcast(kAIApplicationStartedNotifier);
    return failed;
}

ASErr Host::shutdown(SPPlugin *plugin)
{
    SPInterfaceMessage message{};
    ASErr result = send(plugin, kSPInterfaceCaller, kSPInterfaceShutdownSelector, &message);
    plugin->started = false;
    return result;
}

void Host::shutdownAll()
{
    // Reverse load order shuts each plug-in down before those loaded ahead of it.
    for (auto it = plugins_.rbegin(); it != plugins_.rend(); ++it)
        if ((*it)->started)
            shutdown(it->get());
}

ASErr Host::about(SPPlugin *plugin)
{
    SPInterfaceMessage message{};
    return send(plugin, kSPInterfaceCaller, kSPInterfaceAboutSelector, &message);
}

ASErr Host::unload(SPPlugin *plugin)
{
    SPAccessMessage message{};
    ASErr result = send(plugin, kSPAccessCaller, kSPAccessUnloadSelector, &message);
    // unloaded is set whatever the plug-in answers, and reload clears it the same way.
    plugin->unloaded = true;
    return result;
}

ASErr Host::reload(SPPlugin *plugin)
{
    SPAccessMessage message{};
    ASErr result = send(plugin, kSPAccessCaller, kSPAccessReloadSelector, &message);
    plugin->unloaded = false;
    return result;
}

AINotifierHandle Host::addNotifier(SPPlugin *plugin, const std::string &name, const std::string &type)
{
    // Adding to a deque leaves earlier elements in place, so the returned address stays a valid
    // handle.
    notifiers_.push_back(_AINotifier{plugin, name, type});
    return &notifiers_.back();
}

bool Host::isNotifier(AINotifierHandle handle) const
{
    for (auto &n : notifiers_)
        if (&n == handle)
            return true;
    return false;
}

void Host::broadcast(const std::string &type, void *notifyData)
{
    // Index loop: a plug-in may add notifiers while it is being notified.
    for (std::size_t i = 0; i < notifiers_.size(); ++i) {
        // This reference stays valid even when the handler appends notifiers, and any notifier
        // added during the loop is reached as well if its type matches.
        auto &n = notifiers_[i];
        if (n.type != type || !n.active || !n.plugin->started)
            continue;
        AINotifierMessage message{};
        message.notifier = &n;
        message.type = n.type.c_str();
        message.notifyData = notifyData;
        send(n.plugin, kAINotifierCaller, kAINotifySelector, &message);
    }
}

void Host::notImplemented(const char *suite, const char *slot)
{
    journal_.write({{"event", "not-implemented"}, {"suite", suite}, {"slot", slot}});
}

model::Document &Host::openDocument(const std::filesystem::path &file)
{
    // If loading throws, no document is added and nothing is journaled or broadcast.
    model::Document &doc = documents_.add(model::LoadDocument(file));
    journal_.write({{"event", "open"}, {"path", file.string()}});
    broadcast(kAIDocumentOpenedNotifier);
    return doc;
}

ASErr Host::sendMenu(AIMenuItemHandle item, const char *selector)
{
    if (!menus_.isItem(item))
        return kAIStaleHandleError;
    if (!item->plugin)
        return kSPBadParameterError;
    AIMenuMessage message{};
    message.menuItem = item;
    // A chosen item starts a command: a file failure of an earlier one is not its matter.
    if (std::string_view(selector) == kAIMenuGoSelector)
        journal_.clearFileFailure();
    return send(item->plugin, kAIMenuCaller, selector, &message);
}

void Host::updateMenus()
{
    // Only items that asked for updates and whose plug-in is started get the message, in menu
    // order.
    for (auto *item : menus_.itemsInMenuOrder())
        if ((item->options & kMenuItemWantsUpdateOption) && item->plugin && item->plugin->started)
            sendMenu(item, kAIMenuUpdateSelector);
}

int Host::pushContext(SPPlugin *plugin)
{
    contexts_.push_back(plugin);
    delivering_.push_back(plugin);
    documents_.beginTransaction();
    // The returned depth is the token popContext needs. Pushing twice gives 1, then 2, and
    // popContext(1) is refused while depth 2 is still pushed.
    return int(contexts_.size());
}

bool Host::popContext(int depth)
{
    if (depth <= 0 || std::size_t(depth) != contexts_.size())
        return false;
    documents_.endTransaction();
    delivering_.pop_back();
    contexts_.pop_back();
    return true;
}

AIPanelRef Host::addPanel(_t_AIPanel panel)
{
    panels_.push_back(std::move(panel));
    livePanels_.push_back(&panels_.back());
    return &panels_.back();
}

bool Host::isPanel(AIPanelRef panel) const
{
    return std::find(livePanels_.begin(), livePanels_.end(), panel) != livePanels_.end();
}

bool Host::destroyPanel(AIPanelRef panel)
{
    auto it = std::find(livePanels_.begin(), livePanels_.end(), panel);
    if (it == livePanels_.end())
        return false;
    // The record stays in panels_, so a destroyed handle no longer counts as a panel, but its
    // memory is not reused.
    livePanels_.erase(it);
    return true;
}

_t_AIPanel *Host::findPanel(const std::string &id)
{
    for (auto *p : livePanels_)
        if (p->id == id)
            return p;
    return nullptr;
}

} // namespace host
