#include "OutlineTool.h"

#include "frame/Language.h"
#include "frame/SuitePointers.h"
#include "hostapi/ADMBasic.h"

void OutlineTool(void *)
{
    sADMBasic->MessageAlert(Tag2Msg("<kNotBuiltYetMsg>"));
}
