# Sourced by the stand-in tools: record "$@" writes the tool's arguments, each ended by a NUL
# byte, to $STANDIN_RECORDS/TOOL.N, N counting this tool's runs from 1, and sets $record to it.
record() {
    tool=${0##*/}
    n=1
    while [ -e "$STANDIN_RECORDS/$tool.$n" ]; do n=$((n + 1)); done
    record=$STANDIN_RECORDS/$tool.$n
    : >"$record"
    for argument in "$@"; do printf '%s\0' "$argument" >>"$record"; done
}
