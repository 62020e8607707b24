#include "../Host.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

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
    .GetAppMajorVersion = GetAppMajorVersion,
    .GetAppMinorVersion = GetAppMinorVersion,
    .GetAppName = GetAppName,
    .GetUILocaleName = GetUILocaleName,
};

} // namespace host::suites
