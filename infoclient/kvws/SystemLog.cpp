/*
 * Sends each line to the sink kept in a function-local static, or, when that sink is empty, to
 * syslog at error level.
 */
#include "SystemLog.h"

#include <syslog.h>

namespace kvws {
namespace {

SystemLogSink &sink()
{
    static SystemLogSink current;
    return current;
}

} // namespace

void systemLog(const std::string &line)
{
    if (sink()) {
        sink()(line);
        return;
    }
    openlog("Newsvane", LOG_PID, LOG_USER);
    syslog(LOG_ERR, "%s", line.c_str());
}

void setSystemLogSink(SystemLogSink newSink) { sink() = std::move(newSink); }

} // namespace kvws
