# The host versions the tools plug-in is built for, newest first: one bundle each, and the version
# columns of its import table (SuiteImports.h), in this order. The one list of them.
set(TSL_TOOLS_HOST_VERSIONS 25 24 23 20)
