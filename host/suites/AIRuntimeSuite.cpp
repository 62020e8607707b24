/*
 * Answers a plug-in's questions about the running host: the major and minor version numbers and
 * the UI locale come from the current host's options, and the application name is a fixed string.
 * Every getter rejects a null out-pointer with a bad-parameter error.
 */
#include "../Host.h"
#include "Offered.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{kAIRuntimeSuite};

ASErr GetAppMajorVersion(ASInt32 *major)
{
    if (!major)
        return kSPBadParameterError;
    *major = Host::current().options().hostVersion;
    return kNoErr;
}

ASErr GetAppMinorVersion(ASInt32 *minor)
{
    if (!minor)
        return kSPBadParameterError;
    *minor = Host::current().options().hostMinorVersion;
    return kNoErr;
}

ASErr GetAppName(const char **name)
{
    if (!name)
        return kSPBadParameterError;
    *name = "Plughost";
    return kNoErr;
}

ASErr GetUILocaleName(const char **name)
{
    if (!name)
        return kSPBadParameterError;
    *name = Host::current().options().uiLocale.c_str();
    return kNoErr;
}

} // namespace

const AIRuntimeSuite kAIRuntimeSuiteTable = {
    TSL_SLOT(GetAppMajorVersion),
    TSL_SLOT(GetAppMinorVersion),
    TSL_SLOT(GetAppName),
    TSL_SLOT(GetUILocaleName),
};

} // namespace host::suites
