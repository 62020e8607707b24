// The client's failure log: one line per failure into the system log (syslog, identity
// "Newsvane"). Tests replace the sink to read the lines.
#pragma once

#include <functional>
#include <string>

namespace kvws {

using SystemLogSink = std::function<void(const std::string &line)>;

// Writes the line as text, never as a format.
void systemLog(const std::string &line);
// Replaces where the lines go; an empty sink restores the system log.
void setSystemLogSink(SystemLogSink sink);

} // namespace kvws
