/*
 * Keeps the active protected blocks as a stack linked through each frame's link. Exception stores
 * the code, pops the innermost frame itself and throws.
 */
#include "Exceptions.h"

ExceptionContext gExceptionContext{nullptr, kNoErr};

void PushExceptionInfomation(ExceptionFrame *frame)
{
    frame->link = gExceptionContext.innermost;
    gExceptionContext.innermost = frame;
}

void PopExceptionInfomation(ExceptionFrame *)
{
    if (gExceptionContext.innermost)
        gExceptionContext.innermost = gExceptionContext.innermost->link;
}

void Exception(ASErr code)
{
    if (code == kNoErr || !gExceptionContext.innermost)
        return;
    gExceptionContext.lastCode = code;
    // Because the frame is popped here, the guard's destructor finds another frame innermost and
    // skips its own pop.
    gExceptionContext.innermost = gExceptionContext.innermost->link;
    throw RaisedCode{code};
}
