/*
 * Handles each host message in PluginMain. Unload and reload from the access caller run without
 * suites; every other message acquires the imported suites, runs an interface selector or the
 * profile's caller hook, may report the result, then releases the suites. gAcquireCount nests
 * these acquisitions, so only the outermost one talks to the host. The globals block g is
 * allocated at startup, freed at shutdown, handed to the host on unload and taken back on reload.
 * Exceptions stop at the entry point and become result codes.
 */
#include "PluginMain.h"

#include <cstring>

#include "Imports.h"
#include "frame/Exceptions.h"
#include "frame/Globals.h"
#include "frame/Memory.h"
#include "frame/Profile.h"
#include "frame/SuitePointers.h"
#include "hostapi/SPMessage.h"

PluginGlobals *g = nullptr;
std::int16_t gAcquireCount = 0;

namespace {

constexpr std::int32_t kSPBlocksVersion = 2;

SPMessageData &Data(void *message)
{
    return *static_cast<SPMessageData *>(message);
}

ASErr AcquireWithOlderVersions(SPBasicSuite *basic)
{
    // Each row is tried at its own version, then at one lower. A row found only at the lower
    // version keeps the lowered version, so later acquisitions and releaseSuites use it. Missing
    // suites stay null, and no error is returned.
    for (auto &row : Imports()) {
        if (!row.suite)
            continue;
        basic->AcquireSuite(row.name, row.version, row.suite);
        if (*row.suite)
            continue;
        // The host may only have the previous version; if so, use that one from now on.
        basic->AcquireSuite(row.name, row.version - 1, row.suite);
        if (*row.suite)
            --row.version;
    }
    for (auto &row : WxImports())
        kProfile.dialogLayer->acquireSuite(row.name, row.version, row.suite);
    return kNoErr;
}

// Stops at the first suite the host refuses and returns its code. Suites acquired before it stay
// held until the paired releaseSuites.
ASErr AcquireAllRequired(SPBasicSuite *basic)
{
    for (auto &row : Imports())
        if (row.suite)
            if (ASErr err = basic->AcquireSuite(row.name, row.version, row.suite))
                return err;
    for (auto &row : WxImports())
        if (ASErr err = kProfile.dialogLayer->acquireSuite(row.name, row.version, row.suite))
            return err;
    return kNoErr;
}

} // namespace

ASErr acquireSuites(SPBasicSuite *basic)
{
    ASErr result = kNoErr;
    // The count rises even when acquisition fails, so the releaseSuites that Dispatch always pairs
    // with it still balances it. Nested calls at 1 or more only count.
    if (gAcquireCount == 0)
        result = kProfile.acquisition == SuiteAcquisition::OlderVersionFallback ? AcquireWithOlderVersions(basic)
                                                                                : AcquireAllRequired(basic);
    ++gAcquireCount;
    return result;
}

ASErr releaseSuites(SPBasicSuite *basic)
{
    if (gAcquireCount == 1) {
        for (auto &row : Imports()) {
            if (!row.suite)
                continue;
            if (kProfile.acquisition == SuiteAcquisition::AllRequired && !*row.suite)
                continue; // never acquired
            if (basic->ReleaseSuite(row.name, row.version) != kNoErr)
                break; // the rest keep their pointers; the next acquisition asks again
            *row.suite = nullptr;
        }
    }
    --gAcquireCount;
    return kNoErr;
}

// Runs with the suites Dispatch acquired, so sSPBlocks is usable. If the allocation fails, it
// returns before g is set. The startup hook runs last, and its result is the message's result.
ASErr StartupPlugin(void *message)
{
    void *block = nullptr;
    if (ASErr err = sSPBlocks->AllocateBlock(kPluginGlobalsSize, kProfile.globalsTag, &block))
        return err;
    g = static_cast<PluginGlobals *>(block);
    Frame().basic = Data(message).basic;
    Frame().languageTable = nullptr;
    Frame().languageCount = 0;

    SPPluginRef current = nullptr;
    sSPAccess->GetCurrentPlugin(&current);
    if (kProfile.startupOptions)
        sAIPlugin->SetPluginOptions(current, kProfile.startupOptions);

    // strncpy leaves no terminator for a name of 255 characters or more, so the last byte is set
    // by hand. Longer names are cut to 255.
    char name[256];
    std::strncpy(name, kProfile.name, sizeof name - 1);
    name[sizeof name - 1] = '\0';
    sSPPlugins->SetPluginName(Data(message).self, name);

    return kProfile.hooks.startup(message);
}

// The shutdown hook runs first, while g is still allocated. The block is freed, and the toolkit
// exited, only when the blocks suite is acquired here. Otherwise g stays and the acquisition error
// is returned. The message's globals are cleared in both cases.
ASErr ShutdownPlugin(void *message)
{
    kProfile.hooks.shutdown(message);

    const SPBlocksSuite *blocks = nullptr;
    ASErr result = Data(message).basic->AcquireSuite(kSPBlocksSuite, kSPBlocksVersion,
                                                     reinterpret_cast<const void **>(&blocks));
    if (result == kNoErr && blocks) {
        if (kProfile.freesLanguageTableAtShutdown) {
            MyDisposePtr(Frame().languageTable);
            Frame().languageTable = nullptr;
            Frame().languageCount = 0;
        }
        blocks->FreeBlock(g);
        g = nullptr;
        Data(message).basic->ReleaseSuite(kSPBlocksSuite, kSPBlocksVersion);
        if (kProfile.exitsToolkitAtShutdown)
            kProfile.dialogLayer->exitApplication();
    }
    Data(message).globals = nullptr;
    return result;
}

ASErr AboutPlugin(void *message)
{
    kProfile.hooks.about(message);
    return kNoErr;
}

// g goes back in the message's globals so that ReloadPlugin can take the same block again.
ASErr UnloadPlugin(void *message)
{
    if (Data(message).globals)
        kProfile.hooks.unloadSuiteFunctions(message);
    Data(message).globals = g;
    return kNoErr;
}

ASErr ReloadPlugin(void *message)
{
    ASErr result = kNoErr;
    // A reload without a globals pointer from the host keeps the block the plug-in has: dropping
    // it would lose the plug-in's state and leak the block.
    if (Data(message).globals) {
        result = kProfile.hooks.reloadSuiteFunctions(message);
        g = static_cast<PluginGlobals *>(Data(message).globals);
    }
    gAcquireCount = 0;
    return result;
}

void report_error(void *, ASErr)
{
}

// Example: under FromCodeTwo, codes 0, 1 and negative codes are not reported. Under
// AllButSuiteNotFound, only success and kSPSuiteNotFoundError are not reported.
bool ShouldReportError(ASErr code)
{
    switch (kProfile.errorReporting) {
    case ErrorReporting::AllButSuiteNotFound:
        return code != kNoErr && code != kSPSuiteNotFoundError;
    case ErrorReporting::FromCodeTwo:
        return code >= 2;
    }
    return false;
}

namespace {

ASErr Dispatch(const char *caller, const char *selector, void *message)
{
    SPBasicSuite *basic = Data(message).basic;
    // Access messages return before acquireSuites, so no suite is acquired for them. Other access
    // selectors are answered with kNoErr.
    if (basic->IsEqual(caller, kSPAccessCaller)) {
        if (basic->IsEqual(selector, kSPAccessUnloadSelector))
            return UnloadPlugin(message);
        if (basic->IsEqual(selector, kSPAccessReloadSelector))
            return ReloadPlugin(message);
        return kNoErr;
    }

    ASErr result = acquireSuites(basic);
    if (result == kNoErr) {
        if (basic->IsEqual(caller, kSPInterfaceCaller)) {
            if (basic->IsEqual(selector, kSPInterfaceStartupSelector))
                result = StartupPlugin(message);
            else if (basic->IsEqual(selector, kSPInterfaceAboutSelector))
                result = AboutPlugin(message);
            else if (basic->IsEqual(selector, kSPInterfaceShutdownSelector))
                result = ShutdownPlugin(message);
        } else {
            result = kProfile.hooks.handleCaller(caller, selector, message);
        }
    }
    // An acquisition failure is reported too. releaseSuites runs even then, to balance the count
    // raised in acquireSuites.
    if (ShouldReportError(result))
        report_error(message, result);
    releaseSuites(basic);
    return result;
}

} // namespace

extern "C" ASErr PluginMain(const char *caller, const char *selector, void *message)
{
    // The host's frames must never see a C++ exception.
    try {
        return Dispatch(caller, selector, message);
    } catch (const RaisedCode &raised) {
        return raised.code;
    } catch (...) {
        return kHostUnexpectedError;
    }
}
