# The host versions the layered-output plug-in is built for, newest first: one bundle each, and
# the version columns of its import table (SuiteImports.h), in this order. The one list of them.
set(TSL_LAYERED_HOST_VERSIONS 25 24 23 22 21 20 19)
